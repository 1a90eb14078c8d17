// The shipped scenes as a player meets them: the splash, then the menu, then the game. The services that the
// splash starts must still be there, and working, in every later scene; the menu shows the saved balance; a lost
// network freezes the game behind its popup and a found one lets it go on.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/main_thread.h"
#include "platform/overlay.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "screens_fixture.h"
#include "services/ad_caller.h"
#include "services/admob.h"
#include "services/ads_ids.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "tests/services/fixture.h"
#include "shell/coins_manager.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"

namespace shine::test {
namespace {

class ShippedScenes : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        RemoteManagerGA::ResetStatics();
        AdmobIntilization::ResetStatics();
        platform::SetSettings(svc::TestIds());
        platform::StandInScript script;
        script.device.memoryMB = 4096;           // every ad source in use
        script.consent.status = "not_required";  // no consent form over the scenes
        platform::ResetStandIns(script);
        platform::Journal().SetFileEnabled(false);
        platform::InstallPump(*engine);
        engine->SetSceneSource([](int index, std::string& name) -> std::optional<nlohmann::ordered_json> {
            static const char* const scenes[] = {"Splash", "Menu", "Game"};
            if (index < 0 || index > 2) return std::nullopt;
            name = scenes[index];
            auto text = eng::io::ReadFile(eng::io::AssetDir() + "/scenes/" + name + ".json");
            if (!text) return std::nullopt;
            return nlohmann::ordered_json::parse(text.value());
        });
        // A returning player: the age question answered, the first level met, 250 coins saved.
        eng::io::Prefs().SetInt("isAgeConsentGiven", 1);
        eng::io::Prefs().SetInt("firstTime", 1);
        std::ofstream(dataDir / "SaveData.json")
            << R"({"totalCoins": 250, "levelToPlay": 1, "AllLevels": [{"unlockedDirectly": false, "levelStatus": 1}]})";
    }
    void TearDown() override {
        platform::TheOverlay().ForceCloseFullScreen();
        ScreensTest::TearDown();
        platform::ResetStandIns();
        platform::ClearQueue();
        RemoteManagerGA::ResetStatics();
        AdmobIntilization::ResetStatics();
        eng::Time::SetTimeScale(1);
    }

    std::string Scene() { return engine->activeScene().name(); }
    // Frames of 1/60 s until `done` holds or `seconds` have passed; whether it holds.
    template <class F> bool RunUntil(F done, float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (done()) return true;
            engine->Step(1);
        }
        return done();
    }
    bool InPersistentScene(eng::Component* c) { return c && c->object().root()->scene() == &engine->persistentScene(); }
    // The splash runs its bar and loads the menu.
    void BootToMenu() {
        engine->LoadSceneNow(0);
        ASSERT_TRUE(RunUntil([&] { return Scene() == "Menu"; }, 15)) << "the splash never left";
    }
    eng::ui::Text* CoinText() {
        for (auto* t : engine->FindComponents<CoinUIText>(true))
            if (t->coinText) return t->coinText.Get();
        return nullptr;
    }
    platform::Overlay& Overlay() { return platform::TheOverlay(); }
    bool AdOnScreen(platform::AdKind kind) { return Overlay().fullScreen() && Overlay().fullScreen()->kind == kind; }
    void CloseAd() {
        ASSERT_TRUE(RunUntil([&] { return Overlay().PressClose(); }, 10)) << "the ad never became closable";
        engine->Step(2);
    }
};

TEST_F(ShippedScenes, MenuShowsTheSavedBalanceFromItsFirstFrame) {
    engine->LoadSceneNow(0);
    // The frame that leaves the splash, then the menu's first frame.
    ASSERT_TRUE(RunUntil([&] { return Scene() == "Menu"; }, 15));
    engine->Step(1);
    eng::ui::Text* text = CoinText();
    ASSERT_NE(text, nullptr) << "the menu has no coin counter";
    EXPECT_EQ(text->text, "250");
    EXPECT_EQ(CoinsManager::Instance->GetCoins(), 250);
    Run(1.0f);
    EXPECT_EQ(text->text, "250");
}

