/*
 * Moves a plug along a fixed path only while the player keeps working the tool. One tween, made
 * paused on the first frame, holds all the progress: OnFrame plays or pauses it, its updates feed
 * the bar, and its end calls CompleteCall. A pause loses nothing, as the plug waits where it
 * stopped. Once isDone is set, no further driving happens.
 */
#include "levels/level23/plug_driver.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

void Lvl23InsertPlug::OnFirstFrame() {
    StepKit::SetActive(Indication.Get(), true);
    eng::Object* plug = Plug.Get();
    eng::Object* target = PlugTarget.Get();
    if (!plug || !target) return;  // the checker names the unset field; nothing to drive
    eng::Ref<Lvl23InsertPlug> self(this);
    // Linear easing makes equal driving time give equal travel: half of kPathTime is half the
    // path. The tween is not killed at its end, so OnDestroy does it.
    plugTween = tw::MoveLocal(plug, target->transform().localPosition(), kPathTime)
                    .SetEase(tw::Ease::Linear)
                    .SetAutoKill(false)
                    .OnUpdate([self] {
                        if (Lvl23InsertPlug* d = self.Get())
                            kit::SetProgressBar(d->BarFor(d->plugTween.ElapsedFraction()), 0.25f);
                    })
                    .OnComplete([self] {
                        if (Lvl23InsertPlug* d = self.Get()) d->CompleteCall();
                    });
    plugTween.Pause();
}

void Lvl23InsertPlug::OnFrame() {
    if (isDone) return;
    const kit::PolledPress::Frame f = press_.Update();
    const BasicDrag* tool = ToolInput.Get();
    // Holding the tool still is not enough: it must be moving under the finger. One of the two
    // calls below runs on each frame until the end, so both have to bear repeating.
    const bool driving = f.held && !kit::IsOverUI() && !kit::IsPaused() && tool && tool->isDragging &&
                         tool->isObjectMovingWhileDragging;
    if (driving) EnableMove();
    else DisableMove();
}

void Lvl23InsertPlug::EnableMove() {
    if (isDone) return;
    StepKit::SetEnabled(PlugAnimator.Get(), true);
    StepKit::SetActive(PlugOutline.Get(), false);
    // The check keeps the sound from starting over on each driving frame.
    if (eng::AudioSource* s = PlugSource.Get(); s && !s->isPlaying()) s->Play();
    kit::MediumImpact();
    StepKit::SetActive(Indication.Get(), false);
    plugTween.Play();
}

void Lvl23InsertPlug::DisableMove() {
    // With Plug or PlugTarget unset no tween was made, and there is nothing to pause.
    if (isDone || !plugTween) return;
    plugTween.Pause();
    StepKit::SetEnabled(PlugAnimator.Get(), false);
    if (eng::AudioSource* s = PlugSource.Get()) s->Stop();
    StepKit::SetActive(Indication.Get(), true);
}

void Lvl23InsertPlug::CompleteCall() {
    if (isDone) return;
    // Set first, so a call coming back from OnComplete does nothing. DisableMove now returns early
    // too, which is why the animator and sound are stopped by hand below.
    isDone = true;
    press_.Cancel();
    // The wrench is done with: locked, so the finger's release cannot call it back home over its way out.
    kit::LockPlacedItem(ToolInput.Get());
    StepKit::SetEnabled(PlugAnimator.Get(), false);
    if (eng::AudioSource* s = PlugSource.Get()) {
        s->Stop();
        s->SetEnabled(false);
    }
    if (eng::Object* w = Wranch.Get()) {
        tw::KillTweens(w);
        // The slide's end refers to the wrench and not to this driver, so the wrench can be hidden
        // even if the driver is gone by then.
        eng::Ref<eng::Object> ref(w);
        tw::MoveX(w, 7, 0.5f).SetEase(tw::Ease::OutBack).OnComplete([ref] { StepKit::SetActive(ref.Get(), false); });
    }
    StepKit::SetActive(Indication.Get(), false);
    OnComplete.Invoke();
    kit::SetVibrationLoop(false);
}

void Lvl23InsertPlug::OnDestroy() { plugTween.Kill(); }

void Lvl23InsertPlug::Reflect(eng::TypeBuilder<Lvl23InsertPlug>& t) {
    using C = Lvl23InsertPlug;
    t.Field(ENG_FIELD(C, ToolInput), eng::Required)
        .Field(ENG_FIELD(C, PlugAnimator))
        .Field(ENG_FIELD(C, PlugSource))
        .Field(ENG_FIELD(C, Plug), eng::Required)
        .Field(ENG_FIELD(C, PlugTarget), eng::Required)
        .Field(ENG_FIELD(C, Wranch), eng::Required)
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, PlugOutline))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isFirst))
        .Field(ENG_FIELD(C, isDone))
        .Method("EnableMove", &C::EnableMove)
        .Method("DisableMove", &C::DisableMove)
        .Method("CompleteCall", &C::CompleteCall);
}

}  // namespace shine
