// Hint outline, radial fill, camera follows, collision actions and contact particles.
#include "engine/core/time.h"
#include "engine/render/particles.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit_fixture.h"

namespace kittest {
namespace {

// ---- hint outline and radial fill ---------------------------------------------------------------------

TEST_F(KitScene, OutlineStartsOffEasesWhileOnAndResumesWhereItStopped) {
    eng::Object* o = engine.CreateObject("Key");
    o->AddComponent<eng::SpriteRenderer>()->shader = eng::AssetRef{"shader:outline"};
    auto* pulse = o->AddComponent<shine::OutlinePulse>();
    pulse->isThickOutline = true;  // eases from the thin 1 toward 3 once on
    engine.Step(1);
    eng::Material* m = pulse->spriteMaterial.get();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->GetFloat("_EnableOutline"), 0.0f);
    EXPECT_EQ(m->GetFloat("_Distance"), 3.0f);
    pulse->isThickOutline = false;
    pulse->EnableAnim();
    EXPECT_EQ(m->GetFloat("_EnableOutline"), 1.0f);
    engine.Step(6);
    const float eased = m->GetFloat("_Distance");
    EXPECT_LT(eased, 3.0f);
    EXPECT_GT(eased, 1.0f);
    pulse->DisableAnim();
    engine.Step(30);
    EXPECT_EQ(m->GetFloat("_Distance"), eased);  // stands still while off
    pulse->EnableAnim();
    engine.Step(1);
    const float next = m->GetFloat("_Distance");
    EXPECT_LT(next, eased);
    EXPECT_GT(next, eased - 0.5f);  // one frame's ease from where it stopped, not a jump to thin
}

// A level may switch an outline on before its first frame (a step that starts in the frame the object is
// made); the pulse then runs from game time: mid at 0 and 0.5 s, thick at 0.25 s, thin at 0.75 s.
TEST_F(KitScene, AnOutlineSwitchedOnBeforeItsFirstFramePulsesWithGameTime) {
    eng::Object* o = engine.CreateObject("Bottle");
    o->AddComponent<eng::SpriteRenderer>()->shader = eng::AssetRef{"shader:outline"};
    auto* pulse = o->AddComponent<shine::OutlinePulse>();
    pulse->animate = true;
    pulse->EnableAnim();
    eng::Object* other = engine.CreateObject("Lid");  // switched off early: stays off
    other->AddComponent<eng::SpriteRenderer>()->shader = eng::AssetRef{"shader:outline"};
    auto* off = other->AddComponent<shine::OutlinePulse>();
    off->EnableAnim();
    off->DisableAnim();
    struct Point {
        float t, thickness;
    };
    const Point points[] = {{0.25f, 3}, {0.5f, 2}, {0.75f, 1}, {1.0f, 2}, {1.25f, 3}};
    float last = 0;
    for (const Point& p : points) {
        engine.Run(p.t - last);
        last = p.t;
        ASSERT_NEAR(eng::Time::time(), p.t, 1e-3f);
        eng::Material* m = pulse->spriteMaterial.get();
        ASSERT_TRUE(m);
        EXPECT_EQ(m->GetFloat("_EnableOutline"), 1.0f);
        EXPECT_NEAR(m->GetFloat("_Distance"), p.thickness, 0.02f) << "at " << p.t << " s";
    }
    EXPECT_FALSE(off->isEnabled);
    EXPECT_EQ(off->spriteMaterial->GetFloat("_EnableOutline"), 0.0f);
}

// The outline is as wide on screen on a fine sprite as on a coarse or scaled one, and follows the zoom.
TEST_F(KitScene, OutlineWidthIsTheSameOnScreenWhateverTheSpriteAndFollowsTheCamera) {
    struct Case {
        float pixelsPerUnit, scale;
    } cases[] = {{400, 1}, {100, 1}, {400, 0.5f}, {50, 3}};
    std::vector<shine::OutlinePulse*> pulses;
    for (const Case& c : cases) {
        eng::Object* o = engine.CreateObject("Item");
        o->transform().SetLocalScale({c.scale, c.scale, 1});
        auto* sr = o->AddComponent<eng::SpriteRenderer>();
        sr->shader = eng::AssetRef{"shader:outline"};
        sr->SetSprite(eng::Sprite::FromTexture(eng::Texture::Create(8, 8, eng::TextureFormat::RGBA8), c.pixelsPerUnit));
        pulses.push_back(o->AddComponent<shine::OutlinePulse>());
    }
    engine.Step(1);
    // Screen pixels of outline per thickness unit: texels (the scale) over texels per screen pixel.
    auto screenPixels = [&](size_t i) {
        const float scale = pulses[i]->spriteMaterial->GetFloat("_OutlineScale");
        const float texelsPerPixel = cases[i].pixelsPerUnit / cases[i].scale * (2 * cam->orthographicSize) / 1920;
        return scale / texelsPerPixel;
    };
    for (auto* p : pulses) p->EnableAnim();
    engine.Step(1);
    for (size_t i = 0; i < pulses.size(); ++i)
        EXPECT_NEAR(screenPixels(i), shine::OutlinePulse::kPixelsPerThickness, 1e-3f) << "case " << i;
    const float before = pulses[0]->spriteMaterial->GetFloat("_OutlineScale");
    cam->orthographicSize = 2.5f;  // zoomed in twice: half as many texels per screen pixel
    engine.Step(1);
    EXPECT_NEAR(pulses[0]->spriteMaterial->GetFloat("_OutlineScale"), before / 2, 1e-3f);
    EXPECT_NEAR(screenPixels(3), shine::OutlinePulse::kPixelsPerThickness, 1e-3f);
}

TEST_F(KitScene, RadialFillAnimatesOnceAndSetsInstantly) {
    eng::Object* o = engine.CreateObject("Ring");
    o->AddComponent<eng::SpriteRenderer>()->shader = eng::AssetRef{"shader:radial_fill"};
    auto* fill = o->AddComponent<shine::RadialCircleFill>();
    engine.Step(1);
    Seconds(0.75f - 1.0f / 60);
    EXPECT_NEAR(fill->matInstance->GetFloat("_Arc2"), 180.0f, 5.0f);
    fill->SetFillInstant(1.4f);
    EXPECT_EQ(fill->matInstance->GetFloat("_Arc2"), 360.0f);
    EXPECT_FALSE(fill->isAnimating);
    engine.Step(5);
    EXPECT_EQ(fill->matInstance->GetFloat("_Arc2"), 360.0f);
}

// ---- camera follow ------------------------------------------------------------------------------------

TEST_F(KitScene, AFollowerStopsCameraMovesWhileEnabledAndItsToolNotHeld) {
    shine::BasicDrag* tool = Item({0, 0, 0}, "Sponge");
    auto* follow = engine.CreateObject("Follow")->AddComponent<shine::Vorn_CameraFollow>();
    follow->Tool = tool;
    follow->Pivot = &tool->object();
    follow->X_L = -1, follow->X_R = 1, follow->Y_L = -1, follow->Y_H = 1;
    engine.Step(2);
    ASSERT_TRUE(follow->canStart);

    camera->MoveCamera({3, 0, -10}, 5, 1);  // a level reframing with the follower still on
    engine.Step(2);
    const Vec3 stopped = camObj->transform().position();
    engine.Step(20);
    ExpectNear(camObj->transform().position(), stopped);
    EXPECT_LT(stopped.x, 0.2f);

    eng::InputScript in(engine);
    in.Press(0, At({0, 0, 0})).Hold(1, At({0, 0, 0}), 30);  // held still: the camera stays
    engine.Step(20);
    ExpectNear(camObj->transform().position(), stopped);

    follow->SetEnabled(false);  // disabled: the level's move runs
    engine.Step(11);
    camera->MoveCamera({3, 0, -10}, 5, 0.5f);
    Seconds(0.6f);
    ExpectNear(camObj->transform().position(), {3, 0, -10});
}

TEST_F(KitScene, AFollowerChasesAMovingToolInsideItsBounds) {
    shine::BasicDrag* tool = Item({0, 0, 0}, "Sponge");
    auto* follow = engine.CreateObject("Follow")->AddComponent<shine::Vorn_CameraFollow>();
    follow->Tool = tool;
    follow->Pivot = &tool->object();
    follow->FOV = 4;
    follow->X_L = -1, follow->X_R = 1, follow->Y_L = -1, follow->Y_H = 1;
    follow->duration = 0.1f;
    engine.Step(2);
    eng::InputScript in(engine);
    in.Press(0, At({0, 0, 0})).Drag(1, At({0, 0, 0}), At({2.4f, -3.9f, 0}), 30, false).Hold(31, At({2.4f, -3.9f, 0}), 5);
    engine.Step(33);
    EXPECT_NEAR(follow->tempPos.x, 1.0f, 1e-4f);
    EXPECT_NEAR(follow->tempPos.y, -1.0f, 1e-4f);
    EXPECT_EQ(follow->tempPos.z, -10.0f);
    EXPECT_LT(cam->orthographicSize, 5.0f);
}

struct PoolCase {
    float pivotY;
    float size;
    float scale;
};

class PoolFollow : public KitScene, public ::testing::WithParamInterface<PoolCase> {};

TEST_P(PoolFollow, ZoomAndToolScaleFollowThePivotHeight) {
    const PoolCase c = GetParam();
    shine::BasicDrag* tool = Item({0, 0, 0}, "Net");
    eng::Object* pivot = engine.CreateObject("Pivot");
    pivot->transform().SetPosition({0, c.pivotY, 0});
    auto* pool = engine.CreateObject("Pool")->AddComponent<shine::Vorn_CameraFollow_Pool>();
    pool->Tool = tool;
    pool->Pivot = pivot;
    pool->duration = 0.01f;
    engine.Step(2);
    tool->isObjectMovingWhileDragging = true;  // as the moving test reports it
    tool->isDragging = true;
    pool->OnFrame();
    Seconds(0.05f);
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f);
    EXPECT_NEAR(tool->transform().localScale().x, c.scale, 1e-3f);
    EXPECT_EQ(camObj->transform().position().z, -10.0f);
}

