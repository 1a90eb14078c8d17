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
    t.Field("canDrag", &CurtainDrag::canDrag)
        .Field("isDragging", &CurtainDrag::isDragging)
        .Field("canCallComplete", &CurtainDrag::canCallComplete)
        .Field("CurtainDust", &CurtainDrag::CurtainDust)
        .Field("Indication", &CurtainDrag::Indication)
        .Field("pointA", &CurtainDrag::pointA)
        .Field("pointB", &CurtainDrag::pointB)
        .Field("target", &CurtainDrag::target)
        .Field("targetThreshold", &CurtainDrag::targetThreshold)
        .Field("OnComplete", &CurtainDrag::OnComplete)
        .Field("movementStartThreshold", &CurtainDrag::movementStartThreshold)
        .Field("movementStopTolerance", &CurtainDrag::movementStopTolerance)
        .Field("dragStartThreshold", &CurtainDrag::dragStartThreshold)
        .Field("vibrationInterval", &CurtainDrag::vibrationInterval)
        .Field("CurtainDragSfx", &CurtainDrag::CurtainDragSfx)
        .Field("CurtainRemoveClip", &CurtainDrag::CurtainRemoveClip)
        .Field("audioFadeSpeed", &CurtainDrag::audioFadeSpeed)
        .Field("targetVolume", &CurtainDrag::targetVolume)
        .Field("maxVolume", &CurtainDrag::maxVolume)
        .Field("mainCamera", &CurtainDrag::mainCamera)
        .Field("dragOffset", &CurtainDrag::dragOffset)
        .Field("lastPosition", &CurtainDrag::lastPosition)
        .Field("isPressed", &CurtainDrag::isPressed)
        .Field("canReShowIndicaiton", &CurtainDrag::canReShowIndicaiton)
        .Field("pressStartWorldPos", &CurtainDrag::pressStartWorldPos)
        .Field("vibrationTimer", &CurtainDrag::vibrationTimer)
        .Field("isCurrentlyMoving", &CurtainDrag::isCurrentlyMoving)
        .Method("HandleCompletion", &CurtainDrag::HandleCompletion);
}

bool CurtainDrag::isOverUI() const { return kit::IsOverUI(); }

void CurtainDrag::OnFirstFrame() {
    mainCamera = eng::Camera::main();
    if (eng::ParticleSystem* dust = CurtainDust.Get()) dust->StopAndClear();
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
    HandleInput();
    if (isDragging) PerformDrag();
    if (eng::AudioSource* s = CurtainDragSfx.Get())
        s->SetVolume(s->volume + (targetVolume - s->volume) * eng::mathf::Clamp01(audioFadeSpeed * eng::Time::deltaTime()));
}

Vec3 CurtainDrag::GetMouseWorldPos() const {
    const float z = transform().position().z;
    eng::Vec2 s = eng::Input::pointerPosition();
    if (eng::Camera* cam = mainCamera.Get()) {
        Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, 0});
        return {w.x, w.y, z};
    }
    return kit::ScreenToWorld(s, z);
}

void CurtainDrag::HandleInput() {
    if (eng::Input::pointerDown() && !isOverUI()) {
        Vec3 p = GetMouseWorldPos();
        auto* col = GetComponent<eng::Collider2D>();
        if (col && col->OverlapPoint(p.xy())) {
            pressStartWorldPos = p;
            isPressed = true;
            dragOffset = transform().position() - p;
        }
        if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
    }
    if (isPressed && !isDragging && eng::Input::pointerHeld()) {
        if (Vec3::Distance(GetMouseWorldPos(), pressStartWorldPos) >= dragStartThreshold) {
            isDragging = true;
            lastPosition = transform().position();
            vibrationTimer = 0;
        }
    }
    if (eng::Input::pointerUp()) {
        isDragging = isPressed = false;
        targetVolume = 0;
        if (eng::ParticleSystem* dust = CurtainDust.Get()) dust->Stop();
        if (canCallComplete) HandleCompletion();
        if (canReShowIndicaiton)
            if (eng::Object* ind = Indication.Get()) ind->SetActive(true);
    }
}

void CurtainDrag::Stopped() {
    targetVolume = 0;
    if (eng::ParticleSystem* dust = CurtainDust.Get()) dust->Stop();
    vibrationTimer = vibrationInterval;
}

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
    canCallComplete = false;
    kit::PlaySfx(0, CurtainRemoveClip, 0);
    OnComplete.Invoke();
}

// ---- CurtainCamera ----

void CurtainCamera::Reflect(eng::TypeBuilder<CurtainCamera>& t) {
    t.Field("Tool", &CurtainCamera::Tool)
        .Field("Pivot", &CurtainCamera::Pivot)
        .Field("FOV", &CurtainCamera::FOV)
        .Field("duration", &CurtainCamera::duration)
        .Field("X_L", &CurtainCamera::X_L)
        .Field("X_R", &CurtainCamera::X_R)
        .Field("Y_L", &CurtainCamera::Y_L)
        .Field("Y_H", &CurtainCamera::Y_H)
        .Field("tempPos", &CurtainCamera::tempPos);
}

void CurtainCamera::OnFirstFrame() {
    if (!Pivot) Pivot = &object();
}

void CurtainCamera::OnFrame() {
    CurtainDrag* tool = Tool.Get();
    if (!tool) return;
    if (!tool->isDragging) {
        kit::KillCameraPositionTweens();
        return;
    }
    Vec3 p = Pivot ? Pivot->transform().position() : transform().position();
    tempPos = {eng::mathf::Clamp(p.x, X_L, X_R), eng::mathf::Clamp(p.y, Y_L, Y_H), -10};
    kit::MoveCamera(tempPos, FOV, duration, eng::tween::Ease::Linear);
}

// ---- CurtainPendulumBone ----

void CurtainPendulumBone::Reflect(eng::TypeBuilder<CurtainPendulumBone>& t) {
    t.Field("bone2", &CurtainPendulumBone::bone2)
        .Field("movementStrength", &CurtainPendulumBone::movementStrength)
        .Field("springStiffness", &CurtainPendulumBone::springStiffness)
        .Field("damping", &CurtainPendulumBone::damping)
        .Field("maxAngle", &CurtainPendulumBone::maxAngle)
        .Field("swingAxis", &CurtainPendulumBone::swingAxis)
        .Field("followSpeed", &CurtainPendulumBone::followSpeed)
        .Field("initialLocalRotation", &CurtainPendulumBone::initialLocalRotation)
        .Field("lastParentPos", &CurtainPendulumBone::lastParentPos)
        .Field("angle", &CurtainPendulumBone::angle)
        .Field("angularVelocity", &CurtainPendulumBone::angularVelocity);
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

void CurtainPendulumBone::OnLateFrame() {
    eng::Object* b = bone2.Get();
    if (!ready_ || !b) return;
    const float dt = eng::Time::deltaTime();
    Vec3 pos = transform().position();
    Vec3 d = pos - lastParentPos;
    lastParentPos = pos;
    Vec3 r = transform().right();
    angularVelocity = (angularVelocity + movementStrength * Vec3::Dot(d, r) - dt * springStiffness * angle) *
                      std::exp(-damping * dt);
    angle = eng::mathf::Clamp(angle + dt * angularVelocity, -maxAngle, maxAngle);
    eng::Quat target = initialLocalRotation * eng::Quat::AngleAxis(angle, swingAxis);
    b->transform().SetLocalRotation(eng::Quat::Slerp(b->transform().localRotation(), target, dt * followSpeed));
}

}  // namespace shine
