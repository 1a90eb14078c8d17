// Level 31 (the scooter): its play-through is a row of the table (level_play_table.cpp); here what it checks
// beyond the table's:
//  - the last framing at the orthographic size 5;
//  - the horn reported placed a second time (its tap and its swipes both report) while the torch is in hand:
//    the torch is not pulled back to its rest from under the finger.
// And the horn's tap on its own: over the interface or while paused nothing moves; the first tap sets the horn
// in place and reports at once; a second tap does nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "levels/level31/level31.h"
#include "levels/level31/tap_horn.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 31;
    o.quiet = true;
    return o;
}

// Beyond the table's checks: the last framing is at the size 5.
struct Level31Play : leveltest::PlayHooks {
    float sizeAtEnd = 0;
    void Frame(int, eng::Engine&) override {
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!leveltest::Current<shine::Level31>() || !gm || !gm->isComplete || sizeAtEnd > 0) return;
        if (eng::Camera* c = eng::Camera::main()) sizeAtEnd = c->orthographicSize;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_NEAR(sizeAtEnd, 5, 0.02f) << "the last framing is at the size 5, not MainZoom's own";
    }
};
LEVEL_PLAY_HOOKS(Level31, Level31Play);

TEST(Level31Horn, ASecondPlacementReportLeavesTheTorchInHand) {
    auto o = Options();
    bool reported = false;
    int heldFrames = 0, pulledFrames = 0;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level31* l = leveltest::Current<shine::Level31>();
        shine::BasicDrag* torch = l ? l->ToolStepN[4].Get() : nullptr;
        if (!torch || l->isStep4Done || !torch->isDragging) return;
        if (!reported) {
            eng::InvokeMethod(*l, "HornPlaced_4");
            reported = true;
        }
        ++heldFrames;
        if (eng::tween::IsTweening(&torch->object())) ++pulledFrames;
    };
    auto r = shine::autoplay::PlayLevel(o);
    EXPECT_TRUE(r.ok()) << r.failure;
    ASSERT_TRUE(reported);
    EXPECT_GT(heldFrames, 45) << "the torch was held long enough for a second slide-in to show";
    EXPECT_EQ(pulledFrames, 0) << "the torch slid in again while held";
}

struct Level31Tap : shine::test::MechanicsScene {
    Level31Tap() { shine::RegisterLevelTypes(); }

    // The loose horn at (-1, -1), tilted, and its place at (1, 2) upright.
    shine::Lvl31TapHorn* Make() {
        eng::Object* horn = MechanicsScene::Make("Horn", {-1, -1, 0});
        horn->transform().SetLocalEulerAngles({0, 0, 35});
        Box(horn, {0.8f, 0.8f});
        eng::Object* place = MechanicsScene::Make("Place", {1, 2, 0});
        auto* tap = horn->AddComponent<shine::Lvl31TapHorn>();
        tap->Horn = horn;
        tap->HornTarget = place;
        done.Listen(tap->OnComplete);
        engine.Step();
        return tap;
    }
    void TapHorn(const shine::Lvl31TapHorn& tap) {
        eng::InputScript s(engine);
        s.Tap(0, Screen(tap.Horn->transform().position()));
        engine.Step(3);
    }
    shine::test::Counter done;
};

TEST_F(Level31Tap, OnlyAnAcceptedFirstTapSetsTheHornInPlace) {
    shine::Lvl31TapHorn* tap = Make();
    eng::Object* horn = tap->Horn.Get();
    overUI = true;
    TapHorn(*tap);
    overUI = false;
    paused = true;
    TapHorn(*tap);
    paused = false;
    EXPECT_FALSE(tap->isDone);
    EXPECT_EQ(done.count, 0);
    EXPECT_NEAR(horn->transform().position().x, -1, 1e-4) << "a refused tap moves nothing";

    TapHorn(*tap);
    EXPECT_TRUE(tap->isDone);
    EXPECT_EQ(done.count, 1) << "reported at once, as the glide starts";
    engine.Run(0.6f);
    EXPECT_NEAR(horn->transform().position().x, 1, 1e-3);
    EXPECT_NEAR(horn->transform().position().y, 2, 1e-3);
    EXPECT_NEAR(horn->transform().localEulerAngles().z, 0, 1e-2);

    TapHorn(*tap);
    EXPECT_EQ(done.count, 1) << "a second tap does nothing";
}

}  // namespace
