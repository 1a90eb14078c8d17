/*
 * Turns trigger contacts and presses into sound, particles, tweens and step progress. The contact
 * handlers first match the touching object against a configured one through Is and ignore the
 * rest. PlaySfxOnCollision is the one with real state: enter, exit, frame and tool release all
 * lead to HandlePlay or HandleStop, with a short delay before a stop caused by leaving.
 * VacuumCleaner counts crumbs in Collect and holds its completion event back until the tool is
 * released.
 */
#include "kit/contact_effects.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_core_shared.h"
#include "kit/vorn_progress.h"

namespace shine {

namespace et = eng::tween;
using eng::Vec3;

namespace {
// Matches the very object that carries the collider: a collider on a child of who does not count,
// and an empty reference matches nothing.
bool Is(const eng::Collider2D& other, const eng::Ref<eng::Object>& who) {
    return who && &other.object() == who.Get();
}
}  // namespace

// ---- PlaySfxOnCollision -------------------------------------------------------------------------------

void PlaySfxOnCollision::Reflect(eng::TypeBuilder<PlaySfxOnCollision>& t) {
    // Tip is taken at creation, so only the template can give it.
    t.Field(ENG_FIELD(PlaySfxOnCollision, Tip), eng::Required)
        .Field(ENG_FIELD(PlaySfxOnCollision, Mode))
        .Field(ENG_FIELD(PlaySfxOnCollision, DragInput))
        .Field(ENG_FIELD(PlaySfxOnCollision, Source))
        .Field(ENG_FIELD(PlaySfxOnCollision, startVol))
        .Field(ENG_FIELD(PlaySfxOnCollision, targetVol))
        .Field(ENG_FIELD(PlaySfxOnCollision, duration))
        .Field(ENG_FIELD(PlaySfxOnCollision, Vibration))
        .Field(ENG_FIELD(PlaySfxOnCollision, Particles))
        .Field(ENG_FIELD(PlaySfxOnCollision, isDone))
        .Field(ENG_FIELD(PlaySfxOnCollision, isInArea))
        .Field(ENG_FIELD(PlaySfxOnCollision, isPlaying))
        .Method("HandlePlay", &PlaySfxOnCollision::HandlePlay)
        .Method("HandleStop", &PlaySfxOnCollision::HandleStop)
        .Method("DisableSfx", &PlaySfxOnCollision::DisableSfx);
}

// Contacts are matched against _tipTransform, so changing Tip later has no effect. hooked_
// remembers the tool whose release event was joined, so OnDestroy leaves that same tool even if
// DragInput has been pointed elsewhere since.
void PlaySfxOnCollision::OnCreate() {
    if (Tip) _tipTransform = Tip;
    if (BasicDrag* d = DragInput.Get()) {
        d->OnMouseUpEvent.Add(this, &PlaySfxOnCollision::HandleStop);
        hooked_ = d;
    }
}

// The fade and the pending stop are ended here, and the tool's event must not keep a handler of a
// destroyed component.
void PlaySfxOnCollision::OnDestroy() {
    _fadeTween.Kill();
    stopLater_.Kill();
    if (BasicDrag* d = hooked_.Get()) d->OnMouseUpEvent.Remove(this, &PlaySfxOnCollision::HandleStop);
}

void PlaySfxOnCollision::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || !Is(other, _tipTransform)) return;
    // Back in time: the stop of the last exit is dropped, so a later exit gets its own full grace.
    stopLater_.Kill();
    // In OnDrag mode entering only marks the area; OnFrame starts the sound once the tool moves.
    if (Mode == SfxPlayType::OnEnter) HandlePlay();
    isInArea = true;
}

void PlaySfxOnCollision::OnTriggerExit(eng::Collider2D& other) {
    if (isDone || !Is(other, _tipTransform)) return;
    if (Mode == SfxPlayType::OnEnter) StopLater();
    isInArea = false;
}

// Keeps at most one stop pending. If the tip leaves at 1.0 s and returns at 1.2 s, the stop due at
// 1.35 s is dropped; leaving again at 1.3 s sets a new one for 1.65 s. The callback checks
// isInArea once more before it stops anything.
void PlaySfxOnCollision::StopLater() {
    eng::Ref<PlaySfxOnCollision> self(this);
    stopLater_.Kill();
    stopLater_ = et::DelayedCall(this, kLeaveGrace, [self] {
        if (PlaySfxOnCollision* p = self.Get(); p && !p->isInArea) p->HandleStop();
    });
}

// Movement is needed only to start: a tool that pauses inside the area keeps its sound, which ends
// on leaving or on release.
void PlaySfxOnCollision::OnFrame() {
    if (Mode != SfxPlayType::OnDrag) return;
    BasicDrag* d = DragInput.Get();
    // Held and moving: the moving flag of a tool just let go lags until its next frame.
    const bool moving = d && d->isDragging && d->isObjectMovingWhileDragging;
    if (isInArea) {
        if (!isPlaying && moving) {
            isPlaying = true;
            HandlePlay();
        }
    } else if (isPlaying) {
        // Cleared before StopLater so that this branch runs once per exit. Otherwise every frame
        // outside would restart the grace time and the sound would never stop.
        isPlaying = false;
        StopLater();
    }
}

