/*
 * Plays levels through GameManager in a headless scene and checks what they leave behind: slot
 * states, analytics events, the save on disk, panels and the active scene. Launch builds the
 * long-lived services and must come before OpenGame, which builds the managers of one game scene;
 * ReloadGame does a scene change between two levels. Tests move time with Step and Run and fix the
 * ad state with SetAdReady, because the end of a level takes a different course when an
 * interstitial is ready. The LevelPack tests do the same for levels above 20, which arrive in an
 * asset pack that may be late, damaged or absent.
 */
#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

#include "engine/io/background_writer.h"
#include "engine/core/time.h"
#include "engine/io/file.h"
#include "engine/io/pack.h"
#include "engine/io/prefs.h"
#include "engine/ui/text.h"
#include "platform/analytics.h"
#include "platform/main_thread.h"
#include "platform/script.h"
#include "platform/services.h"
#include "fixture.h"
#include "services/ad_caller.h"
#include "services/remote_config.h"
#include "shell/game_manager.h"
#include "shell/level_pack.h"
#include "shell/pad_loader.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/ui_manager.h"

namespace shine::test {
namespace {

class GameFlow : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RemoteManagerGA::ResetStatics();
        // Index 1 is the menu and any other index is a game scene. Both come empty, so a test adds
        // the managers itself after a load.
        engine->SetSceneSource([](int index, std::string& name) -> std::optional<nlohmann::ordered_json> {
            name = index == 1 ? "Menu" : "Game";
            return nlohmann::ordered_json{{"scene", name}, {"objects", nlohmann::ordered_json::array()}};
        });
        // Level 4 is left out on purpose for the missing-template tests, and 7 is there for a
        // remote order to point at. "Lvl7" differs from the object name "Level7", so an event
        // shows which of the two it was built from.
        for (int n : {1, 2, 3, 7}) WriteLevel(n, "Lvl" + std::to_string(n));
    }
    void TearDown() override {
        // Remote values are statics; a test that sets one, such as rateus, must not pass it on.
        RemoteManagerGA::ResetStatics();
        ShellTest::TearDown();
    }

    // The persistent services, once per "launch".
    void Launch(int slots, int levelToPlay, std::vector<int> order = {}) {
        save = MakeSaveSystem(slots);
        // Without an order no remote managers exist, and the slot number itself picks the
        // template.
        if (!order.empty()) {
            auto* ga = engine->CreateObject("RemoteManagerGA")->AddComponent<RemoteManagerGA>();
            ga->AllLevels.Levels = order;
            engine->CreateObject("RemoteManager")->AddComponent<RemoteManager>();
        }
        // The pacer lives for the whole app, like the splash scene's services.
        eng::Object* adsObj = engine->CreateObject("AdCaller");
        engine->KeepAcrossScenes(adsObj);
        ads = adsObj->AddComponent<AdCaller>();
        auto* loadingObj = engine->CreateObject("Loading");
        auto* overlay = engine->CreateObject("Canvas_Loading", loadingObj);
        overlay->SetActive(false);
        loadingObj->AddComponent<LoadingManager>()->Canvas_Loading = overlay;
        // The services get their first frame before levelToPlay is written, so nothing they do in
        // that frame can overwrite it.
        engine->Step(1);
        save->DataFields.levelToPlay = levelToPlay;
    }
    // The game scene's managers (a fresh scene load).
    GameManager* OpenGame() {
        // No frame runs in here. A test can still set the slot list, levelToPlay or the error
        // panel before the managers start. The pointers of an earlier scene are replaced, so don't
        // keep copies of them across a reload.
        auto* uiObj = engine->CreateObject("HUD");
        ui = uiObj->AddComponent<UI_Manager>();
        completePanel = engine->CreateObject("CompletePanel", uiObj);
        completePanel->SetActive(false);
        rateUsPanel = engine->CreateObject("RateUsPanel", uiObj);
        rateUsPanel->SetActive(false);
        ui->CompletePanel = completePanel;
        ui->RateUsPanel = rateUsPanel;
        gm = engine->CreateObject("GameManager")->AddComponent<GameManager>();
        return gm;
    }
    void ReloadGame() {
        engine->ReloadActiveScene();
        // The scene change gets a frame to settle before the new managers are built, so that they
        // belong to the new scene.
        engine->Step(1);
        OpenGame();
    }
    void SetAdReady(bool ready) {
        // With the countdown off, the forced value holds until the code under test changes it.
        ads->TimerOn = false;
        ads->canShowAd = ready;
    }
    LevelStatus Status(int slot) { return save->Slot(slot)->levelStatus; }

