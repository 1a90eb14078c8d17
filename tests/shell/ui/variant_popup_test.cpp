// The tool-variant popup: the slot display rule, buying with coins, ad-type variants and the event.
#include <gtest/gtest.h>

#include "platform/services.h"
#include "shell/coins_manager.h"
#include "shell/ui/tool_variants.h"
#include "shell/ui/toast_manager.h"
#include "shell/ui/ui_manager.h"
#include "screens_fixture.h"

namespace shine::test {
namespace {

// The listener added in SetUp writes down each slot that OnToolUnlocked passes, so a test can
// check which slots were raised and also how often and in what order.
class VariantPopupTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        save = MakeSave();
        hud = MakeHud();
        toast = MakeToast();
        ASSERT_TRUE(hud && toast);
        // The event is reached through the class and not through hud, so handlers left from
        // elsewhere are dropped first; otherwise the popup would call them too.
        UI_Manager::OnToolUnlocked.Clear();
        UI_Manager::OnToolUnlocked.Add({nullptr, "test"}, [this](int slot) { raised.push_back(slot); });
        Run(0.3f);
    }
    void TearDown() override {
        // The handler captures this fixture, so it goes before the base class tears the scene down
        // and before the next test can raise the event.
        UI_Manager::OnToolUnlocked.Clear();
        ScreensTest::TearDown();
    }
    ToolsUIRewarded& Slot(int j) { return hud->toolsRewardedUI[size_t(j)]; }
    // The first index is the kind given to LoadToolSel, the second the slot. The reference is into
    // the save itself, so a write made before Load decides how the popup is filled.
    ToolsData& Saved(int kind, int j) { return save->DataFields.toolsData[size_t(kind)].allTools[size_t(j)]; }
    // An empty status hides no slot; only explicit false values do.
    void Load(int kind = 1, std::vector<bool> status = {}) {
        hud->LoadToolSel({{"art:icons/brush1"}, {"art:icons/brush2"}, {"art:icons/brush3"}}, kind, status);
    }

    SaveSystem* save = nullptr;
    UI_Manager* hud = nullptr;
    ToastManager* toast = nullptr;
    // Load itself adds a 0, so tests that count later presses clear this after it.
    std::vector<int> raised;
};

TEST_F(VariantPopupTest, FillingShowsEachSlotByItsSavedStateAndSelectsSlotZero) {
    // Set before Load, so that the "250" on the tag shows the price is read from the save.
    Saved(1, 1).price = 250;
    Load();
    EXPECT_EQ(raised, std::vector<int>{0}) << "slot 0 is unlocked: the event fires before LoadToolSel returns";
    // This equals the kind that Load passes, 1, and not the chosen slot, which is 0.
    EXPECT_EQ(hud->selectedTool, 1);
    // Slot 0 unlocked: no banner, no badge, no price; selected.
    EXPECT_FALSE(Shown(Slot(0).topBanner.Get()));
    EXPECT_FALSE(Shown(Slot(0).ad.Get()));
    EXPECT_FALSE(Shown(Slot(0).priceObj.Get()));
    EXPECT_TRUE(Shown(Slot(0).tick.Get()));
    EXPECT_TRUE(Shown(Slot(0).glow.Get()));
    // Slot 1 locked, coins: banner and price tag with its price.
    EXPECT_TRUE(Shown(Slot(1).topBanner.Get()));
    EXPECT_FALSE(Shown(Slot(1).ad.Get()));
    EXPECT_TRUE(Shown(Slot(1).priceObj.Get()));
    EXPECT_EQ(Slot(1).priceText->text, "250");
    EXPECT_FALSE(Shown(Slot(1).tick.Get()));
    // Slot 2 locked, ad: banner and ad badge.
    EXPECT_TRUE(Shown(Slot(2).topBanner.Get()));
    EXPECT_TRUE(Shown(Slot(2).ad.Get()));
    EXPECT_FALSE(Shown(Slot(2).priceObj.Get()));
}

