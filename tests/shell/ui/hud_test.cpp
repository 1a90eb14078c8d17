// The level HUD: progress bar, carousel advance, the mid-level interstitial gate and the pause popup.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "shell/ui/carousel_scroller.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"
#include "engine/input/input.h"
#include "services/remote_config.h"
#include "platform/script.h"
#include "engine/io/prefs.h"
#include "services/ad_caller.h"
#include "shell/game_manager.h"
#include "shell/ui/loading_manager.h"
#include "shell/ui/ui_manager.h"
#include "screens_fixture.h"

namespace shine::test {
namespace {

// Names repeat after seven, so the icons differ from each other only up to n = 7. Tests that tell
// tools apart by comparing sprites have to stay within that; Icons(8) would give tools 0 and 7 the
// same sprite.
std::vector<eng::AssetRef> Icons(int n) {
    static const char* names[] = {"brush1", "foam1", "shower1", "sponge1", "cloth1", "wiper1", "duster1"};
    std::vector<eng::AssetRef> out;
    for (int i = 0; i < n; ++i) out.push_back({std::string("art:icons/") + names[i % 7]});
    return out;
}

// Each test starts on level 3 with a fresh save, game and HUD, but with no tools: a test calls
// InitializeTools itself with the number it needs. SetUp assigns every pointer again, so it can be
// called more than once in one test, as the mid-level cover test does.
class HudTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        save = MakeSave({LevelStatus::Played, LevelStatus::Played, LevelStatus::Unlocked});
        // Set before the game and the HUD are made. Slots 1 and 2 are refused by the mid-level ad
        // gate as early slots, so 3 is the lowest slot that lets the gate tests reach the later
        // conditions.
        save->DataFields.levelToPlay = 3;
        game = MakeGame();
        hud = MakeHud();
        ASSERT_NE(hud, nullptr);
        Run(0.1f);
    }
    std::string Percent() const { return hud->progressText->text; }
    float Fill() const { return hud->progressBar->fillAmount; }
    bool BarShown() const { return Shown(&hud->progressBarParent->object()); }
    CarouselScroller& Carousel() const { return *hud->carousel; }
    // The index is a place in the row, not a tool: 0 is the finished tool on the left, 1 the
    // current one, 2 the next. After each slide the same tool is found one place lower.
    scroller_Item& Item(int i) const { return *Carousel().itemScripts[size_t(i)]; }

    SaveSystem* save = nullptr;
    GameManager* game = nullptr;
    UI_Manager* hud = nullptr;
};

// The text truncates, so 0.999 reads 99 and not 100, and values outside 0 to 1 are clamped in both
// text and fill. 0.29f is stored slightly below 0.29: widened to double, times 100 and truncated,
// it would read 28, which is why that value is in the table.
TEST_F(HudTest, BarClampsAndTruncatesItsPercentage) {
    struct Case {
        float progress;
        const char* text;
        float fill;
    } cases[] = {{0.37f, "37 %", 0.37f}, {0.999f, "99 %", 0.999f}, {0.29f, "29 %", 0.29f},
                 {-0.5f, "0 %", 0.0f}, {1.2f, "100 %", 1.0f}, {1.0f, "100 %", 1.0f}};
    for (const Case& c : cases) {
        hud->InitializeTools(Icons(3));
        hud->SetProgressBar(c.progress, 0.25f);
        // Outlasts the 0.25 s fill, so the final text and fill are read and not a value on the
        // way.
        Run(0.3f);
        EXPECT_EQ(Percent(), c.text) << c.progress;
        EXPECT_NEAR(Fill(), c.fill, 1e-4f) << c.progress;
    }
}

TEST_F(HudTest, FullBarTicksOncePerStep) {
    hud->InitializeTools(Icons(3));
    // 1.2 is clamped to a full bar and so must start the tick just as exactly 1 does.
    hud->SetProgressBar(1.2f, 0.25f);
    EXPECT_TRUE(BarShown());
    Run(0.3f);
    EXPECT_FALSE(BarShown()) << "the bar hides when the tick shows";
    EXPECT_TRUE(Shown(Item(1).tick.Get()));

    // A second report of 100 % in the same step changes only fill and text: no second delayed tick.
    hud->progressBarParent->object().SetActive(true);
    hud->SetProgressBar(1.0f, 0.25f);
    Run(0.3f);
    // The bar was shown again by hand above. A second tick would hide it once more, so a bar that
    // is still up proves that none came.
    EXPECT_TRUE(BarShown());

    // The next step may tick again.
    hud->SetProgressBarPos();
    // Long enough for the slide and for the reset to 0 % that follows it.
    Run(0.7f);
    EXPECT_TRUE(BarShown());
    EXPECT_EQ(Percent(), "0 %");
    hud->SetProgressBar(1.0f, 0.25f);
    Run(0.3f);
    EXPECT_FALSE(BarShown());
}

