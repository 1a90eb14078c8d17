/*
 * Turns dragging into motion for two props: a head that follows the direction of its own movement,
 * and an animation that accepts forward steps. Vorn_Viper works between the tool's press and
 * release events, which set and clear isPicked, while OnFrame compares positions and starts turns.
 * Vorn_Welder adds up steps on top of AnimScrubBase until _isFinished makes Refused answer true.
 */
#include "kit/wiper_welder.h"

#include <cmath>

#include "engine/core/log.h"
#include "kit/basic_drag.h"

namespace shine {

// ---- Vorn_Viper ----

void Vorn_Viper::Reflect(eng::TypeBuilder<Vorn_Viper>& t) {
    t.Field(ENG_FIELD(Vorn_Viper, Vorn))
        .Field(ENG_FIELD(Vorn_Viper, rotationDuration))
        .Field(ENG_FIELD(Vorn_Viper, lastPosition))
        .Field(ENG_FIELD(Vorn_Viper, isPicked))
        .Method("OnPick", &Vorn_Viper::OnPick)
        .Method("OnRelease", &Vorn_Viper::OnToolRelease);
}

void Vorn_Viper::OnFirstFrame() {
    if (!Vorn) Vorn = GetComponent<BasicDrag>();
    BasicDrag* d = Vorn.Get();
    if (!d) {
        eng::log::Error("BasicDrag component not found!");
        return;
    }
    lastPosition = transform().position().xy();
    d->OnMouseDownEvent.Add(this, &Vorn_Viper::OnPick);
    d->OnMouseUpEvent.Add(this, &Vorn_Viper::OnToolRelease);
    ready_ = true;
}

void Vorn_Viper::OnPick() { isPicked = true; }

void Vorn_Viper::KillTurns() {
    for (auto& tw : turns_) tw.Kill();
    turns_.clear();
}

// The running turns are killed first, or they would pull against the turn back to zero.
void Vorn_Viper::OnToolRelease() {
    isPicked = false;
    KillTurns();
    turns_.push_back(eng::tween::Rotate(&object(), {0, 0, 0}, rotationDuration).SetEase(eng::tween::Ease::Linear));
}

void Vorn_Viper::OnFrame() {
    if (!ready_ || !isPicked) return;
    eng::Vec2 p = transform().position().xy();
    eng::Vec2 d = p - lastPosition;
    // Stored before the distance test, so small steps do not add up: moving 0.008 a frame does not
    // turn the head.
    lastPosition = p;
    if (d.Length() <= 0.01f) return;
    float z;
    // The larger axis wins and a tie counts as horizontal: (0.03, -0.05) gives 180, (0.04, 0.04)
    // gives -90.
    if (std::fabs(d.y) > std::fabs(d.x)) z = d.y > 0 ? 0 : 180;
    else z = d.x > 0 ? -90 : 90;
    // A new turn every frame of movement, the earlier ones left running (the newest wins each frame).
    std::erase_if(turns_, [](const eng::tween::Tween& tw) { return !tw.IsActive(); });
    turns_.push_back(eng::tween::Rotate(&object(), {0, 0, z}, rotationDuration).SetEase(eng::tween::Ease::Linear));
}

// ---- Vorn_Welder ----

void Vorn_Welder::Reflect(eng::TypeBuilder<Vorn_Welder>& t) {
    t.Field(ENG_FIELD(Vorn_Welder, OnComplete))
        .Field(ENG_FIELD(Vorn_Welder, _isFinished))
        .Method("ResetWelder", &Vorn_Welder::ResetWelder);
}

void Vorn_Welder::OnFirstFrame() {
    AnimScrubBase::OnFirstFrame();
    _isFinished = false;
}

void Vorn_Welder::Step(float step) {
    // Backward steps are dropped, so progress does not shrink here.
    if (step <= 0) return;
    _currentProgress = eng::mathf::Clamp01(_currentProgress + step);
    UpdateAnimationPosition();
    if (_currentProgress >= 1 && !_isFinished) {
        // Set before the event, so a handler already sees the welder as finished.
        _isFinished = true;
        OnComplete.Invoke();
        isDragging = false;
    }
}

void Vorn_Welder::ResetWelder() {
    _isFinished = false;
    _currentProgress = 0;
    UpdateAnimationPosition();
}

}  // namespace shine
