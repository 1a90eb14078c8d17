// Level 39 (the bathroom wall) played by the scripted player in the real game scene, headless, in slot 39.
//  - Every step once and in order with the step table's delays (k 1 to 15 for the methods 1 to 8, 8B, 9 to
//    14), although each done method is called a second time right after it reported (the unguarded ends of
//    steps 1, 3, 11 and 14 included); one HUD advance per later step; one completion; no error; no tool left on.
//  - The second curtain's camera follower comes on only once the camera has stopped moving back to the
//    window, so it never cuts that move.
//  - The cement patch darkens to 0.2, 0.4, 0.6, 0.6, 0.8 and 1 at the ends of steps 6 to 10.
//  - Step 1's items reported again, and items or stickers out of range, change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "kit/rope/curtains.h"
#include "levels/level39/level39.h"
#include "shell/camera_controller.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k: 8B sits between 8 and 9.
std::string DoneOf(int k) {
    if (k == 9) return "Step8BDone";
    return "Step" + std::to_string(k <= 8 ? k : k - 1) + "Done";
}

// From each step event to the next start's HUD advance (the last: to the completion), from the step table:
// 0.5 s after the cracks (finished at the release) and after the sheets are laid (0.5 s to their end, which
// schedules the next start 0.5 s later: the end itself reports, so 0.5 s); 5 s from the peel to the end.
const PlayExpect kLevel39{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                          {1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 1, 1, 5}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 39;
    o.quiet = true;
    return o;
}

TEST(Level39PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    std::vector<std::string> followCutMove, followersAtEnd;
    std::vector<float> cement;  // CementDry's alpha as each step from 7 to 12 starts (the fades have ended)
    int lastK = 0, probed = 0, since = 0;
    bool repeated = false, followWasOn = false;
    std::vector<int> itemsAfterRepeats;
    o.onStepEvent = [&](int k) { lastK = k; };
    o.afterFrame = [&](int frame, eng::Engine&) {
        shine::Level39* l = leveltest::Current<shine::Level39>();
        if (!l) return;
        shine::CameraController* cam = shine::CameraController::Instance.Get();
        // The frame the follower comes on: no framing move may be running then.
        if (l->CurtainFollows.size() > 1 && cam)
            if (shine::CurtainCamera* f = l->CurtainFollows[1].Get()) {
                if (f->enabled() && !followWasOn && cam->positionTween.IsPlaying())
                    followCutMove.push_back("frame " + std::to_string(frame));
                followWasOn = f->enabled();
            }
        // 4 s after each darkening step end: the fade has run its course.
        if (lastK >= 6 && lastK <= 11 && probed < lastK) {
            if (++since >= 250) {
                since = 0;
                probed = lastK;
                if (eng::SpriteRenderer* c = l->CementDry.Get()) cement.push_back(c->color.a);
            }
        }
        if (!repeated && l->screwsDone_1 == 2) {  // the rod and a curtain again, and items outside the six
            repeated = true;
            for (int i : {-1, 0, 1, 6}) l->ScrewRemoved_1(i);
            itemsAfterRepeats.push_back(l->screwsDone_1);
            for (int i : {-1, 10}) l->StickerRemoved_6(i);
            itemsAfterRepeats.push_back(l->stickersDone_6);
        }
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty()) {
            leveltest::FollowersOn(l->object(), followersAtEnd);
            followersAtEnd.push_back("(checked)");
        }
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level39");
    EXPECT_EQ(r.playedSlot, 39);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel39)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(followCutMove.empty()) << "the second curtain's follower was on during a camera move: "
                                       << testing::PrintToString(followCutMove);
    EXPECT_EQ(itemsAfterRepeats, (std::vector<int>{2, 0}));
    ASSERT_EQ(cement.size(), 6u) << testing::PrintToString(cement);
    const float expect[] = {0.2f, 0.4f, 0.6f, 0.6f, 0.8f, 1.0f};
    for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(cement[i], expect[i], 0.02f) << "after step " << i + 6;
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
}

}  // namespace
