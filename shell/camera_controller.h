#pragma once
// CameraController: the one service that moves the game scene's main camera. A new move always replaces
// the one under way (both the position and the zoom), so levels never fight over the camera.
#include <optional>

#include "engine/core/camera.h"
#include "engine/core/reflect.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_components.h"

namespace shine {

// One camera framing.
struct ZoomPos {
    eng::Vec3 CameraPos{0, 0, -10};
    float CameraFOV = 4.2f;
    static void Reflect(eng::RecordBuilder<ZoomPos>& r) {
        r.Field(ENG_FIELD(ZoomPos, CameraPos)).Field(ENG_FIELD(ZoomPos, CameraFOV));
    }
};

class CameraController : public eng::Component {
    ENG_COMPONENT(CameraController, eng::Component)
public:
    static inline eng::Ref<CameraController> Instance;

    eng::Ref<eng::Camera> cam;
    eng::Vec3 defaultPosition{0, 0, -10};
    float defaultSize = 5;
    float defaultFOV = 60;
    float defaultDuration = 1;
    eng::tween::Ease defaultEase = eng::tween::Ease::Linear;
    eng::tween::Tween positionTween;
    eng::tween::Tween sizeTween;

    void OnCreate() override;

    void MoveCamera(eng::Vec3 targetPosition, float targetSizeOrFov, float duration = -1,
                    std::optional<eng::tween::Ease> ease = std::nullopt);
    void MoveTo(const ZoomPos& z, float duration = -1) { MoveCamera(z.CameraPos, z.CameraFOV, duration); }
    void ResetCameraTween(float duration);
    void ResetCameraInstant();
    void SetCameraInstant(eng::Vec3 newPosition, float sizeOrFov);
    void KillTweens();
    void KillPositionTweens();
    void Camera_Shake();

    static void Reflect(eng::TypeBuilder<CameraController>& t);

private:
    eng::Camera* Cam();
};

}  // namespace shine
