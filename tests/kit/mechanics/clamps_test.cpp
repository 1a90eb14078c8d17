// Drag clamps, tool rotation, the flip and the disc.
#include "kit/drag_clamps.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec3;

// Puts a drag tool into the headless scene, attaches clamp, rotation, flip or disc components to
// it, sets their public fields and steps whole frames before comparing bounds, angles and speeds.
// The components act on the shared tool: the clamps write its bounds, the rotations read its
// position against the clamp's range. Frames last 1/60 s, so the step counts are chosen to fall
// just before or just after a wait. The dynamic clamp is also updated by hand, to test single
// positions without running a whole frame.
struct Clamps : MechanicsScene {};

TEST_F(Clamps, ClampHandsItsBoundsToTheToolAfterEachEnabling) {
    BasicDrag* tool = Tool("Saw", {0, 0, 0});
    // The clamp is given only its numbers. It finds the tool itself, which the check of its Vorn
    // field below confirms.
    auto* c = tool->object().AddComponent<Vorn_Clamp>();
    c->ClampX_L = -1;
    c->ClampX_H = 1.5f;
    c->ClampY_L = -2;
    c->ClampY_H = 0.5f;
    engine.Step(3);
    EXPECT_FLOAT_EQ(tool->ClampX_L, -50);  // not yet: 0.1 s after enabling
    // Three frames are 0.05 s and eight are 0.13 s, so the 0.1 s wait ends between the two checks.
    // Until then the tool keeps the fixture's wide bound of -50.
    engine.Step(5);
    EXPECT_FLOAT_EQ(tool->ClampX_L, -1);
    EXPECT_FLOAT_EQ(tool->ClampY_H, 0.5f);
    EXPECT_EQ(c->Vorn.Get(), tool);
    c->ClampX_H = 0.25f;  // new values wait for the next activation
    engine.Step(10);
    EXPECT_FLOAT_EQ(tool->ClampX_H, 1.5f);
    // Switching the object off and on starts the wait anew, and eight frames later the 0.25 set
    // above reaches the tool.
    tool->object().SetActive(false);
    tool->object().SetActive(true);
    engine.Step(8);
    EXPECT_FLOAT_EQ(tool->ClampX_H, 0.25f);
}

TEST_F(Clamps, DynamicClampWidensWithDepthWhileDragged) {
    BasicDrag* tool = Tool("Brush", {0, -4, 0});
    auto* c = tool->object().AddComponent<Vorn_Clamp_Dynamic>();
    c->ClampX_L_Min = -1;
    c->ClampX_H_Min = 1;
    c->ClampX_L_Max = -3;
    c->ClampX_H_Max = 3;
    engine.Step(8);
    tool->isDragging = true;
    struct Case { float y, low, high; };
    // The blend runs over the clamp's vertical range, here -4 to 4. At the bottom the Max pair
    // applies (-3, 3), at the top the Min pair (-1, 1), and y 0 lies halfway, giving -2 and 2. A y
    // of -9 is held at the bottom end instead of widening further.
    for (Case k : {Case{-4, -3, 3}, Case{4, -1, 1}, Case{0, -2, 2}, Case{-9, -3, 3}}) {
        tool->transform().SetPosition({0, k.y, 0});
        c->OnFrame();
        EXPECT_FLOAT_EQ(tool->ClampX_L, k.low) << "y " << k.y;
        EXPECT_FLOAT_EQ(tool->ClampX_H, k.high) << "y " << k.y;
        EXPECT_FLOAT_EQ(tool->ClampY_L, -4);
    }
    // With equal vertical bounds there is no height to divide by, so the result must be a definite
    // one: the bottom pair, -3 on the left.
    c->ClampY_L = c->ClampY_H = 1;  // a flat range gives the bottom bounds
    c->OnFrame();
    EXPECT_FLOAT_EQ(tool->ClampX_L, -3);
    tool->isDragging = false;  // not dragged: bounds left alone
    // The new value of -7 would show up in the tool if the clamp still wrote bounds without a
    // drag.
    c->ClampX_L_Max = -7;
    c->OnFrame();
    EXPECT_FLOAT_EQ(tool->ClampX_L, -3);
}

