#include "engine/core/camera.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "fixture.h"
#include "platform/services.h"
#include "shell/application_config.h"
#include "shell/camera_controller.h"
#include "shell/coins_manager.h"
#include "shell/pad_loader.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/splash.h"

namespace shine::test {
namespace {

// ---- Camera ----

TEST_F(ShellTest, CameraMoveTakesTheDefaultSecondLinearAndReplacesTheOneUnderWay) {
    auto* cc = engine->CreateObject("Rig")->AddComponent<CameraController>();
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->transform().position(), (eng::Vec3{0, 0, -10}));
    EXPECT_FLOAT_EQ(cam->orthographicSize, 5);

    for (float d : {-1.0f, 0.0f}) {
        cc->SetCameraInstant({0, 0, -10}, 5);
        cc->MoveCamera({4, 0, -10}, 3, d);
        engine->Run(0.5f);
        EXPECT_NEAR(cam->transform().position().x, 2.0f, 0.1f) << d;  // linear: halfway at half time
        EXPECT_NEAR(cam->orthographicSize, 4.0f, 0.05f) << d;
        engine->Run(0.55f);
        EXPECT_FLOAT_EQ(cam->transform().position().x, 4.0f) << d;
        EXPECT_FLOAT_EQ(cam->orthographicSize, 3.0f) << d;
    }

    // A new move starts where the camera is; the first never finishes.
    cc->SetCameraInstant({0, 0, -10}, 5);
    cc->MoveCamera({10, 0, -10}, 5, 1);
    engine->Run(0.5f);
    float x = cam->transform().position().x;
    cc->MoveCamera({x, 6, -10}, 5, 1);
    engine->Run(1.1f);
    EXPECT_NEAR(cam->transform().position().x, x, 1e-3f);
    EXPECT_FLOAT_EQ(cam->transform().position().y, 6);

    // Killing the position leaves the zoom running.
    cc->MoveCamera({0, 0, -10}, 2, 1);
    engine->Run(0.3f);
    cc->KillPositionTweens();
    eng::Vec3 stopped = cam->transform().position();
    engine->Run(0.8f);
    EXPECT_EQ(cam->transform().position(), stopped);
    EXPECT_FLOAT_EQ(cam->orthographicSize, 2);

    // A second controller does not take over.
    auto* second = engine->CreateObject("Rig2")->AddComponent<CameraController>();
    EXPECT_EQ(CameraController::Instance.Get(), cc);
    (void)second;
}

// ---- Haptics ----

TEST_F(ShellTest, LightAndMediumImpactsShareTheRateLimitOthersDoNot) {
    auto* v = engine->CreateObject("Vibration")->AddComponent<VibrationManager>();
    engine->Run(1.0f);
    v->MediumImpact();
    engine->Run(0.1f);
    v->MediumImpact();  // 0.1 s later: held back
    v->LightImpact();   // shares the clock: held back
    engine->Run(0.2f);
    v->LightImpact();   // 0.3 s after the first: plays
    v->HeavyImpact();
    v->HeavyImpact();
    v->Selection();
    EXPECT_EQ(haptics, (std::vector<HapticType>{HapticType::MediumImpact, HapticType::LightImpact,
                                                HapticType::HeavyImpact, HapticType::HeavyImpact,
                                                HapticType::Selection}));

    // Setting off: nothing plays, the repeating state still behaves.
    haptics.clear();
    eng::io::Prefs().SetInt("Vibration", 0);
    engine->Run(1.0f);
    v->MediumImpact();
    v->StartVibration();
    EXPECT_TRUE(v->playVibration);
    engine->Run(0.6f);
    EXPECT_TRUE(haptics.empty());
    v->StopVibration();
    eng::io::Prefs().SetInt("Vibration", 1);
}

TEST_F(ShellTest, RepeatingHapticTicksEveryQuarterSecondAndStopsAfterTheWaitingTick) {
    auto* v = engine->CreateObject("Vibration")->AddComponent<VibrationManager>();
    v->StartVibration(HapticType::MediumImpact);
    engine->Run(0.1f);
    v->StopVibration();
    engine->Run(1.0f);
    EXPECT_EQ(haptics.size(), 1u);  // the tick that was waiting still plays, then it ends
}

TEST_F(ShellTest, RepeatedStartsKeepOneHapticLoop) {
    auto* v = engine->CreateObject("Vibration")->AddComponent<VibrationManager>();
    const float start = eng::Time::time();
    // Asked on every frame of a movement, and again right after a stop while the old tick still waits.
    for (int i = 0; i < 10; ++i) {
        v->StartVibration(HapticType::MediumImpact);
        engine->Run(0.02f);
    }
    v->StopVibration();
    v->StartVibration(HapticType::LightImpact);
    engine->Run(1.0f);
    const float running = eng::Time::time() - start;
    v->StopVibration();
    engine->Run(1.0f);
    // One loop: a tick every quarter second while it ran, and the one that was waiting at the stop; the
    // last start's kind from then on.
    EXPECT_NEAR(static_cast<float>(haptics.size()), running / 0.25f + 1, 1.0f);
    ASSERT_FALSE(haptics.empty());
    EXPECT_EQ(haptics.back(), HapticType::LightImpact);
}

// ---- Coins ----

TEST(CoinFormat, BelowAThousandGroupedAboveInThousands) {
    struct Case {
        int value;
        const char* text;
    };
    for (auto c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1.0K"}, Case{1500, "1.5K"}, Case{12345, "12.3K"},
                   Case{1234567, "1234.6K"}})
        EXPECT_EQ(CoinUIText::FormatCoins(c.value), c.text) << c.value;
}

