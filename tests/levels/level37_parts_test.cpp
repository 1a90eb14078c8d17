// Level 37's glass in a bare scene (a camera of size 5, the kit's hooks recorded):
//  - the hammer's one tap: the glass goes at the blow with a burst copy where it was, the report and a full bar
//    0.8 s after the tap while the hammer is still sliding out, the collider left on and every later tap
//    ignored; the burst copy is cleared once it is spent (it used to stay for the rest of the level);
//  - the new glass: a release away from its frame places nothing; released over it, it is locked, moves onto
//    Target and, 0.5 s later, the bar is full, the level is told, and Target takes its place.
#include <gtest/gtest.h>

#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "kit/basic_drag.h"
#include "levels/level37/glass.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct Level37Glass : MechanicsScene {
    Level37Glass() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<Lvl37GlassDestroy>();
        r.Register<Lvl37PlaceGlass>();
    }

    int Bursts() const {
        int n = 0;
        for (eng::ParticleSystem* p : engine.FindComponents<eng::ParticleSystem>(true))
            n += p->object().name() == "Burst" && p->object().activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(Level37Glass, OneTapBreaksTheGlassOutReportsWithAFullBarAndTheBurstIsClearedOnceSpent) {
    eng::Object* chest = Make("Chest", {0, 0, 0});
    Box(chest, {1, 1});
    auto* g = chest->AddComponent<Lvl37GlassDestroy>();
    eng::Object* glass = Make("Glass", {0.1f, 0.2f, 0}, chest);
    g->Glass = glass;
    eng::Object* fx = Make("Burst");
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.3f;
    ps->startLifetime = {0.2f, 0.4f};
    fx->SetActive(false);
    g->GlassParticles = fx;
    eng::Object* hammer = Make("Hammer", {2, 0, 0});
    hammer->SetActive(false);
    g->Hammer = hammer;
    g->GlassDestroySfx = eng::AssetRef{"sound:glass"};
    Counter done;
    done.Listen(g->OnComplete);
    engine.Step(1);

    eng::InputScript s(engine);
    s.Tap(0, Screen({0, 0, 0}));
    s.Tap(30, Screen({0, 0, 0}));   // before the report: ignored
    s.Tap(70, Screen({0, 0, 0}));   // after it: ignored
    engine.Step(21);                 // 0.35 s: past the blow
    EXPECT_FALSE(glass->activeSelf());
    EXPECT_EQ(Bursts(), 1);
    EXPECT_NEAR(hammer->transform().position().x, 2, 1e-4f) << "the hammer is not moved to the glass";
    EXPECT_EQ(done.count, 0);
    engine.Step(29);                 // 0.83 s
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(g->isDone);
    ASSERT_FALSE(barValues.empty());
    EXPECT_EQ(barValues.back(), 1);
    EXPECT_TRUE(hammer->activeSelf()) << "the hammer is still sliding out";
    EXPECT_TRUE(chest->GetComponent<eng::Collider2D>()->enabled()) << "the glass's collider stays on";
    engine.Step(300);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(sounds.size(), 1u) << "one blow";
    EXPECT_FALSE(hammer->activeSelf());
    EXPECT_EQ(Bursts(), 0) << "the burst copy outlived its effect";
}

TEST_F(Level37Glass, TheNewGlassIsPlacedOnlyOverItsFrameAndThenGivesWayToTarget) {
    BasicDrag* pane = Tool("NewGlass", {-3, 0, 0});
    pane->canReturn = true;
    eng::Object* detect = Make("Detect", {-3, 0, 0}, &pane->object());
    Box(detect, {0.2f, 0.2f}, true)->takesPresses = false;
    eng::Object* frame = Make("Frame", {2, 1, 0});
    Box(frame, {0.4f, 0.4f}, true)->takesPresses = false;
    eng::Object* target = Make("InPlace", {2, 1, 0});
    target->SetActive(false);
    auto* p = frame->AddComponent<Lvl37PlaceGlass>();
    p->Tool = pane;
    p->Detect = detect;
    p->Target = target;
    Counter placed;
    placed.Listen(p->OnComplete);
    engine.Step(1);
    pane->startPos = pane->transform().position();

    p->PlaceItem();  // a release away from the frame
    EXPECT_FALSE(p->isPlaced);

    eng::InputScript over(engine);
    over.Drag(0, Screen({-3, 0, 0}), Screen({2, 1, 0}), 20, false);
    over.Release(25, Screen({2, 1, 0}));  // held over the frame a moment first
    engine.Step(27);
    EXPECT_TRUE(p->isPlaced);
    EXPECT_FALSE(pane->canDrag);
    EXPECT_EQ(placed.count, 0);
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
    ASSERT_EQ(barValues.size(), 1u);
    EXPECT_EQ(barValues[0], 1);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(pane->object().activeSelf());
    EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace
}  // namespace shine::test
