#pragma once
// Movers: components that move, turn or animate scene objects without a draggable tool.
//   DragInputController  repeated swipes -> fixed steps of a move, turn or scale of a target
//   Dragger              the object follows the pointer's motion wherever the player drags
//   SmoothFollow         eases toward a target every frame
//   SpriteAnim           cycles a row of sprites on command
//   WaypointFollower     walks through waypoints, turning about at the ends
//   RotationSync         copies another object's local rotation (late in the frame)
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "engine/audio/audio_source.h"
#include "engine/tween/tween_components.h"
#include "kit/polled_press.h"

namespace shine {

class DragInputController : public eng::Component {
    ENG_COMPONENT(DragInputController, eng::Component)
public:
    enum class DragDirection { Vertical = 0, Horizontal = 1 };
    enum class ActionType { Move = 0, Rotate = 1, Scale = 2 };

    DragDirection dragDirection = DragDirection::Horizontal;
    float swipeThreshold = 50;
    ActionType actionType = ActionType::Rotate;
    eng::Ref<eng::Object> target;
    eng::Vec3 targetValue{0, 0, -42};
    int stepsRequired = 6;
    float stepDuration = 0.25f;
    eng::tween::Ease easeType = eng::tween::Ease::InOutQuad;
    bool forceSameRotationDirection = true;
    eng::AssetRef swipeSfx;
    eng::Ref<eng::ParticleSystem> hitParticle;
    eng::EditorEvent onStepComplete;
    eng::EditorEvent onFullProgress;
    float progress = 0;
    bool vibrate = false;
    bool isDragging = false;
    eng::Vec2 startDragPos{};
    int currentStep = 0;
    bool isAnimating = false;
    bool isCompleted = false;
    eng::Ref<eng::Object> HandIndication;

    // The object changed: `target`, or this object when empty.
    eng::Object* Target() const;
    void PerformStep(int direction);
    void ResetProgress();

    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<DragInputController>& t);

private:
    kit::PolledPress press_;
};

class Dragger : public eng::Component {
    ENG_COMPONENT(Dragger, eng::Component)
public:
    eng::Ref<eng::Camera> thisCamera;
    bool isDragging = false;
    eng::Vec3 tempPos{};
    eng::Vec3 lastMouseWorldPosition{};

    void StartDrag();
    void EndDrag() { isDragging = false; }
    void HandleDragging();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Dragger>& t);

private:
    eng::Vec3 PointerWorld() const;
    kit::PolledPress press_;
};

class SmoothFollow : public eng::Component {
    ENG_COMPONENT(SmoothFollow, eng::Component)
public:
    eng::Ref<eng::Object> target;
    float followSmoothness = 5;

    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<SmoothFollow>& t);
};

class SpriteAnim : public eng::Component {
    ENG_COMPONENT(SpriteAnim, eng::Component)
public:
    eng::Ref<eng::SpriteRenderer> SR;
    std::vector<eng::AssetRef> AllSprites;
    float changeSpeed = 0.2f;
    eng::RoutineHandle _animRoutine;
    int _currentSpriteIndex = 0;

    void StartAnim();
    void StopAnim();
    static void Reflect(eng::TypeBuilder<SpriteAnim>& t);

private:
    eng::Routine Loop();
};

class WaypointFollower : public eng::Component {
    ENG_COMPONENT(WaypointFollower, eng::Component)
public:
    std::vector<eng::Ref<eng::Object>> waypoints;
    float speed = 2;
    bool loop = true;
    int currentIndex = 0;
    bool returning = false;
    bool canMove = false;
    eng::Ref<eng::AudioSource> movingSfx;

    void MoveItem(bool toggle);
    void MoveAlongWaypoints();

    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<WaypointFollower>& t);

private:
    void StopAtEnd();
};

class RotationSync : public eng::Component {
    ENG_COMPONENT(RotationSync, eng::Component)
public:
    eng::Ref<eng::Object> source;

    void OnLateFrame() override;
    static void Reflect(eng::TypeBuilder<RotationSync>& t);
};

}  // namespace shine

ENG_ENUM_NAMES(shine::DragInputController::DragDirection, "Vertical", "Horizontal")
ENG_ENUM_NAMES(shine::DragInputController::ActionType, "Move", "Rotate", "Scale")
