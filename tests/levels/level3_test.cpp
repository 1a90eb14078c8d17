// Level 3 (the football): its play-throughs are rows of the table (level_play_table.cpp), the ad slot's among
// them. Here, in the real game scene, headless:
//  - The variant popup of the real HUD and save: a pick swaps the step's tool in place (scratch tip and brush
//    size follow), the variant in hand picked again changes nothing, a pick after the step is done brings no
//    tool back, and the cloth's popup stays up although the shower's leaving asked for a delayed hide.
//  - The first-play hint: shown from the first frame of the first play until the first press on the scraper,
//    remembered under "LvlTut", and never shown on a later play or when any other value is stored.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "engine/io/prefs.h"
#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "engine/ui/rect_transform.h"
#include "kit/basic_drag.h"
#include "kit/scratch/scratch_card.h"
#include "kit/scratch/scratch_card_manager.h"
#include "shell/ui/ui_manager.h"
#include "levels/level03/level3.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;

shine::autoplay::SessionOptions Level3Options() {
    shine::autoplay::SessionOptions o;
    o.level = 3;
    o.quiet = true;
    return o;
}

// The row that picks the ad slot (2) on every popup.
struct Level3AdSlotPlay : leveltest::PlayHooks {
    void Options(shine::autoplay::SessionOptions& o) override { o.player.variantSlot = 2; }
};
LEVEL_PLAY_HOOKS(Level3AdSlot, Level3AdSlotPlay);

// Steps 5 and 6 driven by hand (the player does not touch the screen), with checks at game times.
TEST(Level3Variants, PicksSwapTheStepToolInPlaceAndTheClothsPopupStaysUp) {
    eng::LogCapture log;
    auto o = Level3Options();
    o.play = false;
    o.maxFrames = 12 * 60;
    struct Seen {
        bool swapped = false, oldOff = false, tipFollows = false, sizeFollows = false, samePickKept = false;
        bool lateTool = true, clothPopupUp = false;
        float popupY = -1;
    } seen;
    int stage = 0;
    float t0 = 0;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level3* l = leveltest::Current<shine::Level3>();
        shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
        if (!l || !ui) return;
        const float t = eng::Time::time();
        auto& set = l->showerUnlock;
        switch (stage) {
        case 0:  // step 1 has begun
            if (t < 1.5f) return;
            eng::InvokeMethod(*l, "StartStep5");
            t0 = t, stage = 1;
            return;
        case 1:  // the shower arrived 1 s after its start and filled the popup (slot 0 reported)
            if (t < t0 + 1.5f) return;
            shine::UI_Manager::OnToolUnlocked.Raise(1);
            stage = 2;
            return;
        case 2:
            if (t < t0 + 2.5f) return;
            {
                const shine::BasicDrag* in = set.tool_list[1].Get();
                const shine::BasicDrag* out = set.tool_list[0].Get();
                seen.swapped = l->waterTool.Get() == in && in->canDrag &&
                               std::abs(in->transform().localPosition().x) < 0.01f;
                seen.oldOff = !out->canDrag;
                const shine::ScratchCard* card = set.scratchManager[0].scratchManager->Card.Get();
                seen.tipFollows = card->ToolTip.Get() == set.tool_tips[1].Get();
                seen.sizeFollows = card->BrushScale.x == set.scratchManager[0].brushSizes[1].x;
            }
            shine::UI_Manager::OnToolUnlocked.Raise(1);  // the variant in hand
            stage = 3;
            return;
        case 3:
            seen.samePickKept = l->waterTool.Get() == set.tool_list[1].Get() &&
                                !eng::tween::IsTweening(&set.tool_list[1]->object());
            eng::InvokeMethod(*l, "FoamLayerCleanCompleted");  // StartStep6 follows 0.5 s later
            shine::UI_Manager::OnToolUnlocked.Raise(2);          // the shower popup is still up
            t0 = t, stage = 4;
            return;
        case 4:
            if (t < t0 + 1) return;
            seen.lateTool = set.tool_list[2]->canDrag || set.tool_list[2]->transform().localPosition().x < 5;
            stage = 5;
            return;
        case 5:  // the cloth arrives 1.5 s after the shower's step ended; the shower's hide would fire 0.05 s later
            if (t < t0 + 2.6f) return;
            seen.popupY = ui->toolsRect[0]->anchoredPosition.y;
            seen.clothPopupUp = std::abs(seen.popupY) < 1 && ui->selectedTool == static_cast<int>(shine::Tools::cloth1);
            stage = 6;
            return;
        default:
            return;
        }
    };
    auto r = shine::autoplay::PlayLevel(o);
    EXPECT_EQ(r.levelClass, "Level3");
    ASSERT_EQ(stage, 6) << "the scenario did not run to its end";
    EXPECT_TRUE(seen.swapped) << "the picked shower is not in place and armed";
    EXPECT_TRUE(seen.oldOff) << "the shower swapped out still takes presses";
    EXPECT_TRUE(seen.tipFollows);
    EXPECT_TRUE(seen.sizeFollows);
    EXPECT_TRUE(seen.samePickKept) << "picking the shower in hand moved it";
    EXPECT_FALSE(seen.lateTool) << "a pick after the step was done brought a shower in";
    EXPECT_TRUE(seen.clothPopupUp) << "the cloth's popup is at y " << seen.popupY;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// What one short play shows of the hint: on the level's first frame, and at the first press on the scraper.
