/*
 * Runs one-shot reactions when a chosen object's collider touches this one, or on a tap. Both
 * entry points of CollisionActionHandler set isTriggered first and then start Reaction, a routine
 * that takes its stages in turn and waits between them. Contact also stops the tool, and
 * stuckTool_ carries that tool over to Reaction, which resumes it. FadeOut is reached only from
 * the completion of the position move. PlayParticlesOnCollision needs no routine: it copies its
 * template within the contact call itself.
 */
#include "kit/collision_actions.h"

#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_components.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/vorn_progress.h"

namespace shine {

namespace et = eng::tween;

// ---- CollisionActionHandler ---------------------------------------------------------------------------

void CollisionActionHandler::Reflect(eng::TypeBuilder<CollisionActionHandler>& t) {
    t.Field(ENG_FIELD(CollisionActionHandler, triggerObject))
        .Field(ENG_FIELD(CollisionActionHandler, enableOnTap))
        .Field(ENG_FIELD(CollisionActionHandler, jumpBeforeMove))
        .Field(ENG_FIELD(CollisionActionHandler, jumpAmount))
        .Field(ENG_FIELD(CollisionActionHandler, fadeAfterReach))
        .Field(ENG_FIELD(CollisionActionHandler, changePosAction))
        .Field(ENG_FIELD(CollisionActionHandler, targetPos))
        .Field(ENG_FIELD(CollisionActionHandler, changeRotAction))
        .Field(ENG_FIELD(CollisionActionHandler, targetRotation))
        .Field(ENG_FIELD(CollisionActionHandler, changeScaleAction))
        .Field(ENG_FIELD(CollisionActionHandler, targetScale))
        .Field(ENG_FIELD(CollisionActionHandler, animationDuration))
        .Field(ENG_FIELD(CollisionActionHandler, actionDelay))
        .Field(ENG_FIELD(CollisionActionHandler, vibrationOnTrigger))
        .Field(ENG_FIELD(CollisionActionHandler, enableVibration))
        .Field(ENG_FIELD(CollisionActionHandler, vibrationDuration))
        .Field(ENG_FIELD(CollisionActionHandler, rotationStrength))
        .Field(ENG_FIELD(CollisionActionHandler, vibrationVibrato))
        .Field(ENG_FIELD(CollisionActionHandler, vibrationRandomness))
        .Field(ENG_FIELD(CollisionActionHandler, onTriggerAction))
        .Field(ENG_FIELD(CollisionActionHandler, PlaySfx))
        .Field(ENG_FIELD(CollisionActionHandler, isTriggered))
        .Field(ENG_FIELD(CollisionActionHandler, effectParticle))
        .Field(ENG_FIELD(CollisionActionHandler, stuckToolOnHit))
        .Field(ENG_FIELD(CollisionActionHandler, s_pos))
        .Field(ENG_FIELD(CollisionActionHandler, s_rot))
        .Field(ENG_FIELD(CollisionActionHandler, spriteRenderer))
        .Field(ENG_FIELD(CollisionActionHandler, isCockroach))
        .Field(ENG_FIELD(CollisionActionHandler, disableOutline))
        .Field(ENG_FIELD(CollisionActionHandler, col))
        .Method("ResetTrigger", &CollisionActionHandler::ResetTrigger)
        .Method("SetTargetValues", &CollisionActionHandler::SetTargetValues);
}

void CollisionActionHandler::OnFirstFrame() {
    s_pos = transform().localPosition();
    s_rot = transform().eulerAngles();
    col = GetComponent<eng::Collider2D>();
}

// Caches the sprite renderer that FadeOut uses. Of targetPos only x is replaced; y and z keep
// their values.
void CollisionActionHandler::SetTargetValues() {
    spriteRenderer = GetComponent<eng::SpriteRenderer>();
    targetPos.x = transform().position().x;
}

// Searches upward from triggerObject, so the trigger can be a part of the tool such as its tip.
// Null when triggerObject is empty or no BasicDrag is found.
BasicDrag* CollisionActionHandler::TouchingTool() const {
    eng::Object* t = triggerObject.Get();
    return t ? t->GetComponentInParent<BasicDrag>() : nullptr;
}

// The tap path raises neither PlaySfx nor the impact and leaves the collider on; onTriggerAction
// waits until the end of Reaction. Setting isTriggered before the routine starts makes further
// presses do nothing until ResetTrigger.
void CollisionActionHandler::OnPress() {
    if (!enableOnTap || isTriggered) return;
    isTriggered = true;
    eng::StartRoutine(this, Reaction());
}

void CollisionActionHandler::OnTriggerEnter(eng::Collider2D& other) {
    if (enableOnTap || isTriggered) return;
    if (&other.object() != triggerObject.Get()) return;
    isTriggered = true;
    if (isCockroach) {
        if (eng::Object* child = object().child(0)) {
            if (auto* o = child->GetComponent<OutlinePulse>()) o->DisableAnim();
        }
        // Running tweens must go before Reaction starts: they would pull against its move, and a
        // kill made later would take the reaction's own tweens with it.
        et::KillTweens(&object());
        if (auto* path = GetComponent<eng::tween::PathAnimation>()) path->Kill();
    }
    if (disableOutline) {
        if (auto* o = GetComponent<OutlinePulse>()) o->DisableAnim();
        // This renderer is also the one FadeOut fades later, so it replaces whatever the field
        // held.
        spriteRenderer = GetComponent<eng::SpriteRenderer>();
        if (spriteRenderer) kit::SetPlainMaterial(&object());
    }
    // Reaction reads stuckTool_ only after its hold of 0.15 s, so it can start before the tool is
    // stopped below.
    eng::StartRoutine(this, Reaction());
    PlaySfx.Invoke();
    if (stuckToolOnHit)
        if (BasicDrag* d = TouchingTool()) {
            // Must be read before isDragging is cleared. Null tells Reaction that there is no drag
            // to resume.
            stuckTool_ = d->isDragging ? d : nullptr;
            d->canDrag = false;
            d->isDragging = false;
        }
    // Contacts raise the action here, at the hit; Reaction raises it only for taps, so neither
    // path raises it twice.
    onTriggerAction.Invoke();
    // ResetTrigger clears just the flag and does not switch this collider on again.
    if (eng::Collider2D* c = col.Get()) c->SetEnabled(false);
    if (vibrationOnTrigger) kit::MediumImpact();
}

eng::Routine CollisionActionHandler::Reaction() {
    if (eng::ParticleSystem* ps = effectParticle.Get()) {
        ps->transform().SetLocalPosition(transform().position());
        ps->Play();
    }
    if (stuckToolOnHit) {
        co_await eng::WaitSeconds(kStuckTime);
        // Only a tool that was being dragged and is still switched on: a level that ended its step on this
        // hit (input off) must not get its stopped tool back as a drag without a finger.
        BasicDrag* d = stuckTool_.Get();
        stuckTool_ = nullptr;
        if (d && d->enabled()) {
            d->canDrag = true;
            // The tool ignored the release while it was stuck: a finger lifted meanwhile ends the drag now
            // instead of leaving the tool held with no finger down.
            if (eng::Input::pointerHeld()) d->isDragging = true;
            else d->OnDragEnd(false);
        }
    }
    if (enableVibration) {
        et::ShakeOptions o;
        o.strength = {0, 0, rotationStrength};
        o.vibrato = vibrationVibrato;
        o.randomness = vibrationRandomness;
        o.fadeOut = false;
        et::ShakeRotation(&object(), vibrationDuration, o).SetEase(eng::tween::Ease::Linear);
        // The shake is waited out so that the Rotate further down does not run against it on the
        // same rotation.
        co_await eng::WaitSeconds(vibrationDuration);
    }
    if (actionDelay > 0) co_await eng::WaitSeconds(actionDelay);
    // Move, rotation and scaling start together and share animationDuration, so w is assigned, not
    // summed: all three at 0.5 s still give 0.5. It stays 0 when none is chosen, and the wait is
    // skipped.
    float w = 0;
    // The completion callbacks may run after this component is gone, so they hold a Ref and check
    // it instead of capturing this.
    eng::Ref<CollisionActionHandler> self(this);
    if (changePosAction) {
        if (jumpBeforeMove) {
            auto seq = et::NewSequence(et::OwnerOf(&object()));
            // The hop rises for 30% of the time and travels for 70%, which together fill
            // animationDuration, so w below holds for both kinds of move. At 0.5 s that is 0.15 s
            // up and 0.35 s to targetPos; from a local y of 1 with jumpAmount 0.5 the peak is at
            // 1.5.
            seq.Append(et::LocalMoveY(&object(), transform().localPosition().y + jumpAmount, animationDuration * 0.3f)
                           .SetEase(eng::tween::Ease::OutQuad));
            seq.Append(et::MoveLocal(&object(), targetPos, animationDuration * 0.7f).SetEase(eng::tween::Ease::InQuad));
            seq.OnComplete([self] {
                if (auto* h = self.Get()) h->FadeOut(true);
            });
        } else {
            et::MoveLocal(&object(), targetPos, animationDuration).SetEase(eng::tween::Ease::Linear).OnComplete([self] {
                if (auto* h = self.Get()) h->FadeOut(false);
            });
        }
        w = animationDuration;
    }
    if (changeRotAction) {
        et::Rotate(&object(), targetRotation, animationDuration).SetEase(eng::tween::Ease::Linear);
        w = animationDuration;
    }
    if (changeScaleAction) {
        et::Scale(&object(), targetScale, animationDuration).SetEase(eng::tween::Ease::Linear);
        w = animationDuration;
    }
    if (w > 0) co_await eng::WaitSeconds(w);
    // For taps the action comes after the transforms have had their time, but it does not wait for
    // the fade.
    if (enableOnTap) onTriggerAction.Invoke();
}

// Called only when a position move completes, so fadeAfterReach has no effect on a reaction that
// just rotates or scales. The hop passes true, which lets a cockroach fade the sprite of its first
// child; the straight move uses spriteRenderer as it stands. Without a sprite the object stays
// active.
void CollisionActionHandler::FadeOut(bool cockroachLookup) {
    if (!fadeAfterReach) return;
    if (cockroachLookup && isCockroach)
        if (eng::Object* child = object().child(0))
            if (auto* sr = child->GetComponent<eng::SpriteRenderer>()) spriteRenderer = sr;
    eng::SpriteRenderer* sr = spriteRenderer.Get();
    if (!sr) return;
    kit::SetPlainMaterial(&sr->object());
    eng::Ref<eng::Object> me(&object());
    // The fade starts 0.5 s after the move and lasts 0.5 s, so the switch-off comes about 1 s
    // after arrival. It applies to this component's object, even when the faded sprite belongs to
    // the child.
    FadeSpriteAlpha(sr, 0, 0.5f).SetDelay(0.5f).OnComplete([me] {
        if (eng::Object* o = me.Get()) o->SetActive(false);
    });
}

// ---- PlayParticlesOnCollision -------------------------------------------------------------------------

void PlayParticlesOnCollision::Reflect(eng::TypeBuilder<PlayParticlesOnCollision>& t) {
    t.Field(ENG_FIELD(PlayParticlesOnCollision, Target))
        .Field(ENG_FIELD(PlayParticlesOnCollision, ParticlePrefab))
        .Field(ENG_FIELD(PlayParticlesOnCollision, destroyIt))
        .Field(ENG_FIELD(PlayParticlesOnCollision, stayAtPlace))
        .Field(ENG_FIELD(PlayParticlesOnCollision, disableOnCollision))
        .Field(ENG_FIELD(PlayParticlesOnCollision, isDone));
}

// isDone is set before the template check, so a contact with an empty ParticlePrefab still uses up
// the single reaction and returns before disableOnCollision is looked at.
void PlayParticlesOnCollision::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || &other.object() != Target.Get()) return;
    isDone = true;
    eng::Object* prefab = ParticlePrefab.Get();
    if (!prefab) return;
    eng::Engine& engine = eng::Engine::Get();
    eng::Object* copy;
    // With stayAtPlace the copy becomes a child at this object's origin; otherwise it has no
    // parent and appears where Target is. Target needs no null check there, because the guard
    // above has just matched it to the touching object.
    if (stayAtPlace) {
        copy = engine.Instantiate(*prefab, &object());
        copy->transform().SetLocalPosition({});
    } else {
        copy = engine.Instantiate(*prefab);
        copy->transform().SetPosition(Target->transform().position());
    }
    // Particle templates are usually kept switched off in the level; the copy is what plays.
    copy->SetActive(true);
    // The delay is handed to the engine rather than to a routine of this component, whose object
    // the next line may switch off. Without destroyIt the copy is left in the level.
    if (destroyIt) engine.Destroy(copy, kLifetime);
    if (disableOnCollision) object().SetActive(false);
}

}  // namespace shine
