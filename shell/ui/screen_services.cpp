/*
 * Answers the screens' ad and permission questions by looking up a service's live instance on
 * every call, inside Safely. A result starts at its fallback value before the guarded lambda runs,
 * so a missing instance leaves that value in place. The two interstitial calls return nothing, so
 * a caller cannot learn from them whether an ad was asked for.
 */
#include "shell/ui/screen_services.h"

#include "engine/io/prefs.h"
#include "services/ad_caller.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "shell/statics.h"
#include "services/admob.h"

namespace shine::screens {

bool CanShowAdHalfStep() {
    bool can = false;
    Safely([&] {
        if (AdCaller* a = AdCaller::instance.Get()) can = a->canShowAdHalfStep;
    });
    return can;
}

void ShowIntersitialHalfSteps() {
    Safely([] {
        if (AdCaller* a = AdCaller::instance.Get()) a->ShowIntersitialHalfSteps();
    });
}

void ShowInterstitialDirect() {
    Safely([] {
        if (AdCaller* a = AdCaller::instance.Get()) a->ShowInterstitialDirect();
    });
}

bool MidLevelAdAllowed(int slot) {
    bool allowed = true;
    Safely([&] {
        if (RemoteManager* r = RemoteManager::Instance.Get()) allowed = r->AdAllowedForSlot(slot);
    });
    return allowed;
}

RewardedAsk AskRewarded(std::function<void()> reward) {
    RewardedAsk result = RewardedAsk::NoService;
    Safely([&] {
        AdsManager* m = AdsManager::instance.Get();
        if (!m) return;
        // Handed over before either network is asked, so the reward is already in place if an ad
        // reports back at once.
        m->_rewarded = std::move(reward);
        if (eng::io::Prefs().GetInt("MaxAdStop", 0) != 0) {
            // Stands unless the second network's instance exists and has a rewarded ad ready.
            result = RewardedAsk::NotAvailable;
            AdmobIntilization* f = AdmobIntilization::_instance.Get();
            if (f && f->HasRewardedAvaiable()) {
                f->ShowRewardAd();
                result = RewardedAsk::Asked;
            }
            return;
        }
        m->ShowRewardedAd();
        result = RewardedAsk::Asked;
    });
    return result;
}

}  // namespace shine::screens
