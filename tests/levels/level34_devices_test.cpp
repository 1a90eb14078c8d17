// Level 34's devices and its lock in a bare scene (a camera of size 5, the kit's hooks recorded):
//  - the crank: the handle's play before the wheel turns, the two resistances, the load running back after a
//    release with the landing sound only from high enough, the bar full at the top and OnComplete only at the
//    release, once; a press while paused or over the interface never grabs, and a finger lifted anywhere lets go;
//  - the detector: its tick interval over the distance, the bar raised a stage at a time and dropped to 0 when
//    the target is lost before the lock-on, and the step done only at the release after a full lock-on;
//  - the lock: a tap during the first swing is ignored, the bar reads 0.5 and then 1, OnComplete comes 0.8 s
//    after the second tap, and the links' particle copies are gone once spent.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "kit/basic_drag.h"
#include "levels/level34/lock_destroy.h"
#include "levels/level34/metal_detector.h"
#include "levels/level34/pulley.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

constexpr float kDeg = 3.14159265f / 180;

struct Level34Devices : MechanicsScene {
    Level34Devices() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<Lvl34PulleyController>();
        r.Register<Lvl34MetalDetector>();
        r.Register<Lvl34LockDestroy>();
    }

    // ---- the crank: a wheel at the origin, the finger on a circle of radius 1 about it ----
    Lvl34PulleyController* Crank() {
        eng::Object* w = Make("Wheel");
        auto* c = w->AddComponent<eng::Collider2D>();
        c->shape = eng::ColliderShape::Circle;
        c->radius = 1.3f;
        c->isTrigger = true;
        auto* p = w->AddComponent<Lvl34PulleyController>();
        p->BoxDropClip = eng::AssetRef{"sound:drop"};
        hint = Make("Hint");
        p->Indication = hint;
        reports.Listen(p->OnComplete);
        engine.Step(1);
        return p;
    }
    static eng::Vec2 At(float deg) { return Screen({std::cos(deg * kDeg), std::sin(deg * kDeg), 0}); }
    // Press at `from` degrees and turn to `to` in steps of at most 5 degrees, one a frame (no release).
    void Turn(eng::InputScript& s, int& frame, float from, float to, bool press = true) {
        if (press) s.Press(frame++, At(from));
        const int n = static_cast<int>(std::ceil(std::fabs(to - from) / 5));
        for (int i = 1; i <= n; ++i) s.Move(frame++, At(from + (to - from) * static_cast<float>(i) / static_cast<float>(n)));
    }
    int Drops() const {
        int n = 0;
        for (const Sfx& x : sounds) n += x.clip == "sound:drop";
        return n;
    }

    eng::Object* hint = nullptr;
    Counter reports;
};

TEST_F(Level34Devices, CrankTakesUpThePlayThenTurnsTheWheelAgainstTwoResistances) {
    Lvl34PulleyController* p = Crank();
    eng::InputScript s(engine);
    int frame = 0, stepped = 0;
    auto runTo = [&](int f) {  // frames 0 .. f - 1 of the script
        engine.Step(f - stepped);
        stepped = f;
    };
    Turn(s, frame, 0, -20);  // clockwise: the play only
    const int a = frame;
    Turn(s, frame, -20, -45, false);  // 25 degrees at 2.5 a wheel degree
    const int b = frame;
    Turn(s, frame, -45, -155, false);  // to 15 % (54 wheel degrees), then 1.2 a wheel degree
    Turn(s, frame, -155, -167, false);
    const int c = frame;
    Turn(s, frame, -167, -147, false);  // turning back returns the play first
    runTo(a);
    EXPECT_TRUE(p->_isDragging);
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_NEAR(p->_currentHandleSlack, 20, 1e-3f);
    EXPECT_NEAR(p->_totalWheelRotation, 0, 1e-3f);
    runTo(b);
    EXPECT_NEAR(p->_totalWheelRotation, 10, 1e-2f);
    runTo(c);
    EXPECT_NEAR(p->_totalWheelRotation, 54 + 12 / 1.2f, 0.3f);
    EXPECT_NEAR(barValues.back(), p->_totalWheelRotation / 360, 1e-4f);
    runTo(frame);
    EXPECT_NEAR(p->_currentHandleSlack, 0, 1e-3f);
    EXPECT_NEAR(p->_totalWheelRotation, 64, 0.3f);
    EXPECT_EQ(reports.count, 0);
}

