#pragma once
// A headless game scene for the shell's tests: a temporary data and assets folder, the shell's types
// registered, analytics and haptics captured, and helpers to build the persistent services and the game
// scene's managers in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "platform/device.h"
#include "shell/level_data.h"
#include "shell/save_system.h"
#include "shell/statics.h"
#include "shell/vibration_manager.h"

namespace shine {
class ToastManager;
}

namespace shine::test {

// A level with nothing of its own: it starts its base setup and nothing else, like the real ones.
class TestLevel : public LevelData {
    ENG_COMPONENT(TestLevel, LevelData)
public:
    void OnFirstFrame() override { LevelStart(); }
    static void Reflect(eng::TypeBuilder<TestLevel>&) {}
};

// Pack retrievals that go no further than the test takes them (progress, done, error set by hand).
class ScriptedPacks : public platform::AssetPackDelivery {
public:
    std::shared_ptr<platform::PackRequest> RetrieveAssetPack(const std::string& name) override {
        auto r = std::make_shared<platform::PackRequest>();
        r->name = name;
        requests.push_back(r);
        return r;
    }
    std::vector<std::shared_ptr<platform::PackRequest>> requests;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A save system with `slots` slots (slot 1 unlocked) and three tool kinds of three variants each.
    SaveSystem* MakeSaveSystem(int slots = 5);
    // The toast service with its panel (hidden) and text, as the game scene holds it.
    ToastManager* MakeToast();
    // Writes DATA/SaveData.json.
    void WriteSave(const std::string& text);
    std::string ReadSave() const;
    std::string SavePath() const { return (dataDir / "SaveData.json").string(); }
    // Writes ASSETS/Levels/LevelN.json holding a TestLevel named `name`.
    void WriteLevel(int n, const std::string& name);

    std::vector<std::string> DesignEvents() const;
    std::vector<std::string> ProgressionEvents() const;  // "Start:Level3"
    int CountDesign(const std::string& id) const;
    std::vector<std::string> KeptAside() const;

    std::filesystem::path root, dataDir, assetDir;
    std::vector<AnalyticsEvent> events;
    std::vector<HapticType> haptics;
    eng::LogCapture log;
    std::unique_ptr<eng::Engine> engine;
};

}  // namespace shine::test
