// Level 24 (the light aircraft) played by the scripted player in the real game scene, headless, in slot 24.
//  - Every step once and in order with the step table's delays, with the template's tools and with random
//    variant picks, although each done method is called a second time right after it reported (as a template
//    event firing twice would; the tyre step's end has no guard in its table); one HUD advance per later step;
//    one completion; no error; no camera follower left on.
//  - The picks land where they belong: the wiper in hand at the wiper step's end is the one the drop triggers
//    aim at, and each paint step's tool field names a roller of its own set (one kind serves both steps).
//  - A trash total past the trash list is reported at load, naming the field, and the bin still closes when
//    every piece the list has is in.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "kit/collision_actions.h"
#include "levels/level24/level24.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k (k 4 is step 3B, k 5 to 11 the methods of 4 to 10).
const char* const kDoneMethod[] = {"",          "Step1Done", "Step2Done", "Step3Done", "Step3BDone", "Step4Done",
                                   "Step5Done", "Step6Done", "Step7Done", "Step8Done", "Step9Done",  "Step10Done"};

// From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
// each, but 3.1 s from the rinse through the fade to the wiper, 0.5 s from the tyres to the propeller, and 2 s
// from the propeller to the completion.
const PlayExpect kLevel24{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 1, 1, 3.1f, 1, 1, 1, 1, 0.5f, 2}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 24;
    o.quiet = true;
    return o;
}

int IndexIn(const std::vector<eng::Ref<shine::BasicDrag>>& list, const shine::BasicDrag* tool) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == tool) return static_cast<int>(i);
    return -1;
}

class Level24PlayThrough : public testing::TestWithParam<shine::autoplay::VariantPick> {};

TEST_P(Level24PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    o.player.variants = GetParam();
    std::vector<std::string> followersAtEnd, misrouted;
    int wiperAt = -2, bodyRoller = -2, wingRoller = -2;
    o.onStepEvent = [&](int k) {
        shine::Level24* l = leveltest::Current<shine::Level24>();
        if (!l) return;
        if (k == 6) {
            wiperAt = IndexIn(l->wiperUnlock.tool_list, l->ToolStepN[6].Get());
            for (auto& p : l->wiperColList)
                if (wiperAt < 0 || !p || p->Target.Get() != l->wiperUnlock.tool_tips[size_t(wiperAt)].Get())
                    misrouted.push_back(p ? p->object().path() : "(gone)");
        }
        if (k == 8) bodyRoller = IndexIn(l->paint1Unlock.tool_list, l->ToolStepN[8].Get());
        if (k == 9) wingRoller = IndexIn(l->paint2Unlock.tool_list, l->ToolStepN[9].Get());
    };
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level24* l = leveltest::Current<shine::Level24>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (l && gm && gm->isComplete && followersAtEnd.empty())
            leveltest::FollowersOn(l->object(), followersAtEnd), followersAtEnd.push_back("(checked)");
    };
    leveltest::RefireDone(o, [](int k) { return std::string(kDoneMethod[k]); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level24");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel24)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    EXPECT_EQ(r.popups, 3);
    EXPECT_GE(wiperAt, 0) << "the wiper step's tool field names no wiper of its set";
    EXPECT_TRUE(misrouted.empty()) << "drop triggers not aimed at the wiper in hand: "
                                   << testing::PrintToString(misrouted);
    EXPECT_GE(bodyRoller, 0) << "the body's tool field names no roller of the first paint set";
    EXPECT_GE(wingRoller, 0) << "the wings' tool field names no roller of the second paint set";
}

INSTANTIATE_TEST_SUITE_P(Variants, Level24PlayThrough,
                         testing::Values(shine::autoplay::VariantPick::First, shine::autoplay::VariantPick::Random));

// Seven trash pieces asked for, five on the floor: said at load, and the step ends with the fifth.
TEST(Level24Trash, ATotalPastTheListIsReportedAndTheBinStillCloses) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level24.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    ASSERT_EQ(fields["AllTrash"].size(), 5u);
    fields["trashTotal"] = 7;

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 11u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_NE(e.find("trashTotal"), std::string::npos) << e;
}

}  // namespace
