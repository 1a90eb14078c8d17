/*
 * Switches ads off on devices with little memory and freezes the game while the network is
 * unreachable. OnCreate applies the memory gates, then checks the network at once and on a
 * repeating schedule. A check ends in Thaw or Freeze, which change the popup, time scale and audio
 * together.
 */
#include "services/ads_ids.h"

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "platform/services.h"
#include "services/ads_manager.h"
#include "services/service_util.h"
#include "services/statics_bridge.h"

void AdsIds::ApplyMemoryGates(long long mb) {
    // An unreadable figure says nothing about the device: switching ads off would be for good.
    if (mb <= 0) {
        eng::log::Warning("AdsIds: system memory could not be read; ad gates left as they are");
        return;
    }
    auto& prefs = eng::io::Prefs();
    // 1024 MB sets all three prefs, 1500 MB only MaxAdStop and 4096 MB none. Nothing here sets
    // them back to 0.
    if (mb <= 1024) {
        prefs.SetInt("NoAds", 1);
        prefs.SetInt("AdsStop", 1);
    }
    if (mb <= 2048) prefs.SetInt("MaxAdStop", 1);
}

void AdsIds::OnCreate() {
    ApplyMemoryGates(platform::Get().device->SystemMemoryMB());
    // The first copy survives scene changes; a later one destroys its own object and returns
    // before scheduling a second check.
    if (!instance) {
        instance = this;
    } else if (instance.Get() != this) {
        eng::Engine::Get().Destroy(&object());
        return;
    }
    eng::Engine::Get().KeepAcrossScenes(&object());
    CheckInternetStatus();
    // On unscaled time: the check that freezes the game (time scale 0) must also see the network come back.
    eng::Engine::Get().ScheduleUnscaled(this, "CheckInternetStatus", 0, 5);
}

void AdsIds::Thaw() {
    if (eng::Object* p = InterNetPopUp.Get()) p->SetActive(false);
    eng::Time::SetTimeScale(1);
    eng::AudioMixer::Current().SetPaused(false);
}

void AdsIds::Freeze() {
    if (eng::Object* p = InterNetPopUp.Get()) p->SetActive(true);
    eng::Time::SetTimeScale(0);
    eng::AudioMixer::Current().SetPaused(true);
}

void AdsIds::StopDrags() {
    services::TryQuietly("StopAllDrags", stopDragsFailing_, [] { services::StopAllDrags(); });
}

void AdsIds::CheckInternetStatus() {
    if (platform::Get().device->IsNetworkReachable()) {
        Thaw();
        return;
    }
    services::Try("HideMRECBanner", [] {
        if (AdsManager* am = AdsManager::instance.Get()) am->HideMRECBanner();
    });
    StopDrags();
    Freeze();
}

// Same test on demand, but without hiding the mediation rectangle.
void AdsIds::CheckInterNet() {
    if (platform::Get().device->IsNetworkReachable()) {
        Thaw();
        return;
    }
    Freeze();
    StopDrags();
}
