// The save file under hostile conditions: a writer killed at random moments and a folder that cannot be
// written.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/io/file.h"
#include "engine/io/paths.h"
#include "engine/ui/text.h"
#include "fixture.h"
#include "shell/ui/toast_manager.h"

namespace shine::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<std::string> TempFiles(const fs::path& dir) {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path().string());
    return out;
}

TEST_F(ShellTest, WriterKilledAtRandomMomentsLeavesTheOldOrTheNewFileAndTheNextStartTidiesUp) {
    SaveSystem* s = MakeSaveSystem(40);
    engine->Step(1);
    std::mt19937 rng(20);
    int lastSeen = -1, kills = 0;
    for (int round = 0; round < 60; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Each save holds a larger balance than the one before; a torn or rolled-back file shows.
            for (int k = lastSeen + 1;; ++k) {
                s->DataFields.totalCoins = k;
                s->SaveJSON();
                if (k == lastSeen + 1 && ::write(ready[1], "w", 1) != 1) ::_exit(3);
            }
        }
        ::close(ready[1]);
        // Killed after its first save at the earliest, so each round moves on even on a loaded machine.
        char byte;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
        json saved = json::parse(ReadSave(), nullptr, false);
        ASSERT_FALSE(saved.is_discarded()) << "torn file after kill " << kills;
        int coins = saved["totalCoins"].get<int>();
        EXPECT_GT(coins, lastSeen) << "rolled back after kill " << kills;
        EXPECT_EQ(saved["AllLevels"].size(), 40u);
        lastSeen = coins;
    }
    EXPECT_GT(lastSeen, 0);
    // The next start removes what the killed writers left, and keeps the file.
    engine->Destroy(&s->object());
    engine->Step(1);
    SaveSystem* next = MakeSaveSystem(40);
    engine->Step(1);
    EXPECT_EQ(next->DataFields.totalCoins, lastSeen);
    auto left = TempFiles(dataDir);
    EXPECT_TRUE(left.empty()) << left.size() << " left, first " << left[0];
}

TEST_F(ShellTest, StaleTempFilesOfDeadWritersOnlyAreRemoved) {
    auto write = [&](const std::string& name) { std::ofstream(dataDir / name) << "x"; };
    pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    std::string d = std::to_string(dead), self = std::to_string(::getpid());
    write("SaveData.json.tmp-" + d + "-0");
    write("prefs.json.tmp-" + d + "-12");
    write("SaveData.json.tmp-" + self + "-3");      // this process may still rename it
    write("notes.tmp-later.txt");                     // not the shape our writes give
    write("SaveData.json.corrupt-20260101-000000");  // a kept-aside copy stays
    EXPECT_EQ(eng::io::RemoveStaleTempFiles(dataDir.string()), 2);
    EXPECT_FALSE(fs::exists(dataDir / ("SaveData.json.tmp-" + d + "-0")));
    EXPECT_TRUE(fs::exists(dataDir / ("SaveData.json.tmp-" + self + "-3")));
    EXPECT_TRUE(fs::exists(dataDir / "notes.tmp-later.txt"));
    EXPECT_TRUE(fs::exists(dataDir / "SaveData.json.corrupt-20260101-000000"));
}

TEST_F(ShellTest, UnwritableDataFolderIsToldToThePlayerOnceAndLogged) {
    // A regular file where the folder should be: no write can succeed, even as root.
    std::ofstream(root / "blocked") << "x";
    eng::io::SetDataDir((root / "blocked" / "data").string());
    ToastManager* toast = MakeToast();
    SaveSystem* s = MakeSaveSystem();
    engine->Step(2);
    EXPECT_FALSE(s->lastSaveOk());
    EXPECT_TRUE(toast->toastPanel->activeSelf());
    EXPECT_EQ(toast->toastText->text, "Your progress cannot be saved on this device.");
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_TRUE(log.Contains("Save failed")) << log.Errors()[0];
    // Once: a later failing save logs again but does not bring the toast back.
    engine->Run(6);
    EXPECT_FALSE(toast->toastPanel->activeSelf());
    s->SaveJSON();
    engine->Step(2);
    EXPECT_FALSE(toast->toastPanel->activeSelf());
    EXPECT_GE(log.Errors().size(), 2u);
}

}  // namespace
}  // namespace shine::test
