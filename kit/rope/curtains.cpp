/*
 * Slides a curtain along the line between two points under the finger, and lets a camera and a
 * swinging bone react to that motion. Each frame CurtainDrag reads the pointer, then moves the
 * curtain, then eases the rustle toward the volume those two steps chose. Completion is judged
 * while dragging but fires on release. CurtainCamera reads the drag's isDragging flag, while
 * CurtainPendulumBone watches just its own transform, so it swings from whatever moves that.
 */
#include "kit/rope/curtains.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "kit/kit_services.h"

namespace shine {

using eng::Vec3;

// ---- CurtainDrag ----

void CurtainDrag::Reflect(eng::TypeBuilder<CurtainDrag>& t) {
    t.Field(ENG_FIELD(CurtainDrag, canDrag))
        .Field(ENG_FIELD(CurtainDrag, isDragging))
        .Field(ENG_FIELD(CurtainDrag, canCallComplete))
        .Field(ENG_FIELD(CurtainDrag, CurtainDust))
        .Field(ENG_FIELD(CurtainDrag, Indication))
        .Field(ENG_FIELD(CurtainDrag, pointA))
        .Field(ENG_FIELD(CurtainDrag, pointB))
        .Field(ENG_FIELD(CurtainDrag, target))
        .Field(ENG_FIELD(CurtainDrag, targetThreshold))
        .Field(ENG_FIELD(CurtainDrag, OnComplete))
        .Field(ENG_FIELD(CurtainDrag, movementStartThreshold))
        .Field(ENG_FIELD(CurtainDrag, movementStopTolerance))
        .Field(ENG_FIELD(CurtainDrag, dragStartThreshold))
        .Field(ENG_FIELD(CurtainDrag, vibrationInterval))
        .Field(ENG_FIELD(CurtainDrag, CurtainDragSfx))
        .Field(ENG_FIELD(CurtainDrag, CurtainRemoveClip))
        .Field(ENG_FIELD(CurtainDrag, audioFadeSpeed))
        .Field(ENG_FIELD(CurtainDrag, targetVolume))
        .Field(ENG_FIELD(CurtainDrag, maxVolume))
        .Field(ENG_FIELD(CurtainDrag, mainCamera))
        .Field(ENG_FIELD(CurtainDrag, dragOffset))
        .Field(ENG_FIELD(CurtainDrag, lastPosition))
        .Field(ENG_FIELD(CurtainDrag, isPressed))
        .Field(ENG_FIELD(CurtainDrag, canReShowIndicaiton))
        .Field(ENG_FIELD(CurtainDrag, pressStartWorldPos))
        .Field(ENG_FIELD(CurtainDrag, vibrationTimer))
        .Field(ENG_FIELD(CurtainDrag, isCurrentlyMoving))
        .Method("HandleCompletion", &CurtainDrag::HandleCompletion);
}

bool CurtainDrag::isOverUI() const { return kit::IsOverUI(); }

void CurtainDrag::OnFirstFrame() {
    mainCamera = eng::Camera::main();
    if (eng::ParticleSystem* dust = CurtainDust.Get()) dust->StopAndClear();
    // The source's own volume becomes the ceiling, so it has to be read before it is zeroed. The
    // loop then keeps playing silently, and dragging merely fades it in and out.
    if (eng::AudioSource* s = CurtainDragSfx.Get()) {
        maxVolume = s->volume;
        s->SetVolume(0);
        s->SetLoop(true);
        s->Play();
    }
    if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
}

void CurtainDrag::OnFrame() {
    if (!pointA || !pointB || !canDrag) return;
    // Input comes first so that a release ends the drag before PerformDrag could move the curtain
    // once more.
    HandleInput();
    if (isDragging) PerformDrag();
    // Closes a share of the remaining gap: at speed 5 and a 0.02 s frame, a tenth of it. The clamp
    // keeps a long frame from overshooting the target.
    if (eng::AudioSource* s = CurtainDragSfx.Get())
        s->SetVolume(s->volume + (targetVolume - s->volume) * eng::mathf::Clamp01(audioFadeSpeed * eng::Time::deltaTime()));
}

// The z comes from the curtain itself, so pointer and curtain are compared in the curtain's own
// plane.
Vec3 CurtainDrag::GetMouseWorldPos() const {
    const float z = transform().position().z;
    eng::Vec2 s = eng::Input::pointerPosition();
    if (eng::Camera* cam = mainCamera.Get()) {
        Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
        return {w.x, w.y, z};
    }
    return kit::ScreenToWorld(s, z);
}

// A press goes through two states: isPressed once it lands on the collider, isDragging once the
// pointer has travelled dragStartThreshold from there. A tap that stays within that distance does
// not move the curtain.
void CurtainDrag::HandleInput() {
    if (eng::Input::pointerDown() && !isOverUI()) {
        Vec3 p = GetMouseWorldPos();
        auto* col = GetComponent<eng::Collider2D>();
        if (col && col->OverlapPoint(p.xy())) {
            pressStartWorldPos = p;
            isPressed = true;
            // Remembers where the curtain was grabbed; without it the curtain's origin would jump
            // under the finger.
            dragOffset = transform().position() - p;
        }
        // Sits outside the collider test, so a press that misses the curtain hides the hint too.
        if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
    }
    if (isPressed && !isDragging && eng::Input::pointerHeld()) {
        if (Vec3::Distance(GetMouseWorldPos(), pressStartWorldPos) >= dragStartThreshold) {
            isDragging = true;
            // The first drag step measures its movement from here, not from where an earlier drag
            // ended.
            lastPosition = transform().position();
            vibrationTimer = 0;
        }
    }
    if (eng::Input::pointerUp()) {
        isDragging = isPressed = false;
        targetVolume = 0;
        if (eng::ParticleSystem* dust = CurtainDust.Get()) dust->Stop();
        // The flag holds the verdict of the last drag step, so the curtain must be let go near the
        // target; passing over it is not enough.
        if (canCallComplete) HandleCompletion();
        // The hint comes back after a press that never got the curtain moving. Once it has really
        // moved, PerformDrag clears the flag for good.
        if (canReShowIndicaiton)
            if (eng::Object* ind = Indication.Get()) ind->SetActive(true);
    }
}

// Leaves the vibration timer full, so when movement resumes the first moving frame pulses at once
// instead of waiting a whole interval.
void CurtainDrag::Stopped() {
    targetVolume = 0;
    if (eng::ParticleSystem* dust = CurtainDust.Get()) dust->Stop();
    vibrationTimer = vibrationInterval;
}

// Projects the grabbed point onto the segment A to B and clamps it to the ends. With A (0,0) and B
// (4,0), a finger asking for (1,2) puts the curtain at (1,0), and (5,1) puts it at (4,0).
void CurtainDrag::PerformDrag() {
    const Vec3 a = pointA->transform().position();
    const Vec3 b = pointB->transform().position();
    const Vec3 p = GetMouseWorldPos() + dragOffset;
    const Vec3 ab = b - a;
    const float len = ab.Length();
    const Vec3 u = len <= 1e-5f ? Vec3{} : ab / len;
    const float s = eng::mathf::Clamp(Vec3::Dot(u, p - a), 0, len);
    Vec3 pos = transform().position();
    Vec3 on = a + u * s;
    pos.x = on.x;
    pos.y = on.y;
    transform().SetPosition(pos);
    const float m = Vec3::Distance(pos, lastPosition);

    bool moveOn = true;
    // Two thresholds keep dust and sound from flickering. With the defaults, a step of 0.01 in one
    // frame is too small to start a resting curtain (0.02) but enough to keep a moving one going
    // (0.005).
    if (!isCurrentlyMoving) {
        if (m > movementStartThreshold) {
            isCurrentlyMoving = true;
            canReShowIndicaiton = false;
        } else {
            Stopped();
            moveOn = false;
        }
    } else if (m < movementStopTolerance) {
        isCurrentlyMoving = false;
        Stopped();
        moveOn = false;
    }
    if (moveOn) {
        targetVolume = maxVolume;
        if (eng::ParticleSystem* dust = CurtainDust.Get())
            if (!dust->isPlaying()) dust->Play();
        vibrationTimer += eng::Time::deltaTime();
        if (vibrationTimer >= vibrationInterval) {
            kit::MediumImpact();
            vibrationTimer = 0;
        }
    }
    lastPosition = pos;
    if (eng::Object* t = target.Get())
        canCallComplete = Vec3::Distance(pos, t->transform().position()) <= targetThreshold;
}

void CurtainDrag::HandleCompletion() {
    // Cleared before the event, so another release does not complete again until a drag step finds
    // the curtain near the target anew.
    canCallComplete = false;
    kit::PlaySfx(0, CurtainRemoveClip, 0);
    OnComplete.Invoke();
}

// ---- CurtainCamera ----

void CurtainCamera::Reflect(eng::TypeBuilder<CurtainCamera>& t) {
    t.Field(ENG_FIELD(CurtainCamera, Tool))
        .Field(ENG_FIELD(CurtainCamera, Pivot))
        .Field(ENG_FIELD(CurtainCamera, FOV))
        .Field(ENG_FIELD(CurtainCamera, duration))
        .Field(ENG_FIELD(CurtainCamera, X_L))
        .Field(ENG_FIELD(CurtainCamera, X_R))
        .Field(ENG_FIELD(CurtainCamera, Y_L))
        .Field(ENG_FIELD(CurtainCamera, Y_H))
        .Field(ENG_FIELD(CurtainCamera, tempPos));
}

void CurtainCamera::OnFirstFrame() {
    if (!Pivot) Pivot = &object();
}

void CurtainCamera::OnFrame() {
    CurtainDrag* tool = Tool.Get();
    if (!tool) return;
    // The kill is repeated on every frame without a drag, not just on release.
    if (!tool->isDragging) {
        kit::KillCameraPositionTweens();
        return;
    }
    Vec3 p = Pivot ? Pivot->transform().position() : transform().position();
    // The pivot's position is held inside the X and Y limits: with the defaults a pivot at x 7
    // gives 5. The depth is fixed, whatever the pivot's own z.
    tempPos = {eng::mathf::Clamp(p.x, X_L, X_R), eng::mathf::Clamp(p.y, Y_L, Y_H), -10};
    kit::MoveCamera(tempPos, FOV, duration, eng::tween::Ease::Linear);
}

// ---- CurtainPendulumBone ----

void CurtainPendulumBone::Reflect(eng::TypeBuilder<CurtainPendulumBone>& t) {
    t.Field(ENG_FIELD(CurtainPendulumBone, bone2))
        .Field(ENG_FIELD(CurtainPendulumBone, movementStrength))
        .Field(ENG_FIELD(CurtainPendulumBone, springStiffness))
        .Field(ENG_FIELD(CurtainPendulumBone, damping))
        .Field(ENG_FIELD(CurtainPendulumBone, maxAngle))
        .Field(ENG_FIELD(CurtainPendulumBone, swingAxis))
        .Field(ENG_FIELD(CurtainPendulumBone, followSpeed))
        .Field(ENG_FIELD(CurtainPendulumBone, initialLocalRotation))
        .Field(ENG_FIELD(CurtainPendulumBone, lastParentPos))
        .Field(ENG_FIELD(CurtainPendulumBone, angle))
        .Field(ENG_FIELD(CurtainPendulumBone, angularVelocity));
}

void CurtainPendulumBone::OnFirstFrame() {
    eng::Object* b = bone2.Get();
    if (!b) {
        eng::log::Error("Bone2 missing");
        SetEnabled(false);
        return;
    }
    initialLocalRotation = b->transform().localRotation();
    lastParentPos = transform().position();
    ready_ = true;
}

// Integrates a damped spring in degrees. Running late lets it see the movement made earlier in the
// same frame.
void CurtainPendulumBone::OnLateFrame() {
    eng::Object* b = bone2.Get();
    if (!ready_ || !b) return;
    const float dt = eng::Time::deltaTime();
    Vec3 pos = transform().position();
    Vec3 d = pos - lastParentPos;
    lastParentPos = pos;
    Vec3 r = transform().right();
    // The sideways step is already a per-frame distance, so it is not scaled by dt: a step of 0.1
    // at strength 120 kicks the speed by 12. The spring pulls back toward angle 0, and the
    // exponential damps evenly at varying frame lengths.
    angularVelocity = (angularVelocity + movementStrength * Vec3::Dot(d, r) - dt * springStiffness * angle) *
                      std::exp(-damping * dt);
    // Uses the speed just updated, which keeps the spring steadier than using the old one.
    angle = eng::mathf::Clamp(angle + dt * angularVelocity, -maxAngle, maxAngle);
    // The swing is built from the rest rotation each time, so it cannot accumulate drift.
    eng::Quat target = initialLocalRotation * eng::Quat::AngleAxis(angle, swingAxis);
    b->transform().SetLocalRotation(eng::Quat::Slerp(b->transform().localRotation(), target, dt * followSpeed));
}

}  // namespace shine
