/*
 * Forwards vibration, tutorial-hand and shader requests to the shell's manager singletons, looking
 * each one up at call time because it may be absent.
 */
#include "kit/kit_core_shared.h"

#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine::kitcore {

void StartVibrationLoop() {
    if (VibrationManager* v = VibrationManager::instance.Get()) v->StartVibration(HapticType::MediumImpact);
}

void StopVibrationLoop() {
    // Only clears the flag the manager holds; no stop call is made.
    if (VibrationManager* v = VibrationManager::instance.Get()) v->playVibration = false;
}

void EnableDragHandUI(bool on) {
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->EnableDragHandUI(on);
}

eng::AssetRef RestoreEffectShader() {
    GameManager* g = GameManager::instance.Get();
    return g ? g->restoreEffectShader : eng::AssetRef{};
}

}  // namespace shine::kitcore
