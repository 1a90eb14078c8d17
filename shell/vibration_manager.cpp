/*
 * Turns haptic requests into device pulses. One-shot requests check the saved setting, light and
 * medium ones then pass a shared rate limit, and what remains goes to Emit, which picks the
 * installed backend or else the platform service. A repeating request runs a single routine that
 * pulses until its flag is cleared. The backend slot is common to all instances, while the
 * timestamp and loop state belong to one.
 */
#include "shell/vibration_manager.h"

#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "platform/services.h"

namespace shine {

namespace {
VibrationManager::Backend& BackendSlot() {
    static VibrationManager::Backend b;
    return b;
}
void Emit(HapticType t, bool plain) {
    // An installed backend receives None as well; the platform path below drops None unless the
    // request is plain.
    if (auto& b = BackendSlot()) {
        b(t, plain);
        return;
    }
    platform::Haptics* h = platform::Get().haptics;
    if (!h) return;
    // The cast carries the number across, so both enums must keep the same order.
    if (plain) h->Vibrate();
    else if (t != HapticType::None) h->Haptic(static_cast<platform::HapticType>(static_cast<int>(t)));
}
}  // namespace

const char* HapticName(HapticType t) {
    static const char* const names[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                                        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    // The names follow the enum's order, so a new type needs its name at the same position.
    int i = static_cast<int>(t);
    return (i >= 0 && i < 10) ? names[i] : "None";
}

// An empty function hands playback back to the platform service.
void VibrationManager::SetBackend(Backend b) { BackendSlot() = std::move(b); }

// A setting never saved reads as 1, so haptics start switched on.
bool VibrationManager::SettingOn() { return eng::io::Prefs().GetInt("Vibration", 1) == 1; }

void VibrationManager::Reflect(eng::TypeBuilder<VibrationManager>& t) {
    t.Field(ENG_FIELD(VibrationManager, lastVibrationTime))
        .Field(ENG_FIELD(VibrationManager, vibrationInterval))
        .Field(ENG_FIELD(VibrationManager, playVibration))
        .Method("SoftImpact", &VibrationManager::SoftImpact)
        .Method("HeavyImpact", &VibrationManager::HeavyImpact)
        .Method("Failure", &VibrationManager::Failure)
        .Method("RigidImpact", &VibrationManager::RigidImpact)
        .Method("Selection", &VibrationManager::Selection)
        .Method("None", &VibrationManager::None)
        .Method("Success", &VibrationManager::Success)
        .Method("Warning", &VibrationManager::Warning)
        .Method("LightImpact", &VibrationManager::LightImpact)
        .Method("MediumImpact", &VibrationManager::MediumImpact)
        .Method("VibrationCore", &VibrationManager::VibrationCore)
        .Method("StartVibration", &VibrationManager::StartMediumVibration)
        .Method("StopVibration", &VibrationManager::StopVibration);
}

void VibrationManager::Play(HapticType t) {
    if (SettingOn()) Emit(t, false);
}

void VibrationManager::PlayLimited(HapticType t) {
    if (!SettingOn()) return;
    float now = eng::Time::time();
    // Only a played pulse moves the timestamp: after one at 10.0 s, a request at 10.2 is dropped
    // and one at 10.3 plays.
    if (now - lastVibrationTime > vibrationInterval) {
        lastVibrationTime = now;
        Emit(t, false);
    }
}

void VibrationManager::VibrationCore() {
    if (SettingOn()) Emit(HapticType::None, true);
}

void VibrationManager::StartVibration(HapticType impactType) {
    playVibration = true;
    // Set before the running check, so a loop already under way takes the new type at its next
    // pulse.
    loopType_ = impactType;
    // Callers ask every frame of a movement: the running loop (even one stopped but still waiting out its
    // tick) carries on rather than a second one starting beside it.
    if (eng::IsRoutineRunning(loop_)) return;
    loop_ = eng::StartRoutine(this, VibrateIt(impactType));
}

eng::Routine VibrationManager::VibrateIt(HapticType impactType) {
    loopType_ = impactType;
    while (playVibration) {
        // The wait comes first, so the first pulse follows the start by a quarter second.
        co_await eng::WaitSeconds(0.25f);
        if (SettingOn()) Emit(loopType_, false);
    }
}

}  // namespace shine
