/*
 * Plays an animation while a chosen object is inside a trigger and completes a step once the
 * playback has gone far enough. AnimatorProgress holds the mechanism; the derived classes supply
 * the animators, the held control, the effects and, where needed, their own rules. Entering runs
 * EnableAnimator and FlowOn, leaving runs DisableAnimator and FlowOff, and OnFrame watches the
 * time in between. At the threshold OnAnimComplete calls Done, then CompleteCall follows at once
 * or on the control's release. isDone shuts off the trigger and frame handling, and completeCalled
 * limits the completion to one.
 */
#include "levels/common/animator_progress.h"

#include "engine/audio/audio_source.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/tool_addons.h"
#include "kit/vorn_progress.h"
#include "levels/common/step_kit.h"
#include "shell/ui/ui_manager.h"

namespace shine {

namespace tw = eng::tween;

namespace {

void Fade(const eng::Ref<eng::SpriteRenderer>& sr, float alpha) { steps::StepKit::Fade(sr, alpha, 0.2f); }

void FadeVolumeTo(const eng::Ref<eng::AudioSource>& src, float volume, float duration) {
    if (eng::AudioSource* s = src.Get()) {
        tw::KillTweens(s);
        FadeVolume(s, volume, duration);
    }
}

// The result points into the control itself, so it must be used while the control exists;
// OnAnimComplete fetches it fresh. A null control gives an empty result, which completes without
// waiting for a release.
template <class C> HeldControl ControlOf(C* c) {
    if (!c) return {};
    return {&c->isDragging, &c->OnMouseUpEvent};
}

}  // namespace

// ---- The shared mechanism ----

void AnimatorProgress::Reflect(eng::TypeBuilder<AnimatorProgress>& t) {
    t.Field(ENG_FIELD(AnimatorProgress, Target), eng::Required)
        .Field(ENG_FIELD(AnimatorProgress, OnComplete))
        .Field(ENG_FIELD(AnimatorProgress, isDone))
        .Field(ENG_FIELD(AnimatorProgress, completeCalled))
        .Method("CompleteCall", &AnimatorProgress::CompleteCall);
}

// The first animator speaks for the whole list; without one the time reads 0.
float AnimatorProgress::NormalizedTime() const {
    const auto animators = Animators();
    return animators.empty() || !animators.front() ? 0.0f : animators.front()->normalizedTime();
}

bool AnimatorProgress::IsTarget(const eng::Collider2D& other) const {
    const eng::Object* target = Target.Get();
    return target && &other.object() == target;
}

bool AnimatorProgress::Running() const {
    const auto animators = Animators();
    return !animators.empty() && animators.front() && animators.front()->enabled();
}

void AnimatorProgress::EnableAnimator() {
    for (eng::Animator* a : Animators())
        if (a) a->SetEnabled(true);
    kit::SetVibrationLoop(true);
    kit::SetProgressBar(NormalizedTime(), 0.25f);
    FlowOn();
}

void AnimatorProgress::DisableAnimator() {
    for (eng::Animator* a : Animators())
        if (a) a->SetEnabled(false);
    kit::SetVibrationLoop(false);
    FlowOff();
}

// This engine's animator changes states at once, so no transition holds the test back.
bool AnimatorProgress::IsAnimationFinished() const { return NormalizedTime() >= Rules().threshold; }

// Starts at rest, which also runs the derived class's FlowOff: Lvl28WaterPump, for one, hides its
// mask this way.
void AnimatorProgress::OnFirstFrame() { DisableAnimator(); }

void AnimatorProgress::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || !IsTarget(other)) return;
    EnableAnimator();
    Entered();
}

void AnimatorProgress::OnTriggerExit(eng::Collider2D& other) {
    // After isDone, a target that leaves no longer stops the animators or the flow.
    if (isDone || !IsTarget(other)) return;
    DisableAnimator();
    Left();
}

void AnimatorProgress::OnFrame() {
    if (isDone || !Running()) return;
    kit::SetProgressBar(NormalizedTime(), 0.25f);
    if (IsAnimationFinished()) OnAnimComplete();
}

void AnimatorProgress::OnAnimComplete() {
    if (isDone) return;
    isDone = true;
    const ProgressRules rules = Rules();
    // This runs FlowOn again, so Done has to follow and undo what should not stay on; the
    // vibration it starts is switched off below for the same reason.
    if (rules.reflowAtDone) EnableAnimator();
    Done();
    kit::SetVibrationLoop(false);
    if (rules.barFullAtDone) kit::SetProgressBar(1, 0.25f);
    const HeldControl control = Control();
    // A held control postpones the completion to its release. The handler stays subscribed, and
    // completeCalled makes later releases do nothing.
    if (rules.finishOnRelease && control.isDragging && *control.isDragging && control.onRelease)
        control.onRelease->Add(this, &AnimatorProgress::CompleteCall);
    else
        CompleteCall();
}