INSTANTIATE_TEST_SUITE_P(Heights, PoolFollow,
                         ::testing::Values(PoolCase{0, 5.5f, 1.25f}, PoolCase{3, 4.5f, 1.5f}, PoolCase{-4, 6.5f, 1.0f}));

// ---- collision actions --------------------------------------------------------------------------------

struct ContactScene : KitScene {
    eng::Object* Tip(const char* name, Vec3 pos) {
        eng::Object* t = engine.CreateObject(name);
        t->transform().SetPosition(pos);
        auto* c = t->AddComponent<eng::Collider2D>();
        c->size = {0.2f, 0.2f};
        c->isTrigger = true;
        c->takesPresses = false;
        return t;
    }
    template <class C> C* Target(Vec3 pos) {
        eng::Object* o = engine.CreateObject("Target");
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<eng::Collider2D>();
        c->size = {1, 1};
        c->isTrigger = true;
        return o->AddComponent<C>();
    }
};

TEST_F(ContactScene, ACollisionActionFiresOnceForItsTriggerObjectAndFollowsARetarget) {
    eng::Object* tipA = Tip("TipA", {5, 5, 0});
    eng::Object* tipB = Tip("TipB", {-5, 5, 0});
    auto* h = Target<shine::CollisionActionHandler>({0, 0, 0});
    h->triggerObject = tipA;
    h->changePosAction = true;
    h->targetPos = {0, 2, 0};
    h->animationDuration = 0.5f;
    h->onTriggerAction.AddListener({nullptr, "act"}, [&] { journal.push_back("act"); });
    h->PlaySfx.AddListener({nullptr, "sfx"}, [&] { journal.push_back("sfx"); });
    engine.Step(1);
    tipA->transform().SetPosition({0, 0, 0});  // the wrong tip after a variant swap...
    h->triggerObject = tipB;
    engine.Step(2);
    EXPECT_TRUE(journal.empty());
    tipB->transform().SetPosition({0, 0, 0});  // ...and the right one
    engine.Step(1);
    EXPECT_EQ(journal, (Journal{"sfx", "act"}));  // at once, before the move
    EXPECT_FALSE(h->col->enabled());
    tipB->transform().SetPosition({5, 5, 0});
    engine.Step(2);
    h->col->SetEnabled(true);
    tipB->transform().SetPosition({0, 2, 0});
    Seconds(0.6f);
    EXPECT_EQ(journal, (Journal{"sfx", "act"}));
    ExpectNear(h->transform().localPosition(), {0, 2, 0});
}

