// The press action: an editor-bound event on every press of its collider, for wrong-pick and feedback hooks.
#include "kit/actions.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct PressAction : MechanicsScene {};

TEST_F(PressAction, EveryPressRaisesItButNotThroughTheInterfaceOrWhilePaused) {
    eng::Object* o = Make("Cord", {0, 0, 0});
    Box(o, {1, 1});
    auto* press = o->AddComponent<ActionOnPress>();
    Counter c;
    c.Listen(press->OnPressEvent);
    const eng::Vec2 at = Screen({0, 0, 0});
    const eng::Vec2 beside = Screen({3, 0, 0});
    eng::InputScript s(engine);
    s.Tap(0, at).Tap(3, at).Tap(6, at).Tap(9, at).Tap(12, beside).Tap(15, at);
    engine.Step(2);
    EXPECT_EQ(c.count, 1);
    engine.Step(3);
    EXPECT_EQ(c.count, 2);  // not used up by the first
    overUI = true;
    engine.Step(3);
    overUI = false;
    paused = true;
    engine.Step(3);
    paused = false;
    engine.Step(6);
    EXPECT_EQ(c.count, 3);  // the press beside it does not count
    EXPECT_EQ(mediumImpacts, 0);  // the bound method gives its own feedback
}

}  // namespace
}  // namespace shine::test
