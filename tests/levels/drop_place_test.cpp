// The drop onto place in a bare scene: a part released inside its zone is locked, flies onto its place and is
// told 0.5 s later; one released outside stays free; a placement happens once.
#include <gtest/gtest.h>

#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "levels/common/drop_place.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct DropPlaceScene : MechanicsScene {
    DropPlaceScene() { RegisterDropPlaceTypes(); }

    // A leg at (-3, 0), its zone at (0, 0), the leg in place at (0.5, -1), a hint, a clip.
    void Build() {
        leg = Tool("Leg", {-3, 0, 0});
        zone = Make("Zone");
        Box(zone, {1, 1}, true);
        target = Make("LegInPlace", {0.5f, -1, 0});
        target->SetActive(false);
        hint = Make("Hint");
        place = leg->object().AddComponent<Lvl41PlaceLeg>();
        place->Tool = leg;
        place->Detect = zone;
        place->Target = target;
        place->Indication = hint;
        place->Clip = {"sound:leg"};
        placed.Listen(place->OnComplete);
        engine.Step(2);
    }
    // Picks the leg up where it is, carries it to `to` and lets go there.
    void DragTo(eng::Vec3 to) {
        eng::InputScript s(engine);
        const eng::Vec3 from = leg->transform().position();
        s.Press(0, Screen(from));
        for (int f = 1; f <= 10; ++f) s.Move(f, Screen(from + (to - from) * (f / 10.0f)));
        s.Release(12, Screen(to));
        engine.Step(12);
        heldHaptics = mediumImpacts;  // the drag's own, at the pick-up
        engine.Step(2);
    }

    // Landed: told once, on its place, the place shown, the hint and the dragged leg gone.
    void ExpectLanded() {
    EXPECT_EQ(placed.count, 1);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(leg->object().activeSelf());
    EXPECT_NEAR(leg->transform().position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(leg->transform().position().y, -1, 1e-3f);
    }

    BasicDrag* leg = nullptr;
    eng::Object *zone = nullptr, *target = nullptr, *hint = nullptr;
    Lvl41PlaceLeg* place = nullptr;
    Counter placed;
    int heldHaptics = 0;
};

TEST_F(DropPlaceScene, ALegLetGoOutsideItsZoneStaysFreeAndCanBeDraggedAgain) {
    Build();
    DragTo({-1.5f, 2, 0});
    EXPECT_FALSE(place->isPlaced);
    EXPECT_FALSE(place->isInsideCollider);
    EXPECT_FALSE(leg->dontResetItIsInCollider);
    EXPECT_TRUE(leg->enabled());
    EXPECT_TRUE(leg->canDrag);
    DragTo({0, 0, 0});
    ASSERT_TRUE(place->isPlaced) << "a second drag, into the zone, places it";
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
}

TEST_F(DropPlaceScene, ALegPassedThroughItsZoneIsOutsideAtTheRelease) {
    Build();
    eng::InputScript s(engine);
    s.Press(0, Screen({-3, 0, 0}));
    s.Move(4, Screen({-1, 0, 0}));
    s.Move(8, Screen({0, 0, 0}));
    s.Move(12, Screen({0, 0, 0}));
    s.Move(16, Screen({2.5f, 0, 0}));
    s.Move(20, Screen({3, 0, 0}));
    s.Release(22, Screen({3, 0, 0}));
    engine.Step(10);
    EXPECT_TRUE(place->isInsideCollider);
    EXPECT_TRUE(leg->dontResetItIsInCollider);
    engine.Step(20);
    EXPECT_FALSE(place->isInsideCollider);
    EXPECT_FALSE(leg->dontResetItIsInCollider);
    EXPECT_FALSE(place->isPlaced);
}

TEST_F(DropPlaceScene, ALegLetGoInsideIsLockedFliesOntoItsPlaceAndIsToldOnce) {
    Build();
    DragTo({0, 0, 0});
    ASSERT_TRUE(place->isPlaced);
    EXPECT_TRUE(leg->isPlacedCannotMove);
    EXPECT_FALSE(leg->enabled());
    EXPECT_FALSE(leg->canDrag);
    EXPECT_FALSE(leg->isDragging);
    EXPECT_FALSE(leg->GetComponent<eng::Collider2D>()->enabled());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, 2);
    EXPECT_EQ(sounds[0].clip, "sound:leg");
    EXPECT_EQ(mediumImpacts, heldHaptics + 1);
    EXPECT_EQ(placed.count, 0) << "told once the leg has landed";
    EXPECT_TRUE(hint->activeSelf());
    engine.Step(40);
    ExpectLanded();
    // Once placed, a release or a trigger does nothing more.
    place->PlaceItem();
    place->OnTriggerEnter(*zone->GetComponent<eng::Collider2D>());
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
    EXPECT_EQ(sounds.size(), 1u);
}

// A placement without a clip is silent but still gives its haptic; without a hint it still lands.
TEST_F(DropPlaceScene, AnEmptyClipOrHintIsLeftOut) {
    Build();
    place->Clip = {};
    place->Indication = {};
    DragTo({0, 0, 0});
    engine.Step(40);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(mediumImpacts, heldHaptics + 1);
    EXPECT_EQ(placed.count, 1);
    EXPECT_TRUE(target->activeSelf());
}

// The presets of the shared placement, through the placement itself: the clip's source, the haptic, the outline
// and what the landing shows differ by member; the lock, the flight and the one report do not.
struct DropPreset {
    const char* name;
    DropRules rules;
    int source;
    bool haptic;
    bool outlineOff;
};

class DropPresets : public DropPlaceScene, public ::testing::WithParamInterface<DropPreset> {};

TEST_P(DropPresets, APartReleasedInsideIsPlacedUnderItsMembersRules) {
    const DropPreset& c = GetParam();
    Build();
    auto* outline = leg->object().AddComponent<OutlinePulse>();
    outline->EnableAnim();
    const DropPlace p{place, leg, zone, target, hint, &place->Clip, &place->OnComplete, &place->isPlaced,
                      &place->isInsideCollider};
    EXPECT_FALSE(drop::Place(p, c.rules)) << "not inside its zone";
    place->isInsideCollider = true;
    const int before = mediumImpacts;
    ASSERT_TRUE(drop::Place(p, c.rules));
    EXPECT_FALSE(drop::Place(p, c.rules)) << "placed once";
    EXPECT_TRUE(leg->isPlacedCannotMove);
    EXPECT_FALSE(leg->canDrag);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, c.source);
    EXPECT_EQ(sounds[0].clip, "sound:leg");
    EXPECT_EQ(mediumImpacts, before + (c.haptic ? 1 : 0));
    EXPECT_EQ(outline->isEnabled, !c.outlineOff);
    EXPECT_EQ(placed.count, 0) << "told once the part has landed";
    engine.Step(40);
    ExpectLanded();
}

INSTANTIATE_TEST_SUITE_P(Members, DropPresets,
                         ::testing::Values(DropPreset{"Leg", DropRules{}, 2, true, false},
                                           DropPreset{"Plug", DropRules::Plug(), 3, false, true},
                                           DropPreset{"Plastic", DropRules::Plastic(), 2, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace shine::test