    SaveSystem* save = nullptr;
    AdCaller* ads = nullptr;
    UI_Manager* ui = nullptr;
    GameManager* gm = nullptr;
    eng::Object* completePanel = nullptr;
    eng::Object* rateUsPanel = nullptr;
};

// One row: the slot list before a completion, the slot played, and the list expected afterwards.
// The length of `before` also sets the number of slots.
struct ProgressCase {
    const char* name;
    std::vector<LevelSaveData> before;
    int levelToPlay;
    std::vector<LevelSaveData> after;
};

class LevelUpdateTable : public GameFlow, public ::testing::WithParamInterface<ProgressCase> {};

constexpr auto L = LevelStatus::Locked;
constexpr auto U = LevelStatus::Unlocked;
constexpr auto P = LevelStatus::Played;

TEST_P(LevelUpdateTable, MarksPlayedAndUnlocksTheNext) {
    const auto& c = GetParam();
    Launch(static_cast<int>(c.before.size()), c.levelToPlay);
    // The list is replaced after the save system has started, so the row's states are exactly what
    // LevelUpdate sees. It is called directly, with no frame in between.
    save->DataFields.AllLevels = c.before;
    OpenGame()->LevelUpdate();
    ASSERT_EQ(save->DataFields.AllLevels.size(), c.after.size());
    for (size_t i = 0; i < c.after.size(); ++i) {
        EXPECT_EQ(save->DataFields.AllLevels[i].levelStatus, c.after[i].levelStatus) << "slot " << i + 1;
        EXPECT_EQ(save->DataFields.AllLevels[i].unlockedDirectly, c.after[i].unlockedDirectly) << "slot " << i + 1;
    }
}

