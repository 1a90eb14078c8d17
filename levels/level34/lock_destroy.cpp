/*
 * Turns two accepted taps into the breaking of the lock, one stage per blow. OnPress passes a tap
 * on to DestroyLock, which hands the shared hammer code two callbacks: Blow for the damage at
 * impact and Report for what follows it. The two are tied together by currentTap: Blow picks its
 * stage from the count and then raises it, so Report finds 1 after the first blow and 2 after the
 * second. Blow therefore has to run before Report within one swing.
 */
#include "levels/level34/lock_destroy.h"

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "levels/common/hammer.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
// Seconds between the starts of neighbouring links, so the chain runs off in sequence: link 0
// falls at once, link 5 after 0.05 s.
constexpr float kLinkStagger = 0.01f;
constexpr float kChainFxLife = 3;  // a looping particle copy goes after this long at the latest

// A part drops to a local y between -3 and -2.5 over 1 s.
tw::Tween Drop(eng::Object* part) {
    // The random depth keeps the parts from ending in one straight row. The tween is returned so
    // that RemoveChainPart can still put a delay on it.
    return tw::LocalMoveY(part, eng::Random::Global().Range(-3.0f, -2.5f), 1);
}
}  // namespace

void Lvl34LockDestroy::OnPress() {
    if (hammer::Accept(isDone, canTap)) DestroyLock();
}

void Lvl34LockDestroy::DestroyLock() {
    HammerSwing s{.self = this, .hammer = Hammer, .animator = HammerAnimator, .indication = Indication,
                  .sfx = ChainDestroySfx};
    // Both callbacks capture this and work on the member state, so the swing must not outlive the
    // component.
    s.blow = [this] { Blow(); };
    s.report = [this] { Report(); };
    hammer::Swing(s, HammerRules::Lock());
}

void Lvl34LockDestroy::Blow() {
    if (eng::ParticleSystem* p = SparkParticles.Get()) p->Play();
    eng::Object* lock = Lock.Get();
    if (currentTap == 0) {
        for (size_t i = 0; i < ChainParts.size(); ++i)
            RemoveChainPart(static_cast<int>(i), kLinkStagger * static_cast<float>(i), ChainParts);
        if (lock) {
            // Ends whatever tween still moves the lock, so that the shake does not compete with it
            // for the position.
            tw::KillTweens(lock);
            eng::tween::ShakeOptions o;
            o.strength = {0.05f, 0.05f, 0.05f};
            o.vibrato = 10;
            o.randomness = 10;
            o.snapping = false;
            o.fadeOut = true;
            tw::ShakePosition(lock, 0.2f, o);
        }
        kit::SetProgressBar(0.5f, 0.25f);
    } else if (currentTap == 1) {
        for (size_t i = 0; i < ChainParts2.size(); ++i)
            RemoveChainPart(static_cast<int>(i), kLinkStagger * static_cast<float>(i), ChainParts2);
        if (lock) {
            // The lock may still carry a tween from the first blow; left running, it would pull
            // against the drop.
            tw::KillTweens(lock);
            Drop(lock);
            kit::SetPlainMaterial(lock);
            if (auto* sr = lock->GetComponent<eng::SpriteRenderer>()) {
                tw::KillTweens(sr);
                steps::FadeAlpha(sr, 0, 0.5f, 0.5f);
            }
        }
        kit::SetProgressBar(1, 0.25f);
    }
    // Raised after the stage is chosen and outside the branches. A third blow would match neither
    // stage and just play the sparks.
    ++currentTap;
}

// Either reopens the lock for the second tap or ends the step, depending on the count Blow has
// left behind.
void Lvl34LockDestroy::Report() {
    if (currentTap == 1) {
        StepKit::SetActive(Indication.Get(), true);
        canTap = true;
    } else if (currentTap == 2) {
        OnComplete.Invoke();
        isDone = true;
    }
}

// Bad indices and empty references are skipped, so a gap in the list costs one link and not the
// whole blow. The delay holds back just the fall: the sprite is hidden and the particles are
// created at once.
void Lvl34LockDestroy::RemoveChainPart(int i, float delay, const std::vector<eng::Ref<eng::Object>>& Parts) {
    if (i < 0 || static_cast<size_t>(i) >= Parts.size()) return;
    eng::Object* link = Parts[static_cast<size_t>(i)].Get();
    if (!link) return;
    tw::KillTweens(link);
    Drop(link).SetDelay(delay);
    if (auto* sr = link->GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(false);
    if (eng::Object* fx = ChainParticles.Get())
        if (eng::Object* copy = eng::Engine::Get().Instantiate(*fx, link)) {
            // The copy sits at the link's own origin and so travels down with it, although the
            // link itself is no longer drawn. Activating it covers a template that is kept
            // inactive in the scene.
            copy->transform().SetLocalPosition({0, 0, 0});
            copy->SetActive(true);
            steps::DestroyWhenSpent(copy, kChainFxLife);
        }
}

void Lvl34LockDestroy::Reflect(eng::TypeBuilder<Lvl34LockDestroy>& t) {
    using C = Lvl34LockDestroy;
    // DestroyLock can be called by name, and such a call does not pass the Accept test in OnPress.
    t.Field(ENG_FIELD(C, ChainDestroySfx))
        .Field(ENG_FIELD(C, Lock), eng::Required)
        .Field(ENG_FIELD(C, ChainParts))
        .Field(ENG_FIELD(C, ChainParts2))
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Hammer), eng::Required)
        .Field(ENG_FIELD(C, HammerAnimator))
        .Field(ENG_FIELD(C, SparkParticles))
        .Field(ENG_FIELD(C, ChainParticles))
        .Field(ENG_FIELD(C, currentTap))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, canTap))
        .Method("DestroyLock", &C::DestroyLock);
}

}  // namespace shine