TEST_F(ContactScene, ATapActionRaisesAfterItsAnimationsWithAHopFirst) {
    auto* h = Target<shine::CollisionActionHandler>({0, 0, 0});
    h->enableOnTap = true;
    h->changePosAction = true;
    h->jumpBeforeMove = true;
    h->targetPos = {1, 0, 0};
    h->onTriggerAction.AddListener({nullptr, "act"}, [&] { journal.push_back("act"); });
    engine.Step(1);
    eng::InputScript in(engine);
    in.Tap(0, At({0, 0, 0})).Tap(20, At({0, 0, 0}));
    Seconds(0.14f);
    EXPECT_GT(h->transform().localPosition().y, 0.3f);  // hopping up over 0.15 s
    EXPECT_TRUE(journal.empty());
    Seconds(0.45f);
    EXPECT_EQ(journal, (Journal{"act"}));
    ExpectNear(h->transform().localPosition(), {1, 0, 0});
    Seconds(0.5f);
    EXPECT_EQ(journal, (Journal{"act"}));  // the second tap does nothing
}

struct StuckCase {
    const char* name;
    int releaseFrame;  // after the hit (-1: never); the hold lasts 0.15 s (9 frames)
    bool heldAfter;
    Journal releaseEvents;
    bool inputOffAtHit = false;  // the hit ended the level's step: the tool's input went off during the hold
};