// The fill is asked for at 0 s and ends at 1 s, but the advance comes at 0.2 s. By then the full
// tool has moved from place 1 to place 0, so a tick that looked up the current place when it fired
// would mark the wrong tool and hide the new step's bar.
TEST_F(HudTest, LateTickBelongsToTheSlotThatWasFull) {
    auto icons = Icons(3);
    hud->InitializeTools(icons);
    Run(0.05f);
    // The bar of step 1 fills over a second; step 2 starts before it has.
    hud->SetProgressBar(1, 1.0f);
    Run(0.2f);
    hud->SetProgressBarPos();
    // Brings the clock to 1.4 s after the fill began, well past its end, so a late tick has had
    // its chance to land.
    Run(1.2f);
    EXPECT_EQ(Carousel().currentIndex, 1);
    EXPECT_EQ(Item(0).icon->sprite, icons[0]);
    EXPECT_TRUE(Shown(Item(0).tick.Get())) << "the first tool is ticked";
    EXPECT_FALSE(Shown(Item(1).tick.Get())) << "the second tool, not yet done, shows no tick";
    EXPECT_TRUE(BarShown()) << "the second step keeps its bar";
    EXPECT_EQ(Percent(), "0 %");
}

// The row reuses its objects: a slide rotates them and gives the one that re-enters a new icon.
// Its old tick must be cleared then, while the tool that moves to the left keeps its own.
TEST_F(HudTest, CarouselSlidesFourPooledItemsAndKeepsTicks) {
    auto icons = Icons(4);
    hud->InitializeTools(icons);
    Run(0.05f);
    CarouselScroller& c = Carousel();
    ASSERT_EQ(c.object().childCount(), 4u);
    std::vector<eng::Object*> pool;
    for (auto& i : c.items) pool.push_back(i.Get());
    EXPECT_FALSE(Shown(c.items[0].Get())) << "no tool before the first";
    EXPECT_EQ(Item(1).icon->sprite, icons[0]);
    EXPECT_EQ(Item(2).icon->sprite, icons[1]);

    hud->SetProgressBar(1, 0.25f);
    Run(0.3f);
    hud->SetProgressBarPos();
    hud->SetProgressBarPos();  // a second advance during the slide: the HUD moves on, the carousel drops it
    EXPECT_TRUE(c.isAnimating);
    Run(0.6f);
    EXPECT_FALSE(c.isAnimating);
    // The two indices are separate counters. The HUD counts both advances, the carousel only the
    // slide it accepted, so they differ from here on.
    EXPECT_EQ(hud->currentIndex, 2);
    EXPECT_EQ(c.currentIndex, 1);
    EXPECT_EQ(Item(0).icon->sprite, icons[0]);
    EXPECT_TRUE(Shown(Item(0).tick.Get())) << "the ticked tool keeps its tick on the left";
    EXPECT_EQ(Item(1).icon->sprite, icons[1]);
    EXPECT_FALSE(Shown(Item(1).tick.Get()));
    EXPECT_EQ(Item(2).icon->sprite, icons[2]);
    EXPECT_FALSE(Shown(Item(2).tick.Get())) << "the tool entering from the right shows no stale tick";

    // Same four objects, rotated.
    ASSERT_EQ(c.object().childCount(), 4u);
    for (auto& i : c.items) EXPECT_NE(std::find(pool.begin(), pool.end(), i.Get()), pool.end());

    // Up to the last tool: the right item hides, and a further slide is ignored.
    c.ScrollNext();
    Run(0.5f);
    c.ScrollNext();
    Run(0.5f);
    EXPECT_EQ(c.currentIndex, 3);
    EXPECT_FALSE(Shown(c.items[2].Get()));
    c.ScrollNext();
    // Checked with no frame in between: the call at the last tool must not even begin a slide.
    EXPECT_FALSE(c.isAnimating);
    EXPECT_EQ(c.currentIndex, 3);
}