void AnimatorProgress::CompleteCall() {
    if (completeCalled) return;
    completeCalled = true;
    // Comes before the event, so listeners run after the derived class has locked its control, as
    // Lvl27WaterPump does.
    Finishing();
    OnComplete.Invoke();
    if (Rules().animatorsOffAtFinish)
        for (eng::Animator* a : Animators())
            if (a) a->SetEnabled(false);
}

// Remembers the UI index at the call and leaves the bar alone if it has changed after the delay,
// for example from 3 to 4. alsoThen runs in either case. If there is no UI manager at the end, the
// bar is filled.
void AnimatorProgress::BarFullLater(float delay, std::function<void()> alsoThen) {
    UI_Manager* ui = UI_Manager::instance.Get();
    const int slot = ui ? ui->currentIndex : 0;
    tw::DelayedCall(this, delay, [slot, then = std::move(alsoThen)] {
        if (then) then();
        UI_Manager* now = UI_Manager::instance.Get();
        if (!now || now->currentIndex == slot) kit::SetProgressBar(1, 0.25f);
    });
}

// ---- The welding spot ----

void Lvl31Welder::Reflect(eng::TypeBuilder<Lvl31Welder>& t) {
    t.Field(ENG_FIELD(Lvl31Welder, thisTool), eng::Required)
        .Field(ENG_FIELD(Lvl31Welder, thisParticles), eng::Required)
        .Field(ENG_FIELD(Lvl31Welder, targetAnimator), eng::Required);
}

std::vector<eng::Animator*> Lvl31Welder::Animators() const { return {targetAnimator.Get()}; }
HeldControl Lvl31Welder::Control() { return ControlOf(thisTool.Get()); }

void Lvl31Welder::FlowOn() {
    if (eng::ParticleSystem* p = thisParticles.Get()) p->Play();
}
void Lvl31Welder::FlowOff() {
    if (eng::ParticleSystem* p = thisParticles.Get()) p->Stop();
}
// OnAnimComplete does not go through DisableAnimator, so the particles have to be stopped here.
void Lvl31Welder::Done() { FlowOff(); }

// ---- Level 27's pump ----

void Lvl27WaterPump::Reflect(eng::TypeBuilder<Lvl27WaterPump>& t) {
    t.Field(ENG_FIELD(Lvl27WaterPump, thisTool), eng::Required)
        .Field(ENG_FIELD(Lvl27WaterPump, IndicationInner), eng::Optional)
        .Field(ENG_FIELD(Lvl27WaterPump, Source), eng::Required)
        .Field(ENG_FIELD(Lvl27WaterPump, targetAnimator), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(Lvl27WaterPump, Nozzle), eng::Required)
        .Field(ENG_FIELD(Lvl27WaterPump, DirtyWaterInNozzle), eng::Required)
        .Field(ENG_FIELD(Lvl27WaterPump, DirtyWaterInPipe), eng::Required)
        .Field(ENG_FIELD(Lvl27WaterPump, Particles), eng::Optional)
        .Field(ENG_FIELD(Lvl27WaterPump, isClean));
}

ProgressRules Lvl27WaterPump::Rules() const {
    // A normalized time of 0.8 completes a pump that is not isClean but not one that is. The bar
    // is not filled at once because Done schedules it for a second later.
    return {.threshold = isClean ? 0.9f : 0.7f, .barFullAtDone = false, .reflowAtDone = true,
            .finishOnRelease = true, .animatorsOffAtFinish = false};
}

std::vector<eng::Animator*> Lvl27WaterPump::Animators() const {
    std::vector<eng::Animator*> out;
    for (const auto& a : targetAnimator) out.push_back(a.Get());
    return out;
}
HeldControl Lvl27WaterPump::Control() { return ControlOf(thisTool.Get()); }

void Lvl27WaterPump::FlowOn() {
    Fade(Nozzle, 0.5f);
    Fade(DirtyWaterInPipe, 1);
    Fade(DirtyWaterInNozzle, 1);
    if (eng::AudioSource* s = Source.Get()) s->Play();
    if (eng::Object* ind = IndicationInner.Get()) ind->SetActive(false);
}

