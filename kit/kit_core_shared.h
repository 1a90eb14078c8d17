#pragma once
// What the kit's core components ask of the shell beyond the kit hooks (kit/kit_services.h): the haptic
// loop while a tool is held and the tutorial hand of the HUD. Each call is a no-op when the shell's manager
// is not in the scene (a bare test scene, or between scene loads).
#include "engine/core/reflect.h"
#include "kit/kit_services.h"

namespace shine::kitcore {

inline bool IsOverUI() { return kit::IsOverUI(); }
inline bool IsPaused() { return kit::IsPaused(); }
inline void PlayAnySfx(int source, const eng::AssetRef& clip, float delay) { kit::PlaySfx(source, clip, delay); }
inline void MediumImpact() { kit::MediumImpact(); }

// VibrationManager::playVibration on, and its loop routine with the medium impact.
void StartVibrationLoop();
// VibrationManager::playVibration off (the loop ends at its next beat).
void StopVibrationLoop();
// UI_Manager::EnableDragHandUI.
void EnableDragHandUI(bool on);
// GameManager::restoreEffectShader (empty without a game manager).
eng::AssetRef RestoreEffectShader();

}  // namespace shine::kitcore