// A fade-out still running is killed first, or two fades would drive the same volume. A source
// that is already playing is not started again, so a quick return carries on the clip instead of
// beginning it anew.
void PlaySfxOnCollision::HandlePlay() {
    if (eng::AudioSource* s = Source.Get()) {
        _fadeTween.Kill();
        if (!s->isPlaying()) s->Play();
        _fadeTween = FadeVolume(s, targetVol, duration).SetUnscaled();
    }
    if (eng::ParticleSystem* ps = Particles.Get()) ps->Play();
    if (Vibration) kitcore::StartVibrationLoop();
}

// Reached from the tool's release, the end of the grace time and DisableSfx. In OnEnter mode a
// release inside the area therefore silences the sound until the tip enters again.
void PlaySfxOnCollision::HandleStop() {
    // Stopped means not playing: a tool released inside the area sounds again once it moves there.
    isPlaying = false;
    if (eng::AudioSource* s = Source.Get()) {
        _fadeTween.Kill();
        eng::Ref<eng::AudioSource> src(s);
        const float silent = startVol;
        _fadeTween = FadeVolume(s, startVol, duration).SetUnscaled().OnComplete([src, silent] {
            // Stops the source only if its volume is still down at the fade's end: with startVol 0
            // that means 0.01 or less, so a source turned up again meanwhile plays on. The level
            // is captured by value, so later changes to startVol do not affect this check.
            if (eng::AudioSource* a = src.Get(); a && a->volume <= silent + 0.01f) a->Stop();
        });
    }
    if (eng::ParticleSystem* ps = Particles.Get()) ps->Stop();
    if (Vibration) kitcore::StopVibrationLoop();
}

// isInArea has to be cleared here because isDone makes the exit handler return early, while
// OnFrame does not look at isDone: a moving tool would otherwise start the sound again in OnDrag
// mode.
void PlaySfxOnCollision::DisableSfx() {
    isDone = true;
    HandleStop();
    isInArea = false;
}

// ---- ParticleOnClick ----------------------------------------------------------------------------------

void ParticleOnClick::Reflect(eng::TypeBuilder<ParticleOnClick>& t) {
    t.Field(ENG_FIELD(ParticleOnClick, clickParticle));
}

void ParticleOnClick::OnPress() {
    if (eng::ParticleSystem* ps = clickParticle.Get()) ps->Play();
}

void ParticleOnClick::OnRelease() {
    if (eng::ParticleSystem* ps = clickParticle.Get()) ps->Stop();
}

// ---- ParticleOnHit ------------------------------------------------------------------------------------

void ParticleOnHit::Reflect(eng::TypeBuilder<ParticleOnHit>& t) {
    t.Field(ENG_FIELD(ParticleOnHit, target)).Field(ENG_FIELD(ParticleOnHit, sparkClip)).Field(ENG_FIELD(ParticleOnHit, isHit));
}

// The pop-in takes 0.25 s and the fade 0.5 s, so the sprite is gone at about 0.75 s, ahead of the
// removal at kLifetime (1 s). Lengthening either tween means checking kLifetime too.
void ParticleOnHit::OnTriggerEnter(eng::Collider2D& other) {
    if (isHit || !Is(other, target)) return;
    isHit = true;
    kitcore::PlayAnySfx(0, sparkClip, 0);
    eng::StartRoutine(this, RemoveLater());
    // Comes before the Scale below, which it would otherwise kill as well.
    et::KillTweens(&object());
    eng::Ref<eng::Object> me(&object());
    et::Scale(&object(), 1.0f, 0.25f).OnComplete([me] {
        eng::Object* o = me.Get();
        if (!o) return;
        if (auto* sr = o->GetComponent<eng::SpriteRenderer>()) {
            // Tweens on the renderer are killed apart from those on the object, so that an older
            // one does not work against the fade.
            et::KillTweens(sr);
            FadeSpriteAlpha(sr, 0, 0.5f);
        }
    });
}

eng::Routine ParticleOnHit::RemoveLater() {
    co_await eng::WaitSeconds(kLifetime);
    eng::Destroy(&object());
}

// ---- ParticleColorChanger -----------------------------------------------------------------------------

void ParticleColorChanger::Reflect(eng::TypeBuilder<ParticleColorChanger>& t) {
    t.Field(ENG_FIELD(ParticleColorChanger, particles)).Field(ENG_FIELD(ParticleColorChanger, targetTip));
}

// Only warns, naming the index of the entry; OnTriggerEnter skips such entries and still colours
// the others.
void ParticleColorChanger::OnValidate() const {
    for (size_t i = 0; i < particles.size(); ++i)
        if (!particles[i].particleSystem)
            eng::log::Warning(object().path() + ": ParticleData[" + std::to_string(i) + "] → ParticleSystem missing!");
}

