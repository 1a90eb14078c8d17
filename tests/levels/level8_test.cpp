// Level 8 (the bathroom floor): its play-throughs are rows of the table (level_play_table.cpp), with a variant
// popup on each of its six steps: the template tools, random picks, the ad slot of every step, and the choice
// switched off in the template. Here what they check beyond the table's:
//  - The tool a step finishes with is the variant picked in that step and one of its own set: shower and
//    wiper are offered twice, and a pick in the first step of the kind never reaches the second.
//  - The close view takes over 2.1 s after the foam step, while the screen is covered.
// And, with the player's hands off: the popup goes after the last step although the player never touched it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level08/level8.h"
#include "engine/ui/rect_transform.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::VariantPick;

// Step n's tool field and variant set.
const shine::BasicDrag* ToolOf(const shine::Level8& l, int n) {
    const eng::Ref<shine::BasicDrag>* f[] = {&l.ToolStepN[1], &l.ToolStepN[2], &l.ToolStepN[3],
                                             &l.ToolStepN[4], &l.ToolStepN[5], &l.ToolStepN[6]};
    return f[n - 1]->Get();
}
const shine::UnlockScratchToolData& SetOf(const shine::Level8& l, int n) {
    const shine::UnlockScratchToolData* s[] = {&l.showerUnlock1,      &l.wiperUnlock,   &l.foamUnlock,
                                               &l.floorScruberUnlock, &l.showerUnlock2, &l.wiperUnlock2};
    return *s[n - 1];
}
// Which of its set's tools the step's field holds (-1: none of them).
int VariantIndex(const shine::Level8& l, int n) {
    const auto& list = SetOf(l, n).tool_list;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == ToolOf(l, n)) return static_cast<int>(i);
    return -1;
}

// The tool each step finishes with, the close view's arrival after the foam step, and the variant every step
// ends with (-1: any of its set).
struct Level8Play : leveltest::PlayHooks {
    int finishWith = 0;
    float step3At = -1, view2At = -1;
    bool view1Gone = false;
    std::vector<int> finishedWith;  // per step event: the variant in the step's field
    std::vector<std::string> faults;
    void Options(shine::autoplay::SessionOptions&) override {
        if (pick == VariantPick::Random) finishWith = -1;
    }
    void Frame(int, eng::Engine&) override {
        shine::Level8* l = leveltest::Current<shine::Level8>();
        if (!l) return;
        for (int n = 1; n <= 6; ++n)
            if (VariantIndex(*l, n) < 0) faults.push_back("step " + std::to_string(n) + " holds a tool of another set");
        if (view2At < 0 && l->View2 && l->View2->activeSelf()) {
            view2At = eng::Time::time();
            view1Gone = l->View1 && !l->View1->activeSelf();
        }
    }
    void Step(int k) override {
        if (k == 3) step3At = eng::Time::time();
        if (shine::Level8* l = leveltest::Current<shine::Level8>()) finishedWith.push_back(VariantIndex(*l, k));
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        ASSERT_TRUE(faults.empty()) << faults[0];
        ASSERT_GE(step3At, 0);
        EXPECT_NEAR(view2At - step3At, 2.1f, 0.05f) << "the close view came in at the wrong time";
        EXPECT_TRUE(view1Gone);
        ASSERT_EQ(finishedWith.size(), 6u);
        if (finishWith >= 0) {
            for (size_t n = 0; n < 6; ++n) EXPECT_EQ(finishedWith[n], finishWith) << "step " << n + 1;
        }
        if (pick == VariantPick::Random) {
            EXPECT_NE(std::count(finishedWith.begin(), finishedWith.end(), 0), 6) << "no pick swapped a tool";
        }
    }
};
LEVEL_PLAY_HOOKS(Level8, Level8Play);

// The ad slot picked on every popup: every step ends with it.
struct Level8AdSlotPlay : Level8Play {
    void Options(shine::autoplay::SessionOptions& o) override {
        o.player.variantSlot = 2;
        finishWith = 2;
    }
};
LEVEL_PLAY_HOOKS(Level8AdSlot, Level8AdSlotPlay);

// The ad slot asked for with the choice switched off in the template (the table's row plays it so edited):
// no popup, and the template's tools play every step.
struct Level8ChoiceOffPlay : Level8Play {
    void Options(shine::autoplay::SessionOptions& o) override {
        o.player.variantSlot = 2;
        finishWith = 0;
    }
};
LEVEL_PLAY_HOOKS(Level8ChoiceOff, Level8ChoiceOffPlay);

}  // namespace

namespace {

// The last step's done method takes the popup away 2 s later (out 0.55 s after that), even when the player
// never touched it: nothing else would, and it would stay over the completion panel. Here the player does
// not touch the screen; the last step is reported done while step 1's popup is up.
TEST(Level8Popup, GoesAfterTheLastStepUntouched) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 8;
    o.quiet = true;
    o.play = false;
    o.maxFrames = 9 * 60;
    float doneAt = -1, yBefore = 1, yAfter = 1;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level8* l = leveltest::Current<shine::Level8>();
        shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
        if (!l || !ui || ui->toolsRect.empty() || !ui->toolsRect[0]) return;
        const float t = eng::Time::time();
        const float y = ui->toolsRect[0]->anchoredPosition.y;
        if (doneAt < 0 && l->canShowSelection() && t > 3.5f && std::abs(y) < 1) {
            eng::InvokeMethod(*l, "Step6Done");
            doneAt = t;
        }
        if (doneAt >= 0 && t < doneAt + 2.4f) yBefore = std::min(yBefore, y);
        if (doneAt >= 0 && t > doneAt + 3.3f && yAfter == 1) yAfter = y;
    };
    shine::autoplay::PlayLevel(o);
    ASSERT_GE(doneAt, 0) << "step 1's popup never came in";
    EXPECT_GT(yBefore, -1) << "the popup left before the 2 s and the delayed hide";
    EXPECT_LT(yAfter, -100) << "the popup is still up after the last step";
}

}  // namespace
