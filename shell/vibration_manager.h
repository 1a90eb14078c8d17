#pragma once
// VibrationManager: the one door to the device's haptics. Every request honours the "Vibration" setting
// (plays only while it is 1); light and medium impacts share a 0.25 s rate limit in game time so bursts of
// events never turn into a continuous buzz.
#include <functional>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace shine {

enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
                        SoftImpact, None };
const char* HapticName(HapticType t);

class VibrationManager : public eng::Component {
    ENG_COMPONENT(VibrationManager, eng::Component)
public:
    static inline eng::Ref<VibrationManager> instance;

    float lastVibrationTime = 0;
    float vibrationInterval = 0.25f;
    bool playVibration = false;

    void OnCreate() override { instance = this; }

    void SoftImpact() { Play(HapticType::SoftImpact); }
    void HeavyImpact() { Play(HapticType::HeavyImpact); }
    void Failure() { Play(HapticType::Failure); }
    void RigidImpact() { Play(HapticType::RigidImpact); }
    void Selection() { Play(HapticType::Selection); }
    void None() { Play(HapticType::None); }
    void Success() { Play(HapticType::Success); }
    void Warning() { Play(HapticType::Warning); }
    void LightImpact() { PlayLimited(HapticType::LightImpact); }
    void MediumImpact() { PlayLimited(HapticType::MediumImpact); }
    void VibrationCore();
    void StartVibration(HapticType impactType = HapticType::MediumImpact);
    void StartMediumVibration() { StartVibration(HapticType::MediumImpact); }
    void StopVibration() { playVibration = false; }
    eng::Routine VibrateIt(HapticType impactType);

    // What actually plays a haptic (the platform's haptics service; tests record). `plain` is the device's
    // plain vibration.
    using Backend = std::function<void(HapticType type, bool plain)>;
    static void SetBackend(Backend b);

    static bool SettingOn();
    static void Reflect(eng::TypeBuilder<VibrationManager>& t);

private:
    eng::RoutineHandle loop_;
    HapticType loopType_ = HapticType::MediumImpact;
    void Play(HapticType t);
    void PlayLimited(HapticType t);
};

}  // namespace shine
