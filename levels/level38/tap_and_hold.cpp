/*
 * Turns contact time into progress and reports it in two stages. A press of the tool switches the
 * tip's collider on, the trigger callbacks start and stop the routine, and currentProgress alone
 * carries the hold from one contact to the next. Reaching full progress does not invoke
 * onHoldComplete: CompleteHold adds CompletedCall to the tool's release event, and that handler
 * reports, removes itself and fades the sprite. complete_ blocks a new hold until ResetProgress
 * clears it.
 */
#include "levels/level38/tap_and_hold.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"

namespace shine {

void Level38_TapandHold::Reflect(eng::TypeBuilder<Level38_TapandHold>& t) {
    using C = Level38_TapandHold;
    // The lower limit of 0.01 keeps the divisor in HoldProgressRoutine above zero.
    t.Field(ENG_FIELD(C, holdDuration))
        .Range("holdDuration", 0.01, 600)
        .Field(ENG_FIELD(C, targetSprite), eng::Optional)
        .Field(ENG_FIELD(C, onHoldComplete))
        .Field(ENG_FIELD(C, currentProgress))
        .Field(ENG_FIELD(C, isHolding))
        .Field(ENG_FIELD(C, targetObj), eng::Required)
        .Field(ENG_FIELD(C, thisTool), eng::Required)
        .Field(ENG_FIELD(C, thisToolTip), eng::Required)
        .Field(ENG_FIELD(C, hairsAnim))
        .Method("EnableToolTip", &C::EnableToolTip)
        .Method("DisableToolTip", &C::DisableToolTip)
        .Method("StartHolding", &C::StartHolding)
        .Method("StopHolding", &C::StopHolding)
        .Method("CompleteHold", &C::CompleteHold)
        .Method("CompletedCall", &C::CompletedCall)
        .Method("UpdateVisuals", &C::UpdateVisuals)
        .Method("ForceComplete", &C::ForceComplete)
        .Method("ResetProgress", &C::ResetProgress);
}

void Level38_TapandHold::OnCreate() {
    BasicDrag* d = thisTool.Get();
    if (!d) return;
    d->OnMouseDownEvent.Add(this, &Level38_TapandHold::EnableToolTip);
    d->OnMouseUpEvent.Add(this, &Level38_TapandHold::DisableToolTip);
    // Remembers the very tool that was hooked, so OnDisable unhooks that one even if thisTool has
    // been changed since.
    hooked_ = d;
}

void Level38_TapandHold::OnDisable() {
    // Switched off for good: switching it on again does not hook the tool again.
    if (BasicDrag* d = hooked_.Get()) {
        d->OnMouseDownEvent.Remove(this, &Level38_TapandHold::EnableToolTip);
        d->OnMouseUpEvent.Remove(this, &Level38_TapandHold::DisableToolTip);
    }
    hooked_ = {};
}

void Level38_TapandHold::EnableToolTip() {
    if (eng::Collider2D* c = thisToolTip.Get()) c->SetEnabled(true);
    for (auto& a : hairsAnim)
        if (eng::tween::TweenComponent* tc = a.Get()) tc->Restart();
}

void Level38_TapandHold::DisableToolTip() {
    if (eng::Collider2D* c = thisToolTip.Get()) c->SetEnabled(false);
    for (auto& a : hairsAnim)
        if (eng::tween::TweenComponent* tc = a.Get()) tc->Pause();
}

void Level38_TapandHold::OnTriggerEnter(eng::Collider2D& other) {
    if (&other.object() == targetObj.Get()) StartHolding();
}
void Level38_TapandHold::OnTriggerExit(eng::Collider2D& other) {
    if (&other.object() == targetObj.Get()) StopHolding();
}

void Level38_TapandHold::StartHolding() {
    if (isHolding || complete_) return;
    isHolding = true;
    // The field is public and reflected, so it may hold a value outside 0 to 1 before the routine
    // turns it into seconds.
    currentProgress = std::clamp(currentProgress, 0.0f, 1.0f);
    eng::StopRoutine(holdRoutine);
    holdRoutine = eng::StartRoutine(this, HoldProgressRoutine());
}

void Level38_TapandHold::StopHolding() {
    if (!isHolding) return;
    isHolding = false;
    eng::StopRoutine(holdRoutine);
    holdRoutine = {};
}

eng::Routine Level38_TapandHold::HoldProgressRoutine() {
    // Turns stored progress back into seconds: with a duration of 2.5, progress 0.4 resumes at 1.0
    // and needs 1.5 more.
    float timer = currentProgress * holdDuration;
    for (;;) {
        if (timer >= holdDuration) {
            currentProgress = 1;
            UpdateVisuals();
            CompleteHold();
            co_return;
        }
        timer += eng::Time::deltaTime();
        // The last frame can overshoot: 2.49 plus 0.03 over 2.5 gives 1.008, so the bar and the
        // alpha each cap the value.
        currentProgress = timer / holdDuration;
        kit::SetProgressBar(std::min(currentProgress, 1.0f), 0.25f);
        UpdateVisuals();
        if (currentProgress >= 1) {
            CompleteHold();
            co_return;
        }
        co_await eng::NextFrame();
    }
}

void Level38_TapandHold::UpdateVisuals() {
    if (eng::SpriteRenderer* s = targetSprite.Get()) s->SetAlpha(std::clamp(currentProgress, 0.0f, 1.0f));
}

void Level38_TapandHold::CompleteHold() {
    // When the routine calls this, it returns right afterwards, so the handle is dropped without a
    // StopRoutine.
    holdRoutine = {};
    isHolding = false;
    if (complete_) return;  // one report per completed hold
    complete_ = true;
    // After ForceComplete with the tool up, the report waits for the next press and release.
    if (BasicDrag* d = thisTool.Get()) d->OnMouseUpEvent.Add(this, &Level38_TapandHold::CompletedCall);
}

void Level38_TapandHold::CompletedCall() {
    onHoldComplete.Invoke();
    if (BasicDrag* d = thisTool.Get()) d->OnMouseUpEvent.Remove(this, &Level38_TapandHold::CompletedCall);
    if (eng::SpriteRenderer* s = targetSprite.Get()) {
        eng::tween::KillTweens(s);
        steps::FadeAlpha(s, 0, 2, 1);
    }
}

void Level38_TapandHold::ForceComplete() {
    // Stops the routine first; left running, it would overwrite the full progress from its own
    // timer.
    StopHolding();
    currentProgress = 1;
    UpdateVisuals();
    CompleteHold();
}

void Level38_TapandHold::ResetProgress() {
    StopHolding();
    currentProgress = 0;
    complete_ = false;
    UpdateVisuals();
}

}  // namespace shine