TEST_F(Level34Devices, ReleasedBeforeTheTopTheLoadRunsBackAndLandsLoudOnlyFromHighEnough) {
    struct Case {
        float progress;
        bool landing;
    };
    for (const Case& k : {Case{0.5f, true}, Case{0.2f, true}, Case{0.08f, false}}) {
        SCOPED_TRACE(k.progress);
        sounds.clear();
        Lvl34PulleyController* p = Crank();
        eng::InputScript s(engine);
        s.Press(0, At(0));
        engine.Step(2);
        ASSERT_TRUE(p->_isDragging);
        p->_totalWheelRotation = k.progress * 360;
        p->_currentProgress = k.progress;
        p->_wheelMovedThisDrag = true;
        s.Release(2, At(0));
        engine.Step(1);
        ASSERT_TRUE(p->_isReversing);
        int frames = 0;
        while (p->_isReversing && frames < 200) {
            engine.Step(1);
            ++frames;
        }
        EXPECT_NEAR(static_cast<float>(frames) / 60, k.progress / 1.5f, 2.5f / 60);  // 1.5 lifts a second
        EXPECT_EQ(Drops(), k.landing ? 1 : 0);
        EXPECT_TRUE(hint->activeSelf());
        EXPECT_NEAR(p->_totalWheelRotation, 0, 1e-4f);
        engine.Destroy(&p->object());
        engine.Step(1);
    }
}

TEST_F(Level34Devices, AtTheTopTheBarIsFullAtOnceAndTheStepEndsAtTheReleaseOnce) {
    Lvl34PulleyController* p = Crank();
    p->_currentHandleSlack = 20;  // the play already taken up
    p->_totalWheelRotation = 355;
    p->_currentProgress = 355.0f / 360;
    eng::InputScript s(engine);
    int frame = 0;
    Turn(s, frame, 0, -15);
    engine.Step(frame + 1);
    EXPECT_TRUE(p->_completed);
    EXPECT_FLOAT_EQ(barValues.back(), 1);
    EXPECT_EQ(reports.count, 0) << "not before the release";
    s.Release(frame, At(-15));
    s.Tap(frame + 5, At(0));
    s.Release(frame + 10, At(0));
    engine.Step(frame + 20);
    EXPECT_EQ(reports.count, 1);
    EXPECT_FALSE(p->_isDragging);
}

TEST_F(Level34Devices, CrankIgnoresPressesWhilePausedOrOverTheInterfaceAndLetsGoWhenTheFingerLifts) {
    Lvl34PulleyController* p = Crank();
    for (bool ui : {false, true}) {
        SCOPED_TRACE(ui ? "over the interface" : "paused");
        paused = !ui;
        overUI = ui;
        eng::InputScript s(engine);
        int frame = 0;
        Turn(s, frame, 0, -90);
        s.Release(frame, At(-90));
        engine.Step(frame + 2);
        EXPECT_FALSE(p->_isDragging);
        EXPECT_NEAR(p->_currentHandleSlack, 0, 1e-3f);
        EXPECT_NEAR(p->_totalWheelRotation, 0, 1e-3f);
    }
    paused = overUI = false;
    // A finger lifted far from the wheel still lets go, and a pause in the middle of a turn does too.
    eng::InputScript s(engine);
    int frame = 0;
    Turn(s, frame, 0, -60);
    const eng::Vec3 far{4 * std::cos(-60 * kDeg), 4 * std::sin(-60 * kDeg), 0};  // along the arm, off the wheel
    s.Move(frame++, Screen(far));
    s.Release(frame++, Screen(far));
    engine.Step(frame + 1);
    EXPECT_FALSE(p->_isDragging);
    EXPECT_TRUE(hint->activeSelf()) << "let go: the load has run back and the hint is back";
    eng::InputScript s2(engine);
    frame = 0;
    Turn(s2, frame, 0, -30);
    engine.Step(frame + 1);
    ASSERT_TRUE(p->_isDragging);
    paused = true;
    engine.Step(2);
    EXPECT_FALSE(p->_isDragging);
}

// ---- the detector: its tip at the target's distance d, moved by hand ----

TEST_F(Level34Devices, DetectorTicksFasterNearerTheTargetAndNotBeyondItsRange) {
    eng::Object* o = Make("Detector");
    auto* det = o->AddComponent<Lvl34MetalDetector>();
    struct Case {
        float distance, interval;
    };
    for (const Case& k : {Case{0, 0.05f}, Case{0.75f, 0.325f}, Case{1.5f, 0.6f}, Case{1.6f, 999}}) {
        det->UpdateTickInterval(k.distance);
        EXPECT_NEAR(det->trackingInterval, k.interval, 1e-4f) << k.distance;
    }
}

