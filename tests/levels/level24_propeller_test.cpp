// Level 24's propeller placement in a bare scene with a camera of size 5 and the kit's hooks recorded: a release
// outside the zone leaves the propeller to its drag, a later release inside locks it and flies it onto the
// target; half a second later (on unscaled time) the level is told once, the fitted propeller shows and the loose
// one goes. A release after that changes nothing, and without a clip the haptic still plays.
#include <gtest/gtest.h>

#include <string>

#include "levels/level24/propeller_placement.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec3;

struct Propeller : MechanicsScene {
    Propeller() { eng::TypeRegistry::Instance().Register<Lvl24PlacePropeller>(); }

    Lvl24PlacePropeller* Make24(const char* clip) {
        tool = Tool("Propeller", {-2, -2, 0}, {0.6f, 1.2f});
        target = Make("Nose", {2, 1, 0});
        Box(target, {0.6f, 0.6f}, true)->takesPresses = false;
        fitted = Make("Fitted", {2, 1, 0});
        fitted->SetActive(false);
        auto* p = tool->object().AddComponent<Lvl24PlacePropeller>();
        p->Tool = tool;
        p->Target = target;
        p->ObjEnable = fitted;
        p->Clip.path = clip;
        p->ClipDelay = 0.1f;
        done.Listen(p->OnComplete);
        engine.Step();
        return p;
    }
    void DragAndDrop(Vec3 from, Vec3 to) {
        eng::InputScript s(engine);
        s.Drag(0, Screen(from), Screen(to), 20, false).Release(40, Screen(to));
        engine.Step(42);
    }
    int PlaceSounds() const {
        int n = 0;
        for (const Sfx& s : sounds) n += s.clip == "sound:pop";
        return n;
    }

    BasicDrag* tool = nullptr;
    eng::Object* target = nullptr;
    eng::Object* fitted = nullptr;
    Counter done;
};

TEST_F(Propeller, OutsideLeavesItInsidePlacesItOnceAndTellsTheLevelHalfASecondLater) {
    Lvl24PlacePropeller* p = Make24("sound:pop");
    const int before = mediumImpacts;
    DragAndDrop({-2, -2, 0}, {-2, 2, 0});
    const int pressHaptics = mediumImpacts - before;
    EXPECT_NEAR(Vec3::Distance(tool->transform().position(), {-2, 2, 0}), 0, 0.05f);  // dragged and let go there
    EXPECT_FALSE(p->isPlaced);
    EXPECT_FALSE(tool->isPlacedCannotMove);
    EXPECT_EQ(PlaceSounds(), 0);

    const int placedFrom = mediumImpacts;
    DragAndDrop(tool->transform().position(), {2, 1, 0});
    ASSERT_TRUE(p->isPlaced);
    EXPECT_TRUE(tool->isPlacedCannotMove);
    EXPECT_FALSE(tool->enabled());
    EXPECT_FALSE(tool->canDrag);
    EXPECT_FALSE(tool->isDragging);
    EXPECT_EQ(mediumImpacts - placedFrom, pressHaptics + 1);
    ASSERT_EQ(PlaceSounds(), 1);
    for (const Sfx& s : sounds)
        if (s.clip == "sound:pop") {
            EXPECT_EQ(s.source, 0);
            EXPECT_FLOAT_EQ(s.delay, 0.1f);
        }
    EXPECT_EQ(done.count, 0);

    eng::Time::SetTimeScale(0);  // the report runs on unscaled time
    engine.Run(0.6f);
    eng::Time::SetTimeScale(1);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(fitted->activeSelf());
    EXPECT_FALSE(tool->object().activeSelf());

    const int impacts = mediumImpacts;
    p->PlaceItem();  // a release after placing
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(PlaceSounds(), 1);
    EXPECT_EQ(mediumImpacts, impacts);
}

TEST_F(Propeller, WithoutAClipTheHapticStillPlays) {
    Lvl24PlacePropeller* p = Make24("");
    const int before = mediumImpacts;
    DragAndDrop({-2, -2, 0}, {-2, 2, 0});
    const int pressHaptics = mediumImpacts - before;
    const int placedFrom = mediumImpacts;
    const size_t soundsBefore = sounds.size();
    DragAndDrop(tool->transform().position(), {2, 1, 0});
    ASSERT_TRUE(p->isPlaced);
    EXPECT_EQ(mediumImpacts - placedFrom, pressHaptics + 1);
    for (size_t i = soundsBefore; i < sounds.size(); ++i) EXPECT_NE(sounds[i].source, 0) << sounds[i].clip;
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 1);
}

}  // namespace
}  // namespace shine::test