TEST_F(VariantPopupTest, CoinVariantIsBoughtWithExactlyItsPriceAndRefusedOneCoinShort) {
    struct Case {
        int coins;
        bool bought;
    } cases[] = {{100, true}, {99, false}};
    for (const Case& c : cases) {
        // The first case leaves the slot unlocked in the same save; without locking it again the
        // 99-coin case would have nothing to buy.
        Saved(1, 1).toolStatus = false;
        CoinsManager* coins = MakeCoins(c.coins);
        // Filling again also moves the selection back to slot 0, which the tick checks below start
        // from.
        Load();
        raised.clear();
        hud->SelectTool(1);
        EXPECT_EQ(Saved(1, 1).toolStatus, c.bought) << c.coins;
        // No price is set in this test, so the slot costs what the save holds: 100 coins buy it
        // and leave 0, while 99 stay 99.
        EXPECT_EQ(coins->currentCoins, c.bought ? 0 : c.coins);
        EXPECT_EQ(raised, c.bought ? std::vector<int>{1} : std::vector<int>{}) << c.coins;
        EXPECT_EQ(Shown(Slot(1).tick.Get()), c.bought);
        EXPECT_EQ(Shown(Slot(0).tick.Get()), !c.bought) << "a refused purchase leaves the selection where it was";
        if (!c.bought) {
            EXPECT_TRUE(Shown(toast->toastPanel.Get()));
            EXPECT_EQ(toast->toastText->text, "Not enough coins!");
        }
        // Each case makes its own CoinsManager, so this one is removed before the next is made.
        engine->Destroy(&coins->object());
        Run(0.05f);
    }
}

TEST_F(VariantPopupTest, AdVariantUnlocksAtOnceWithoutAnAd) {
    Load();
    raised.clear();
    hud->SelectTool(2);
    EXPECT_TRUE(Saved(1, 2).toolStatus);
    EXPECT_EQ(raised, std::vector<int>{2});
    EXPECT_FALSE(Shown(Slot(2).ad.Get()));
    EXPECT_FALSE(Shown(Slot(2).topBanner.Get()));
    EXPECT_TRUE(platform::Stand().mediation.calls.empty()) << "no ad is asked on this path";
    // Selecting it again raises the event again with the same slot.
    hud->SelectTool(2);
    // The slot is already unlocked by now, so a listener must cope with the same slot arriving
    // more than once.
    EXPECT_EQ(raised, (std::vector<int>{2, 2}));
}

TEST_F(VariantPopupTest, HiddenSlotsStillSelectSlotZero) {
    Load(2, {false, false, false});
    // Even with no button to press, a listener still gets a slot to work with.
    EXPECT_EQ(raised, std::vector<int>{0});
    for (int j = 0; j < 3; ++j) EXPECT_FALSE(Shown(Slot(j).Parent.Get()));
}

TEST_F(VariantPopupTest, ShowingNeedsPermissionHidingNever) {
    Load();
    auto y = [&](int k) { return hud->toolsRect[size_t(k)]->anchoredPosition.y; };
    hud->canShowSelection = false;
    hud->ShowToolSelection(true);
    Run(0.8f);
    // Only the request was refused, so the panel has not moved from its hidden place at -1200; 0
    // is its place in view.
    EXPECT_FLOAT_EQ(y(0), -1200);
    hud->canShowSelection = true;
    hud->ShowToolSelection(true);
    // The wait has to outlast the slide, or the positions would be read on the way.
    Run(0.8f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(y(k), 0, 1e-3f);
    hud->canShowSelection = false;
    hud->ShowToolSelection(false);
    Run(0.8f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(y(k), -1200, 1e-3f);
}

TEST_F(VariantPopupTest, PowerBarsLightUpOneAfterAnother) {
    Load();
    auto lit = [&](int j) {
        int n = 0;
        // enabled() counts as 0 or 1, so the sum is the number of lit bars.
        for (auto& img : Slot(j).powerSprites) n += img->enabled();
        return n;
    };
    EXPECT_EQ(lit(0), 0);
    Run(1.1f);
    EXPECT_GE(lit(1), 1);
    // One or two bars after 1.1 s show that they do not light together; by 1.4 s all three must be
    // on.
    EXPECT_LT(lit(1), 3);
    Run(0.3f);
    EXPECT_EQ(lit(2), 3);
}

TEST(VariantSets, SlotSwitchesAndIconsReadFromTemplateData) {
    UnlockScratchToolData set;
    EXPECT_EQ(set.toolStatus, (std::vector<bool>{true, true, true})) << "every slot shows by default";
    eng::LoadContext ctx;
    eng::FromJson(eng::json::parse(R"({"tool_Sprites": ["art:icons/brush1", "art:icons/brush2"],
                                       "toolStatus": [true, false, true],
                                       "scratchManager": [{"brushSizes": [[1, 1], [1.5, 1.5]]}]})"),
                  set, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_EQ(set.toolStatus, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(set.tool_Sprites[1].path, "art:icons/brush2");
    ASSERT_EQ(set.scratchManager.size(), 1u);
    EXPECT_EQ(set.scratchManager[0].brushSizes[1], (eng::Vec2{1.5f, 1.5f}));
    // The same ctx is used again: it was checked empty above, so an error found now comes from the
    // 3.
    eng::FromJson(eng::json::parse(R"({"toolStatus": [true, 3]})"), set, ctx);
    EXPECT_FALSE(ctx.errors.empty()) << "a slot switch that is not true/false is reported";
}

}  // namespace
}  // namespace shine::test
