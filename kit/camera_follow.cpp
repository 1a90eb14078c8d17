/*
 * Moves the camera after a pivot while a dragged tool is in motion, in two variants. Both wait out
 * a start delay, then check the tool's moving flag each frame and start a camera move toward the
 * pivot's clamped position. The first keeps one fixed FOV, while the pool variant derives both the
 * zoom and the tool's scale from the pivot's height. Both depend on the flags that BasicDrag
 * maintains and do nothing without a tool.
 */
#include "kit/camera_follow.h"

#include <algorithm>

#include "kit/kit_services.h"

namespace shine {

namespace {
constexpr float kCameraZ = -10;

// Sorts the limits first, because std::clamp requires low not to exceed high.
float Clamp(float v, float a, float b) { return std::clamp(v, std::min(a, b), std::max(a, b)); }

// Waits the start delay, then lets the follower start. Pivot defaults to the follower's own object.
template <class F> eng::Routine BeginFollow(F& f) {
    if (!f.Pivot) f.Pivot = &f.object();
    co_await eng::WaitSeconds(f.startDelay);
    f.canStart = true;
}

eng::Vec3 PivotPosition(const eng::Ref<eng::Object>& pivot, const eng::Component& self) {
    // Falls back to the follower itself if the pivot object no longer exists, not just when none
    // was set.
    eng::Object* p = pivot.Get();
    return (p ? p : &self.object())->transform().position();
}
}  // namespace

// ---- Vorn_CameraFollow --------------------------------------------------------------------------------

void Vorn_CameraFollow::Reflect(eng::TypeBuilder<Vorn_CameraFollow>& t) {
    t.Field(ENG_FIELD(Vorn_CameraFollow, Tool))
        .Field(ENG_FIELD(Vorn_CameraFollow, Pivot))
        .Field(ENG_FIELD(Vorn_CameraFollow, FOV))
        .Field(ENG_FIELD(Vorn_CameraFollow, Y_L))
        .Field(ENG_FIELD(Vorn_CameraFollow, Y_H))
        .Field(ENG_FIELD(Vorn_CameraFollow, X_L))
        .Field(ENG_FIELD(Vorn_CameraFollow, X_R))
        .Field(ENG_FIELD(Vorn_CameraFollow, startDelay))
        .Field(ENG_FIELD(Vorn_CameraFollow, duration))
        .Field(ENG_FIELD(Vorn_CameraFollow, tempPos))
        .Field(ENG_FIELD(Vorn_CameraFollow, canStart))
        .Method("DisableFollow", &Vorn_CameraFollow::DisableFollow);
}

eng::Routine Vorn_CameraFollow::Begin() { co_await BeginFollow(*this); }
void Vorn_CameraFollow::OnFirstFrame() { eng::StartRoutine(this, Begin()); }

void Vorn_CameraFollow::DisableFollow() {
    canStart = false;
    SetEnabled(false);
}

void Vorn_CameraFollow::OnFrame() {
    if (!canStart) return;
    BasicDrag* tool = Tool.Get();
    if (!tool) return;
    // The flag drops when the finger rests, so no new move starts then, but one already under way
    // runs on to its end.
    if (tool->isObjectMovingWhileDragging) {
        const eng::Vec3 p = PivotPosition(Pivot, *this);
        tempPos = {Clamp(p.x, X_L, X_R), Clamp(p.y, Y_L, Y_H), kCameraZ};
        kit::MoveCamera(tempPos, FOV, duration, eng::tween::Ease::Linear);
    }
    // Runs on every frame the tool is not held, not just at release, so the camera halts where it
    // is.
    if (!tool->isDragging) kit::KillCameraPositionTweens();
}

// ---- Vorn_CameraFollow_Pool ---------------------------------------------------------------------------

void Vorn_CameraFollow_Pool::Reflect(eng::TypeBuilder<Vorn_CameraFollow_Pool>& t) {
    t.Field(ENG_FIELD(Vorn_CameraFollow_Pool, Tool))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, ScaleLow))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, ScaleHigh))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Pivot))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, MinZoom))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, MaxZoom))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Zoom_Y_Low))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Zoom_Y_High))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Clamp_Y_Min))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Clamp_Y_Max))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Clamp_X_Left))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, Clamp_X_Right))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, startDelay))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, duration))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, tempPos))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, canStart))
        .Field(ENG_FIELD(Vorn_CameraFollow_Pool, normalT))
        .Method("DisableFollow", &Vorn_CameraFollow_Pool::DisableFollow);
}

eng::Routine Vorn_CameraFollow_Pool::Begin() { co_await BeginFollow(*this); }
void Vorn_CameraFollow_Pool::OnFirstFrame() { eng::StartRoutine(this, Begin()); }

void Vorn_CameraFollow_Pool::DisableFollow() {
    canStart = false;
    SetEnabled(false);
    // Also cuts off a move in progress, so the camera stops at once.
    kit::KillCameraPositionTweens();
}

void Vorn_CameraFollow_Pool::OnFrame() {
    BasicDrag* tool = Tool.Get();
    if (!canStart || !tool || !tool->isObjectMovingWhileDragging) return;
    const eng::Vec3 p = PivotPosition(Pivot, *this);
    // Holds the unclamped pivot position here; the limits apply only to what is passed to the
    // camera.
    tempPos = p;
    // Height as a share of the zoom range: from -2 to 2, a pivot at y 1 gives 0.75. Equal limits
    // would divide by zero and so give 0.
    const float t = Zoom_Y_Low == Zoom_Y_High ? 0 : std::clamp((p.y - Zoom_Y_Low) / (Zoom_Y_High - Zoom_Y_Low), 0.0f, 1.0f);
    normalT = t;
    // A share of 0 gives MaxZoom and 1 gives MinZoom: with 5 and 3, a share of 0.75 gives 3.5.
    kit::MoveCamera({Clamp(p.x, Clamp_X_Left, Clamp_X_Right), Clamp(p.y, Clamp_Y_Min, Clamp_Y_Max), kCameraZ},
                    MaxZoom + t * (MinZoom - MaxZoom), duration, eng::tween::Ease::Linear);
    tool->transform().SetLocalScale(ScaleLow + (ScaleHigh - ScaleLow) * t);
    // The moving flag can outlast isDragging briefly after a release, and this ends the move just
    // started above.
    if (!tool->isDragging) kit::KillCameraPositionTweens();
}

}  // namespace shine