TEST_F(Clamps, ToolRotateFollowsTheToolAcrossItsRange) {
    struct Case {
        float lo, hi, x;
        float rotationSpeed;
        float expectZ;
    };
    // Angles blend from MinAngle (z 0) at the left bound to MaxAngle (z 40) at the right one; a jump when the
    // easing rate reaches 1 in a frame, and never beyond the ends.
    const Case cases[] = {
        {-2, 2, 0, 60, 20}, {-2, 2, 9, 60, 40}, {-2, 2, -9, 60, 0}, {1, 1, 1, 60, 0}, {-2, 2, 2, 60, 40}};
    for (const Case& k : cases) {
        BasicDrag* tool = Tool("Tool", {k.x, 0, 0});
        auto* clamp = tool->object().AddComponent<Vorn_Clamp>();
        clamp->ClampX_L = k.lo;
        clamp->ClampX_H = k.hi;
        eng::Object* head = Make("Head", {5, 5, 0});
        auto* r = head->AddComponent<Vorn_ToolRotate>();
        // Only the tool is assigned. The rotation takes the clamp from the tool's object, and with
        // no pivot given it turns the object it sits on.
        r->Tool = tool;
        r->MaxAngle = {0, 0, 40};
        r->rotationSpeed = k.rotationSpeed;
        engine.Step(3);  // the start routine's zero wait still takes a frame
        EXPECT_EQ(r->Clamp.Get(), clamp);
        EXPECT_NEAR(head->transform().localEulerAngles().z, k.expectZ, 1e-3f) << k.lo << ".." << k.hi << " x " << k.x;
        eng::Destroy(&tool->object());
        eng::Destroy(head);
        engine.Step();
    }
}

TEST_F(Clamps, ToolRotateEasesAndWaitsForItsDelay) {
    BasicDrag* tool = Tool("Tool", {2, 0, 0});
    auto* clamp = tool->object().AddComponent<Vorn_Clamp>();
    clamp->ClampX_L = -2;
    clamp->ClampX_H = 2;
    auto* r = tool->object().AddComponent<Vorn_ToolRotate>();
    eng::Object* pivot = Make("Pivot");
    r->Tool = tool;
    r->Pivot = pivot;
    r->MaxAngle = {0, 0, 90};
    r->startDelay = 0.5f;
    // The delay of 0.5 s is 30 frames. After 20 nothing has started; after 32 the easing has run
    // for only a few frames, so the angle lies strictly between 0 and 90.
    engine.Step(20);
    EXPECT_FALSE(r->canStart);
    EXPECT_FLOAT_EQ(pivot->transform().localEulerAngles().z, 0);
    engine.Step(12);
    ASSERT_TRUE(r->canStart);
    float z = pivot->transform().localEulerAngles().z;
    EXPECT_GT(z, 0);
    EXPECT_LT(z, 90);
    engine.Step(60);
    EXPECT_NEAR(pivot->transform().localEulerAngles().z, 90, 0.01f);
    r->SetEnabled(false);
    // At the left bound the target angle would be 0, so an angle that stays at 90 shows that the
    // disabled component no longer turns the pivot.
    tool->transform().SetPosition({-2, 0, 0});
    engine.Step(5);
    EXPECT_NEAR(pivot->transform().localEulerAngles().z, 90, 0.01f);
}

