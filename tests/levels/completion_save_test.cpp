// A game killed (SIGKILL: no quit, no pause, no chance to save) right after a level's completion must still
// find that level played, and the next one open, on disk.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "shell/game_manager.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;

TEST(CompletionSave, KilledRightAfterTheLevelEndsTheLevelIsPlayedOnDisk) {
    std::string pattern = (fs::temp_directory_path() / "shine-kill-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dataDir = pattern;

    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        eng::log::SetStderrEnabled(false);
        shine::autoplay::SessionOptions o;
        o.level = 1;
        o.dataDir = dataDir;
        o.quiet = true;
        o.afterFrame = [](int, eng::Engine&) {
            if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete)
                kill(getpid(), SIGKILL);
        };
        shine::autoplay::PlayLevel(o);
        _exit(3);  // the level never completed
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the game was not killed after a completion (exit " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

    std::ifstream in(dataDir + "/SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    auto save = nlohmann::json::parse(text.str(), nullptr, false);
    ASSERT_FALSE(save.is_discarded()) << text.str();
    ASSERT_GE(save["AllLevels"].size(), 2u);
    EXPECT_EQ(save["AllLevels"][0]["levelStatus"], 2) << "slot 1 is not Played";
    EXPECT_EQ(save["AllLevels"][1]["levelStatus"], 1) << "slot 2 is not Unlocked";

    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

}  // namespace
