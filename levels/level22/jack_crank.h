#pragma once
// A jack's crank handle in level 22 (on the handle, with its collider). Grabbed, the handle follows the finger's
// angle about its pivot between RotationMin and RotationMax; while it turns, every object of Items advances
// along its prepared move to its target (position, rotation and scale of ItemsTargets), scrubbed by the turning
// time, so animDuration seconds of turning carry them all home. It stops the moment the handle stops. Once all
// have arrived OnComplete is raised, once.
//
// The finger is polled by the kit's rule: a press over the interface or while paused never grabs, and a lift
// anywhere (or a pause) lets go, so nothing keeps turning without a finger.
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween.h"
#include "kit/polled_press.h"

namespace shine {

class Lvl22JackController : public eng::Component {
    ENG_COMPONENT(Lvl22JackController, eng::Component)
public:
    static constexpr float RotationDetectThreshold = 0.05f;  // degrees a frame that count as turning

    float rotationSpeed = 20;
    bool movingUp = false;
    std::vector<eng::AssetRef> AllAudios;
    float RotationMin = -90;
    float RotationMax = 90;
    bool isDone = false;
    bool isRotating = false;
    std::vector<eng::Ref<eng::Object>> Items;
    std::vector<eng::Ref<eng::Object>> ItemsTargets;
    std::vector<bool> ItemsStatus;  // per object of Items, set at the first frame
    float animDuration = 5;
    eng::EditorEvent OnComplete;
    bool isDragging = false;
    bool canPlaySfx = true;
    float previousZ = 0;
    float initialAngleOffset = 0;
    eng::Ref<eng::Camera> thisCamera;
    std::vector<float> itemProgress;
    eng::Ref<eng::Object> handIndication;

    // a in -180..180.
    static float NormalizeAngle(float a);
    // The mean progress of the objects (0 with none).
    float MeanProgress() const;

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Lvl22JackController>& t);

private:
    void Press();
    void Turn(float dt);
    void Advance(float dt);
    void Hold();
    void CompleteCrank();
    void Build(size_t i);
    bool PointerOnHandle() const;
    float PointerAngle() const;
    float HandleZ() const;

    kit::PolledPress press_;
    std::vector<eng::tween::Tween> itemSeq;
    bool allArrived_ = false;
};

}  // namespace shine