TEST_F(ShellTest, CoinChangeBeforeTheDelayedSyncStartsFromTheSavedBalance) {
    WriteSave(R"({"totalCoins": 250})");
    SaveSystem* s = MakeSaveSystem();
    auto* coins = engine->CreateObject("Coins")->AddComponent<CoinsManager>();
    engine->Step(2);
    EXPECT_TRUE(coins->DeductCoins(100));  // well within the first 0.25 s
    EXPECT_EQ(coins->GetCoins(), 150);
    EXPECT_EQ(s->DataFields.totalCoins, 150);
    engine->Run(0.5f);
    EXPECT_EQ(coins->GetCoins(), 150);  // the delayed sync does not undo it
    EXPECT_FALSE(coins->DeductCoins(151));
    EXPECT_TRUE(coins->DeductCoins(150));
    EXPECT_EQ(s->DataFields.totalCoins, 0);

    // The balance neither wraps past the largest purse nor goes below nothing.
    EXPECT_FALSE(coins->DeductCoins(-5));
    coins->AddCoins(2147483000);
    coins->AddCoins(2147483000);
    EXPECT_EQ(coins->GetCoins(), 2147483647);
    EXPECT_EQ(s->DataFields.totalCoins, 2147483647);
    coins->AddCoins(-2147483647);
    coins->AddCoins(-10);
    EXPECT_EQ(coins->GetCoins(), 0);

    // A second manager in the scene removes itself.
    eng::Ref<CoinsManager> other(engine->CreateObject("Coins2")->AddComponent<CoinsManager>());
    engine->Step(1);
    EXPECT_FALSE(other);
    EXPECT_EQ(CoinsManager::Instance.Get(), coins);
}

// ---- Splash and loading screen ----

TEST_F(ShellTest, SplashGoesToTheGameOnTheFirstRunAndToTheMenuAfter) {
    engine->SetSceneSource([](int index, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = "S" + std::to_string(index);
        return nlohmann::ordered_json{{"scene", name}, {"objects", nlohmann::ordered_json::array()}};
    });
    // No answer to the age question: nothing happens.
    engine->CreateObject("Splash")->AddComponent<Splash>();
    engine->Run(4.0f);
    EXPECT_FALSE(engine->sceneLoadPending());
    EXPECT_EQ(eng::io::Prefs().GetInt("firstTime"), 0);

    eng::io::Prefs().SetInt("isAgeConsentGiven", 1);
    for (int expected : {2, 1, 1}) {
        engine->LoadSceneNow(0);
        engine->CreateObject("Splash")->AddComponent<Splash>();
        engine->Run(2.9f);
        EXPECT_EQ(engine->activeScene().buildIndex(), 0);
        engine->Run(0.2f);
        EXPECT_EQ(engine->activeScene().buildIndex(), expected);
        EXPECT_EQ(eng::io::Prefs().GetInt("firstTime"), 1);
        // On disk at once: a kill before the next save must not send the player down the first-run road again.
        auto onDisk = eng::io::LoadJsonFile(eng::io::DataDir() + "/prefs.json");
        ASSERT_EQ(onDisk.state, eng::io::JsonFileLoad::State::Loaded);
        EXPECT_EQ(onDisk.value["ints"].value("firstTime", 0), 1);
    }
}

