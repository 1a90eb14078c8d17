/*
 * Keeps the three settings switches in the preference store and makes the buttons follow it. A
 * press changes the stored values first, then CheckPrefs reads them back, shows the matching on or
 * off object and has the audio controller set itself up again. Sound and music go through a shared
 * path that also stores a volume; vibration has only its switch.
 */
#include "shell/ui/pause_manager.h"

#include "engine/io/prefs.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/audio_controller.h"
#include "shell/statics.h"
#include "shell/ui/popup.h"
#include "shell/vibration_manager.h"

namespace shine {

void PauseManager::Reflect(eng::TypeBuilder<PauseManager>& t) {
    t.Field(ENG_FIELD(PauseManager, musicBtn))
        .Field(ENG_FIELD(PauseManager, musicBtnOff))
        .Field(ENG_FIELD(PauseManager, soundBtn))
        .Field(ENG_FIELD(PauseManager, soundBtnOff))
        .Field(ENG_FIELD(PauseManager, vibrationBtn))
        .Field(ENG_FIELD(PauseManager, vibrationBtnOff))
        .Method("SoundPressed", &PauseManager::SoundPressed)
        .Method("MusicPressed", &PauseManager::MusicPressed)
        .Method("VibrationPressed", &PauseManager::VibrationPressed)
        .Method("SetSfxVolume", &PauseManager::SetSfxVolume)
        .Method("SetMusicVolume", &PauseManager::SetMusicVolume)
        .Method("CheckPrefs", &PauseManager::CheckPrefs)
        .Method("PrivacyPolicy", &PauseManager::PrivacyPolicy)
        .Method("TermsAndCondition", &PauseManager::TermsAndCondition);
}

// A key that was never stored reads as 1, so each switch starts on. The on and off objects of a
// pair always get opposite states.
void PauseManager::CheckPrefs() {
    auto& prefs = eng::io::Prefs();
    auto show = [&](const char* key, const eng::Ref<eng::Object>& on, const eng::Ref<eng::Object>& off) {
        bool isOn = prefs.GetInt(key, 1) == 1;
        ui::SetActive(on, isOn);
        ui::SetActive(off, !isOn);
    };
    show("SFX", soundBtn, soundBtnOff);
    show("Music", musicBtn, musicBtnOff);
    show("Vibration", vibrationBtn, vibrationBtnOff);
    if (auto* audio = AudioController::instance.Get()) Safely([&] { audio->SetupThings(); });
}

void PauseManager::Feedback() {
    if (auto* audio = AudioController::instance.Get()) Safely([&] { audio->PlayUiClickSfx(); });
    if (auto* haptics = VibrationManager::instance.Get()) Safely([&] { haptics->MediumImpact(); });
}

// Flips a sound switch by way of its volume. If it was on, the switch becomes 0 and the setter
// receives -80, which StoreVolume also counts as off; if it was off, it becomes 1 and the setter
// receives 0, which counts as on. Both writes of the switch therefore agree.
void PauseManager::Flip(const char* switchKey, void (PauseManager::*setVolume)(float)) {
    Feedback();
    auto& prefs = eng::io::Prefs();
    bool wasOn = prefs.GetInt(switchKey, 1) == 1;
    prefs.SetInt(switchKey, wasOn ? 0 : 1);
    (this->*setVolume)(wasOn ? kOffDb : 0.0f);
}

void PauseManager::SoundPressed() { Flip("SFX", &PauseManager::SetSfxVolume); }
void PauseManager::MusicPressed() { Flip("Music", &PauseManager::SetMusicVolume); }

// The switch is derived from the volume, so a direct call to a volume setter moves the button too:
// -40 stores on, -70 or lower stores off. Both keys must be written before CheckPrefs, which reads
// the switch back.
void PauseManager::StoreVolume(const char* volumeKey, const char* switchKey, float volume) {
    auto& prefs = eng::io::Prefs();
    prefs.SetFloat(volumeKey, volume);
    prefs.SetInt(switchKey, volume > kOffThresholdDb ? 1 : 0);
    CheckPrefs();
}

void PauseManager::SetSfxVolume(float volume) { StoreVolume("SfxVolume", "SFX", volume); }
void PauseManager::SetMusicVolume(float volume) { StoreVolume("MusicVolume", "Music", volume); }

// There is no volume to store, so this flips the key itself and refreshes the buttons. Feedback
// runs while the old setting is still stored.
void PauseManager::VibrationPressed() {
    Feedback();
    auto& prefs = eng::io::Prefs();
    prefs.SetInt("Vibration", prefs.GetInt("Vibration", 1) == 1 ? 0 : 1);
    CheckPrefs();
}

void PauseManager::PrivacyPolicy() {
    if (auto* device = platform::Get().device) device->OpenUrl(platform::Settings().privacyPolicyUrl);
}

void PauseManager::TermsAndCondition() {
    if (auto* device = platform::Get().device) device->OpenUrl(platform::Settings().termsUrl);
}

}  // namespace shine