struct HintSeen {
    bool level = false;
    bool shownAtStart = false;
    bool shownUntilPress = true;
    bool pressed = false;
    bool shownAtPress = false;
    bool shownLater = false;
};

HintSeen PlayUntilAfterFirstPress(const std::string& dataDir) {
    auto o = Level3Options();
    o.dataDir = dataDir;
    o.fresh = true;  // each play starts a new save; the preferences stay
    o.maxFrames = 4 * 60;  // the scraper arrives 1 s in; the player presses it at once
    HintSeen seen;
    int frames = 0;  // since the level was created; its first frame runs on the next one
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level3* l = leveltest::Current<shine::Level3>();
        if (!l || !l->tutorial || frames++ == 0) return;
        const bool shown = l->tutorial->activeSelf();
        if (frames == 2) {
            seen.level = true;
            seen.shownAtStart = shown;
        }
        const shine::BasicDrag* s = l->scraperTool.Get();
        if (!seen.pressed && s && s->isDragging) {
            seen.pressed = true;
            seen.shownAtPress = shown;
        } else if (seen.pressed) {
            seen.shownLater = seen.shownLater || shown;
        } else if (!shown) {
            seen.shownUntilPress = false;
        }
    };
    shine::autoplay::PlayLevel(o);
    return seen;
}

TEST(Level3Hint, ShownOnTheFirstPlayUntilTheFirstPressOnTheScraper) {
    const std::string dir = leveltest::FreshDir("l3-hint");
    ASSERT_FALSE(dir.empty());

    HintSeen first = PlayUntilAfterFirstPress(dir);
    ASSERT_TRUE(first.level);
    EXPECT_TRUE(first.shownAtStart) << "a fresh install shows the hint from the first frame";
    EXPECT_TRUE(first.shownUntilPress) << "it stays up until the scraper is pressed";
    ASSERT_TRUE(first.pressed) << "the player never pressed the scraper";
    EXPECT_FALSE(first.shownAtPress) << "the first press hides it";
    EXPECT_FALSE(first.shownLater);
    EXPECT_EQ(eng::io::Prefs().GetInt(shine::Level3::kTutorialKey, 0), 1);

    HintSeen second = PlayUntilAfterFirstPress(dir);
    ASSERT_TRUE(second.level);
    EXPECT_FALSE(second.shownAtStart) << "a later play never shows it";
    EXPECT_TRUE(second.pressed);
    EXPECT_FALSE(second.shownLater);
    fs::remove_all(dir);
}

TEST(Level3Hint, AnyStoredValueOtherThanZeroKeepsItHidden) {
    for (int stored : {1, 7, -2}) {
        const std::string dir = leveltest::FreshDir("l3-stored");
        ASSERT_FALSE(dir.empty());
        eng::io::SetDataDir(dir);
        eng::io::Prefs().SetInt(shine::Level3::kTutorialKey, stored);
        ASSERT_TRUE(eng::io::Prefs().Save().ok());
        HintSeen seen = PlayUntilAfterFirstPress(dir);
        ASSERT_TRUE(seen.level);
        EXPECT_FALSE(seen.shownAtStart) << "stored " << stored;
        EXPECT_FALSE(seen.shownLater) << "stored " << stored;
        EXPECT_EQ(eng::io::Prefs().GetInt(shine::Level3::kTutorialKey, 0), stored) << "only the hint's press writes it";
        fs::remove_all(dir);
    }
}

}  // namespace
