#pragma once
// What the kit's mechanics ask of the game shell: one-shot sounds on the shell's numbered sources, haptics,
// the pointer-over-interface test, the pause flag, the HUD's progress bar and the camera.
//
// The mechanics call these free functions, never the shell's managers directly, so a mechanic works in a
// bare test scene and the shell can come and go with scene loads. The shell (or a test) installs hooks;
// a hook left empty falls back to something harmless: the engine's event system for the interface test,
// "not paused", and silence for the rest.
#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/tween/ease.h"

namespace shine {

struct KitHooks {
    std::function<void(int source, const eng::AssetRef& clip, float delay)> playSfx;
    std::function<void()> mediumImpact;
    std::function<void()> lightImpact;
    std::function<bool()> isOverUI;
    std::function<bool()> isPaused;
    // The HUD bar: whether there is one, an eased set (value, seconds) and an immediate fill.
    std::function<eng::Component*()> progressBar;
    std::function<void(float value, float duration)> setProgressBar;
    std::function<void(float fill)> setProgressFill;
    std::function<void(eng::Vec3 position, float size, float duration, eng::tween::Ease ease)> moveCamera;
    std::function<void()> killCameraPositionTweens;
    // The plain material back on a sprite.
    std::function<void(eng::Object& sprite)> plainMaterial;
    // The haptic loop while a tool is held (on: the medium impact repeating; off: ends at its next beat).
    std::function<void(bool on)> vibrationLoop;
    // The HUD's tutorial hand.
    std::function<void(bool on)> dragHandUI;
    // The shader of a restore effect (empty without a game shell).
    std::function<eng::AssetRef()> restoreEffectShader;
};

// The installed hooks (a process-wide table; Install replaces it whole, Reset empties it).
KitHooks& Hooks();
void InstallKitHooks(KitHooks hooks);
void ResetKitHooks();

namespace kit {
void PlaySfx(int source, const eng::AssetRef& clip, float delay = 0);
void MediumImpact();
void LightImpact();
// GameManager::isOverUI's test: the event system reports the pointer (or the first touch) over an element.
bool IsOverUI();
bool IsPaused();
eng::Component* ProgressBar();
void SetProgressBar(float value, float duration);
void SetProgressFill(float fill);
void MoveCamera(eng::Vec3 position, float size, float duration, eng::tween::Ease ease);
void KillCameraPositionTweens();
// The hint outline (OutlinePulse) of an object's sprite on or off; an object without one is left alone.
void SetOutline(eng::Object* sprite, bool on);
void SetPlainMaterial(eng::Object* sprite);
void SetVibrationLoop(bool on);
void EnableDragHandUI(bool on);
eng::AssetRef RestoreEffectShader();

// The pointer through the main camera onto the plane z (the camera's own z when there is no camera: the
// screen point is returned as is).
eng::Vec3 PointerWorld(float z = 0);
eng::Vec3 ScreenToWorld(eng::Vec2 screen, float z = 0);
}  // namespace kit

}  // namespace shine
