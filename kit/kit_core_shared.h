#pragma once
// The shell services the kit's core components use, all through the kit hooks (kit/kit_services.h): the
// haptic loop while a tool is held and the tutorial hand of the HUD among them. Each call is a no-op when no
// shell is installed or its manager is not in the scene (a bare test scene, or between scene loads).
#include "engine/core/reflect.h"
#include "kit/kit_services.h"

namespace shine::kitcore {

inline bool IsOverUI() { return kit::IsOverUI(); }
inline bool IsPaused() { return kit::IsPaused(); }
inline void PlayAnySfx(int source, const eng::AssetRef& clip, float delay) { kit::PlaySfx(source, clip, delay); }
inline void MediumImpact() { kit::MediumImpact(); }

inline void StartVibrationLoop() { kit::SetVibrationLoop(true); }
inline void StopVibrationLoop() { kit::SetVibrationLoop(false); }
inline void EnableDragHandUI(bool on) { kit::EnableDragHandUI(on); }
inline eng::AssetRef RestoreEffectShader() { return kit::RestoreEffectShader(); }

}  // namespace shine::kitcore
