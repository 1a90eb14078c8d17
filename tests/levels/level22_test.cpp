// Level 22 (the car) played by the scripted player in the real game scene, headless, from the level pack, with
// the first variants and with random picks (a coin and an ad variant bought on the way):
//  - every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported (as a template event firing twice would); one HUD advance per later step;
//    one completion; no error; no tool left on;
//  - no camera follower is left on when the level ends;
//  - a second crank with no objects to move is refused at load, naming the object and the field, and the
//    level still plays to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "levels/level22/level22.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// The done method of each k (k 5 is step 4B, k 6 to 11 the methods of 5 to 10, 12 is 10B, 13 to 17 are 11 to 15).
const char* const kDoneMethod[] = {"",          "Step1Done",  "Step2Done",   "Step3Done",  "Step4Done",
                                   "Step4BDone", "Step5Done", "Step6Done",   "Step7Done",  "Step8Done",
                                   "Step9Done", "Step10Done", "Step10BDone", "Step11Done", "Step12Done",
                                   "Step13Done", "Step14Done", "Step15Done"};

// From each step event to the next step's HUD advance (the last: to the completion), from the step table:
// 0.5 s after the cut, 1 s after the logs, the leaves and the windows, 0.5 s after the sheets, 1 s after each
// of the six tools and after the sheets come off, 0.5 s after the glasses, 1 s after the jack, 0.5 s after
// each tyre step, and 1.2 + 2.5 + 1 s from the last crank to the completion.
const PlayExpect kLevel22{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                          {0.5f, 1, 1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 0.5f, 1, 0.5f, 0.5f, 4.7f}};

shine::autoplay::SessionOptions Options(VariantPick pick = VariantPick::First) {
    shine::autoplay::SessionOptions o;
    o.level = 22;
    o.quiet = true;
    o.player.variants = pick;
    o.player.seed = 5;
    return o;
}

class Level22PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level22PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options(GetParam());
    std::vector<std::string> followersAtEnd;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level22* l = leveltest::Current<shine::Level22>();
        if (!l) return;
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty())
            leveltest::FollowersOn(l->object(), followersAtEnd), followersAtEnd.push_back("(checked)");
    };
    leveltest::RefireDone(o, [](int k) { return std::string(kDoneMethod[k]); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level22");
    EXPECT_EQ(r.playedSlot, 22);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel22)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    if (GetParam() == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Level22PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "First" : "Random");
                         });

// The second jack's crank with an empty Items list: the load names the handle and the field; the crank then
// counts as arrived at its first turn, so the car start still comes.
TEST(Level22Crank, EmptyItemsAreRefusedAtLoadAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level22.prefab");
    ASSERT_TRUE(in.good());
    auto doc = nlohmann::ordered_json::parse(in);
    bool cut = false;
    std::function<void(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& n) {
        if (n.contains("components"))
            for (auto& c : n["components"])
                if (c["type"] == "Lvl22JackController" && !c["fields"]["movingUp"].get<bool>()) {
                    c["fields"]["Items"] = nlohmann::ordered_json::array();
                    c["fields"]["ItemsTargets"] = nlohmann::ordered_json::array();
                    cut = true;
                }
        if (n.contains("children"))
            for (auto& ch : n["children"]) walk(ch);
    };
    walk(doc);
    ASSERT_TRUE(cut);
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 17u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) {
        EXPECT_NE(e.find("Items"), std::string::npos) << e;
        EXPECT_NE(e.find("Handle"), std::string::npos) << e;
    }
}

}  // namespace