TEST_F(Level34Devices, DetectorRaisesTheBarByStagesDropsItWhenTheTargetIsLostAndEndsAtTheReleaseAfterALockOn) {
    BasicDrag* tool = Tool("Tool", {0, 0, 0});
    eng::Object* tip = Make("Tip", {3, 0, 0}, &tool->object());
    auto* tipCol = tip->AddComponent<eng::Collider2D>();
    tipCol->shape = eng::ColliderShape::Circle;
    tipCol->radius = 0.2f;
    tipCol->isTrigger = true;
    tipCol->takesPresses = false;
    auto* det = tip->AddComponent<Lvl34MetalDetector>();
    eng::Object* target = Make("Target", {0, -3, 0});
    auto* tc = target->AddComponent<eng::Collider2D>();
    tc->shape = eng::ColliderShape::Circle;
    tc->radius = 0.3f;
    tc->isTrigger = true;
    tc->takesPresses = false;
    det->ToolDrag = tool;
    det->Target = target;
    det->TipCol = tipCol;
    reports.Listen(det->OnComplete);
    engine.Step(1);
    auto tipAt = [&](float d, int frames) {
        tip->transform().SetPosition({d, -3, 0});
        engine.Step(frames);
    };
    tool->OnMouseDownEvent.Raise();
    tipAt(2, 3);
    tipAt(1.0f, 3);
    tipAt(0.6f, 3);
    EXPECT_EQ(barValues, (std::vector<float>{0, 0.5f, 0.9f}));
    tipAt(0, 12);  // touching, for 0.2 s
    EXPECT_TRUE(det->isDetecting);
    tipAt(0.6f, 3);  // lost before the lock-on
    EXPECT_FLOAT_EQ(barValues.back(), 0);
    EXPECT_FALSE(det->isDetecting);
    const size_t after = barValues.size();
    tipAt(1.0f, 3);
    tipAt(0.6f, 3);
    EXPECT_EQ(barValues.size(), after) << "stages already passed are not shown again";
    tipAt(0, 40);  // a full lock-on
    EXPECT_TRUE(det->isDone);
    EXPECT_FLOAT_EQ(barValues.back(), 1);
    EXPECT_EQ(reports.count, 0) << "the step ends at the release, not before";
    tool->OnMouseUpEvent.Raise();
    tool->OnMouseUpEvent.Raise();
    EXPECT_EQ(reports.count, 1);
}

// ---- the lock ----

TEST_F(Level34Devices, LockTakesTwoTapsReportsOnceAndItsLinkCopiesGoOnceSpent) {
    eng::Object* o = Make("Chain");
    Box(o, {1, 1});
    auto* l = o->AddComponent<Lvl34LockDestroy>();
    l->Lock = Make("Lock", {0, 0, 0}, o);
    l->Lock->AddComponent<eng::SpriteRenderer>();
    eng::Object* h = Make("Hammer", {0.5f, 0.5f, 0});
    h->SetActive(false);
    l->Hammer = h;
    l->Indication = Make("Hint");
    std::vector<eng::Object*> links;
    for (int i = 0; i < 4; ++i) {
        links.push_back(Make("Link" + std::to_string(i), {0.3f * static_cast<float>(i), 0, 0}, o));
        links.back()->AddComponent<eng::SpriteRenderer>();
        (i < 2 ? l->ChainParts : l->ChainParts2).push_back(links.back());
    }
    eng::Object* fx = Make("Dust");
    auto* ps = fx->AddComponent<eng::ParticleSystem>();
    ps->looping = false;
    ps->duration = 0.2f;
    ps->startLifetime = {0.2f, 0.3f};
    fx->SetActive(false);
    l->ChainParticles = fx;
    reports.Listen(l->OnComplete);
    engine.Step(1);

    eng::InputScript s(engine);
    s.Tap(0, Screen({0, 0, 0}));
    s.Tap(30, Screen({0, 0, 0}));  // 0.5 s after the first: ignored
    s.Tap(60, Screen({0, 0, 0}));  // 1 s after: the second blow
    engine.Step(40);
    EXPECT_EQ(l->currentTap, 1);
    EXPECT_FLOAT_EQ(barValues.back(), 0.5f);
    EXPECT_FALSE(links[0]->GetComponent<eng::SpriteRenderer>()->enabled());
    EXPECT_TRUE(links[2]->GetComponent<eng::SpriteRenderer>()->enabled());
    engine.Step(66);  // to frame 106: the second blow lands at 78 (0.3 s), the report comes at 108 (0.5 s on)
    EXPECT_EQ(l->currentTap, 2);
    EXPECT_FLOAT_EQ(barValues.back(), 1);
    EXPECT_EQ(reports.count, 0);
    engine.Step(4);
    EXPECT_EQ(reports.count, 1);
    EXPECT_TRUE(l->isDone);
    s.Tap(0, Screen({0, 0, 0}));
    engine.Step(120);
    EXPECT_EQ(reports.count, 1);
    EXPECT_EQ(l->currentTap, 2);
    for (eng::Object* link : links) EXPECT_TRUE(link->children().empty()) << link->name();
}

}  // namespace
}  // namespace shine::test
