// A game killed (SIGKILL: no quit, no pause, no chance to save) right after a level's completion must still
// find that level played, and the next one open, on disk. Two copies on one data folder: the second is refused
// while the first runs, so it cannot write its stale state over the first's progress.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <array>
#include <string>
#include <thread>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/io/background_writer.h"
#include "engine/core/log.h"
#include "engine/io/file.h"
#include "shell/game_manager.h"
#include "tests/support/run_tool.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;

nlohmann::json ReadSaveIn(const std::string& dataDir) {
    std::ifstream in(dataDir + "/SaveData.json");
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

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
        // The save is written off the frame, on the writer's thread: what the level's end handed it is killed
        // as soon as it has landed (milliseconds after the level ends; the completion panel comes 2 s later).
        o.afterFrame = [](int, eng::Engine&) {
            if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete) {
                while (eng::io::Writer().Pending() > 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                kill(getpid(), SIGKILL);
            }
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

// A session hands the level's end save to the writer; when it returns, that write has landed and what it gave is
// in the result, so a caller may remove the folder or play again at once (a write landing in a removed folder
// was reported in the next session's log).
TEST(CompletionSave, ASessionReturnsWithItsWritesLanded) {
    std::string pattern = (fs::temp_directory_path() / "shine-land-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dataDir = pattern;
    shine::autoplay::SessionOptions o;
    o.level = 1;
    o.dataDir = dataDir;
    o.quiet = true;
    auto r = shine::autoplay::PlayLevel(o);
    EXPECT_EQ(eng::io::Writer().Pending(), 0);
    ASSERT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(r.errors.empty()) << r.errors.front();
    nlohmann::json save = ReadSaveIn(dataDir);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save["AllLevels"][0]["levelStatus"], 2) << "slot 1 is not Played";
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}

#ifdef AUTOPLAY_TOOL
// Runs the autoplay tool; its exit code and what it printed.
int RunTool(const std::string& args, std::string& output) {
    return shine::test::RunTool(std::string(AUTOPLAY_TOOL) + " " + args, output);
}

TEST(DataFolder, ASecondCopyIsRefusedWhileTheFirstRunsAndNoToolOverwritesASave) {
    std::string pattern = (fs::temp_directory_path() / "shine-two-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::string dataDir = pattern;

    // The first copy plays level 1 and waits, mid-level, until the second has been tried.
    int started[2], resume[2];
    ASSERT_EQ(pipe(started), 0);
    ASSERT_EQ(pipe(resume), 0);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        eng::log::SetStderrEnabled(false);
        shine::autoplay::SessionOptions o;
        o.level = 1;
        o.dataDir = dataDir;
        o.quiet = true;
        o.afterFrame = [&](int frame, eng::Engine&) {
            if (frame != 30) return;
            char c = 1;
            if (write(started[1], &c, 1) != 1 || read(resume[0], &c, 1) != 1) _exit(4);
        };
        auto r = shine::autoplay::PlayLevel(o);
        _exit(r.ok() ? 0 : 3);
    }
    char c = 0;
    ASSERT_EQ(read(started[0], &c, 1), 1);

    std::string second;
    EXPECT_EQ(RunTool("--level 1 --fresh --data-dir " + dataDir, second), 1) << second;
    EXPECT_NE(second.find("is locked: it is in use by another running copy (process " + std::to_string(first) + ")"),
              std::string::npos) << second;
    EXPECT_EQ(second.find("\"ok\":true"), std::string::npos) << second;

    c = 1;
    ASSERT_EQ(write(resume[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the first copy did not complete its level";
    nlohmann::json save = ReadSaveIn(dataDir);
    ASSERT_FALSE(save.is_discarded());
    EXPECT_EQ(save["AllLevels"][0]["levelStatus"], 2);

    // Free again once the first has gone; and a save already there is kept unless --fresh asks otherwise.
    EXPECT_TRUE(eng::io::FolderLock::Acquire(dataDir));
    std::string third;
    EXPECT_EQ(RunTool("--level 1 --data-dir " + dataDir, third), 1) << third;
    EXPECT_NE(third.find("already holds a save"), std::string::npos) << third;
    EXPECT_EQ(ReadSaveIn(dataDir), save);

    for (int fd : {started[0], started[1], resume[0], resume[1]}) close(fd);
    std::error_code ec;
    fs::remove_all(dataDir, ec);
}
#endif

// A kill leaves no stale lock: the kernel drops it with the process.
TEST(DataFolder, AKilledHolderLeavesNoLock) {
    std::string pattern = (fs::temp_directory_path() / "shine-lock-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        auto lock = eng::io::FolderLock::Acquire(pattern);
        char c = lock ? 1 : 0;
        if (write(ready[1], &c, 1) != 1) _exit(4);
        pause();
        _exit(0);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 1);
    EXPECT_FALSE(eng::io::FolderLock::Acquire(pattern));
    kill(holder, SIGKILL);
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_TRUE(eng::io::FolderLock::Acquire(pattern));
    close(ready[0]);
    close(ready[1]);
    std::error_code ec;
    fs::remove_all(pattern, ec);
}

}  // namespace
