/*
 * Moves and zooms one camera, either over time with tweens or at once. MoveCamera and
 * SetCameraInstant both stop the running position and size tweens before they act, so the newest
 * request wins, and the two reset methods pass them the default framing. The zoom number is read
 * as orthographicSize or as fieldOfView, depending on the camera's projection at the time of the
 * call.
 */
#include "shell/camera_controller.h"

#include "engine/tween/object_tweens.h"

namespace shine {

namespace et = eng::tween;

void CameraController::Reflect(eng::TypeBuilder<CameraController>& t) {
    t.Field(ENG_FIELD(CameraController, cam))
        .Field(ENG_FIELD(CameraController, defaultPosition))
        .Field(ENG_FIELD(CameraController, defaultSize))
        .Field(ENG_FIELD(CameraController, defaultFOV))
        .Field(ENG_FIELD(CameraController, defaultDuration))
        .Field(ENG_FIELD(CameraController, defaultEase))
        .Method("ResetCameraTween", &CameraController::ResetCameraTween)
        .Method("ResetCameraInstant", &CameraController::ResetCameraInstant)
        .Method("KillTweens", &CameraController::KillTweens)
        .Method("KillPositionTweens", &CameraController::KillPositionTweens)
        .Method("Camera_Shake", &CameraController::Camera_Shake);
}

eng::Camera* CameraController::Cam() {
    // An empty reference is filled from the main camera on demand, so the methods also work before
    // OnCreate. Callers still test the result for null.
    if (!cam) cam = eng::Camera::main();
    return cam.Get();
}

void CameraController::OnCreate() {
    // The first controller keeps Instance; a later one leaves it alone but still resets the
    // camera.
    if (!Instance) Instance = this;
    cam = eng::Camera::main();
    ResetCameraInstant();
}

void CameraController::KillTweens() {
    positionTween.Kill();
    sizeTween.Kill();
}

void CameraController::KillPositionTweens() { positionTween.Kill(); }

void CameraController::MoveCamera(eng::Vec3 targetPosition, float targetSizeOrFov, float duration,
                                  std::optional<et::Ease> ease) {
    eng::Camera* c = Cam();
    if (!c) return;
    KillTweens();
    // The two stored handles cover the tweens started here; this call goes by target object
    // instead.
    et::KillTweens(&c->object());
    // Zero counts as "use the default" just as -1 does, so an immediate jump needs
    // SetCameraInstant.
    if (duration <= 0) duration = defaultDuration;
    et::Ease e = ease.value_or(defaultEase);
    positionTween = et::Move(&c->object(), targetPosition, duration).SetEase(e).SetUnscaled(false);
    // The lambdas run on later frames, after the local pointer is gone, so they hold a Ref.
    eng::Ref<eng::Camera> ref(c);
    if (c->orthographic) {
        sizeTween = et::To<float>(c, [ref] { return ref->orthographicSize; },
                                  [ref](float v) { ref->orthographicSize = v; }, targetSizeOrFov, duration);
    } else {
        sizeTween = et::To<float>(c, [ref] { return ref->fieldOfView; }, [ref](float v) { ref->fieldOfView = v; },
                                  targetSizeOrFov, duration);
    }
    sizeTween.SetEase(e).SetUnscaled(false);
}

void CameraController::ResetCameraTween(float duration) {
    eng::Camera* c = Cam();
    MoveCamera(defaultPosition, (c && !c->orthographic) ? defaultFOV : defaultSize, duration);
}

void CameraController::ResetCameraInstant() {
    eng::Camera* c = Cam();
    SetCameraInstant(defaultPosition, (c && !c->orthographic) ? defaultFOV : defaultSize);
}

void CameraController::SetCameraInstant(eng::Vec3 newPosition, float sizeOrFov) {
    // A tween left running would overwrite the new framing on its next step.
    KillTweens();
    eng::Camera* c = Cam();
    if (!c) return;
    c->transform().SetPosition(newPosition);
    if (c->orthographic) c->orthographicSize = sizeOrFov;
    else c->fieldOfView = sizeOrFov;
}

void CameraController::Camera_Shake() {
    // The shake acts on the object that carries this component, not on cam. An earlier shake is
    // stopped first, so two do not add up.
    et::KillTweens(&object());
    et::ShakeOptions o;
    o.strength = {0.05f, 0.05f, 0.05f};
    o.vibrato = 10;
    o.randomness = 10;
    o.snapping = false;
    o.fadeOut = true;
    o.mode = et::ShakeMode::Full;
    et::ShakePosition(&object(), 0.4f, o);
}

}  // namespace shine
