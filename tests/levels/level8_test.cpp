// Level 8 (the bathroom floor) played by the scripted player in the real game scene, headless, with a variant
// popup on each of its six steps: the template tools, random picks (the coin slot bought, the ad slot taken),
// the ad slot of every step, and the choice switched off in the template.
//  - Every step reported once and in order, although each done method is called a second time right after it
//    reported; the step table's delays (3 s after the foam for the fade); one HUD advance per later step; one
//    completion; no error; no tool left on.
//  - The tool a step finishes with is the variant picked in that step and one of its own set: shower and
//    wiper are offered twice, and a pick in the first step of the kind never reaches the second.
//  - The close view takes over 2.1 s after the foam step, while the screen is covered.
//  - The popup goes after the last step although the player never touched it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level08/level8.h"
#include "engine/ui/rect_transform.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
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

// A copy of the shipped template with the variant choice switched off.
std::string GateClosedTemplate(const std::string& dir) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level8.json");
    auto doc = nlohmann::json::parse(in);
    doc["components"][0]["fields"]["tools_Toggle_Lvl"] = false;
    const std::string path = dir + "/Level8_NoChoice.json";
    std::ofstream(path) << doc.dump();
    return path;
}

struct PlayCase {
    const char* name;
    VariantPick pick;
    int slot;          // VariantPick::Slot
    bool gateClosed;   // the template's tools_Toggle_Lvl off
    int finishWith;    // the variant every step must end with (-1: any of its set)
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class Level8PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level8PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayCase& c = GetParam();
    std::string dir;
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 8;
    o.quiet = true;
    o.player.variants = c.pick;
    o.player.variantSlot = c.slot;
    o.player.seed = 5;
    if (c.gateClosed) {
        dir = (fs::temp_directory_path() / "shine-l8-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(dir.data()));
        o.templatePath = GateClosedTemplate(dir);
    }
    float step3At = -1, view2At = -1;
    bool view1Gone = false;
    std::vector<int> finishedWith;  // per step event: the variant in the step's field
    std::vector<std::string> faults;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level8* l = leveltest::Current<shine::Level8>();
        if (!l) return;
        for (int n = 1; n <= 6; ++n)
            if (VariantIndex(*l, n) < 0) faults.push_back("step " + std::to_string(n) + " holds a tool of another set");
        if (view2At < 0 && l->View2 && l->View2->activeSelf()) {
            view2At = eng::Time::time();
            view1Gone = l->View1 && !l->View1->activeSelf();
        }
    };
    o.onStepEvent = [&](int k) {
        if (k == 3) step3At = eng::Time::time();
        if (shine::Level8* l = leveltest::Current<shine::Level8>()) finishedWith.push_back(VariantIndex(*l, k));
    };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);
    if (!dir.empty()) fs::remove_all(dir);

    EXPECT_EQ(r.levelClass, "Level8");
    EXPECT_EQ(r.playedSlot, 8);
    EXPECT_TRUE(r.ok()) << r.failure;
    // Each done method frames the next step and starts it 1 s later (3 s after the foam, for the fade); the
    // start moves the HUD at once. The level completes 2.5 s after the last step.
    const PlayExpect expect{{1, 2, 3, 4, 5, 6}, {1, 1, 3, 1, 1, 2.5f}};
    for (const std::string& f : shine::autoplay::CheckPlay(r, expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    ASSERT_TRUE(faults.empty()) << faults[0];
    ASSERT_GE(step3At, 0);
    EXPECT_NEAR(view2At - step3At, 2.1f, 0.05f) << "the close view came in at the wrong time";
    EXPECT_TRUE(view1Gone);
    ASSERT_EQ(finishedWith.size(), 6u);
    if (c.finishWith >= 0) {
        for (size_t n = 0; n < 6; ++n) EXPECT_EQ(finishedWith[n], c.finishWith) << "step " << n + 1;
    }
    if (c.gateClosed) {
        EXPECT_EQ(r.popups, 0);
        EXPECT_TRUE(r.variantPresses.empty());
    } else {
        EXPECT_EQ(r.popups, 6);
    }
    if (c.pick == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
        EXPECT_NE(std::count(finishedWith.begin(), finishedWith.end(), 0), 6) << "no pick swapped a tool";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Level8PlayThrough,
    testing::Values(PlayCase{"First", VariantPick::First, 0, false, 0},
                    PlayCase{"Random", VariantPick::Random, 0, false, -1},
                    PlayCase{"AdSlot", VariantPick::Slot, 2, false, 2},
                    PlayCase{"ChoiceOff", VariantPick::Slot, 2, true, 0}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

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
