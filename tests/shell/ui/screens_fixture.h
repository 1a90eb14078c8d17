#pragma once
// A headless engine with the real screen prefabs (assets/prefabs/ui), a temporary data folder, fresh
// device stand-ins and captured analytics; helpers build the managers the screens talk to.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/save_system.h"
#include "shell/statics.h"

namespace shine {
class UI_Manager;
class MenuManager;
class ToastManager;
class GameManager;
class CoinsManager;
}  // namespace shine

namespace shine::test {

class ScreensTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Slots as given (default: slot 1 unlocked, the rest locked) and three tool kinds of variants
    // (unlocked Ad, locked Coins 100, locked Ad).
    SaveSystem* MakeSave(std::vector<LevelStatus> slots = {LevelStatus::Unlocked, LevelStatus::Locked});
    // A game controller that runs no level road (its component is disabled before its first frame).
    GameManager* MakeGame();
    CoinsManager* MakeCoins(int coins);
    eng::Object* Instantiate(const std::string& prefab);
    UI_Manager* MakeHud();
    MenuManager* MakeMenu();
    ToastManager* MakeToast();

    void Run(float seconds) { engine->Run(seconds); }
    int CountDesign(const std::string& id) const;
    static bool Shown(const eng::Object* o) { return o && o->activeSelf(); }

    std::filesystem::path dataDir;
    std::vector<AnalyticsEvent> events;
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace shine::test