void Lvl27WaterPump::FlowOff() {
    Fade(DirtyWaterInPipe, 0);
    Fade(Nozzle, 1);
    Fade(DirtyWaterInNozzle, 0);
    if (eng::AudioSource* s = Source.Get()) s->Pause();
    if (eng::Object* ind = IndicationInner.Get()) ind->SetActive(true);
}

void Lvl27WaterPump::Entered() {
    // Tied to entering rather than to FlowOn, so the reflow at completion does not start the
    // particles again.
    if (eng::ParticleSystem* p = Particles.Get()) p->Play();
}
void Lvl27WaterPump::Left() {
    if (eng::ParticleSystem* p = Particles.Get()) p->Stop();
}

// Reverses the fades that the reflow has just started. IndicationInner stays hidden, as FlowOn
// left it.
void Lvl27WaterPump::Done() {
    Fade(Nozzle, 1);
    Fade(DirtyWaterInPipe, 0);
    Fade(DirtyWaterInNozzle, 0);
    FadeVolumeTo(Source, 0, 0.3f);
    // The 0.5 s wait outlasts the 0.3 s volume fade, so the sound has faded out before the source
    // is disabled.
    tw::DelayedCall(this, 0.5f, [this] {
        if (eng::ParticleSystem* p = Particles.Get()) p->Stop();
        if (eng::AudioSource* s = Source.Get()) s->SetEnabled(false);
    });
    BarFullLater(1);
}

void Lvl27WaterPump::Finishing() {
    // Runs at the release when the handle is held, so the drag in progress is not cut off.
    if (Vorn_AnimControl* c = thisTool.Get()) c->canDrag = false;
    if (eng::ParticleSystem* p = Particles.Get()) {
        p->SetEmission(false);
        p->Stop();
    }
}

// ---- Level 28's pump ----

void Lvl28WaterPump::Reflect(eng::TypeBuilder<Lvl28WaterPump>& t) {
    t.Field(ENG_FIELD(Lvl28WaterPump, Tool), eng::Required)
        .Field(ENG_FIELD(Lvl28WaterPump, targetAnimator), eng::Required)
        .Field(ENG_FIELD(Lvl28WaterPump, PipeDirtySR))
        .Field(ENG_FIELD(Lvl28WaterPump, WaterParticles))
        .Field(ENG_FIELD(Lvl28WaterPump, Nozzle), eng::Required)
        .Field(ENG_FIELD(Lvl28WaterPump, Mask), eng::Required)
        .Field(ENG_FIELD(Lvl28WaterPump, Source), eng::Required);
}

ProgressRules Lvl28WaterPump::Rules() const {
    // finishOnRelease is off, so completion does not wait for the player to let go; Done ends the
    // drag itself.
    return {.threshold = 0.8f, .barFullAtDone = false, .reflowAtDone = true, .finishOnRelease = false,
            .animatorsOffAtFinish = false};
}

std::vector<eng::Animator*> Lvl28WaterPump::Animators() const { return {targetAnimator.Get()}; }
HeldControl Lvl28WaterPump::Control() { return ControlOf(Tool.Get()); }

void Lvl28WaterPump::FlowOn() {
    if (eng::AudioSource* s = Source.Get()) s->Play();
    Fade(Nozzle, 0.2f);
    for (const auto& p : WaterParticles)
        if (p) p->Play();
    for (const auto& sr : PipeDirtySR) Fade(sr, 1);
    if (eng::Object* m = Mask.Get()) m->SetActive(true);
}

void Lvl28WaterPump::FlowOff() {
    if (eng::AudioSource* s = Source.Get()) s->Pause();
    Fade(Nozzle, 1);
    for (const auto& sr : PipeDirtySR) Fade(sr, 0);
    for (const auto& p : WaterParticles)
        if (p) p->Stop();
    if (eng::Object* m = Mask.Get()) m->SetActive(false);
}

void Lvl28WaterPump::Done() {
    for (const auto& p : WaterParticles)
        if (p) p->Stop();
    Fade(Nozzle, 1);
    FadeVolumeTo(Source, 0, 1);
    if (Vorn_AnimControl* c = Tool.Get()) {
        c->canDrag = false;
        c->isDragging = false;
        c->PlayReverse();
    }
    for (const auto& sr : PipeDirtySR) Fade(sr, 0);
    // The mask and the source stay on during the one-second volume fade; they are switched off
    // even if the UI index has changed and the bar is left alone.
    BarFullLater(1, [this] {
        if (eng::Object* m = Mask.Get()) m->SetActive(false);
        if (eng::AudioSource* s = Source.Get()) s->SetEnabled(false);
    });
}

}  // namespace shine
