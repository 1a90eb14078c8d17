#include "screens_fixture.h"

#include <random>

#include "engine/audio/audio_source.h"
#include "engine/core/template.h"
#include "engine/input/input.h"
#include "engine/io/background_writer.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/io/resources.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/ui_system.h"
#include "platform/services.h"
#include "app/registration.h"
#include "services/register.h"
#include "shell/coins_manager.h"
#include "shell/game_manager.h"
#include "shell/shell_types.h"
#include "shell/ui/menu_manager.h"
#include "shell/ui/screen_types.h"
#include "shell/ui/toast_manager.h"
#include "shell/ui/ui_manager.h"

namespace shine::test {

namespace fs = std::filesystem;

void ScreensTest::SetUp() {
    // SetUp runs for each test, but the types are registered once per process.
    static bool registered = false;
    if (!registered) {
        registered = true;
        shine::RegisterAllTypes();
    }
    eng::log::SetStderrEnabled(false);
    std::random_device rd;
    // The random suffix keeps runs at the same time from sharing a folder.
    dataDir = fs::temp_directory_path() / ("screens_test_" + std::to_string(rd()));
    fs::create_directories(dataDir);
    eng::io::SetDataDir(dataDir.string());
    eng::io::SetAssetDir(SHINE_ASSET_DIR);
    eng::io::Prefs().DeleteAll();
    platform::ResetStandIns();
    platform::Journal().SetFileEnabled(false);
    // The callback holds `this`, so TearDown has to remove it before the fixture is destroyed.
    Statics::SetBackend([this](const AnalyticsEvent& e) { events.push_back(e); });
    InstallShellHooks();
    eng::TemplateLoader::SetPrefabSource([](const std::string& path) -> std::optional<eng::json> {
        auto doc = eng::io::Resources().Load(path);
        if (!doc) return std::nullopt;
        return eng::json(*doc.value());
    });
    engine = std::make_unique<eng::Engine>();
    eng::tween::Install(*engine);
    eng::Input::Install(*engine);
    // Scene loads (a level started from the menu, home from the HUD) land in an empty scene.
    engine->SetSceneSource([](int index, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = index == 1 ? "Menu" : "Game";
        return nlohmann::ordered_json{{"scene", name}, {"objects", nlohmann::ordered_json::array()}};
    });
    eng::ui::UiSystem::Instance().Install(*engine);
}

void ScreensTest::TearDown() {
    // An error logged during any test fails it here, even if its own checks pass. front() is
    // evaluated only on failure, when the list is not empty.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    engine.reset();
    eng::io::Writer().Flush();  // a save handed to the writer lands before its folder goes
    eng::io::Prefs().DeleteAll();
    Statics::SetBackend(nullptr);
    eng::io::SetDataDir("");
    eng::io::SetAssetDir("");
    std::error_code ec;
    // With an error code given, a folder that cannot be deleted does not throw.
    fs::remove_all(dataDir, ec);
}

SaveSystem* ScreensTest::MakeSave(std::vector<LevelStatus> slots) {
    auto* s = engine->CreateObject("SaveSystem")->AddComponent<SaveSystem>();
    s->TotalLevels = int(slots.size());
    // The false is unlockedDirectly: no slot starts as unlocked by a reward.
    for (LevelStatus st : slots) s->DataFields.AllLevels.push_back({false, st});
    for (int k = 0; k < 3; ++k) {
        ToolsUnlockData t;
        t.toolType = static_cast<Tools>(k);
        t.allTools = {ToolsData{true, UnlockType::Ad, 0}, ToolsData{false, UnlockType::Coins, 100},
                      ToolsData{false, UnlockType::Ad, 0}};
        s->DataFields.toolsData.push_back(t);
    }
    return s;
}

GameManager* ScreensTest::MakeGame() {
    auto* gm = engine->CreateObject("GameManager")->AddComponent<GameManager>();
    gm->SetEnabled(false);
    return gm;
}

CoinsManager* ScreensTest::MakeCoins(int coins) {
    auto* c = engine->CreateObject("Coins")->AddComponent<CoinsManager>();
    c->SetEnabled(false);  // no sync from the save: the test sets the balance
    c->currentCoins = coins;
    // The save gets the balance only if it already exists, so call MakeSave before MakeCoins when
    // both must agree.
    if (SaveDataFields* d = SaveSystem::Data()) d->totalCoins = coins;
    return c;
}

eng::Object* ScreensTest::Instantiate(const std::string& prefab) {
    eng::TemplateLoader loader;
    // The loader resolves this name through the prefab source set in SetUp.
    eng::Object* o = loader.Instantiate(eng::json{{"prefab", prefab}}, prefab, nullptr);
    // EXPECT and not ASSERT, which cannot be used in a function that returns a value. Callers must
    // handle null.
    EXPECT_NE(o, nullptr) << prefab;
    EXPECT_TRUE(loader.errors().empty()) << loader.errors().front();
    return o;
}

UI_Manager* ScreensTest::MakeHud() {
    eng::Object* o = Instantiate("prefabs/ui/hud");
    return o ? o->GetComponent<UI_Manager>() : nullptr;
}

MenuManager* ScreensTest::MakeMenu() {
    eng::Object* o = Instantiate("prefabs/ui/menu");
    return o ? o->GetComponent<MenuManager>() : nullptr;
}

ToastManager* ScreensTest::MakeToast() {
    eng::Object* o = Instantiate("prefabs/ui/toast");
    return o ? o->GetComponent<ToastManager>() : nullptr;
}

int ScreensTest::CountDesign(const std::string& id) const {
    int n = 0;
    // Ids must match in full; each match adds 1.
    for (auto& e : events) n += e.kind == AnalyticsEvent::Kind::Design && e.id == id;
    return n;
}

}  // namespace shine::test