// The old percentage stays up while the row slides: still 60 % at 0.3 s after the advance, 0 % by
// 0.45 s. The second glow hides at once in the advance, and the first is back by about 1 s.
TEST_F(HudTest, AdvanceResetsTheBarAfterTheSlideAndHidesTheLastGlow) {
    hud->InitializeTools(Icons(2));
    EXPECT_FALSE(Shown(&hud->progressGlowp1->object()));
    hud->SetProgressBar(0.6f, 0.25f);
    Run(0.3f);
    hud->SetProgressBarPos();
    EXPECT_FALSE(Shown(&hud->progressGlowp2->object())) << "two tools: the first advance reaches the last";
    Run(0.3f);
    EXPECT_EQ(Percent(), "60 %");
    Run(0.15f);
    EXPECT_EQ(Percent(), "0 %");
    EXPECT_FLOAT_EQ(Fill(), 0);
    Run(0.6f);
    EXPECT_TRUE(Shown(&hud->progressGlowp1->object()));
}

// The base input passes every condition and each row breaks one or two. Rows that break two fix
// which reason wins, and that matters because the HUD settles the matter for good on a refused
// slot but asks again while the timer runs. The index rows fit a threshold of half the tool count
// rounded down: 6 tools need index 3, 7 tools also 3, 2 tools need 1.
TEST(MidAdGate, ConditionsInOrder) {
    MidAdGateInput base;
    base.levelToPlay = 3;
    base.currentIndex = 3;
    base.toolCount = 6;
    base.canShowAdHalfStep = true;
    struct Case {
        const char* what;
        void (*change)(MidAdGateInput&);
        MidAdGate expected;
    } cases[] = {
        {"all met", [](MidAdGateInput&) {}, MidAdGate::Show},
        {"switch off", [](MidAdGateInput& i) { i.halfStepsInter = false; }, MidAdGate::SwitchedOff},
        {"already decided", [](MidAdGateInput& i) { i.interShowed = true; }, MidAdGate::AlreadyDecided},
        {"slot 1", [](MidAdGateInput& i) { i.levelToPlay = 1; }, MidAdGate::EarlySlot},
        {"slot 2", [](MidAdGateInput& i) { i.levelToPlay = 2; }, MidAdGate::EarlySlot},
        {"6 tools, index 2", [](MidAdGateInput& i) { i.currentIndex = 2; }, MidAdGate::TooEarly},
        {"7 tools, index 3", [](MidAdGateInput& i) { i.toolCount = 7; }, MidAdGate::Show},
        {"2 tools, index 1", [](MidAdGateInput& i) { i.toolCount = 2; i.currentIndex = 1; }, MidAdGate::Show},
        {"slot refused", [](MidAdGateInput& i) { i.levelAllowed = false; }, MidAdGate::NotAllowed},
        {"slot allowed", [](MidAdGateInput& i) { i.levelAllowed = true; }, MidAdGate::Show},
        {"timer running", [](MidAdGateInput& i) { i.canShowAdHalfStep = false; }, MidAdGate::TimerRunning},
        {"no ad possible", [](MidAdGateInput& i) { i.adPossible = false; }, MidAdGate::NoAdPossible},
        {"timer before no ad", [](MidAdGateInput& i) { i.canShowAdHalfStep = false; i.adPossible = false; },
         MidAdGate::TimerRunning},
        {"refusal before timer", [](MidAdGateInput& i) { i.levelAllowed = false; i.canShowAdHalfStep = false; },
         MidAdGate::NotAllowed},
        {"early slot before all", [](MidAdGateInput& i) { i.levelToPlay = 2; i.currentIndex = 0; i.levelAllowed = false; },
         MidAdGate::EarlySlot},
    };
    for (const Case& c : cases) {
        // A copy for each row, so that one row's change does not carry over into the next.
        MidAdGateInput in = base;
        c.change(in);
        EXPECT_EQ(EvaluateMidAdGate(in), c.expected) << c.what;
    }
}

