/*
 * Builds and clears the scene that shell tests run in, and turns what the shell sends out into
 * lists a test can compare. SetUp points the engine's paths at temporary folders and captures
 * analytics and haptics before it creates the engine, so nothing sent early is lost. The helpers
 * build services in code, write save and level files into those folders, and filter the captured
 * events. TearDown takes the engine down first, while the folders and the captures it may still
 * use are in place.
 */
#include "fixture.h"

#include <fstream>
#include <random>
#include <sstream>

#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/io/background_writer.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_components.h"
#include "platform/services.h"
#include "app/registration.h"
#include "services/register.h"
#include "shell/shell_types.h"
#include "shell/ui/screen_types.h"
#include "shell/ui/toast_manager.h"
#include "engine/ui/text.h"

namespace shine::test {

namespace fs = std::filesystem;

void ShellTest::SetUp() {
    // The type registry outlives each fixture, so the types are registered once per process.
    static bool registered = false;
    if (!registered) {
        registered = true;
        shine::RegisterAllTypes();
        eng::TypeRegistry::Instance().Register<TestLevel>();
    }
    eng::log::SetStderrEnabled(false);
    std::random_device rd;
    // A random name keeps test processes that run side by side out of each other's folders.
    root = fs::temp_directory_path() / ("shell_test_" + std::to_string(rd()));
    dataDir = root / "data";
    assetDir = root / "assets";
    fs::create_directories(dataDir);
    fs::create_directories(assetDir / "Levels");
    eng::io::SetDataDir(dataDir.string());
    eng::io::SetAssetDir(assetDir.string());
    eng::io::Prefs().DeleteAll();
    platform::ResetStandIns();
    platform::Journal().SetFileEnabled(false);
    // The backends hold this fixture's address, so TearDown must clear them before the fixture
    // goes.
    Statics::SetBackend([this](const AnalyticsEvent& e) { events.push_back(e); });
    VibrationManager::SetBackend([this](HapticType t, bool) { haptics.push_back(t); });
    InstallShellHooks();
    engine = std::make_unique<eng::Engine>();
    eng::tween::Install(*engine);
    engine->CreateObject("Main Camera")->AddComponent<eng::Camera>();
}

void ShellTest::TearDown() {
    // Anything sent while the engine goes down still finds the backends set and the fixture alive.
    engine.reset();
    eng::io::Writer().Flush();  // a save handed to the writer lands before its folder goes
    eng::io::Prefs().DeleteAll();
    Statics::SetBackend(nullptr);
    VibrationManager::SetBackend(nullptr);
    eng::io::SetDataDir("");
    eng::io::SetAssetDir("");
    std::error_code ec;
    fs::remove_all(root, ec);
}

ToastManager* ShellTest::MakeToast() {
    eng::Object* toastObj = engine->CreateObject("Toast");
    auto* toast = toastObj->AddComponent<ToastManager>();
    toast->toastPanel = engine->CreateObject("Panel", toastObj);
    toast->toastPanel->SetActive(false);
    // The text is a child of the panel, so hiding the panel hides it too.
    toast->toastText = engine->CreateObject("Text", toast->toastPanel.Get())->AddComponent<eng::ui::Text>();
    return toast;
}

SaveSystem* ShellTest::MakeSaveSystem(int slots) {
    auto* s = engine->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
    s->TotalLevels = slots;
    // Only slot 1 is listed here; the wanted number of slots goes in through TotalLevels.
    s->DataFields.AllLevels = {LevelSaveData{false, LevelStatus::Unlocked}};
    for (int k = 0; k < 3; ++k) {
        ToolsUnlockData t;
        t.toolType = static_cast<Tools>(k);
        // Each kind gets one variant with its flag set, one priced at 100 coins and one behind an
        // ad.
        t.allTools = {ToolsData{true, UnlockType::Ad, 0}, ToolsData{false, UnlockType::Coins, 100},
                      ToolsData{false, UnlockType::Ad, 0}};
        s->DataFields.toolsData.push_back(t);
    }
    return s;
}

void ShellTest::WriteSave(const std::string& text) { std::ofstream(SavePath()) << text; }

// Returns an empty string when there is no save file.
std::string ShellTest::ReadSave() const {
    std::ifstream in(SavePath());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The template's object is named after the number and its level after `name`, so 7 with "Lvl7"
// gives "Level7" holding "Lvl7". The name is written without escaping, so it must not contain
// quotes or backslashes.
void ShellTest::WriteLevel(int n, const std::string& name) {
    std::ofstream(assetDir / "Levels" / ("Level" + std::to_string(n) + ".json"))
        << R"({"name": "Level)" << n << R"(", "components": [{"type": "TestLevel", "fields": {"levelName": ")"
        << name << R"("}}]})";
}

std::vector<std::string> ShellTest::DesignEvents() const {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.kind == AnalyticsEvent::Kind::Design) out.push_back(e.id);
    return out;
}

std::vector<std::string> ShellTest::ProgressionEvents() const {
    std::vector<std::string> out;
    for (auto& e : events)
        if (e.kind == AnalyticsEvent::Kind::Progression) out.push_back(e.status + ":" + e.id);
    return out;
}

int ShellTest::CountDesign(const std::string& id) const {
    int n = 0;
    // Counts design events alone; a progression event with the same id does not add to the number.
    for (auto& d : DesignEvents()) n += d == id;
    return n;
}

std::vector<std::string> ShellTest::KeptAside() const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(dataDir))
        if (e.path().filename().string().find("SaveData.json.corrupt") == 0) out.push_back(e.path().string());
    return out;
}

}  // namespace shine::test
