/*
 * Moves, turns and scales objects from pointer input, follow targets or waypoint lists, and steps
 * sprites through a frame list. The swipe controller turns each swipe past a threshold into one
 * tweened step, ignores further swipes until the tween completes, then raises its step and
 * full-progress events. The dragger adds the pointer's world movement to its object, while the
 * followers ease toward a target, walk a path or copy a rotation. The sprite animation runs as a
 * routine that its start and stop methods replace or end.
 */
#include "kit/movers.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"

namespace shine {

using eng::Vec2;
using eng::Vec3;

// ---- DragInputController ----

void DragInputController::Reflect(eng::TypeBuilder<DragInputController>& t) {
    t.Field(ENG_FIELD(DragInputController, dragDirection))
        .Field(ENG_FIELD(DragInputController, swipeThreshold))
        .Field(ENG_FIELD(DragInputController, actionType))
        .Field(ENG_FIELD(DragInputController, target))
        .Field(ENG_FIELD(DragInputController, targetValue))
        .Field(ENG_FIELD(DragInputController, stepsRequired))
        .Field(ENG_FIELD(DragInputController, stepDuration))
        .Field(ENG_FIELD(DragInputController, easeType))
        .Field(ENG_FIELD(DragInputController, forceSameRotationDirection))
        .Field(ENG_FIELD(DragInputController, swipeSfx))
        .Field(ENG_FIELD(DragInputController, hitParticle))
        .Field(ENG_FIELD(DragInputController, onStepComplete))
        .Field(ENG_FIELD(DragInputController, onFullProgress))
        .Field(ENG_FIELD(DragInputController, progress))
        .Field(ENG_FIELD(DragInputController, vibrate))
        .Field(ENG_FIELD(DragInputController, isDragging))
        .Field(ENG_FIELD(DragInputController, startDragPos))
        .Field(ENG_FIELD(DragInputController, currentStep))
        .Field(ENG_FIELD(DragInputController, isAnimating))
        .Field(ENG_FIELD(DragInputController, isCompleted))
        .Field(ENG_FIELD(DragInputController, HandIndication))
        .Method("PerformStep", &DragInputController::PerformStep)
        .Method("ResetProgress", &DragInputController::ResetProgress);
}

// Without an assigned target the controller acts on its own object.
eng::Object* DragInputController::Target() const {
    if (eng::Object* o = target.Get()) return o;
    return &object();
}

void DragInputController::OnFrame() {
    // After completion input is ignored until ResetProgress.
    if (isCompleted) return;
    const kit::PolledPress::Frame f = press_.Update();
    if (f.began) {
        startDragPos = eng::Input::pointerPosition();
        isDragging = true;
    }
    // Swipes wait while a step is animating, but startDragPos is kept, so movement made meanwhile
    // counts once the step ends.
    if (f.held && isDragging && !isAnimating) {
        if (eng::Object* hand = HandIndication.Get()) hand->SetActive(false);
        Vec2 p = eng::Input::pointerPosition();
        float s = dragDirection == DragDirection::Horizontal ? p.x - startDragPos.x : p.y - startDragPos.y;
        if (std::fabs(s) >= swipeThreshold) {
            // The condition reads as (force or s > 0): forced steps pass 1 whichever way the swipe
            // went.
            PerformStep(forceSameRotationDirection || s > 0 ? 1 : -1);
            // Measuring restarts here, so one long drag can give several steps. With a threshold
            // of 50, another 50 pixels are needed for the next.
            startDragPos = p;
        }
    }
    if (f.ended) isDragging = false;
}

// End values are computed from the target's current transform, so steps should not overlap;
// OnFrame ensures this with isAnimating, which is not checked here.
void DragInputController::PerformStep(int direction) {
    if (currentStep >= stepsRequired || stepsRequired <= 0) return;
    isAnimating = true;
    // Counted when the step starts, and a swipe in the negative direction counts as progress too.
    currentStep += 1;
    progress = float(currentStep) / float(stepsRequired);
    // A targetValue of 90 over 3 steps gives 30 per step.
    Vec3 delta = targetValue / float(stepsRequired);
    if (!forceSameRotationDirection) delta = delta * float(direction);

    eng::Object* obj = Target();
    eng::tween::Tween tw;
    switch (actionType) {
        case ActionType::Move:
            tw = eng::tween::MoveLocal(obj, obj->transform().localPosition() + delta, stepDuration);
            break;
        case ActionType::Rotate:
            tw = eng::tween::LocalRotate(obj, obj->transform().localEulerAngles() + delta, stepDuration);
            break;
        case ActionType::Scale:
            tw = eng::tween::Scale(obj, obj->transform().localScale() + delta, stepDuration);
            break;
    }
    // The tween may outlive this component, so the callback holds a Ref and checks it.
    eng::Ref<DragInputController> self(this);
    tw.SetEase(easeType).OnComplete([self] {
        DragInputController* c = self.Get();
        if (!c) return;
        // Cleared before the events, so a handler can begin another step without this line undoing
        // its state.
        c->isAnimating = false;
        c->onStepComplete.Invoke();
        // Read after onStepComplete because a handler may have reset the progress. isCompleted is
        // set before the final event so that a reset made there persists.
        if (c->currentStep >= c->stepsRequired && !c->isCompleted) {
            c->isCompleted = true;
            c->onFullProgress.Invoke();
        }
    });
    kit::PlaySfx(2, swipeSfx, 0);
    if (eng::ParticleSystem* ps = hitParticle.Get()) ps->Play();
    if (vibrate) kit::LightImpact();
}

// Clears the counters but leaves the target in its present pose. isAnimating is cleared by hand
// because the callback that normally does so belongs to the tween killed here.
void DragInputController::ResetProgress() {
    eng::tween::KillTweens(Target());
    currentStep = 0;
    progress = 0;
    isAnimating = false;
    isCompleted = false;
}

// ---- Dragger ----

void Dragger::Reflect(eng::TypeBuilder<Dragger>& t) {
    t.Field(ENG_FIELD(Dragger, thisCamera))
        .Field(ENG_FIELD(Dragger, isDragging))
        .Field(ENG_FIELD(Dragger, tempPos))
        .Field(ENG_FIELD(Dragger, lastMouseWorldPosition))
        .Method("StartDrag", &Dragger::StartDrag)
        .Method("EndDrag", &Dragger::EndDrag);
}

void Dragger::OnFirstFrame() { thisCamera = eng::Camera::main(); }

// Uses the camera found on the first frame; if that is gone, the kit's version asks for the
// current main camera.
Vec3 Dragger::PointerWorld() const {
    Vec2 s = eng::Input::pointerPosition();
    if (eng::Camera* cam = thisCamera.Get()) {
        Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
        return {w.x, w.y, 0};
    }
    return kit::PointerWorld(0);
}

// Records where the pointer is, so the object keeps its offset and does not jump to it.
void Dragger::StartDrag() {
    isDragging = true;
    lastMouseWorldPosition = PointerWorld();
}

void Dragger::HandleDragging() {
    Vec3 w = PointerWorld();
    Vec3 pos = transform().position();
    // Adds only the movement since the last call: an object at x = 2 goes to 2.5 when the pointer
    // moves from 1 to 1.5. z is forced to 0.
    tempPos = {pos.x + w.x - lastMouseWorldPosition.x, pos.y + w.y - lastMouseWorldPosition.y, 0};
    transform().SetPosition(tempPos);
    lastMouseWorldPosition = w;
}

void Dragger::OnFrame() {
    const kit::PolledPress::Frame f = press_.Update();
    // A press anywhere starts the drag, as no hit test is made.
    if (f.began) StartDrag();
    // Handled before the move, so the release frame no longer shifts the object.
    if (f.ended) isDragging = false;
    if (isDragging) HandleDragging();
    Vec3 p = transform().position();
    // An object beyond 100 units on either axis returns to the origin; exactly 100 is still
    // allowed.
    if (p.x > 100 || p.x < -100 || p.y > 100 || p.y < -100) transform().SetPosition({0, 0, 0});
}

// ---- SmoothFollow ----

void SmoothFollow::Reflect(eng::TypeBuilder<SmoothFollow>& t) {
    t.Field(ENG_FIELD(SmoothFollow, target)).Field(ENG_FIELD(SmoothFollow, followSmoothness));
}

void SmoothFollow::OnFrame() {
    eng::Object* t = target.Get();
    if (!t) return;
    Vec3 pos = transform().position();
    // The share of the remaining gap closed this frame: smoothness 5 at 0.02 s closes a tenth. The
    // clamp prevents overshoot on long frames.
    float k = eng::mathf::Clamp01(followSmoothness * eng::Time::deltaTime());
    transform().SetPosition(pos + (t->transform().position() - pos) * k);
}

// ---- SpriteAnim ----

void SpriteAnim::Reflect(eng::TypeBuilder<SpriteAnim>& t) {
    t.Field(ENG_FIELD(SpriteAnim, SR))
        .Field(ENG_FIELD(SpriteAnim, AllSprites))
        .Field(ENG_FIELD(SpriteAnim, changeSpeed))
        .Field(ENG_FIELD(SpriteAnim, _currentSpriteIndex))
        .Method("StartAnim", &SpriteAnim::StartAnim)
        .Method("StopAnim", &SpriteAnim::StopAnim);
}

void SpriteAnim::StartAnim() {
    // Ends a running loop first, so two loops never advance the same index. The index is kept, so
    // the animation resumes where it was.
    eng::StopRoutine(_animRoutine);
    _animRoutine = eng::StartRoutine(this, Loop());
}

void SpriteAnim::StopAnim() {
    eng::StopRoutine(_animRoutine);
    _animRoutine = {};
    // With no sprites there is no first frame to return to.
    if (AllSprites.empty()) return;
    if (eng::SpriteRenderer* sr = SR.Get()) sr->sprite = AllSprites.front();
    _currentSpriteIndex = 0;
}

eng::Routine SpriteAnim::Loop() {
    // Tested again after each wait, so emptying the list ends the routine.
    while (!AllSprites.empty()) {
        const int n = int(AllSprites.size());
        // Covers an index loaded out of range or a list that shrank during the wait.
        if (_currentSpriteIndex < 0 || _currentSpriteIndex >= n) _currentSpriteIndex = 0;
        if (eng::SpriteRenderer* sr = SR.Get()) sr->sprite = AllSprites[size_t(_currentSpriteIndex)];
        // Advanced before the wait, so the field names the next sprite rather than the one shown.
        // Three sprites run 0, 1, 2, 0.
        _currentSpriteIndex = (_currentSpriteIndex + 1) % n;
        co_await eng::WaitSeconds(changeSpeed);
    }
}

// ---- WaypointFollower ----

void WaypointFollower::Reflect(eng::TypeBuilder<WaypointFollower>& t) {
    t.Field(ENG_FIELD(WaypointFollower, waypoints))
        .Field(ENG_FIELD(WaypointFollower, speed))
        .Field(ENG_FIELD(WaypointFollower, loop))
        .Field(ENG_FIELD(WaypointFollower, currentIndex))
        .Field(ENG_FIELD(WaypointFollower, returning))
        .Field(ENG_FIELD(WaypointFollower, canMove))
        .Field(ENG_FIELD(WaypointFollower, movingSfx))
        .Method("MoveItem", &WaypointFollower::MoveItem)
        .Method("MoveAlongWaypoints", &WaypointFollower::MoveAlongWaypoints);
}

void WaypointFollower::MoveItem(bool toggle) {
    canMove = toggle;
    if (eng::AudioSource* s = movingSfx.Get()) {
        if (toggle) s->Play();
        else s->Stop();
    }
}

// Disabling stops the frame updates. MoveItem does not enable the component again, so a new walk
// needs that as well.
void WaypointFollower::StopAtEnd() {
    SetEnabled(false);
    // Arrived for good: the walking sound must not run on over a standing object.
    if (eng::AudioSource* s = movingSfx.Get()) s->Stop();
}

void WaypointFollower::OnFrame() {
    if (!waypoints.empty() && canMove) MoveAlongWaypoints();
}

void WaypointFollower::MoveAlongWaypoints() {
    const int count = int(waypoints.size());
    // An index outside the list, or a waypoint that no longer exists, leaves the object standing.
    if (currentIndex < 0 || currentIndex >= count) return;
    eng::Object* w = waypoints[size_t(currentIndex)].Get();
    if (!w) return;
    Vec3 pos = transform().position();
    Vec3 to = w->transform().position();
    Vec3 d = to - pos;
    float dist = d.Length();
    float step = speed * eng::Time::deltaTime();
    // Snaps when the step would reach or pass the waypoint, and avoids dividing by a zero
    // distance. At speed 2 and 0.1 s the step is 0.2, a fifth of a distance of 1.
    transform().SetPosition(dist <= step || dist <= 0 ? to : pos + d * (step / dist));
    if (Vec3::Distance(transform().position(), to) >= 0.01f) return;
    // One waypoint is a place to stand, not a path: nothing to turn about or walk back to.
    if (count == 1) {
        if (!loop) StopAtEnd();
        return;
    }
    if (returning) {
        currentIndex -= 1;
        if (currentIndex < 0) {
            if (!loop) {
                // Puts the index back on a valid waypoint before stopping.
                currentIndex = 0;
                StopAtEnd();
                return;
            }
            returning = false;
            // The object already stands at waypoint 0, so it heads for 1. Three looping waypoints
            // run 0, 1, 2, 1, 0, 1.
            currentIndex = 1;
            transform().Rotate({0, 180, 0});
        }
    } else {
        currentIndex += 1;
        if (currentIndex >= count) {
            if (!loop) {
                currentIndex = count - 1;
                StopAtEnd();
                return;
            }
            returning = true;
            // The last waypoint has just been reached, so the next is the one before it; count is
            // at least 2 here, so this is never negative.
            currentIndex = count - 2;
            // A half turn about y makes the object face the way it now walks.
            transform().Rotate({0, 180, 0});
        }
    }
}

// ---- RotationSync ----

void RotationSync::Reflect(eng::TypeBuilder<RotationSync>& t) { t.Field(ENG_FIELD(RotationSync, source)); }

// Copies the local rotation, so objects under differently rotated parents still differ in world
// orientation. Running late picks up turns the source made in its frame update.
void RotationSync::OnLateFrame() {
    if (eng::Object* s = source.Get()) transform().SetLocalRotation(s->transform().localRotation());
}

}  // namespace shine
