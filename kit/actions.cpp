/*
 * Small components that turn presses, trigger contacts and holds into events and object changes.
 * They ignore input that does not qualify, such as a press over the UI or contact with the wrong
 * object. The one-shot ones set their done flag before they invoke anything, so a handler that
 * leads back into the same component finds it already closed. Delayed steps run through tweens or
 * routines tied to the component.
 */
#include "kit/actions.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"

namespace shine {

// ---- ActionOnTap / ActionOnCol / ActionOnTriggerStay ----

void ActionOnTap::Reflect(eng::TypeBuilder<ActionOnTap>& t) {
    t.Field(ENG_FIELD(ActionOnTap, OnTap)).Field(ENG_FIELD(ActionOnTap, isDone));
}

void ActionOnTap::OnPress() {
    // A press that is refused because of a pause or the UI does not use up the single shot; a
    // later one can still fire.
    if (kit::IsOverUI() || kit::IsPaused() || isDone) return;
    isDone = true;
    OnTap.Invoke();
    kit::MediumImpact();
}

void ActionOnPress::Reflect(eng::TypeBuilder<ActionOnPress>& t) { t.Field(ENG_FIELD(ActionOnPress, OnPressEvent)); }

// Unlike ActionOnTap this keeps no flag, so it fires again on each accepted press.
void ActionOnPress::OnPress() {
    if (kit::IsOverUI() || kit::IsPaused()) return;
    OnPressEvent.Invoke();
}

void ActionOnCol::Reflect(eng::TypeBuilder<ActionOnCol>& t) {
    t.Field(ENG_FIELD(ActionOnCol, Tip))
        .Field(ENG_FIELD(ActionOnCol, OnCollision))
        .Field(ENG_FIELD(ActionOnCol, isDone))
        .Method("PerformAction", &ActionOnCol::PerformAction);
}

void ActionOnCol::OnTriggerEnter(eng::Collider2D& other) {
    // Matches by object identity. With no Tip set nothing fires, and contact with another object
    // leaves the action available.
    if (isDone || !Tip || &other.object() != Tip.Get()) return;
    isDone = true;
    OnCollision.Invoke();
}

void ActionOnTriggerStay::Reflect(eng::TypeBuilder<ActionOnTriggerStay>& t) {
    t.Field(ENG_FIELD(ActionOnTriggerStay, Tip))
        .Field(ENG_FIELD(ActionOnTriggerStay, OnEnter))
        .Field(ENG_FIELD(ActionOnTriggerStay, OnExit));
}

// No done flag here: each entry and each exit of Tip fires its event again.
void ActionOnTriggerStay::OnTriggerEnter(eng::Collider2D& other) {
    if (Tip && &other.object() == Tip.Get()) OnEnter.Invoke();
}
void ActionOnTriggerStay::OnTriggerExit(eng::Collider2D& other) {
    if (Tip && &other.object() == Tip.Get()) OnExit.Invoke();
}

// ---- HoldStep ----

void HoldStep::Reflect(eng::TypeBuilder<HoldStep>& t) {
    t.Field(ENG_FIELD(HoldStep, holdTimeRequired))
        .Field(ENG_FIELD(HoldStep, progressBar))
        .Field(ENG_FIELD(HoldStep, OnStepCompleted))
        .Field(ENG_FIELD(HoldStep, OnStepWorking))
        .Field(ENG_FIELD(HoldStep, currentHoldTime))
        .Field(ENG_FIELD(HoldStep, isHolding))
        .Field(ENG_FIELD(HoldStep, isCompleted))
        .Field(ENG_FIELD(HoldStep, anim))
        .Field(ENG_FIELD(HoldStep, defaultPositions))
        .Field(ENG_FIELD(HoldStep, defaultRotations))
        .Field(ENG_FIELD(HoldStep, defaultScales));
}

// A required time of zero or less counts as finished, which also avoids dividing by zero. Half a
// second of 2 gives 0.25; the result is not capped at 1.
float HoldStep::Fraction() const { return holdTimeRequired > 0 ? currentHoldTime / holdTimeRequired : 1.0f; }

// The tween's target if it has one, else the object carrying it. Saving and restoring poses both
// go through here, so they deal with the same object.
eng::Object* HoldStep::Animated(eng::tween::TweenComponent& a) {
    eng::Object* o = a.target.Get();
    return o ? o : &a.object();
}

// A bar from the kit replaces the assigned one; without it the assigned bar stays. OnFrame does
// nothing while there is none.
void HoldStep::OnEnable() {
    if (eng::Component* bar = kit::ProgressBar()) progressBar = bar;
}

// Saves the rest poses, which must happen before a hold restarts the tweens and moves the objects.
// The arrays match anim in length, so null entries keep their index.
void HoldStep::OnFirstFrame() {
    defaultPositions.assign(anim.size(), {});
    defaultRotations.assign(anim.size(), {});
    defaultScales.assign(anim.size(), {1, 1, 1});
    for (size_t i = 0; i < anim.size(); ++i) {
        eng::tween::TweenComponent* a = anim[i].Get();
        if (!a) continue;
        eng::Transform& t = Animated(*a)->transform();
        defaultPositions[i] = t.localPosition();
        defaultRotations[i] = t.localRotation();
        defaultScales[i] = t.localScale();
    }
}

void HoldStep::StopAnimations() {
    for (size_t i = 0; i < anim.size(); ++i) {
        eng::tween::TweenComponent* a = anim[i].Get();
        if (!a) continue;
        // Pausing comes first, or a running tween could write over the restored pose.
        a->Pause();
        // An entry added to anim after the poses were saved is paused but has nothing to return
        // to.
        if (i >= defaultPositions.size()) continue;
        eng::Transform& t = Animated(*a)->transform();
        t.SetLocalPosition(defaultPositions[i]);
        t.SetLocalRotation(defaultRotations[i]);
        t.SetLocalScale(defaultScales[i]);
    }
}

void HoldStep::OnFrame() {
    if (isCompleted || !progressBar) return;
    const kit::PolledPress::Frame f = press_.Update();
    if (f.began) {
        isHolding = true;
        for (auto& a : anim)
            if (a) a->Restart();
    }
    // Tested after began, so a press that starts and ends in one frame is cancelled here and adds
    // no hold time.
    if (f.ended) {
        isHolding = false;
        StopAnimations();
    }
    if (!isHolding) return;
    // Releasing does not reset the time, so holds add up: 1.2 seconds and later 0.8 complete a
    // step of 2.
    currentHoldTime += eng::Time::deltaTime();
    kit::SetProgressBar(Fraction(), 0.25f);
    OnStepWorking.Invoke();
    if (currentHoldTime >= holdTimeRequired) Complete();
}

void HoldStep::Complete() {
    isHolding = false;
    isCompleted = true;
    StopAnimations();
    // Sets the bar to exactly full, since the last Fraction can overshoot, for example 2.01 / 2.
    kit::SetProgressFill(1);
    eng::log::Info("Step Completed!");
    OnStepCompleted.Invoke();
}

// ---- LevelGlue ----

void LevelGlue::Reflect(eng::TypeBuilder<LevelGlue>& t) {
    t.Field(ENG_FIELD(LevelGlue, isDone))
        .Field(ENG_FIELD(LevelGlue, isInside))
        .Field(ENG_FIELD(LevelGlue, targetObj))
        .Field(ENG_FIELD(LevelGlue, tool_Real))
        .Field(ENG_FIELD(LevelGlue, tool_Anim))
        .Field(ENG_FIELD(LevelGlue, AnimComplete))
        .Method("Complete", &LevelGlue::Complete);
}

void LevelGlue::OnFirstFrame() {
    // Each release of the tool calls Complete, which checks for itself whether the tool is over
    // the target.
    if (BasicDrag* d = tool_Real.Get()) d->OnMouseUpEvent.Add(this, &LevelGlue::Complete);
}

void LevelGlue::OnTriggerEnter(eng::Collider2D& other) {
    if (!isDone && targetObj && &other.object() == targetObj.Get()) isInside = true;
}
void LevelGlue::OnTriggerExit(eng::Collider2D& other) {
    if (targetObj && &other.object() == targetObj.Get()) isInside = false;
}

// Swaps the dragged tool for the animated one, waits kSqueezeTime, reports AnimComplete, then
// slides the animated tool away and hides it. A release outside the target or during a pause
// changes nothing, so the player can try again.
void LevelGlue::Complete() {
    if (!isInside || kit::IsPaused() || isDone) return;
    isDone = true;
    if (BasicDrag* d = tool_Real.Get()) d->object().SetActive(false);
    if (eng::Object* a = tool_Anim.Get()) a->SetActive(true);
    // The callback runs later, so it holds a Ref and checks it instead of keeping this.
    eng::Ref<LevelGlue> self(this);
    eng::tween::DelayedCall(this, kSqueezeTime, [self] {
        LevelGlue* g = self.Get();
        if (!g) return;
        g->AnimComplete.Invoke();
        eng::Object* a = g->tool_Anim.Get();
        if (!a) return;
        // Ends the tweens still running on the tool, which could otherwise fight the move that
        // follows.
        eng::tween::KillTweens(a);
        eng::Ref<eng::Object> ar(a);
        eng::tween::LocalMoveX(a, 10, 0.5f).OnComplete([ar] {
            if (eng::Object* o = ar.Get()) o->SetActive(false);
        });
    });
}

// ---- VibrationImpact / DestroyObj / EnableMainBtns ----

void VibrationImpact::Reflect(eng::TypeBuilder<VibrationImpact>& t) {
    t.Method("Impact", &VibrationImpact::Impact).Method("ImpactHard", &VibrationImpact::ImpactHard);
}
void VibrationImpact::Impact() { kit::MediumImpact(); }
void VibrationImpact::ImpactHard() { kit::MediumImpact(); }

void DestroyObj::Reflect(eng::TypeBuilder<DestroyObj>& t) { t.Field(ENG_FIELD(DestroyObj, destroyDelay)); }

void DestroyObj::OnFirstFrame() { eng::StartRoutine(this, DestroyLater()); }

// Destroys the whole object, not just this component, once the delay has passed.
eng::Routine DestroyObj::DestroyLater() {
    co_await eng::WaitSeconds(destroyDelay);
    eng::Destroy(&object());
}

void EnableMainBtns::Reflect(eng::TypeBuilder<EnableMainBtns>& t) { t.Field(ENG_FIELD(EnableMainBtns, isDone)); }

// The first pointer press anywhere hides this object. With isDone set, activating the object again
// does not let a later press hide it.
void EnableMainBtns::OnFrame() {
    if (isDone || !eng::Input::pointerDown()) return;
    isDone = true;
    object().SetActive(false);
}

}  // namespace shine