TEST_F(Clamps, DynamicRotateMapsOverTheTwoLeftBounds) {
    BasicDrag* tool = Tool("Tool", {-1, 0, 0});
    auto* c = tool->object().AddComponent<Vorn_Clamp_Dynamic>();
    auto* r = tool->object().AddComponent<Vorn_ToolRotate_Dynamic>();
    eng::Object* pivot = Make("Pivot");
    r->Tool = tool;
    r->Pivot = pivot;
    r->MaxAngle = {0, 0, 30};
    r->rotationSpeed = 100;
    engine.Step(3);
    EXPECT_FLOAT_EQ(pivot->transform().localEulerAngles().z, 0);  // both left bounds -2.5: MinAngle
    c->ClampX_L_Min = -3;
    c->ClampX_L_Max = 1;
    // The range now runs from -3 to 1 and the tool stands at -1: (-1 + 3) / 4 is 0.5, and half of
    // 30 is 15. The speed of 100 gives a rate above 1 per frame, so one step is enough.
    engine.Step();
    EXPECT_NEAR(pivot->transform().localEulerAngles().z, 15, 1e-3f);
}

TEST_F(Clamps, FlipMirrorsInTheRightHalfLateInTheFrame) {
    BasicDrag* tool = Tool("Tool", {0, 0, 0});
    tool->transform().SetLocalEulerAngles({0, 0, 30});
    auto* flip = Make("Flipper")->AddComponent<Vorn_Flip>();
    // The flipper sits on an object of its own and turns the tool around y only, so the tool's z
    // angle of 30 has to survive.
    flip->tool = &tool->object();
    engine.Step();
    EXPECT_FLOAT_EQ(tool->transform().localEulerAngles().y, 180);  // exactly at x 0
    EXPECT_FLOAT_EQ(tool->transform().localEulerAngles().z, 30);
    tool->transform().SetPosition({-0.01f, 0, 0});
    engine.Step();
    EXPECT_FLOAT_EQ(tool->transform().localEulerAngles().y, 0);
}

TEST_F(Clamps, DiscSpinsUpWhileHeldAndRunsDown) {
    BasicDrag* tool = Tool("Grinder", {0, 0, 0});
    eng::Object* disc = Make("Disc", {0, 0, 0}, &tool->object());
    auto* d = tool->object().AddComponent<Vorn_Disc>();
    d->Vorn = tool;
    d->Disc = disc;
    engine.Step();
    eng::InputScript s(engine);
    s.Hold(0, Screen({0, 0, 0}), 30).Release(30, Screen({0, 0, 0}));
    engine.Step(20);
    EXPECT_FLOAT_EQ(d->currentSpeed, 3000);
    float z0 = disc->transform().localEulerAngles().z;
    // At 3000 degrees per second one frame turns the disc by 3000 / 60 = 50 degrees. DeltaAngle
    // takes the shortest signed way, so a wrap past 360 between the two readings does no harm.
    engine.Step();
    EXPECT_NEAR(eng::mathf::DeltaAngle(z0, disc->transform().localEulerAngles().z), -50, 0.1f);  // clockwise
    // The finger lifts at frame 30 of the script, and these steps end at frame 96, which leaves
    // about 1.1 s for running down to a full stop.
    engine.Step(75);
    EXPECT_FLOAT_EQ(d->currentSpeed, 0);
}

TEST_F(Clamps, DiscDirectionReadsNamesAndFactors) {
    // The direction can be given by name or as the factor itself. The enum's value is that factor,
    // so -1 and Clockwise have to read the same.
    for (auto [text, want] : {std::pair{"\"AntiClockwise\"", 1}, std::pair{"-1", -1}, std::pair{"\"Clockwise\"", -1}}) {
        eng::Object* o = Make("Disc");
        auto* d = o->AddComponent<Vorn_Disc>();
        eng::LoadContext ctx;
        eng::ReadComponentFields(*d, eng::json::parse(std::string("{\"direction\": ") + text + "}"), ctx);
        EXPECT_TRUE(ctx.errors.empty()) << text;
        EXPECT_EQ(int(d->direction), want) << text;
    }
    auto* d = Make("Disc")->AddComponent<Vorn_Disc>();
    eng::LoadContext ctx;
    // Zero is neither direction and would mean a disc that never turns, so reading it has to
    // report exactly one error.
    eng::ReadComponentFields(*d, eng::json::parse("{\"direction\": 0}"), ctx);
    EXPECT_EQ(ctx.errors.size(), 1u);
}

}  // namespace
}  // namespace shine::test
