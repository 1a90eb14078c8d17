/*
 * Turns vertical pointer travel into progress steps for a derived class and poses an animator at
 * the stored progress. A press records the pointer, each hold frame passes the scaled difference
 * to Step, and the derived class decides what that does to _currentProgress. PlayReverse winds the
 * progress back to zero over time, until it ends or an accepted press takes over.
 */
#include "kit/anim_scrub.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "kit/kit_services.h"

namespace shine {

namespace kit {
void ShowAnimationAt(eng::Animator* animator, const std::string& state, float t) {
    if (!animator) return;
    animator->Play(state, 0, t);
    // A zero-length update applies the new state and time now, even with the animator's speed at
    // 0.
    animator->Update(0);
}
void RestartPresentState(eng::Animator* animator) {
    if (!animator) return;
    std::string state = animator->currentState();
    if (state.empty()) state = animator->defaultState;
    ShowAnimationAt(animator, state, 0);
}
}  // namespace kit

void AnimScrubBase::Reflect(eng::TypeBuilder<AnimScrubBase>& t) {
    t.Field(ENG_FIELD(AnimScrubBase, canDrag))
        .Field(ENG_FIELD(AnimScrubBase, isDragging))
        .Field(ENG_FIELD(AnimScrubBase, dragUp))
        .Field(ENG_FIELD(AnimScrubBase, animator))
        .Field(ENG_FIELD(AnimScrubBase, animationName))
        .Field(ENG_FIELD(AnimScrubBase, dragSensitivity))
        .Field(ENG_FIELD(AnimScrubBase, reverseDuration))
        .Field(ENG_FIELD(AnimScrubBase, _currentProgress))
        .Field(ENG_FIELD(AnimScrubBase, _lastMousePosition))
        .Method("PlayReverse", &AnimScrubBase::PlayReverse)
        .Method("UpdateAnimationPosition", &AnimScrubBase::UpdateAnimationPosition);
}

bool AnimScrubBase::isOverUI() const { return kit::IsOverUI(); }

void AnimScrubBase::OnFirstFrame() {
    if (eng::Animator* a = animator.Get()) a->speed = 0;
    isDragging = false;
}

void AnimScrubBase::OnPress() {
    if (isOverUI() || !canDrag || Refused()) {
        haveLast_ = false;
        return;
    }
    eng::Vec2 p = eng::Input::pointerPosition();
    _lastMousePosition = {p.x, p.y, 0};
    haveLast_ = true;
    isDragging = true;
    // A rewind still running would overwrite the progress the new drag sets, so it ends first.
    eng::StopRoutine(_reverseRoutine);
    _reverseRoutine = {};
    OnMouseDownEvent.Raise();
    Accepted();
}

void AnimScrubBase::OnHold() {
    if (isOverUI() || !canDrag || Refused()) {
        haveLast_ = false;
        return;
    }
    eng::Vec2 p = eng::Input::pointerPosition();
    if (!haveLast_) {
        _lastMousePosition = {p.x, p.y, 0};
        haveLast_ = true;
        return;
    }
    float dy = p.y - _lastMousePosition.y;
    float sens = dragSensitivity != 0 ? dragSensitivity : 1;
    // With dragSensitivity 500, a rise of 50 gives a step of 0.1 when dragUp is set and -0.1 when
    // it is not. A sensitivity of 0 counts as 1 to avoid dividing by zero.
    Step((dragUp ? dy : -dy) / sens);
    _lastMousePosition = {p.x, p.y, 0};
}

void AnimScrubBase::OnRelease() {
    haveLast_ = false;
    isDragging = false;
    OnMouseUpEvent.Raise();
}

void AnimScrubBase::UpdateAnimationPosition() { kit::ShowAnimationAt(animator.Get(), animationName, _currentProgress); }

void AnimScrubBase::PlayReverse() {
    eng::StopRoutine(_reverseRoutine);
    _reverseRoutine = eng::StartRoutine(this, Rewind());
}

eng::Routine AnimScrubBase::Rewind() {
    const float start = _currentProgress;
    float timer = 0;
    while (timer < reverseDuration) {
        timer += eng::Time::deltaTime();
        // Scales from the starting progress: from 0.8 with reverseDuration 1, a timer of 0.25
        // gives 0.6.
        _currentProgress = start * (1 - eng::mathf::Clamp01(timer / reverseDuration));
        UpdateAnimationPosition();
        co_await eng::NextFrame();
    }
    // Also covers a reverseDuration of 0, where the loop never runs.
    _currentProgress = 0;
    UpdateAnimationPosition();
    _reverseRoutine = {};
    Rewound();
}

}  // namespace shine
