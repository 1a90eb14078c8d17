#pragma once
// The settings switches (sound effects, music, vibration) and the policy links. Each switch lives in the
// preference store; the two sound switches also store the mixer volume that the sound service applies.
#include "engine/core/reflect.h"

namespace shine {

class PauseManager : public eng::Component {
    ENG_COMPONENT(PauseManager, eng::Component)
public:
    eng::Ref<eng::Object> musicBtn, musicBtnOff;
    eng::Ref<eng::Object> soundBtn, soundBtnOff;
    eng::Ref<eng::Object> vibrationBtn, vibrationBtnOff;

    // Volume of a switched-off channel, and the level at or below which a volume counts as off.
    static constexpr float kOffDb = -80;
    static constexpr float kOffThresholdDb = -70;

    void OnEnable() override { CheckPrefs(); }

    void SoundPressed();
    void MusicPressed();
    void VibrationPressed();
    void SetSfxVolume(float volume);
    void SetMusicVolume(float volume);
    void CheckPrefs();
    void PrivacyPolicy();
    void TermsAndCondition();

    static void Reflect(eng::TypeBuilder<PauseManager>& t);

private:
    void Feedback();
    void Flip(const char* switchKey, void (PauseManager::*setVolume)(float));
    void StoreVolume(const char* volumeKey, const char* switchKey, float volume);
};

}  // namespace shine
