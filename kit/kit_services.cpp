/*
 * Routes the mechanics' requests to a table of optional callbacks and supplies a fallback where
 * one is empty. Each call looks its hook up afresh, so installing or resetting the table takes
 * effect from the next call. Outline switching and screen-to-world conversion bypass the table and
 * use the component or camera directly.
 */
#include "kit/kit_services.h"

#include "engine/core/camera.h"
#include "engine/input/input.h"
#include "kit/hint_outline.h"

namespace shine {

// A function-local static is built on first use, so the table exists however early it is asked
// for.
KitHooks& Hooks() {
    static KitHooks hooks;
    return hooks;
}
// Hooks left empty in the new table also clear those installed before.
void InstallKitHooks(KitHooks hooks) { Hooks() = std::move(hooks); }
void ResetKitHooks() { Hooks() = KitHooks{}; }

namespace kit {

void PlaySfx(int source, const eng::AssetRef& clip, float delay) {
    // Filtered here, so a hook never receives an empty clip.
    if (clip.empty()) return;
    if (auto& f = Hooks().playSfx) f(source, clip, delay);
}
void MediumImpact() {
    if (auto& f = Hooks().mediumImpact) f();
}
void LightImpact() {
    if (auto& f = Hooks().lightImpact) f();
}
bool IsOverUI() {
    if (auto& f = Hooks().isOverUI) return f();
    return eng::Input::IsPointerOverUI();
}
bool IsPaused() {
    if (auto& f = Hooks().isPaused) return f();
    return false;
}
// Null tells the caller that there is no bar.
eng::Component* ProgressBar() {
    if (auto& f = Hooks().progressBar) return f();
    return nullptr;
}
void SetProgressBar(float value, float duration) {
    if (auto& f = Hooks().setProgressBar) f(value, duration);
}
void SetProgressFill(float fill) {
    if (auto& f = Hooks().setProgressFill) f(fill);
}
void MoveCamera(eng::Vec3 position, float size, float duration, eng::tween::Ease ease) {
    if (auto& f = Hooks().moveCamera) f(position, size, duration, ease);
}
void KillCameraPositionTweens() {
    if (auto& f = Hooks().killCameraPositionTweens) f();
}
void SetOutline(eng::Object* sprite, bool on) {
    OutlinePulse* outline = sprite ? sprite->GetComponent<OutlinePulse>() : nullptr;
    if (!outline) return;
    if (on) outline->EnableAnim();
    else outline->DisableAnim();
}
void SetVibrationLoop(bool on) {
    if (auto& f = Hooks().vibrationLoop) f(on);
}
void EnableDragHandUI(bool on) {
    if (auto& f = Hooks().dragHandUI) f(on);
}
eng::AssetRef RestoreEffectShader() {
    if (auto& f = Hooks().restoreEffectShader) return f();
    return {};
}
void SetPlainMaterial(eng::Object* sprite) {
    if (!sprite) return;
    if (auto& f = Hooks().plainMaterial) f(*sprite);
}

eng::Vec3 ScreenToWorld(eng::Vec2 screen, float z) {
    if (eng::Camera* cam = eng::Camera::main()) {
        // Only x and y are taken from the camera; the caller's z replaces the returned depth.
        eng::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
        return {w.x, w.y, z};
    }
    return {screen.x, screen.y, z};
}
eng::Vec3 PointerWorld(float z) { return ScreenToWorld(eng::Input::pointerPosition(), z); }

}  // namespace kit
}  // namespace shine