TEST_F(ShippedScenes, AdServicesOfTheSplashServeTheMenuAndTheGame) {
    BootToMenu();
    AdCaller* pacer = AdCaller::instance.Get();
    AdmobIntilization* fallback = AdmobIntilization::_instance.Get();
    ASSERT_NE(pacer, nullptr);
    ASSERT_NE(fallback, nullptr);
    ASSERT_NE(AdsManager::instance.Get(), nullptr);
    ASSERT_NE(AdsIds::instance.Get(), nullptr);
    EXPECT_TRUE(InPersistentScene(pacer));
    EXPECT_TRUE(InPersistentScene(fallback));
    ASSERT_NE(fallback->_appOpen.Get(), nullptr) << "the app-open component was not found where the scene puts it";
    EXPECT_TRUE(InPersistentScene(fallback->_appOpen.Get()));

    // The pacing countdown runs in the menu.
    const float before = pacer->timeLeft;
    ASSERT_TRUE(pacer->TimerOn);
    Run(1.0f);
    EXPECT_LT(pacer->timeLeft, before);

    // The app-open ad loads and shows when the app returns to the foreground.
    AppOpen_Code* appOpen = fallback->_appOpen.Get();
    ASSERT_TRUE(RunUntil([&] { return appOpen->_ad != nullptr; }, 10)) << "the app-open ad never loaded";
    platform::Stand().fallback.NotifyAppState(platform::AppState::Background);
    platform::Stand().fallback.NotifyAppState(platform::AppState::Foreground);
    EXPECT_TRUE(RunUntil([&] { return AdOnScreen(platform::AdKind::AppOpen); }, 1)) << "no app-open ad on return";
    CloseAd();

    // When the countdown has run out, a level's completion shows the paced interstitial through the stand-in.
    ASSERT_TRUE(RunUntil([&] { return pacer->canShowAd; }, 80)) << "the pacing countdown never ran out";
    engine->LoadScene(2);
    ASSERT_TRUE(RunUntil([&] { return GameManager::instance && GameManager::instance->currentLevel; }, 5));
    EXPECT_EQ(AdCaller::instance.Get(), pacer);
    Run(1.0f);
    GameManager::instance->Complete();
    EXPECT_TRUE(RunUntil([&] { return AdOnScreen(platform::AdKind::Interstitial); }, 4))
        << "no interstitial at the level's completion";
    EXPECT_FALSE(pacer->canShowAd) << "the countdown restarts after a paced interstitial";
    CloseAd();
}

TEST_F(ShippedScenes, LostNetworkFreezesTheGameUntilItComesBack) {
    BootToMenu();
    AdsIds* gate = AdsIds::instance.Get();
    ASSERT_NE(gate, nullptr);
    eng::Object* popup = gate->InterNetPopUp.Get();
    ASSERT_NE(popup, nullptr) << "the scene has no no-internet popup";
    EXPECT_FALSE(popup->activeInHierarchy());

    platform::Script().device.offline = true;
    ASSERT_TRUE(RunUntil([&] { return popup->activeInHierarchy(); }, 6)) << "going offline showed no popup";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);

    // The network comes back: the next check lifts the freeze without any press.
    platform::Script().device.offline = false;
    ASSERT_TRUE(RunUntil([&] { return !popup->activeInHierarchy(); }, 6)) << "the popup stayed after the network came back";
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);

    // Offline again, and this time the player presses retry once the network is back.
    platform::Script().device.offline = true;
    ASSERT_TRUE(RunUntil([&] { return popup->activeInHierarchy(); }, 6));
    eng::ui::Button* retry = nullptr;
    for (auto* b : popup->GetComponentsInChildren<eng::ui::Button>(true)) retry = b;
    ASSERT_NE(retry, nullptr) << "the popup has no retry button";
    retry->onClick.Invoke();
    EXPECT_TRUE(popup->activeInHierarchy()) << "retry while still offline keeps the popup";
    platform::Script().device.offline = false;
    retry->onClick.Invoke();
    EXPECT_FALSE(popup->activeInHierarchy());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f);
}

// The splash's own popups (the age question, "No internet"): the panel is drawn over its whole rectangle and
// every part of it sits inside with room to spare, so nothing straddles or touches its edges.
TEST_F(ShippedScenes, SplashPopupsHoldTheirControlsInsideThePanel) {
    eng::io::Prefs().SetInt("isAgeConsentGiven", 0);
    engine->LoadSceneNow(0);
    Run(0.5f);
    platform::Script().device.offline = true;
    ASSERT_TRUE(AdsIds::instance);
    AdsIds::instance->CheckInternetStatus();
    Run(0.1f);
    for (const char* path : {"AgeGate/AgeConsentPanel/Popup", "AdsIds/NoInternet/InterNetPopUp/Popup"}) {
        eng::Object* popup = engine->Find(path);
        ASSERT_TRUE(popup && popup->activeInHierarchy()) << path;
        auto* panel = popup->GetComponent<eng::ui::Image>();
        ASSERT_TRUE(panel) << path;
        EXPECT_EQ(panel->imageType, eng::ui::ImageType::Sliced)
            << path << ": a stretched panel sprite draws its box smaller than its rectangle";
        eng::Rect box = popup->GetComponent<eng::ui::RectTransform>()->ScreenRect();
        const float room = 20;  // UI pixels
        std::vector<eng::Object*> todo;
        for (eng::Object* c : popup->children()) todo.push_back(c);
        while (!todo.empty()) {
            eng::Object* o = todo.back();
            todo.pop_back();
            for (eng::Object* c : o->children()) todo.push_back(c);
            auto* rt = o->GetComponent<eng::ui::RectTransform>();
            if (!rt || !o->activeInHierarchy()) continue;
            eng::Rect r = rt->ScreenRect();
            EXPECT_TRUE(r.x >= box.x + room && r.xMax() <= box.xMax() - room && r.y >= box.y + room &&
                        r.yMax() <= box.yMax() - room)
                << o->path() << " is not inside its panel with " << room << " px to spare";
        }
    }
    platform::Script().device.offline = false;
    AdsIds::instance->CheckInterNet();
}

}  // namespace
}  // namespace shine::test