TEST_F(HudTest, RefusedSlotLogsOnceAndNeverAsksAgain) {
    auto* remoteGa = engine->CreateObject("RemoteGA")->AddComponent<RemoteManagerGA>();
    remoteGa->SetEnabled(false);
    // The list counts from zero while slots count from one, so the third entry belongs to slot 3,
    // the level set up by the fixture.
    remoteGa->AllAds.Ads = {true, true, false};  // slot 3 refuses the mid-level interstitial
    engine->CreateObject("Remote")->AddComponent<RemoteManager>()->SetEnabled(false);
    hud->InitializeTools(Icons(6));
    auto count = [&] {
        int n = 0;
        for (auto& e : log.Entries()) n += e.message == "LEVEL AD NOT ALLOWED";
        return n;
    };
    // The index starts at 0, so these two advances give 1 and 2, and the third gives 3, half of
    // six, where the gate first gets as far as the permission. No frames are run between them,
    // since the HUD's index does not wait for the slide.
    hud->SetProgressBarPos();
    hud->SetProgressBarPos();
    EXPECT_EQ(count(), 0) << "index 2 of 6 tools is before the gate";
    EXPECT_FALSE(hud->interShowed);
    hud->SetProgressBarPos();
    EXPECT_EQ(count(), 1);
    // The flag means that the question is settled, not that an ad was seen: a refusal sets it too,
    // and this is what keeps the fourth advance from logging again.
    EXPECT_TRUE(hud->interShowed);
    hud->SetProgressBarPos();
    EXPECT_EQ(count(), 1);
}

TEST_F(HudTest, RunningCountdownAsksAgainAtTheNextAdvance) {
    hud->InitializeTools(Icons(6));
    // Puts the HUD one advance short of the gate without going through the earlier steps.
    hud->currentIndex = 2;
    hud->SetProgressBarPos();  // index 3, permission unreadable (allowed), no pacer: countdown counts as running
    EXPECT_FALSE(hud->interShowed);
    // Had the advance settled the matter, the answer here would be AlreadyDecided. TimerRunning
    // shows that a later advance can still get the ad.
    EXPECT_EQ(EvaluateMidAdGate(hud->MidAdGateNow()), MidAdGate::TimerRunning);
}

// One cover per level, even for two advances within its first second; none at all where no ad can come.
TEST_F(HudTest, MidLevelCoverStartsOnceAndNeverWhereNoAdCanShow) {
    struct Case {
        const char* what;
        bool noAds, offline;
        int covers;
    } cases[] = {{"ads", false, false, 1}, {"NoAds", true, false, 0}, {"offline", false, true, 0}};
    for (const Case& c : cases) {
        // Ends the set-up made for the test or the previous case and builds a new one, so
        // interShowed and the indices start afresh. The last SetUp is matched by the TearDown that
        // the test framework runs itself.
        HudTest::TearDown();
        HudTest::SetUp();
        auto* loadingObj = engine->CreateObject("Loading");
        auto* cover = engine->CreateObject("Canvas_Loading", loadingObj);
        cover->SetActive(false);
        loadingObj->AddComponent<LoadingManager>()->Canvas_Loading = cover;
        auto* pacer = engine->CreateObject("AdCaller")->AddComponent<AdCaller>();
        pacer->SetEnabled(false);  // its countdowns stay as set here
        pacer->canShowAd = pacer->canShowAdHalfStep = true;
        if (c.noAds) eng::io::Prefs().SetInt("NoAds", 1);
        platform::Script().device.offline = c.offline;
        hud->InitializeTools(Icons(6));
        hud->currentIndex = 2;

        // Each cover asks the pacer for its ad a second after it starts (which restarts the half-step countdown).
        int covers = 0;
        bool sawCover = false;
        hud->SetProgressBarPos();
        // 150 frames are about 2.5 s. A wrongly started second cover, begun at frame 30, would ask
        // for its ad at about 1.5 s and so still be counted.
        for (int frame = 0; frame < 150; ++frame) {
            if (frame == 30) {
                // Opens the timer condition again, so that the timer cannot be what holds back a
                // second cover.
                pacer->canShowAdHalfStep = true;
                hud->SetProgressBarPos();  // half a second into the first cover
            }
            engine->Step(1);
            // Sampled on every frame, since the cover may be gone again before the loop ends.
            sawCover = sawCover || LoadingManager::instance->isShowing();
            if (pacer->TimerOnHalfStep) {
                ++covers;
                // Cleared after each count, so that one request is not counted on every later
                // frame and a second one would show.
                pacer->TimerOnHalfStep = false;
            }
        }
        EXPECT_EQ(covers, c.covers) << c.what;
        EXPECT_EQ(sawCover, c.covers > 0) << c.what;
        EXPECT_EQ(hud->interShowed, c.covers > 0) << c.what;
        platform::Script().device.offline = false;
    }
}

