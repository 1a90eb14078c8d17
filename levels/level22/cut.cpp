/*
 * Switches the cut between two states, with the target animator's enabled flag as the record of
 * which one holds. Contact with Target turns it on through Run, the end of contact turns it off
 * through Stop, and OnFrame reads the animation's fraction while it is on. At kThrough, Complete
 * shuts the triggers out by isDone and hands over to CompleteCall. Haptics, particles, sound and
 * the hint follow the same calls, so a new effect belongs in both Run and Stop.
 */
#include "levels/level22/cut.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

// Stop shows the hint as its last act, so the hint is hidden after it; from then on it is a later
// exit that brings it up.
void Lvl22AnimPlayer::OnFirstFrame() {
    Stop();
    StepKit::SetActive(indication.Get(), false);
}

float Lvl22AnimPlayer::Fraction() const {
    const eng::Animator* a = targetAnimator.Get();
    return a ? a->normalizedTime() : 0;
}

// The haptic loop goes on and off with the saw's work, never once a frame.
void Lvl22AnimPlayer::Buzz(bool on) {
    // Complete calls Run while the loop may already be on, so a repeated state is dropped here.
    if (buzzing_ == on) return;
    buzzing_ = on;
    kit::SetVibrationLoop(on);
}

// A branch switched off mid-cut leaves no haptic loop running.
void Lvl22AnimPlayer::OnDisable() { Buzz(false); }

void Lvl22AnimPlayer::Stop() {
    StepKit::SetEnabled(targetAnimator.Get(), false);
    Buzz(false);
    if (eng::ParticleSystem* p = thisParticles.Get()) p->Stop();
    if (eng::ParticleSystem* p = chainsawParticles.Get()) p->Stop();
    if (eng::AudioSource* s = CutterSource.Get()) s->Pause();
    StepKit::SetActive(indication.Get(), true);
}

void Lvl22AnimPlayer::Run() {
    StepKit::SetEnabled(targetAnimator.Get(), true);
    Buzz(true);
    if (eng::ParticleSystem* p = thisParticles.Get()) p->Play();
    if (eng::ParticleSystem* p = chainsawParticles.Get()) p->Play();
    if (eng::AudioSource* s = CutterSource.Get()) s->Play();
    kit::SetProgressBar(Fraction(), 0.25f);
    StepKit::SetActive(indication.Get(), false);
}

// Gives the sprites falling orders from top: with 11 the first gets 11, the second 10, the third
// 9. They keep their order among themselves while the whole set moves between 11 and 25.
void Lvl22AnimPlayer::SetOrders(int top) {
    for (size_t i = 0; i < AllSprites.size(); ++i)
        if (eng::SpriteRenderer* sr = AllSprites[i].Get()) sr->sortingOrder = top - static_cast<int>(i);
}

void Lvl22AnimPlayer::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || !Target || &other.object() != Target.Get()) return;
    Run();
    SetOrders(11);
    if (!butterflyDone) {
        butterflyDone = true;
        StepKit::SetEnabled(butterflyAnimator.Get(), true);
    }
}

void Lvl22AnimPlayer::OnTriggerExit(eng::Collider2D& other) {
    // After isDone an exit is ignored; otherwise Stop would freeze the rest of the animation that
    // Complete lets play.
    if (isDone || !Target || &other.object() != Target.Get()) return;
    Stop();
    SetOrders(25);
}

void Lvl22AnimPlayer::OnFrame() {
    eng::Animator* a = targetAnimator.Get();
    if (isDone || !a || !a->enabled()) return;
    const float t = Fraction();
    kit::SetProgressBar(t, 0.25f);
    if (t >= kThrough) Complete();
}

void Lvl22AnimPlayer::Complete() {
    if (isDone) return;
    isDone = true;
    Run();  // the rest of the animation plays out
    // Run has just started both particle systems and the haptics again, so they are stopped after
    // it, not before.
    if (eng::ParticleSystem* p = thisParticles.Get()) p->Stop();
    if (eng::ParticleSystem* p = chainsawParticles.Get()) p->Stop();
    if (eng::AudioSource* s = CutterSource.Get()) {
        // The tween's callbacks hold a Ref and test it, as the source can be gone before the half
        // second of fading is over.
        eng::Ref<eng::AudioSource> src(s);
        tw::To(s, [src] { return src ? src->volume : 0.0f; }, [src](float v) { if (src) src->volume = v; }, 0.0f, 0.5f)
            .OnComplete([src] {
                if (src) src->object().SetActive(false);
            });
    }
    Buzz(false);
    StepKit::SetActive(indication.Get(), false);
    tw::DelayedCall(this, 1, [this] {
        SetOrders(25);
        kit::SetProgressBar(1, 0.25f);
    });
    BasicDrag* tool = thisTool.Get();
    // A held saw delays the completion to its release, so the tool is not taken from under the
    // finger.
    if (tool && tool->isDragging) tool->OnMouseUpEvent.Add(this, &Lvl22AnimPlayer::CompleteCall);
    else CompleteCall();
    kit::PlaySfx(3, WoodDropSfx, 0.7f);
}

void Lvl22AnimPlayer::CompleteCall() {
    // The release handler is not removed and the method is also registered by name, so the flag
    // limits the event to one raise.
    if (completeCalled) return;
    completeCalled = true;
    OnComplete.Invoke();
}

void Lvl22AnimPlayer::Reflect(eng::TypeBuilder<Lvl22AnimPlayer>& t) {
    using C = Lvl22AnimPlayer;
    t.Field(ENG_FIELD(C, thisTool), eng::Required)
        .Field(ENG_FIELD(C, WoodDropSfx))
        .Field(ENG_FIELD(C, CutterSource))
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, thisParticles))
        .Field(ENG_FIELD(C, chainsawParticles))
        .Field(ENG_FIELD(C, AllSprites))
        .Field(ENG_FIELD(C, targetAnimator), eng::Required)
        .Field(ENG_FIELD(C, butterflyAnimator))
        .Field(ENG_FIELD(C, indication))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, butterflyDone))
        .Field(ENG_FIELD(C, completeCalled))
        .Method("CompleteCall", &C::CompleteCall);
}

}  // namespace shine
