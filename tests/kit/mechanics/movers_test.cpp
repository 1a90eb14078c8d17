// Swipe steps, the screen dragger, followers, sprite loops and waypoint walking.
#include "kit/actions.h"
#include "kit/movers.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec3;

// Checks components that move things by themselves or by polling the pointer: stepwise swipes,
// holds, free dragging, following, sprite loops and waypoint walks. Pointer input comes from
// scripts in pixels or world positions, and the rest is driven by starting a component and letting
// time run. The swipe tests depend on timing, because a step takes 0.25 s and the next one waits
// for it. Where the pointer is polled, the interface and pause flags of the shared scene are
// switched between steps.
struct Movers : MechanicsScene {
    // Horizontal swipes of `pixels` each, the finger lifted between them, 30 frames apart.
    void Swipes(std::initializer_list<float> pixels) {
        eng::InputScript s(engine);
        int f = 0;
        for (float px : pixels) {
            s.Drag(f, {540, 900}, {540 + px, 900}, 5, false).Release(f + 6, {540 + px, 900});
            // The finger lifts 6 frames into each swipe, and the other 24 frames, 0.4 s, are
            // longer than the 0.25 s a step takes, so every swipe meets a finished step.
            f += 30;
        }
        engine.Step(f + 5);
    }
};

TEST_F(Movers, SixSwipesEitherWayTurnTheTargetSevenDegreesEachAndCompleteOnce) {
    auto* c = Make("Tap")->AddComponent<DragInputController>();
    Counter steps, full;
    steps.Listen(c->onStepComplete);
    full.Listen(c->onFullProgress);
    c->swipeSfx.path = "sound:squeak";
    c->vibrate = true;
    // Sign aside, all six lengths exceed the 50 pixel threshold, the last one by a single pixel.
    // Left and right both turn the target the same way, so the steps add up to 6 * -7 = -42
    // degrees.
    Swipes({60, -60, 80, -55, 100, 51});
    EXPECT_EQ(c->currentStep, 6);
    EXPECT_TRUE(c->isCompleted);
    EXPECT_EQ(steps.count, 6);
    EXPECT_EQ(full.count, 1);
    EXPECT_NEAR(eng::mathf::DeltaAngle(0, c->transform().localEulerAngles().z), -42, 1e-2f);
    EXPECT_EQ(sounds.size(), 6u);
    EXPECT_EQ(lightImpacts, 6);
    Swipes({80});  // completed: input stops
    EXPECT_EQ(steps.count, 6);
}

TEST_F(Movers, ShortSwipesDoNothingAndBackwardSwipesStepBackWhenAllowed) {
    auto* c = Make("Lid")->AddComponent<DragInputController>();
    c->forceSameRotationDirection = false;
    c->actionType = DragInputController::ActionType::Move;
    // Six units over six steps make one unit per step.
    c->targetValue = {6, 0, 0};
    // Both swipes stay under 50 pixels, the second by just one.
    Swipes({30, -49});
    EXPECT_EQ(c->currentStep, 0);
    Swipes({60, -60, -60});
    EXPECT_EQ(c->currentStep, 3);
    // One step forward and two back leave the target at 1 - 2 = -1, while the step count grows
    // with every swipe: 3 of 6 is a progress of 0.5.
    EXPECT_NEAR(c->transform().localPosition().x, -1, 1e-4f);
    EXPECT_NEAR(c->progress, 0.5f, 1e-6f);
}

TEST_F(Movers, LongSwipeStepsOnePerThresholdEachWaitingForTheLast) {
    auto* c = Make("Crank")->AddComponent<DragInputController>();
    eng::InputScript s(engine);
    s.Drag(0, {100, 900}, {1000, 900}, 90, false).Release(91, {1000, 900});
    engine.Step(100);
    // 900 px in 1.5 s is 18 thresholds, but one step takes 0.25 s: six steps at most, one at a time.
    EXPECT_EQ(c->currentStep, 6);
    c->ResetProgress();
    EXPECT_EQ(c->currentStep, 0);
    EXPECT_FALSE(c->isCompleted);
}