TEST(PercentTexts, LoadingRoundsHalfToEvenSplashTruncates) {
    EXPECT_EQ(LoadingManager::PercentText(0.125f), "12%");
    EXPECT_EQ(LoadingManager::PercentText(0.135f), "14%");
    EXPECT_EQ(Splash::PercentText(0.379f), "37%");
    EXPECT_EQ(Splash::PercentText(0.999f), "99%");
}

TEST(FrameRate, CommonPhoneRatesElseSixty) {
    struct Case {
        double hz;
        int fps;
    };
    for (auto c : {Case{59.94, 60}, Case{59.5, 60}, Case{60.5, 60}, Case{89.94, 90}, Case{120, 120}, Case{144, 60},
                   Case{75, 60}, Case{0, 60}})
        EXPECT_EQ(ApplicationConfig::TargetFrameRateFor(c.hz), c.fps) << c.hz;
}

// ---- Level packs ----

class PackProgress : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        previous = platform::Get().packs;
        platform::Get().packs = &packs;
    }
    void TearDown() override {
        platform::Get().packs = previous;
        ShellTest::TearDown();
    }
    PAD_Loader* MakeLoader(std::vector<std::string> list) {
        auto* o = engine->CreateObject("PAD");
        text = engine->CreateObject("Text")->AddComponent<eng::ui::Text>();
        auto* pad = o->AddComponent<PAD_Loader>();
        pad->packsToPreload = std::move(list);
        pad->padProgressText = text;
        return pad;
    }
    ScriptedPacks packs;
    platform::AssetPackDelivery* previous = nullptr;
    eng::ui::Text* text = nullptr;
};

TEST_F(PackProgress, EmptyListShowsAHundredAtOnce) {
    auto* pad = MakeLoader({});
    engine->Step(1);
    EXPECT_TRUE(pad->hasLoadedAllPacks);
    EXPECT_EQ(text->text, "100%");
}

TEST_F(PackProgress, TwoPacksShareTheBarAndAFailureNeverShowsAHundred) {
    auto* pad = MakeLoader({"first", "second"});
    engine->Step(1);
    ASSERT_EQ(packs.requests.size(), 1u);
    packs.requests[0]->progress = 0.25f;
    engine->Step(1);
    EXPECT_EQ(text->text, "12%");  // 12.5 rounds to even
    packs.requests[0]->error = platform::PackError::NetworkError;
    packs.requests[0]->done = true;
    engine->Step(2);
    ASSERT_EQ(packs.requests.size(), 2u);
    EXPECT_TRUE(log.Contains("[PAD] Error loading 'first': "));
    packs.requests[1]->progress = 0.5f;
    engine->Step(1);
    EXPECT_EQ(text->text, "75%");
    packs.requests[1]->progress = 1.0f;
    engine->Step(1);
    EXPECT_EQ(text->text, "99%");  // not 100 until every pack opened
    packs.requests[1]->error = platform::PackError::PackUnavailable;
    packs.requests[1]->done = true;
    engine->Step(2);
    EXPECT_TRUE(pad->hasLoadedAllPacks);
    EXPECT_NE(text->text, "100%");
    EXPECT_FALSE(pad->GetPrefabFromPack("first", "x"));
    EXPECT_TRUE(log.Contains("[PAD] Pack first not found!"));
}

}  // namespace
}  // namespace shine::test
