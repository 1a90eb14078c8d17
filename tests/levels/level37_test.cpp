// Level 37 (the robot) played by the scripted player in the real game scene, headless, in slot 37.
//  - Every step once and in play order (1 to 5, 10, 6, 7, 8) with the step table's delays, although each done
//    method is called a second time right after it reported (as a template event firing twice would); one HUD
//    advance per later step; one completion; no error; no camera follower left on; the robot's first view back,
//    the wire mended, the glass in place, the lamps and the eye fully lit and the moving robot shown at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "levels/level37/level37.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k (k 6 is step 10's, k 7 to 9 the methods of 6 to 8).
const char* const kDoneMethod[] = {"",          "Step1Done",  "Step2Done", "Step3Done", "Step4Done",
                                   "Step5Done", "Step10Done", "Step6Done", "Step7Done", "Step8Done"};

// From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
// each; 2.1 s from the mended wire's event (sent as the fade starts) to the glass step; 8 s from the glass to the
// completion (1 s to the ending, 1 s and 1 s of lights, 5 s of the moving robot).
const PlayExpect kLevel37{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 2.1f, 8}};

TEST(Level37PlayThrough, EveryStepOnceInPlayOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 37;
    o.quiet = true;
    std::vector<std::string> followersAtEnd, endState;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level37* l = leveltest::Current<shine::Level37>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || !followersAtEnd.empty()) return;
        leveltest::FollowersOn(l->object(), followersAtEnd);
        followersAtEnd.push_back("(checked)");
        auto on = [&](const char* what, const eng::Ref<eng::Object>& r, bool want) {
            if (!r || r->activeSelf() != want) endState.push_back(std::string(what) + (want ? " off" : " on"));
        };
        on("View1", l->View1, true);
        on("View2", l->View2, false);
        on("WireFix", l->WireFix, true);
        on("Sparks", l->Sparks, false);
        on("Robot", l->Robot, false);
        on("RobotAnimated", l->RobotAnimated, true);
        for (auto* sr : {l->Light1.Get(), l->Light2.Get(), l->Eye.Get()})
            if (!sr || !sr->object().activeSelf() || sr->color.a < 0.99f)
                endState.push_back((sr ? sr->object().name() : std::string("(gone)")) + " not lit");
    };
    leveltest::RefireDone(o, [](int k) { return std::string(kDoneMethod[k]); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level37");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel37)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    EXPECT_TRUE(endState.empty()) << testing::PrintToString(endState);
}

}  // namespace