// The finished slot becomes Played and hands its flag to the next one while keeping its own. In
// FlagHandedOn slot 2 is {true, U}, so slot 3 goes from {false, L} to {true, U}. A next slot that
// is already Played stays Played and takes just the flag, and the last slot has no next to change.
INSTANTIATE_TEST_SUITE_P(
    Slots, LevelUpdateTable,
    ::testing::Values(
        ProgressCase{"First", {{false, U}, {false, L}, {false, L}}, 1, {{false, P}, {false, U}, {false, L}}},
        ProgressCase{"Last", {{false, P}, {false, P}, {false, U}}, 3, {{false, P}, {false, P}, {false, P}}},
        ProgressCase{"NextAlreadyPlayedTakesTheFlag", {{true, U}, {false, P}, {false, L}}, 1,
                     {{true, P}, {true, P}, {false, L}}},
        ProgressCase{"FlagHandedOn", {{false, P}, {true, U}, {false, L}}, 2, {{false, P}, {true, P}, {true, U}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A completion reached from a delayed call on unscaled time while an ad or the no-internet popup holds the game
// at time scale 0 waits for the game to run again; a second call meanwhile changes nothing.
TEST_F(GameFlow, LevelCompleteWaitsWhileTheGameIsFrozen) {
    Launch(5, 1);
    OpenGame();
    SetAdReady(false);
    // The level has to be loaded and running before the game is frozen.
    engine->Run(2.0f);
    ASSERT_TRUE(gm->currentLevel);
    eng::Time::SetTimeScale(0);
    gm->currentLevel->LevelComplete();
    engine->Run(1.0f);
    EXPECT_FALSE(gm->isComplete) << "completed behind the frozen game";
    gm->currentLevel->LevelComplete();
    eng::Time::SetTimeScale(1);
    // Two frames are enough for the held completion to go through once time runs. The single
    // play-time event below shows that the second call did not queue another one.
    engine->Step(2);
    EXPECT_TRUE(gm->isComplete);
    EXPECT_EQ(CountDesign("Playtime_Lvl1"), 1);
}

TEST_F(GameFlow, EventsOncePerInstallWithSlotNamesWhenTheOrderMapsSlot3ToTemplate7) {
    // The third entry of the order is 7, so slot 3 loads the Level7 template. Events built from
    // the slot say 3, while the template's own start and complete events say Lvl7.
    Launch(5, 3, {1, 2, 7, 4, 5});
    OpenGame();
    SetAdReady(false);
    engine->Step(2);
    ASSERT_TRUE(gm->currentLevel);
    EXPECT_EQ(gm->currentLevel->object().name(), "Level7");
    EXPECT_EQ(gm->currentLevelNo, 3);
    // The Level0 pair goes out ahead of the first real start.
    EXPECT_EQ(ProgressionEvents(), (std::vector<std::string>{"Start:Level0", "Complete:Level0", "Start:Level3"}));
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"LevelStart_3", "Lvl7Start"}));

    engine->Run(3.0f);
    gm->currentLevel->LevelComplete();
    EXPECT_EQ(CountDesign("LevelComplete_3"), 1);
    EXPECT_EQ(CountDesign("Lvl7Complete"), 1);
    EXPECT_EQ(CountDesign("Playtime_Lvl3"), 1);
    for (auto& e : events) {
        if (e.id == "Playtime_Lvl3") {
            // Play time is sent in whole seconds: two frames and 3.0 s make about 3.03, sent as 3.
            // That allows an exact comparison.
            EXPECT_EQ(e.value, 3.0f);
        }
    }
    EXPECT_EQ(eng::io::Prefs().GetInt("LevelStatusStart3"), 1);
    EXPECT_EQ(eng::io::Prefs().GetInt("LevelStatusComplete3"), 1);

    // The same slot again: no start or completion events, the play time every time.
    events.clear();
    // Restart loads the scene by itself once the loading screen is done. The test waits for that
    // and then adds the new managers with OpenGame, not ReloadGame.
    gm->Restart(0);
    engine->Run(4.5f);
    OpenGame();
    SetAdReady(false);
    engine->Run(2.0f);
    gm->Complete();
    // The two preferences checked above mark the slot's start and completion as already sent, so
    // just the play time is left.
    EXPECT_EQ(DesignEvents(), (std::vector<std::string>{"Playtime_Lvl3"}));
    EXPECT_TRUE(ProgressionEvents().empty());
    EXPECT_TRUE(log.Errors().empty());
}

// The play time travels with its design event to the product service itself, and the finished level is on
// disk at once (a skip too), not only at the next pause or quit.
TEST_F(GameFlow, CompletionSendsThePlayTimeValueAndWritesTheSave) {
    Launch(5, 1);
    OpenGame();
    SetAdReady(false);
    Statics::SetBackend(nullptr);
    platform::Journal().Clear();
    engine->Run(4.5f);
    gm->Complete();
    bool found = false;
    for (auto& e : platform::Journal().Find("product", "design"))
        if (e.data.value("event", "") == "Playtime_Lvl1") {
            found = true;
            // 4.5 s of play is cut down to 4. The default of -1 makes an event without a value
            // fail here.
            EXPECT_EQ(e.data.value("value", -1.0f), 4.0f);
        }
    EXPECT_TRUE(found);
    eng::io::Writer().Flush();  // the save lands on the writer's thread, not in the frame that ends the level
    auto disk = nlohmann::json::parse(ReadSave());
    // The file's array counts from 0, so entry 0 is slot 1. Played is stored as 2 and Unlocked as
    // 1.
    EXPECT_EQ(disk["AllLevels"][0]["levelStatus"], 2);
    EXPECT_EQ(disk["AllLevels"][1]["levelStatus"], 1);

    // Set before the reload, so that the new scene opens slot 2, which the first completion
    // unlocked.
    save->DataFields.levelToPlay = 2;
    ReloadGame();
    engine->Run(2.0f);
    gm->SkipReward();
    eng::io::Writer().Flush();
    disk = nlohmann::json::parse(ReadSave());
    EXPECT_EQ(disk["AllLevels"][1]["levelStatus"], 2);
    EXPECT_EQ(disk["AllLevels"][2]["levelStatus"], 1);
}

// One way a level can end. panelAt is the time in seconds from Complete to the panel.
struct TimelineCase {
    const char* name;
    bool adReady;
    float panelAt;
    bool loadingShown;
    bool noAds = false;    // a device that shows no interstitial
    bool offline = false;
};

class CompletionTimeline : public GameFlow, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(CompletionTimeline, PanelOpensOnTime) {
    const auto& c = GetParam();
    Launch(5, 1);
    OpenGame();
    engine->Run(2.0f);
    SetAdReady(c.adReady);
    if (c.noAds) eng::io::Prefs().SetInt("NoAds", 1);
    // Switched after the level has started, so being offline affects just its end.
    platform::Script().device.offline = c.offline;
    bool sawLoading = false;
    gm->Complete();
    EXPECT_TRUE(gm->isComplete);
    EXPECT_TRUE(gm->isPaused);
    float t = 0;
    // Walks frame by frame to 0.1 s before the expected time and fails if the panel is open early;
    // the 0.2 s run after it crosses that time. For 7.0 the panel must be shut until about 6.9 and
    // open by about 7.1.
    while (t < c.panelAt - 0.1f) {
        engine->Step(1);
        t += 1.0f / 60;
        // Sampled on each frame, because the cover may have come and gone before the panel opens.
        sawLoading = sawLoading || LoadingManager::instance->isShowing();
        ASSERT_FALSE(completePanel->activeSelf()) << "open at " << t;
    }
    engine->Run(0.2f);
    EXPECT_TRUE(completePanel->activeSelf());
    EXPECT_EQ(sawLoading, c.loadingShown);
    // Asked for (which restarts the countdown), or never ready, or not asked where no ad can come.
    EXPECT_EQ(ads->canShowAd, c.adReady && !c.loadingShown);
    platform::Script().device.offline = false;
}

// Where no ad can show, the level's end waits for none: no cover, the panel as without an interstitial.
INSTANTIATE_TEST_SUITE_P(Ads, CompletionTimeline,
                         ::testing::Values(TimelineCase{"WithInterstitial", true, 7.0f, true},
                                           TimelineCase{"WithoutInterstitial", false, 2.0f, false},
                                           TimelineCase{"DeviceWithoutAds", true, 2.0f, false, true},
                                           TimelineCase{"Offline", true, 2.0f, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFlow, CompleteAndSkipRewardRunOncePerLevel) {
    Launch(5, 1);
    OpenGame();
    SetAdReady(false);
    engine->Run(2.0f);
    // The first call finishes slot 1 and unlocks slot 2. If either of the next two calls got
    // through, there would be a second play-time event or a reward.
    gm->Complete();
    gm->Complete();
    gm->SkipReward();
    EXPECT_EQ(CountDesign("Playtime_Lvl1"), 1);
    EXPECT_EQ(CountDesign("Rewards"), 0);
    EXPECT_EQ(Status(1), P);
    EXPECT_EQ(Status(2), U);
    EXPECT_EQ(Status(3), L);  // a second completion must not unlock further
}

TEST_F(GameFlow, SkipRewardWhileTheLevelEndIsScheduledDoesNothing) {
    Launch(5, 1);
    OpenGame();
    SetAdReady(false);
    engine->Run(2.0f);
    // Puts the level's end on the schedule by method name, which is how SkipReward can see that it
    // is pending. Skipping now would finish the same level twice.
    engine->Schedule(gm->currentLevel.Get(), "LevelComplete", 1.0f);
    gm->SkipReward();
    EXPECT_FALSE(gm->isComplete);
    EXPECT_EQ(CountDesign("Rewards"), 0);
    engine->Run(1.1f);
    EXPECT_TRUE(gm->isComplete);
    EXPECT_EQ(CountDesign("Playtime_Lvl1"), 1);

    // Without a pending end the reward completes the level.
    ReloadGame();
    SetAdReady(false);
    engine->Run(2.0f);
    // Slot 1 is already Played by this time, and the skip still completes it and counts its
    // reward.
    gm->SkipReward();
    EXPECT_TRUE(gm->isComplete);
    EXPECT_EQ(CountDesign("Skip_Lvl1_Rew"), 1);
    EXPECT_EQ(CountDesign("Rewards"), 1);
}

TEST_F(GameFlow, NextAfterTheLastSlotGoesHomeAndKeepsTheSlot) {
    Launch(3, 3);
    OpenGame();
    SetAdReady(false);
    engine->Run(2.0f);
    gm->Complete();
    // With no interstitial the complete panel opens after 2 s, so the buttons are pressed while it
    // is up.
    engine->Run(2.5f);
    gm->Next();
    // Long enough for the loading screen to finish and the next scene to become active.
    engine->Run(4.2f);
    EXPECT_EQ(engine->activeScene().buildIndex(), 1);
    // There is no slot 4, so the number must stay at 3 instead of stepping past the list.
    EXPECT_EQ(save->DataFields.levelToPlay, 3);
    EXPECT_EQ(Status(3), P);
}

TEST_F(GameFlow, NavigationActsOnceWhileTheLoadingScreenIsUp) {
    Launch(5, 1);
    OpenGame();
    SetAdReady(false);
    engine->Run(2.0f);
    gm->Complete();
    engine->Run(2.5f);
    // The first press moves levelToPlay from 1 to 2 and brings up the loading screen. A second one
    // getting through would make it 3, and the other two would leave Home_Complete or Retry_Fail
    // events.
    gm->Next();
    gm->Next();
    gm->Home(1);
    gm->Restart(2);
    EXPECT_EQ(save->DataFields.levelToPlay, 2);
    EXPECT_EQ(CountDesign("Home_Complete"), 0);
    EXPECT_EQ(CountDesign("Retry_Fail"), 0);
    engine->Run(4.2f);
    EXPECT_NE(engine->activeScene().buildIndex(), 1);  // the game scene again, not the menu
    EXPECT_EQ(save->DataFields.levelToPlay, 2);
}

TEST_F(GameFlow, RateUsOpensOnceInTheRemoteSlot) {
    // Must be set before the game scene starts. From here on slot 2 is the one that asks.
    RemoteManagerGA::rateus = 2;
    Launch(5, 1);
    OpenGame();
    engine->Run(2.0f);
    EXPECT_FALSE(rateUsPanel->activeSelf());  // slot 1

    ReloadGame();
    // ReloadGame has built the managers but not run them yet, so this still decides which slot
    // they open.
    save->DataFields.levelToPlay = 2;
    // Together with the 0.2 s run below, this places the opening between 1.6 and 1.8 s.
    engine->Run(1.6f);
    EXPECT_FALSE(rateUsPanel->activeSelf());
    engine->Run(0.2f);
    EXPECT_TRUE(rateUsPanel->activeSelf());
    EXPECT_EQ(eng::io::Prefs().GetInt("RateUsStatus"), 1);

    // Slot 2 again, with RateUsStatus now at 1: the panel has to stay shut.
    ReloadGame();
    engine->Run(2.0f);
    EXPECT_FALSE(rateUsPanel->activeSelf());  // once per install
}

TEST_F(GameFlow, SlotOutsideTheListPlaysSlotOne) {
    // Zero, a negative number and one past a list of five. The saved levelToPlay is corrected to 1
    // as well, so later steps such as Next count from a valid slot.
    for (int bad : {0, -3, 9}) {
        Launch(5, bad);
        OpenGame();
        engine->Step(2);
        EXPECT_EQ(save->DataFields.levelToPlay, 1) << bad;
        EXPECT_EQ(gm->currentLevelNo, 1) << bad;
        ASSERT_TRUE(gm->currentLevel) << bad;
        EXPECT_EQ(gm->currentLevel->object().name(), "Level1");
        // Loads a game scene to clear away this pass's managers before the next Launch builds new
        // ones.
        engine->LoadSceneNow(2);
    }
}

TEST_F(GameFlow, MissingTemplateLogsAndShowsTheWayHome) {
    Launch(5, 4);  // no Levels/Level4
    OpenGame();
    auto* panel = engine->CreateObject("LevelError");
    panel->SetActive(false);
    // Assigned before the first frame, because the level is loaded within the next two.
    gm->levelErrorPanel = panel;
    engine->Step(2);
    EXPECT_FALSE(gm->currentLevel);
    EXPECT_TRUE(log.Contains("Level 4 load karne mein nakami!"));
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(CountDesign("LevelStart_4"), 0);
    // Home has to work although no level was loaded, or the player would be stuck on the error
    // panel.
    gm->Home();
    engine->Run(4.2f);
    EXPECT_EQ(engine->activeScene().buildIndex(), 1);
}

TEST_F(GameFlow, DamagedTemplatesShowTheErrorPanelOrPlayWithTheFaultLogged) {
    struct Case {
        const char* name;
        std::string text;
        bool panel;       // the level cannot be played
        const char* log;  // what the log names
    };
    // The first four texts cannot give a level and must show the panel. A reader that went one
    // call deeper for each of the 100000 brackets could run out of stack, so that row expects a
    // refusal by depth. The last row has a bad name but a usable level, so it is logged and
    // played.
    const Case cases[] = {
        {"not JSON", R"({"name": "Level4", )", true, "is not valid JSON"},
        {"too deep", std::string(100000, '[') + std::string(100000, ']'), true, "nested deeper than"},
        {"root not an object", "[5]", true, "expected an object node"},
        {"no level on the root", R"({"name": "Level4", "components": [7]})", true, "components[0]: expected an object"},
        // A wrong-typed member is reported with its object and field, and the level still plays.
        {"name not text", R"({"name": 5, "components": [{"type": "TestLevel", "fields": {"levelName": "L4"}}]})", false,
         "Object: \"name\" must be a string"},
    };
    Launch(5, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(assetDir / "Levels" / "Level4.json") << c.text;
        // Emptied for each row, so that a message from an earlier one cannot satisfy the check.
        log.Clear();
        ReloadGame();
        auto* panel = engine->CreateObject("LevelError");
        panel->SetActive(false);
        gm->levelErrorPanel = panel;
        engine->Step(2);
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_EQ(panel->activeSelf(), c.panel);
        // The level and the panel exclude each other: exactly one of them is there.
        EXPECT_EQ(static_cast<bool>(gm->currentLevel), !c.panel);
    }
}

// ---- Levels above 20: the level pack ----

class LevelPack : public GameFlow {
protected:
    // Lays out a pack with entries for levels 21 to 23 and indexes it last, because the index
    // records a checksum of each entry's bytes. It also adds the main-thread pump, which the shell
    // fixture's engine comes without.
    void SetUp() override {
        GameFlow::SetUp();
        platform::InstallPump(*engine);
        pack = assetDir / "packs" / kLevelPack;
        for (int n : {21, 22, 23}) WriteEntry(n, R"({"name": "Level)" + std::to_string(n) +
                                                     R"(", "components": [{"type": "TestLevel", "fields": {"levelName": "Pack)" +
                                                     std::to_string(n) + R"("}}]})");
        ASSERT_TRUE(eng::io::WritePackIndex(pack.string()));
    }
    // Replaces an entry's bytes and leaves the index alone. Called after SetUp, it makes the entry
    // disagree with its recorded checksum until that entry is indexed again.
    void WriteEntry(int n, const std::string& text) {
        std::filesystem::path file = pack / LevelPackEntry(n);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    }
    // The splash scene's loader, retrieving the level pack.
    PAD_Loader* StartLoader() {
        eng::Object* o = engine->CreateObject("PAD_Loader");
        auto* pad = o->AddComponent<PAD_Loader>();
        pad->packsToPreload = {kLevelPack};
        return pad;
    }
    // The game scene on `slot`, with its level-error panel and message.
    void OpenSlot(int slot) {
        save->DataFields.levelToPlay = slot;
        // A scene left over from the previous slot is reloaded first. After ExpectTheWayHome gm is
        // null, and the managers are built straight into the scene that Home opened.
        if (gm) ReloadGame();
        else OpenGame();
        // The old panel and message went with their scene, so new ones are made and assigned
        // before any frame runs.
        panel = engine->CreateObject("LevelError");
        panel->SetActive(false);
        message = engine->CreateObject("Message", panel)->AddComponent<eng::ui::Text>();
        gm->levelErrorPanel = panel;
        gm->levelErrorText = message;
    }
    // Expects a level that failed to load: no level, the panel up with its message, and a Home
    // button that reaches the menu.
    void ExpectTheWayHome(const std::string& why) {
        SCOPED_TRACE(why);
        EXPECT_FALSE(gm->currentLevel);
        EXPECT_TRUE(panel->activeSelf());
        // rfind with position 0 tests just the start of the text, so the reason that follows may
        // vary.
        EXPECT_EQ(message->text.rfind("This level could not be loaded", 0), 0u) << message->text;
        gm->Home();
        engine->Run(4.2f);
        EXPECT_EQ(engine->activeScene().buildIndex(), 1);
        // The manager went with the game scene; null tells OpenSlot not to reload.
        gm = nullptr;
    }
    std::filesystem::path pack;
    eng::Object* panel = nullptr;
    eng::ui::Text* message = nullptr;
};

TEST_F(LevelPack, LevelsAboveTwentyPlayFromThePackAndADamagedEntryFailsOnlyItsLevel) {
    // Entry 22 damaged after the index was written; 23 is a template whose root has no level.
    WriteEntry(22, R"({"name": "Level22", "components": [{"type": "TestLevel", "fields": {"levelName": "Pack2X"}}]})");
    // Changes the bytes of 23, so its checksum has to be renewed below. Otherwise it would fail as
    // damaged, like 22, and the check for a missing level would not be reached.
    WriteEntry(23, R"({"name": "Level23", "components": []})");
    ASSERT_TRUE(eng::io::WriteFileAtomic((pack / "index.json").string(), [&] {
        // Re-index 23 only: its bytes are right, its content is not a level.
        auto index = nlohmann::json::parse(eng::io::ReadFile((pack / "index.json").string()).value());
        std::filesystem::path tmp = root / "reindex";
        std::filesystem::create_directories(tmp / "Assets/BundledLevels");
        std::filesystem::copy_file(pack / LevelPackEntry(23), tmp / LevelPackEntry(23));
        (void)eng::io::WritePackIndex(tmp.string());
        auto fresh = nlohmann::json::parse(eng::io::ReadFile((tmp / "index.json").string()).value());
        // Copies over the record of 23 alone, taken from a small index built in a scratch folder.
        // Indexing the whole pack again would record the changed bytes of 22 as right, and its
        // damage would go unnoticed.
        index["entries"][LevelPackEntry(23)] = fresh["entries"][LevelPackEntry(23)];
        return index.dump();
    }()));
    // Thirty slots, so that 21 to 23 lie inside the list and are not sent back to slot 1.
    Launch(30, 21);
    StartLoader();
    OpenSlot(22);
    engine->Run(1.0f);
    EXPECT_TRUE(log.Contains("[PAD] Pack Loaded: level_prefabs_pack"));
    // "Pack2X" is as long as "Pack22", so the entry's size still fits and the checksum has to
    // catch the change.
    EXPECT_TRUE(log.Contains("checksum mismatch"));
    EXPECT_TRUE(log.Contains("[PAD] Level 22 bundle mein nahi mila!"));
    EXPECT_TRUE(log.Contains("Level 22 load karne mein nakami!"));
    EXPECT_EQ(CountDesign("LevelStart_22"), 0);
    ExpectTheWayHome("a damaged entry");

    OpenSlot(23);
    engine->Run(1.0f);
    EXPECT_TRUE(log.Contains("has no LevelData on its root object"));
    EXPECT_TRUE(log.Contains("Level 23 load karne mein nakami!"));
    ExpectTheWayHome("an entry that is no level");

    // The same loader and pack are used after two failures, so a bad entry must not close the pack
    // for the others.
    OpenSlot(21);
    engine->Run(1.0f);
    ASSERT_TRUE(gm->currentLevel) << "the pack's other entries still play";
    EXPECT_EQ(gm->currentLevel->levelName, "Pack21");
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(CountDesign("LevelStart_21"), 1);
}

TEST_F(LevelPack, ALevelAskedForWhileThePackArrivesWaitsForIt) {
    Launch(30, 21);
    // The game scene comes before the loader here, the reverse of the test above, so the level is
    // asked for while the pack is not yet open.
    OpenSlot(21);
    StartLoader();  // the pack is still on its way when the level road starts
    engine->Step(2);
    // The error panel also serves as the waiting screen: it shows the download text and closes
    // when the level arrives.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(message->text.rfind("Downloading levels...", 0), 0u) << message->text;
    engine->Run(1.0f);
    ASSERT_TRUE(gm->currentLevel);
    EXPECT_EQ(gm->currentLevel->levelName, "Pack21");
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelPack, APackThatFailsOrNeverOpensShowsTheWayHome) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* log;
    };
    // Its address is handed to the platform as the pack service, so it has to outlive the loop.
    ScriptedPacks stalled;  // a download that never ends
    const Case cases[] = {
        {"offline", [] { platform::ResetStandIns(platform::StandInScript{.device = {.offline = true}}); },
         "[PAD] Error loading 'level_prefabs_pack': NetworkError"},
        {"unreadable index", [this] { std::ofstream(pack / "index.json") << "{"; },
         "[PAD] Error loading 'level_prefabs_pack': InternalError"},
        {"stalled", [&] { platform::Get().packs = &stalled; }, "[PAD] Pack level_prefabs_pack did not open in 30 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        // The fault is in place before the loader exists, because the loader asks for its pack in
        // its first frames.
        c.arrange();
        Launch(30, 21);
        PAD_Loader* pad = StartLoader();
        OpenSlot(21);
        if (std::string(c.name) == "stalled") {
            engine->Step(1);
            // The loader's request is the single one; the waiting level must not start a second
            // download.
            ASSERT_EQ(stalled.requests.size(), 1u);
            // The test plays the download by hand: a progress of 0.4 must read as 40%. Neither
            // success nor an error is ever set.
            stalled.requests[0]->progress = 0.4f;
            engine->Run(10.0f);
            EXPECT_TRUE(panel->activeSelf());
            EXPECT_EQ(message->text, "Downloading levels... 40%");
            // Ten seconds of waiting have already passed, so a full limit on top is sure to go
            // beyond it.
            engine->Run(GameManager::kPackWaitLimit);
        } else {
            engine->Run(1.0f);
        }
        EXPECT_TRUE(log.Contains(c.log));
        EXPECT_TRUE(log.Contains("[PAD] Pack level_prefabs_pack not found!"));
        EXPECT_TRUE(log.Contains("[PAD] Level 21 bundle mein nahi mila!"));
        EXPECT_NE(message->text.find("download"), std::string::npos) << message->text;
        ExpectTheWayHome(c.name);
        // The next launch: a loader of its own, the services and the pack as they were.
        engine->Destroy(&pad->object());
        engine->Step(1);
        platform::ResetStandIns();
        // The unreadable-index case overwrote index.json, so the index is built again for the next
        // case.
        ASSERT_TRUE(eng::io::WritePackIndex(pack.string()));
    }
}

}  // namespace
}  // namespace shine::test