TEST_F(HudTest, PauseIsDebouncedAndCompletionClosesItForGood) {
    Run(1.0f);
    hud->PauseState(true);
    EXPECT_TRUE(Shown(hud->PausePanel.Get()));
    EXPECT_TRUE(game->isPaused);
    hud->PauseState(false);  // within the debounce: ignored
    Run(0.6f);
    EXPECT_TRUE(Shown(hud->PausePanel.Get()));

    // The level ends while the popup is open and the debounce would refuse a close.
    game->isComplete = true;
    hud->ShowCompleteParticles();
    Run(0.6f);
    EXPECT_FALSE(Shown(hud->PausePanel.Get())) << "the pause popup must not stay over a finished level";
    EXPECT_TRUE(game->isPaused) << "closing it must not un-pause a completed level";
    EXPECT_FALSE(Shown(hud->MainPanel.Get()));
    EXPECT_TRUE(Shown(hud->CompleteParticles.Get()));

    hud->Complete(0.5f);
    Run(0.6f);
    EXPECT_TRUE(Shown(hud->CompletePanel.Get()));
}

// The second press repeats the same state 0.5 s after the first and must have no effect, neither
// closing the popup nor holding back the close that comes 1.1 s after the first press.
TEST_F(HudTest, PauseOpensOnceForTwoQuickPressesAndResumes) {
    Run(1.0f);
    hud->PauseState(true);
    Run(0.5f);
    hud->PauseState(true);
    Run(0.6f);
    hud->PauseState(false);
    Run(0.6f);
    EXPECT_FALSE(Shown(hud->PausePanel.Get()));
    EXPECT_FALSE(game->isPaused);
}

// Strict comparisons, so rectangles that only share an edge do not overlap: one ending at x = 10
// and one starting at 10 are clear of each other.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A finger held on the world moves the pause button out of the way, over no other control of the HUD, and
// release brings it back to its place.
TEST_F(HudTest, HeldFingerMovesThePauseButtonClearOfEveryOtherControl) {
    hud->InitializeTools(Icons(4));
    Run(0.5f);
    eng::ui::RectTransform* pause = hud->pauseButton.Get();
    ASSERT_NE(pause, nullptr);
    const eng::Vec2 home = pause->anchoredPosition;
    const eng::Rect homeRect = pause->ScreenRect();
    const eng::Vec2 world{540, 900};
    // A press that lands on a control would not test a hold on the world, so a layout change that
    // puts one here has to fail at this point and not further down.
    ASSERT_FALSE(eng::ui::IsPointOverUI(world)) << "the held point must be over the world, not the HUD";

    eng::Input::Queue({eng::Input::EventKind::Down, world, 0, false});
    Run(0.4f);
    EXPECT_EQ(pause->anchoredPosition, home) << "moved before the hold time";
    Run(0.5f);  // past the hold time and the move
    EXPECT_TRUE(hud->isTouching);
    const eng::Rect moved = pause->ScreenRect();
    EXPECT_NE(moved.x, homeRect.x) << "the button did not move";
    std::vector<eng::ui::RectTransform*> controls;
    for (auto* b : hud->object().GetComponentsInChildren<eng::ui::Button>(false))
        if (b->object().GetComponent<eng::ui::RectTransform>() != pause)
            controls.push_back(b->object().GetComponent<eng::ui::RectTransform>());
    // The carousel and the progress bar are not found by the search for buttons, so they are added
    // by hand.
    if (auto* c = hud->carousel.Get()) controls.push_back(c->object().GetComponent<eng::ui::RectTransform>());
    controls.push_back(hud->progressBarParent.Get());
    // At most two entries come from the carousel and the bar, so more than two means that the
    // search found at least one other button. Without this the loop below could pass having
    // checked next to nothing.
    ASSERT_GT(controls.size(), 2u);
    for (auto* rt : controls) {
        if (!rt) continue;
        EXPECT_FALSE(Overlap(moved, rt->ScreenRect())) << "the moved pause button covers " << rt->object().path();
    }

    eng::Input::Queue({eng::Input::EventKind::Up, world, 0, false});
    Run(0.5f);
    EXPECT_FALSE(hud->isTouching);
    // Compared exactly: the button has to end on its stored place, or small errors could add up
    // over repeated holds.
    EXPECT_EQ(pause->anchoredPosition, home);
}

}  // namespace
}  // namespace shine::test
