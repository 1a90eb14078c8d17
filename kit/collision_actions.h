#pragma once
// One-shot reactions to a tool's touch.
//   CollisionActionHandler    reacts once to a trigger contact by triggerObject (or to a tap): effect, shake,
//                             delay, then a move (optionally with a hop), rotation and scaling, and an optional
//                             fade-out after which the object switches itself off. It can hold the touching
//                             tool still for 0.15 s so the hit feels solid.
//   PlayParticlesOnCollision  copies a particle template on the first contact by Target.
// Levels retarget triggerObject / Target on a tool-variant swap.
#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;

class CollisionActionHandler : public eng::Component {
    ENG_COMPONENT(CollisionActionHandler, eng::Component)
public:
    static constexpr float kStuckTime = 0.15f;

    eng::Ref<eng::Object> triggerObject;
    bool enableOnTap = false;
    bool jumpBeforeMove = false;
    float jumpAmount = 0.5f;
    bool fadeAfterReach = false;
    bool changePosAction = false;
    eng::Vec3 targetPos{};
    bool changeRotAction = false;
    eng::Vec3 targetRotation{};
    bool changeScaleAction = false;
    eng::Vec3 targetScale{1, 1, 1};
    float animationDuration = 0.5f;
    float actionDelay = 0;
    bool vibrationOnTrigger = false;
    bool enableVibration = false;
    float vibrationDuration = 0.5f;
    float rotationStrength = 5;
    int vibrationVibrato = 10;
    float vibrationRandomness = 45;
    eng::EditorEvent onTriggerAction;
    eng::EditorEvent PlaySfx;
    bool isTriggered = false;
    eng::Ref<eng::ParticleSystem> effectParticle;
    bool stuckToolOnHit = false;
    eng::Vec3 s_pos{};
    eng::Vec3 s_rot{};
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    bool isCockroach = false;
    bool disableOutline = false;
    eng::Ref<eng::Collider2D> col;

    void ResetTrigger() { isTriggered = false; }
    void SetTargetValues();

    void OnFirstFrame() override;
    void OnPress() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<CollisionActionHandler>& t);

private:
    eng::Routine Reaction();
    BasicDrag* TouchingTool() const;
    void FadeOut(bool cockroachLookup);

    // The tool the hit stopped mid-drag; the one to resume after the hold (a later retarget does not count).
    eng::Ref<BasicDrag> stuckTool_;
};

class PlayParticlesOnCollision : public eng::Component {
    ENG_COMPONENT(PlayParticlesOnCollision, eng::Component)
public:
    static constexpr float kLifetime = 2.0f;

    eng::Ref<eng::Object> Target;
    eng::Ref<eng::Object> ParticlePrefab;
    bool destroyIt = true;
    bool stayAtPlace = false;
    bool disableOnCollision = false;
    bool isDone = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<PlayParticlesOnCollision>& t);
};

}  // namespace shine
