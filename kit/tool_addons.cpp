/*
 * Small components that react to a BasicDrag being picked up and let go: one runs an animation
 * forward and back, one fades a sound, and two handle sprites. They subscribe to its mouse-down
 * and mouse-up events, the sprite ones after a short delay, and do nothing on a missing reference.
 * Vorn_AnimControl differs: it has no subscription here and moves its progress when Step is
 * called.
 */
#include "kit/tool_addons.h"

#include "engine/core/time.h"
#include "kit/basic_drag.h"
#include "kit/vorn_progress.h"

namespace shine {

// ---- Vorn_Animator ----

void Vorn_Animator::Reflect(eng::TypeBuilder<Vorn_Animator>& t) {
    t.Field(ENG_FIELD(Vorn_Animator, Vorn))
        .Field(ENG_FIELD(Vorn_Animator, anim))
        .Field(ENG_FIELD(Vorn_Animator, reverseSpeed))
        .Field(ENG_FIELD(Vorn_Animator, targetSpeed))
        .Method("PlayAnim", &Vorn_Animator::PlayAnim)
        .Method("ReverseAnim", &Vorn_Animator::ReverseAnim);
}

void Vorn_Animator::OnFirstFrame() {
    if (BasicDrag* d = Vorn.Get()) {
        d->OnMouseDownEvent.Add(this, &Vorn_Animator::PlayAnim);
        d->OnMouseUpEvent.Add(this, &Vorn_Animator::ReverseAnim);
    }
    if (eng::Animator* a = anim.Get()) {
        kit::RestartPresentState(a);
        // Stops the animator's own clock, because OnFrame sets the position itself and the two
        // would add up.
        a->speed = 0;
    }
}

void Vorn_Animator::OnFrame() {
    eng::Animator* a = anim.Get();
    if (!a || targetSpeed == 0) return;
    // Time is normalized, so a targetSpeed of 2 crosses the whole clip in half a second and a
    // negative one runs it backward from wherever it stands.
    float t = a->normalizedTime() + targetSpeed * eng::Time::deltaTime();
    if (t >= 1) {
        t = 1;
        // Stopping at either end makes later frames return early until a new speed is set.
        targetSpeed = 0;
    } else if (t <= 0) {
        t = 0;
        targetSpeed = 0;
    }
    const std::string state = a->currentState();
    a->Play(state, 0, t);
    a->Update(eng::Time::deltaTime());
}

// ---- Vorn_AnimControl ----

void Vorn_AnimControl::Reflect(eng::TypeBuilder<Vorn_AnimControl>& t) {
    t.Field(ENG_FIELD(Vorn_AnimControl, Indication));
}

void Vorn_AnimControl::Accepted() {
    if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
}

void Vorn_AnimControl::Step(float step) {
    // The step may be negative; progress stays within 0..1, so 0.95 + 0.1 ends at 1. The position
    // is updated afterwards because it follows from this value.
    _currentProgress = eng::mathf::Clamp01(_currentProgress + step);
    UpdateAnimationPosition();
}

// ---- Vorn_Audio ----

void Vorn_Audio::Reflect(eng::TypeBuilder<Vorn_Audio>& t) {
    t.Field(ENG_FIELD(Vorn_Audio, Vorn))
        .Field(ENG_FIELD(Vorn_Audio, Source))
        .Field(ENG_FIELD(Vorn_Audio, startVol))
        .Field(ENG_FIELD(Vorn_Audio, targetVol))
        .Field(ENG_FIELD(Vorn_Audio, duration))
        .Field(ENG_FIELD(Vorn_Audio, startDelay))
        .Method("PlayAudio", &Vorn_Audio::PlayAudio)
        .Method("StopAudio", &Vorn_Audio::StopAudio);
}

void Vorn_Audio::OnFirstFrame() {
    if (BasicDrag* d = Vorn.Get()) {
        d->OnMouseDownEvent.Add(this, &Vorn_Audio::PlayAudio);
        d->OnMouseUpEvent.Add(this, &Vorn_Audio::StopAudio);
    }
    if (eng::AudioSource* s = Source.Get()) s->SetVolume(startVol);
}

void Vorn_Audio::PlayAudio() {
    eng::AudioSource* s = Source.Get();
    if (!s) return;
    s->Play();
    // Without this, a fade-out still running from StopAudio would work against the new fade and
    // stop the sound at its end.
    eng::tween::KillTweens(s);
    FadeVolume(s, targetVol, duration).SetDelay(startDelay);
}

void Vorn_Audio::StopAudio() {
    eng::AudioSource* s = Source.Get();
    if (!s) return;
    eng::tween::KillTweens(s);
    // The callback runs later, when the source may be gone, so it holds a Ref and checks it rather
    // than keeping the raw pointer. Stopping waits for the fade to end, which avoids an abrupt
    // cut.
    eng::Ref<eng::AudioSource> r(s);
    FadeVolume(s, startVol, duration).OnComplete([r] {
        if (eng::AudioSource* src = r.Get()) src->Stop();
    });
}

// ---- Vorn_SpriteAnim ----

void Vorn_SpriteAnim::Reflect(eng::TypeBuilder<Vorn_SpriteAnim>& t) { t.Field(ENG_FIELD(Vorn_SpriteAnim, Vorn)); }

void Vorn_SpriteAnim::OnFirstFrame() { eng::StartRoutine(this, Subscribe()); }

eng::Routine Vorn_SpriteAnim::Subscribe() {
    // Presses during this wait are not seen. Vorn is looked up after it, so a reference filled in
    // meanwhile still counts.
    co_await eng::WaitSeconds(kit::kAddOnSubscribeDelay);
    if (BasicDrag* d = Vorn.Get()) {
        // The handlers belong to the base class, so the receiver is cast to match their type.
        d->OnMouseDownEvent.Add(static_cast<SpriteAnim*>(this), &SpriteAnim::StartAnim);
        d->OnMouseUpEvent.Add(static_cast<SpriteAnim*>(this), &SpriteAnim::StopAnim);
    }
}

// ---- Vorn_SpriteChange ----

void Vorn_SpriteChange::Reflect(eng::TypeBuilder<Vorn_SpriteChange>& t) {
    t.Field(ENG_FIELD(Vorn_SpriteChange, Vorn))
        .Field(ENG_FIELD(Vorn_SpriteChange, SR))
        .Field(ENG_FIELD(Vorn_SpriteChange, Default))
        .Field(ENG_FIELD(Vorn_SpriteChange, Picked))
        .Method("ToolPicked", &Vorn_SpriteChange::ToolPicked)
        .Method("ToolReleased", &Vorn_SpriteChange::ToolReleased);
}

void Vorn_SpriteChange::OnFirstFrame() { eng::StartRoutine(this, Subscribe()); }

eng::Routine Vorn_SpriteChange::Subscribe() {
    co_await eng::WaitSeconds(kit::kAddOnSubscribeDelay);
    if (BasicDrag* d = Vorn.Get()) {
        d->OnMouseDownEvent.Add(this, &Vorn_SpriteChange::ToolPicked);
        d->OnMouseUpEvent.Add(this, &Vorn_SpriteChange::ToolReleased);
    }
    // Applied even without a Vorn; until the wait is over the renderer keeps the sprite it came
    // with.
    ToolReleased();
}

void Vorn_SpriteChange::ToolPicked() {
    if (eng::SpriteRenderer* sr = SR.Get()) sr->sprite = Picked;
}
void Vorn_SpriteChange::ToolReleased() {
    if (eng::SpriteRenderer* sr = SR.Get()) sr->sprite = Default;
}

}  // namespace shine