class StuckTool : public ContactScene, public ::testing::WithParamInterface<StuckCase> {};

TEST_P(StuckTool, TheToolStopsOnTheHitAndNeverStaysHeldWithoutAFinger) {
    const StuckCase c = GetParam();
    shine::BasicDrag* tool = Item({-2, 0, 0}, "Hammer");
    tool->object().GetComponent<eng::Collider2D>()->isTrigger = true;
    auto* h = Target<shine::CollisionActionHandler>({0, 0, 0});
    h->triggerObject = &tool->object();
    h->stuckToolOnHit = true;
    Watch(tool);
    engine.Step(1);
    eng::InputScript in(engine);
    in.Drag(0, At({-2, 0, 0}), At({0, 0, 0}), 20, false);
    int frame = 0;
    while (!h->isTriggered && frame < 40) {
        engine.Step(1);
        ++frame;
    }
    ASSERT_TRUE(h->isTriggered);
    EXPECT_FALSE(tool->canDrag);
    EXPECT_FALSE(tool->isDragging);
    journal.clear();
    if (c.inputOffAtHit) tool->SetEnabled(false);
    if (c.releaseFrame >= 0) in.Release(frame + c.releaseFrame, At({0, 0, 0}));
    Seconds(0.3f);
    EXPECT_EQ(tool->canDrag, !c.inputOffAtHit);
    EXPECT_EQ(tool->isDragging, c.heldAfter);
    EXPECT_EQ(journal, c.releaseEvents);
}

INSTANTIATE_TEST_SUITE_P(Cases, StuckTool,
                         ::testing::Values(StuckCase{"FingerStaysDown", -1, true, {}},
                                           StuckCase{"FingerLiftedDuringTheHold", 3, false, {"end:0", "up:0"}},
                                           StuckCase{"SwitchedOffDuringTheHold", -1, false, {}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- contact particles --------------------------------------------------------------------------------

TEST_F(ContactScene, ContactParticlesFireOnceForTheCurrentTargetAndTheCopyGoesAway) {
    eng::Object* prefab = engine.CreateObject("Sparks");
    prefab->AddComponent<eng::ParticleSystem>();
    prefab->SetActive(false);
    eng::Object* oldTip = Tip("OldTip", {5, 5, 0});
    eng::Object* tip = Tip("Tip", {5, -5, 0});
    auto* p = Target<shine::PlayParticlesOnCollision>({0, 0, 0});
    p->Target = oldTip;
    p->ParticlePrefab = prefab;
    engine.Step(1);
    p->Target = tip;  // retargeted before the first contact
    oldTip->transform().SetPosition({0, 0, 0});
    engine.Step(2);
    EXPECT_FALSE(p->isDone);
    tip->transform().SetPosition({0.2f, 0.1f, 0});
    engine.Step(1);
    EXPECT_TRUE(p->isDone);
    auto copies = engine.FindComponents<eng::ParticleSystem>();
    ASSERT_EQ(copies.size(), 1u);  // the inactive template is not listed
    ExpectNear(copies[0]->transform().position(), {0.2f, 0.1f, 0});
    tip->transform().SetPosition({5, -5, 0});
    engine.Step(2);
    tip->transform().SetPosition({0, 0, 0});
    engine.Step(2);
    EXPECT_EQ(engine.FindComponents<eng::ParticleSystem>().size(), 1u);
    Seconds(2.1f);
    EXPECT_TRUE(engine.FindComponents<eng::ParticleSystem>().empty());
}

}  // namespace
}  // namespace kittest
