/*
 * Declares the curtain's drag and the two components that react to it. CurtainCamera is linked to
 * a CurtainDrag through Tool and does nothing without one; the pendulum bone needs no link.
 * Dragging stays off until canDrag is set and both rail ends are assigned.
 */
#pragma once
// A curtain slid along its rail: CurtainDrag (the drag, dust, rustle and completion), CurtainCamera (the
// camera follows the curtain while it is dragged) and CurtainPendulumBone (a bone swinging like a damped
// pendulum when its parent moves sideways; late in the frame).
#include "engine/audio/audio_source.h"
#include "engine/core/camera.h"
#include "engine/core/events.h"
#include "engine/render/particles.h"

namespace shine {

class CurtainDrag : public eng::Component {
    ENG_COMPONENT(CurtainDrag, eng::Component)
public:
    bool canDrag = false;
    bool isDragging = false;
    // Refreshed by each drag step while a target is set, and consumed on release.
    bool canCallComplete = false;
    eng::Ref<eng::ParticleSystem> CurtainDust;
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::Object> pointA;
    eng::Ref<eng::Object> pointB;
    eng::Ref<eng::Object> target;
    float targetThreshold = 0.1f;
    eng::EditorEvent OnComplete;
    // Start and stop limits are distances covered in one frame, so they depend on the frame rate.
    // Keep the start limit above the stop limit, or movement would switch on and off.
    float movementStartThreshold = 0.02f;
    float movementStopTolerance = 0.005f;
    float dragStartThreshold = 0.05f;
    float vibrationInterval = 0.3f;
    eng::Ref<eng::AudioSource> CurtainDragSfx;
    eng::AssetRef CurtainRemoveClip;
    float audioFadeSpeed = 5;
    float targetVolume = 0;
    // Overwritten on the first frame by the audio source's own volume when one is assigned.
    float maxVolume = 1;
    eng::Ref<eng::Camera> mainCamera;
    eng::Vec3 dragOffset{};
    eng::Vec3 lastPosition{};
    bool isPressed = false;
    bool canReShowIndicaiton = true;
    eng::Vec3 pressStartWorldPos{};
    float vibrationTimer = 0;
    bool isCurrentlyMoving = false;

    void HandleInput();
    void PerformDrag();
    eng::Vec3 GetMouseWorldPos() const;
    void HandleCompletion();
    bool isOverUI() const;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<CurtainDrag>& t);

private:
    void Stopped();
};

class CurtainCamera : public eng::Component {
    ENG_COMPONENT(CurtainCamera, eng::Component)
public:
    eng::Ref<CurtainDrag> Tool;
    eng::Ref<eng::Object> Pivot;
    float FOV = 5;
    float duration = 0.5f;
    // World limits for the camera centre; each low value must not exceed its high one, since they
    // bound a clamp.
    float X_L = -5, X_R = 5, Y_L = -3, Y_H = 3;
    eng::Vec3 tempPos{};

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<CurtainCamera>& t);
};

class CurtainPendulumBone : public eng::Component {
    ENG_COMPONENT(CurtainPendulumBone, eng::Component)
public:
    eng::Ref<eng::Object> bone2;
    float movementStrength = 120;
    float springStiffness = 60;
    float damping = 6;
    // Largest swing to either side, in degrees.
    float maxAngle = 25;
    // Axis in the bone's resting local frame, because the swing is multiplied after the rest
    // rotation.
    eng::Vec3 swingAxis{0, 0, 1};
    float followSpeed = 10;
    eng::Quat initialLocalRotation;
    eng::Vec3 lastParentPos{};
    float angle = 0;
    float angularVelocity = 0;

    void OnFirstFrame() override;
    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<CurtainPendulumBone>& t);

private:
    // Set once the rest pose has been captured; the late step does nothing before that.
    bool ready_ = false;
};

}  // namespace shine