// Components that poll the pointer follow the press rule: a press that starts over the interface or while
// paused never counts, and a pause ends the press even with the finger still down.
TEST_F(Movers, PolledSwipesAndHoldsObeyThePressRule) {
    struct Case {
        const char* name;
        bool overUiAtPress, pausedAtPress, pauseMidway;
    };
    const Case cases[] = {{"over the interface", true, false, false},
                          {"paused at the press", false, true, false},
                          {"paused midway", false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* swipe = Make("Swipe")->AddComponent<DragInputController>();
        auto* hold = Make("Hold")->AddComponent<HoldStep>();
        hold->holdTimeRequired = 1.5f;
        bar = hold;  // any component stands in for the HUD's bar
        // Called by hand once the required time and the bar are in place, so that enabling runs
        // with both of them set.
        hold->OnEnable();
        engine.Step(1);
        overUI = c.overUiAtPress;
        paused = c.pausedAtPress;
        eng::InputScript s(engine);
        s.Press(0, {540, 900});
        // The first two frames carry the press under the flags set above and the next two the
        // pause in the middle. The script's swipe starts at frame 4, just when all flags are clear
        // again.
        engine.Step(2);
        overUI = false;
        paused = c.pauseMidway;
        engine.Step(2);
        paused = false;
        // The finger, still down, swipes on and keeps holding for two seconds.
        s.Drag(4, {540, 900}, {700, 900}, 5, false).Release(130, {700, 900});
        // The swipe of 160 pixels exceeds the threshold and the finger stays down for over 2 s,
        // more than the 1.5 s required. Only the refused press can keep both components from
        // completing.
        engine.Step(140);
        EXPECT_EQ(swipe->currentStep, 0);
        EXPECT_FALSE(swipe->isDragging);
        EXPECT_FALSE(hold->isCompleted);
        EXPECT_FALSE(hold->isHolding);
        // Not exactly 0, because in the case paused midway the hold may count the few frames
        // before the pause.
        EXPECT_LT(hold->currentHoldTime, 0.2f);
        eng::Destroy(&swipe->object());
        eng::Destroy(&hold->object());
        engine.Step(1);
    }
    // The same finger with no interface and no pause swipes and holds.
    auto* swipe = Make("Swipe")->AddComponent<DragInputController>();
    auto* hold = Make("Hold")->AddComponent<HoldStep>();
    hold->holdTimeRequired = 1.5f;
    bar = hold;
    hold->OnEnable();
    engine.Step(1);
    eng::InputScript s(engine);
    // The control run: without it, the checks above would also pass if the script never reached
    // the components.
    s.Press(0, {540, 900}).Drag(4, {540, 900}, {700, 900}, 5, false).Release(130, {700, 900});
    engine.Step(140);
    EXPECT_GE(swipe->currentStep, 1);
    EXPECT_TRUE(hold->isCompleted);
}

TEST_F(Movers, DraggerFollowsTheFingerAndJumpsHomeFarOut) {
    eng::Object* o = Make("Loose", {1, 1, 0});
    auto* d = o->AddComponent<Dragger>();
    eng::InputScript s(engine);
    s.Drag(0, Screen({0, 0, 0}), Screen({2, -1, 0}), 10, false).Release(11, Screen({2, -1, 0}));
    engine.Step(12);
    // The finger moves by (2, -1), and the object goes from (1, 1) to (3, 0). It keeps its offset
    // and does not snap to the pointer.
    EXPECT_NEAR(o->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(o->transform().position().y, 0, 1e-3f);
    EXPECT_FALSE(d->isDragging);
    o->transform().SetPosition({120, 0, 0});
    engine.Step();
    // The jump goes to the origin, not to (1, 1) where the object was created.
    EXPECT_EQ(o->transform().position(), Vec3(0, 0, 0));
}

TEST_F(Movers, SmoothFollowAndRotationSync) {
    eng::Object* target = Make("Target", {4, 0, 0});
    target->transform().SetLocalEulerAngles({0, 0, 33});
    eng::Object* o = Make("Follower");
    o->AddComponent<SmoothFollow>()->target = target;
    o->AddComponent<RotationSync>()->source = target;
    engine.Step();
    // One frame covers 5 / 60 of the remaining 4 units, about 0.33. The rotation is copied in full
    // within the same frame.
    EXPECT_NEAR(o->transform().position().x, 4 * 5.0f / 60.0f, 1e-4f);
    EXPECT_NEAR(o->transform().localEulerAngles().z, 33, 1e-3f);
    engine.Run(3);
    EXPECT_NEAR(o->transform().position().x, 4, 1e-3f);
}

TEST_F(Movers, SpriteLoopRestartsFromTheFirstFrameOnlyAfterStop) {
    auto* sr = Make("Machine")->AddComponent<eng::SpriteRenderer>();
    auto* a = sr->object().AddComponent<SpriteAnim>();
    a->SR = sr;
    a->AllSprites = {{"art:a"}, {"art:b"}, {"art:c"}};
    a->StartAnim();
    // Starting shows the first sprite at once, without waiting for a frame.
    EXPECT_EQ(sr->sprite.path, "art:a");
    engine.Run(0.25f);
    EXPECT_EQ(sr->sprite.path, "art:b");
    a->StartAnim();  // a restart goes on from the present frame
    // A restart also shows a sprite immediately, the one after the b that was on screen.
    EXPECT_EQ(sr->sprite.path, "art:c");
    a->StopAnim();
    EXPECT_EQ(sr->sprite.path, "art:a");
    // With an empty list there is no first frame to go back to, so neither starting nor stopping
    // may touch the renderer.
    a->AllSprites.clear();
    sr->sprite.path = "art:keep";
    a->StartAnim();
    a->StopAnim();
    EXPECT_EQ(sr->sprite.path, "art:keep");
}

TEST_F(Movers, WaypointsPingPongTurningAtBothEnds) {
    eng::Object* mouse = Make("Mouse");
    auto* w = mouse->AddComponent<WaypointFollower>();
    w->waypoints = {Make("W0", {0, 0, 0}), Make("W1", {2, 0, 0})};
    w->speed = 4;
    w->MoveItem(true);
    engine.Run(0.6f);  // reaches W1 after 0.5 s
    // The 2 units at speed 4 take 0.5 s. At 0.6 s the walker has turned at W1 and heads for index
    // 0, facing the other way.
    EXPECT_TRUE(w->returning);
    EXPECT_EQ(w->currentIndex, 0);
    EXPECT_NEAR(eng::mathf::DeltaAngle(0, mouse->transform().localEulerAngles().y), 180, 1e-3f);
    // After 1.1 s in total it has been back at W0, at about 1.0 s, and is on its way to index 1
    // again.
    engine.Run(0.5f);
    EXPECT_FALSE(w->returning);
    EXPECT_EQ(w->currentIndex, 1);
    EXPECT_NEAR(eng::mathf::DeltaAngle(0, mouse->transform().localEulerAngles().y), 0, 1e-3f);
    w->MoveItem(false);
    // Stopping leaves the walker between the waypoints, and the position is stored to show that it
    // does not drift on.
    Vec3 at = mouse->transform().position();
    engine.Run(0.5f);
    EXPECT_EQ(mouse->transform().position(), at);
}

TEST_F(Movers, WithoutLoopItStopsAtTheLastWaypointAndFallsSilent) {
    eng::Object* mouse = Make("Mouse");
    auto* w = mouse->AddComponent<WaypointFollower>();
    w->waypoints = {Make("W0", {1, 0, 0}), Make("W1", {1, 1, 0})};
    w->loop = false;
    auto* steps = mouse->AddComponent<eng::AudioSource>();
    steps->playOnAwake = false;
    // A looping clip does not end by itself, so the follower has to stop it on arrival.
    steps->loop = true;
    steps->clip.path = "sound:cloth_loop";
    w->movingSfx = steps;
    w->MoveItem(true);
    // The walker starts at the origin, a unit away from W0, so it is still on its way there and
    // the sound is playing.
    engine.Run(0.2f);
    EXPECT_TRUE(steps->isPlaying());
    engine.Run(2);
    EXPECT_EQ(mouse->transform().position(), Vec3(1, 1, 0));
    // At the end the component disables itself, so nothing moves the object any more.
    EXPECT_FALSE(w->enabled());
    EXPECT_FALSE(steps->isPlaying());
}

TEST_F(Movers, ASingleLoopingWaypointIsAPlaceToStand) {
    eng::Object* mouse = Make("Mouse");
    auto* w = mouse->AddComponent<WaypointFollower>();
    w->waypoints = {Make("W0", {0.5f, 0, 0})};
    // Sets the flag directly, without the MoveItem call the other walks use.
    w->canMove = true;
    engine.Run(2);
    EXPECT_EQ(mouse->transform().position(), Vec3(0.5f, 0, 0));
    // With one waypoint both ends of the path coincide. The index has to stay at 0, since a step
    // to either side would leave the list.
    EXPECT_EQ(w->currentIndex, 0);
    EXPECT_NEAR(mouse->transform().localEulerAngles().y, 0, 1e-4f);  // no turning on the spot
    // Unlike the walk without a loop, this one stays enabled after arriving.
    EXPECT_TRUE(w->enabled());
}

}  // namespace
}  // namespace shine::test
