// Level 34 (the buried chest) played by the scripted player in the real game scene, headless, in slot 34:
//  - every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported; one HUD advance per later step (none for the hook's stage, which is part
//    of step 3); one completion; no error; no tool left on;
//  - no camera follower is switched on while the camera is still framing its step, none is left on at the end,
//    the detector's drag-hand hint comes on with the detector and is off again from its first press, and every
//    particle copy the falling chain links took with them is gone by the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "levels/level34/level34.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// Step 1 shows the arrow 0.5 s after its end and starts step 2 2.5 s later; the cut after the crank starts
// step 4 0.5 s after its event; the peel completes the level 1 + 3 s after its own.
const PlayExpect kLevel34{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {3, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 4}};

int CountNamed(const eng::Object& o, const std::string& name) {
    int n = o.name().rfind(name, 0) == 0 ? 1 : 0;  // copies may carry a suffix
    for (const eng::Object* c : o.children()) n += CountNamed(*c, name);
    return n;
}

TEST(Level34PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 34;
    o.quiet = true;
    std::vector<std::string> followersAtEnd;
    int chainCopiesAtEnd = -1;
    bool checked = false;
    leveltest::FramingWatch framing;
    bool handShown = false, handWhileHeld = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level34* l = leveltest::Current<shine::Level34>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l) return;
        for (int n : {1, 2, 4, 6, 7, 8, 10}) framing.See(l->ToolStepNCameraFollow[n].Get());
        if (shine::UI_Manager* ui = shine::UI_Manager::instance.Get(); ui && !l->isStep1Done)
            if (eng::Object* hand = ui->dragHand2.Get()) {
                handShown = handShown || hand->activeSelf();
                shine::BasicDrag* d = l->ToolStepN[1].Get();
                handWhileHeld = handWhileHeld || (d && d->isDragging && hand->activeSelf());
            }
        if (!gm || !gm->isComplete || checked) return;
        checked = true;
        leveltest::FollowersOn(l->object(), followersAtEnd);
        chainCopiesAtEnd = CountNamed(l->object(), "LinkDust");
    };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level34");
    EXPECT_EQ(r.playedSlot, 34);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel34)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    ASSERT_TRUE(checked);
    EXPECT_TRUE(followersAtEnd.empty()) << testing::PrintToString(followersAtEnd);
    EXPECT_EQ(chainCopiesAtEnd, 1) << "only the template's own link dust is left";
    EXPECT_TRUE(framing.early.empty()) << testing::PrintToString(framing.early);
    EXPECT_TRUE(handShown);
    EXPECT_FALSE(handWhileHeld);
}

}  // namespace
