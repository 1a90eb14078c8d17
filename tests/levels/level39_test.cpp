// Level 39 (the bathroom wall): its play-through is a row of the table (level_play_table.cpp; the unguarded
// ends of steps 1, 3, 11 and 14 are among the done methods it calls twice); here what it checks beyond the
// table's:
//  - the second curtain's camera follower comes on only once the camera has stopped moving back to the
//    window, so it never cuts that move;
//  - the cement patch darkens to 0.2, 0.4, 0.6, 0.6, 0.8 and 1 at the ends of steps 6 to 10;
//  - step 1's items reported again, and items or stickers out of range, change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/rope/curtains.h"
#include "levels/level39/level39.h"
#include "shell/camera_controller.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

// Beyond the table's checks: the second curtain's follower, the cement's darkening, and repeated or stray
// item reports.
struct Level39Play : leveltest::PlayHooks {
    std::vector<std::string> followCutMove;
    std::vector<float> cement;  // CementDry's alpha as each step from 7 to 12 starts (the fades have ended)
    int lastK = 0, probed = 0, since = 0;
    bool repeated = false, followWasOn = false;
    std::vector<int> itemsAfterRepeats;
    void Step(int k) override { lastK = k; }
    void Frame(int frame, eng::Engine&) override {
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
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(followCutMove.empty()) << "the second curtain's follower was on during a camera move: "
                                           << testing::PrintToString(followCutMove);
        EXPECT_EQ(itemsAfterRepeats, (std::vector<int>{2, 0}));
        ASSERT_EQ(cement.size(), 6u) << testing::PrintToString(cement);
        const float expect[] = {0.2f, 0.4f, 0.6f, 0.6f, 0.8f, 1.0f};
        for (size_t i = 0; i < 6; ++i) EXPECT_NEAR(cement[i], expect[i], 0.02f) << "after step " << i + 6;
    }
};
LEVEL_PLAY_HOOKS(Level39, Level39Play);

}  // namespace
