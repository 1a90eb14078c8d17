// Level 14 (the sink) played by the scripted player in the real game scene, headless, in slot 14.
//  - Every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported (as a template event firing twice would); one HUD advance per later step;
//    one completion; no error; no camera follower left on.
//  - The powder packet ends its step itself 5.5 s after it touched its target; the cleaner bottle's step ends
//    through the template's event as the bottle leaves (it starts to leave 3.5 s + 0.5 s after it touched).
//  - A template whose rubbish total is past its list says so at load, naming the field, and the rubbish step
//    still ends once every piece it has is in the bin.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "levels/level14/level14.h"
#include "levels/level14/sink_placements.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k (k 1 to 12 are the methods 1a, 1, 3, 4, 6 and 8 to 14).
const char* const kDoneMethod[] = {"",           "Step1aDone", "Step1Done",  "Step3Done",  "Step4Done",
                                   "Step6Done",  "Step8Done",  "Step9Done",  "Step10Done", "Step11Done",
                                   "Step12Done", "Step13Done", "Step14Done"};

// From each step event to the next step's HUD advance (the last: to the completion), from the step table:
// 1.5 s after the plug; 1 s; the first swap 1 + 1.1 s, then 1 s; 1 s five times; the swap back 1 + 1.1 + 1 s;
// 1 s twice; and 1 + 2 s to LevelComplete.
const PlayExpect kLevel14{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                          {1.5f, 1, 3.1f, 1, 1, 1, 1, 1, 3.1f, 1, 1, 3}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 14;
    o.quiet = true;
    return o;
}

template <class C> C* PlacementOf(shine::Level14& l, int method) {
    shine::BasicDrag* tool = l.ToolStepN[method].Get();
    return tool ? tool->object().template GetComponent<C>() : nullptr;
}

TEST(Level14PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    float packetAt = -1, bottleAt = -1, step4At = -1, step7At = -1;
    std::vector<std::string> followersAtEnd;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level14* l = leveltest::Current<shine::Level14>();
        if (!l) return;
        if (auto* s = PlacementOf<shine::Lvl14PlaceSurf>(*l, 4); s && s->isPlaced && packetAt < 0)
            packetAt = eng::Time::time();
        if (auto* h = PlacementOf<shine::Lvl14PlaceHarpic>(*l, 9); h && h->isPlaced && bottleAt < 0)
            bottleAt = eng::Time::time();
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty())
            leveltest::FollowersOn(l->object(), followersAtEnd), followersAtEnd.push_back("(checked)");
    };
    o.onStepEvent = [&](int k) {
        if (k == 4) step4At = eng::Time::time();
        if (k == 7) step7At = eng::Time::time();
    };
    leveltest::RefireDone(o, [](int k) { return std::string(k >= 1 && k <= 12 ? kDoneMethod[k] : ""); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level14");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel14)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    ASSERT_GE(packetAt, 0);
    ASSERT_GE(bottleAt, 0);
    EXPECT_NEAR(step4At - packetAt, 5.5f, 0.1f) << "the packet tells the level 5.5 s after it touched its target";
    // The bottle leaves from 4.0 s to 4.5 s; its tip crosses the gate on the way.
    EXPECT_GT(step7At - bottleAt, 4.0f);
    EXPECT_LT(step7At - bottleAt, 4.5f);
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
}

// trashTotal of 7 beside five pieces: the load names the field, and the count ends at the fifth piece.
TEST(Level14Rubbish, ATotalPastItsListIsReportedAndTheStepStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level14.json");
    auto doc = nlohmann::ordered_json::parse(in);
    bool set = false;
    for (auto& c : doc["components"])
        if (c["type"] == "Level14") {
            c["fields"]["trashTotal"] = 7;
            set = true;
        }
    ASSERT_TRUE(set);

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 12u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_NE(e.find("trashTotal"), std::string::npos) << e;
}

}  // namespace
