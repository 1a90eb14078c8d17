// Level 15's two unclog components that its template does not use (the plunger pull and the rub), and the
// swipe one's alternation rule, in a bare scene with a camera of size 5 and the kit's hooks recorded.
#include <gtest/gtest.h>

#include "levels/level15/unclog.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct Unclog : MechanicsScene {
    // Runs the frames up to `frame`, counted from the last Restart (an input script counts from its making).
    void To(int frame) {
        engine.Step(frame - at_);
        at_ = frame;
    }
    void Restart() { at_ = 0; }
    int at_ = 0;

    Unclog() {
        eng::TypeRegistry::Instance().Register<Level15Vacume>();
        eng::TypeRegistry::Instance().Register<Level15_VacumeTool>();
        eng::TypeRegistry::Instance().Register<VerticalSwipeProgress>();
    }
};

// Pulling down, or before 0.25 s from the first press, stretches nothing; a release short of the threshold
// springs the handle back and keeps the plunger stuck; a full pull frees it and the event follows once.
TEST_F(Unclog, PlungerFreesOnlyOnAFullUpwardPull) {
    eng::Object* p = Make("Plunger", {0, 0, 0});
    Box(p, {1, 1});
    auto* tool = p->AddComponent<Level15_VacumeTool>();
    eng::Object* bone = Make("Bone", {0, 0.5f, 0}, p);
    tool->handleBones = {eng::Ref<eng::Object>(bone)};
    Counter done;
    done.Listen(tool->OnCleaningComplete);
    engine.Step(1);
    const eng::Vec2 at = Screen({0, 0, 0});

    eng::InputScript s(engine);
    Restart();
    s.Press(0, at).Move(5, {at.x, at.y + 200});  // before 0.25 s
    To(6);
    EXPECT_TRUE(tool->isStuck);
    EXPECT_NEAR(bone->transform().localPosition().y, 0.5f, 1e-5f);
    s.Move(30, {at.x, at.y - 300});  // downwards
    To(31);
    EXPECT_NEAR(bone->transform().localPosition().y, 0.5f, 1e-5f);
    s.Move(40, {at.x, at.y + 125});  // half way up
    To(41);
    EXPECT_NEAR(bone->transform().localPosition().y, 0.5f + 0.5f * 0.15f, 1e-4f);
    s.Release(45, {at.x, at.y + 125});
    To(46);
    EXPECT_NEAR(bone->transform().localPosition().y, 0.5f, 1e-5f);
    EXPECT_TRUE(tool->isStuck);

    eng::InputScript s2(engine);  // a new press measures from its own point (the plunger sits lower now)
    const eng::Vec2 at2 = Screen(p->transform().position());
    Restart();
    s2.Press(0, at2).Move(5, {at2.x, at2.y + 260}).Release(10, {at2.x, at2.y + 260});
    To(12);
    EXPECT_FALSE(tool->isStuck);
    EXPECT_TRUE(tool->isResetting);
    engine.Step(240);
    EXPECT_EQ(done.count, 1);
    EXPECT_NEAR(p->transform().position().x, 10, 1e-3f);
    ASSERT_FALSE(barValues.empty());
    EXPECT_EQ(barValues.back(), 1);
}

// A press off the device does nothing; once the bar is full more rubbing adds nothing, and the finale waits
// for the release; the event follows once.
TEST_F(Unclog, RubFillsTheBarAndFinishesAtTheRelease) {
    eng::Object* d = Make("Device", {0, 0, 0});
    Box(d, {1, 1});
    auto* rub = d->AddComponent<Level15Vacume>();
    rub->minX = rub->minY = -3;
    rub->maxX = rub->maxY = 3;
    rub->totalDistanceNeeded = 6;  // full after 2 units
    Counter done;
    done.Listen(rub->OnCompleteEvent);
    engine.Step(1);

    eng::InputScript s(engine);
    Restart();
    s.Drag(0, Screen({2.5f, 2.5f, 0}), Screen({-2, 2.5f, 0}), 10);  // off the device
    To(12);
    EXPECT_FALSE(rub->isDragging);
    EXPECT_EQ(rub->totalMovedDistance, 0);

    eng::InputScript s2(engine);
    Restart();
    s2.Press(0, Screen({0, 0, 0})).Move(5, Screen({1.5f, 0, 0})).Move(10, Screen({-1.5f, 0, 0}));
    To(12);
    EXPECT_TRUE(rub->isReadyToComplete);
    const float moved = rub->totalMovedDistance;
    s2.Move(20, Screen({1.5f, 1, 0}));
    To(22);
    EXPECT_EQ(rub->totalMovedDistance, moved);
    EXPECT_FALSE(rub->isCompleted);
    s2.Release(30, Screen({1.5f, 1, 0}));
    To(32);
    EXPECT_TRUE(rub->isCompleted);
    engine.Step(120);
    EXPECT_EQ(done.count, 1);
}

// Two swipes up in one press count once; the next one down counts; a press the interface or a pause takes
// counts nothing.
TEST_F(Unclog, SwipesMustAlternateWithinAPress) {
    eng::Object* d = Make("Device", {0, 0, 0});
    eng::Object* top = Make("Top", {0, 1, 0});
    eng::Object* bottom = Make("Bottom", {0, -1, 0});
    auto* sw = d->AddComponent<VerticalSwipeProgress>();
    sw->topTarget = eng::Ref<eng::Object>(top);
    sw->bottomTarget = eng::Ref<eng::Object>(bottom);
    engine.Step(1);
    eng::InputScript s(engine);
    Restart();
    s.Press(0, {540, 900}).Move(2, {540, 960}).Move(30, {540, 1020}).Move(60, {540, 900}).Release(70, {540, 900});
    To(80);
    EXPECT_NEAR(sw->swipeProgress, 2.0f / 6, 1e-5f);
    EXPECT_NEAR(d->transform().position().y, -1, 1e-4f);

    // The finger polled by the press rule: a press over the interface, or a pause, counts nothing.
    for (bool* flag : {&overUI, &paused}) {
        *flag = true;
        eng::InputScript t(engine);
        Restart();
        t.Press(0, {540, 900}).Move(2, {540, 1000}).Move(30, {540, 850}).Release(40, {540, 850});
        To(60);
        *flag = false;
        EXPECT_NEAR(sw->swipeProgress, 2.0f / 6, 1e-5f);
    }
}

}  // namespace
}  // namespace shine::test
