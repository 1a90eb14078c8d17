/*
 * The shell's side of the ad and remote-configuration services. Calls on a service object run
 * inside Safely(), which looks the singleton up at that moment and tests it for null; a missing
 * service or an exception leaves the function's preset answer, or no effect at all. The plain
 * remote getters read static values and need no instance.
 */
#include "shell/service_link.h"

#include "engine/io/prefs.h"
#include "platform/device.h"
#include "platform/services.h"
#include "services/ad_caller.h"
#include "services/admob.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "shell/statics.h"

namespace shine::svc {

bool CanShowAd() {
    bool can = false;
    Safely([&] {
        if (AdCaller* a = AdCaller::instance.Get()) can = a->canShowAd;
    });
    return can;
}

// A "NoAds" value of 1 settles the answer before the network is asked. `online` starts true, so a
// missing device object or a failing query still counts as online.
bool AdPossible() {
    if (eng::io::Prefs().GetInt("NoAds", 0) == 1) return false;
    bool online = true;
    Safely([&] {
        if (platform::Device* d = platform::Get().device) online = d->IsNetworkReachable();
    });
    return online;
}

void ShowIntersitial() {
    Safely([] {
        if (AdCaller* a = AdCaller::instance.Get()) a->ShowIntersitial();
    });
}

void ResetTimerHalfSteps() {
    Safely([] {
        if (AdCaller* a = AdCaller::instance.Get()) a->ResetTimerHalfSteps();
    });
}

void ShowBanner() {
    Safely([] {
        if (AdsManager* m = AdsManager::instance.Get()) m->ShowBanner();
    });
}

void ShowMrec() {
    Safely([] {
        if (AdsManager* m = AdsManager::instance.Get()) m->ShowMRECBanner();
    });
}

void HideMrec() {
    Safely([] {
        if (AdsManager* m = AdsManager::instance.Get()) m->HideMRECBanner();
    });
}

// The handler is moved into AdsManager before the network is chosen, so it is already in place
// when either show call runs.
void ShowRewardedFor(std::function<void()> reward) {
    Safely([&] {
        AdsManager* ads = AdsManager::instance.Get();
        // The reward reaches the game through the mediation service, whichever network shows the ad.
        if (ads) ads->_rewarded = std::move(reward);
        if (eng::io::Prefs().GetInt("MaxAdStop", 0) != 0) {
            if (AdmobIntilization* f = AdmobIntilization::_instance.Get()) f->ShowRewardAd();
        } else if (ads) {
            ads->ShowRewardedAd();
        }
    });
}

int RateUsSlot() { return RemoteManagerGA::rateus; }
bool HalfStepsInter() { return RemoteManagerGA::halfstepsinter; }
bool InterHomePause() { return RemoteManagerGA::InterHomePause; }
bool MrecLoadingControl() { return RemoteManagerGA::MrecLoadingControl; }

int LevelOrderVersion() { return RemoteManagerGA::levelOrderVersion; }

// Slots count from 1 and the list from 0: with Levels {5, 3, 9}, slot 2 gives Levels[1] = 3, while
// slots 0 and 4 come back unchanged.
int LevelForSlot(int slot) {
    int n = slot;
    Safely([&] {
        RemoteManager* r = RemoteManager::Instance.Get();
        const LevelList* list = r ? r->AllLevels() : nullptr;
        if (list && slot >= 1 && slot <= static_cast<int>(list->Levels.size()))
            n = list->Levels[static_cast<size_t>(slot - 1)];
    });
    return n;
}

}  // namespace shine::svc