void ParticleColorChanger::OnTriggerEnter(eng::Collider2D& other) {
    if (!Is(other, targetTip)) return;
    for (const ParticleData& p : particles)
        if (eng::ParticleSystem* ps = p.particleSystem.Get()) {
            // Both ends of the start-colour range, so every new particle takes the colour.
            ps->startColor = p.startColor;
            ps->startColorMax = p.startColor;
        }
    eng::log::Info("Particles color changed on trigger!");
}

// ---- PlayTweenOnHit -----------------------------------------------------------------------------------

void PlayTweenOnHit::Reflect(eng::TypeBuilder<PlayTweenOnHit>& t) {
    t.Field(ENG_FIELD(PlayTweenOnHit, tipTarget));
}

// Takes the tween component of this same object and overwrites anything set in anim before.
// Without one, contacts do nothing.
void PlayTweenOnHit::OnFirstFrame() { anim = GetComponent<eng::tween::TweenComponent>(); }

void PlayTweenOnHit::OnTriggerEnter(eng::Collider2D& other) {
    if (!Is(other, tipTarget)) return;
    if (eng::tween::TweenComponent* a = anim.Get()) {
        a->Rewind();
        a->Restart();
    }
}

// ---- VacuumCleaner ------------------------------------------------------------------------------------

void VacuumCleaner::Reflect(eng::TypeBuilder<VacuumCleaner>& t) {
    t.Field(ENG_FIELD(VacuumCleaner, dragTool))
        .Field(ENG_FIELD(VacuumCleaner, CrumbParent))
        .Field(ENG_FIELD(VacuumCleaner, Crumbs), eng::Required)
        .Field(ENG_FIELD(VacuumCleaner, TargetCol))
        .Field(ENG_FIELD(VacuumCleaner, Clip))
        .Field(ENG_FIELD(VacuumCleaner, crumbsDone))
        .Field(ENG_FIELD(VacuumCleaner, isDone))
        .Field(ENG_FIELD(VacuumCleaner, OnComplete))
        .Method("StepComplete", &VacuumCleaner::StepComplete);
}

void VacuumCleaner::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone) return;
    for (size_t i = 0; i < Crumbs.size(); ++i)
        if (Is(other, Crumbs[i])) {
            // Switched off before collecting so that a crumb cannot touch again on its way in and
            // be counted twice.
            other.SetEnabled(false);
            Collect(i);
            return;
        }
}

void VacuumCleaner::Collect(size_t i) {
    if (isDone) return;
    ++crumbsDone;
    eng::Object* crumb = Crumbs[i].Get();
    if (crumb) {
        if (auto* outline = crumb->GetComponent<OutlinePulse>()) outline->DisableAnim();
        if (eng::Object* parent = CrumbParent.Get()) crumb->SetParent(parent, true);
        // Must precede the Scale and Move below, since it clears the crumb's tweens.
        et::KillTweens(crumb);
        et::Scale(crumb, 0.0f, kSuckTime);
        if (eng::Object* to = TargetCol.Get()) {
            // Follows a moving nozzle: every step also pulls toward where the target is now.
            eng::Ref<eng::Object> c(crumb), target(to);
            et::Move(crumb, to->transform().position(), kSuckTime).SetUnscaled().OnUpdate([c, target] {
                eng::Object* o = c.Get();
                eng::Object* t = target.Get();
                if (!o || !t) return;
                const Vec3 p = o->transform().position();
                // The tween aims at where the target was at contact; this pull corrects for its
                // movement since. At 60 frames per second k is about 0.17, so a gap of 6 units
                // shrinks by 1 in a frame. From 0.1 s per frame upward k is held at 1, which lands
                // on the target instead of overshooting.
                const float k = std::clamp(10 * eng::Time::unscaledDeltaTime(), 0.0f, 1.0f);
                o->transform().SetPosition(p + (t->transform().position() - p) * k);
            });
        }
    }
    kitcore::PlayAnySfx(2, Clip, 0.25f);
    kitcore::MediumImpact();
    // The casts keep the fraction: 3 of 4 crumbs gives 0.75, where integer division would give 0.
    // Crumbs cannot be empty here, as the contact was matched to one of its entries.
    kit::SetProgressBar(float(crumbsDone) / float(Crumbs.size()), 0.25f);
    if (crumbsDone < int(Crumbs.size())) return;
    isDone = true;
    BasicDrag* d = dragTool.Get();
    // With the tool in hand, completion waits for its release. With no tool held there may be no
    // release to wait for, so the event is raised at once, while the last crumb is still flying
    // in.
    if (d && d->isDragging) d->OnMouseUpEvent.Add(this, &VacuumCleaner::StepComplete);
    else OnComplete.Invoke();
}

// Does not look at crumbsDone or isDone, so the caller decides when the step is over; Collect
// hooks it up only after the last crumb.
void VacuumCleaner::StepComplete() {
    // Once per completion: a later release of a tool the level left switched on raises nothing.
    if (BasicDrag* d = dragTool.Get()) d->OnMouseUpEvent.Remove(this, &VacuumCleaner::StepComplete);
    OnComplete.Invoke();
}

}  // namespace shine
