/*
 * Declares three components that divide the fallback network's ads between them and meet in static
 * members. AdmobIntilization starts the network and fills the banner, interstitial and rewarded
 * slots; AppOpen_Code holds one expiring ad and shows it on a return to the foreground; BigBanner
 * keeps a separate rectangle and borrows the test switch from AdmobIntilization. Static slots
 * outlive the components, so a new launch has to empty them through ResetStatics.
 */
#pragma once
// The second ad network: the stand-by for interstitials and rewarded ads, the banner when the mediation banner
// fails, the app-open ad and its own medium rectangle. It starts 2 s after launch whatever the age answer.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "platform/ads.h"
#include "services/revenue.h"

// Declared ahead because AdmobIntilization holds a Ref to it before its definition.
class AppOpen_Code;

// The first copy created becomes _instance and is the one that starts the network on its first
// frame. Later copies work on the same static slots.
class AdmobIntilization : public eng::Component {
    ENG_COMPONENT(AdmobIntilization, eng::Component)
public:
    // Set as soon as a banner is requested, so a non-null view may still be loading. The two
    // full-screen slots below are filled only once a load has succeeded.
    static inline std::shared_ptr<platform::BannerView> bannerView;
    static inline std::shared_ptr<platform::FullScreenAd> interstitial;
    static inline std::shared_ptr<platform::FullScreenAd> rewardedAd;
    // Switches banner, interstitial and rewarded units together, and BigBanner's as well.
    bool isTestIdOn = false;
    // Requests read these through the Unit methods below, so a change takes effect with the next
    // request and not on an ad already loaded.
    std::string test_bannerID, test_interstitialID, test_rewardID, bannerID, interstitialID, rewardID;
    platform::AdPosition adPosition = platform::AdPosition::BottomCenter;
    static inline eng::Ref<AdmobIntilization> _instance;
    // Raised when an interstitial or rewarded ad is shown and when the big banner opens;
    // AppOpen_Code::ShowAppOpen lowers it some time after the next return to the foreground.
    bool isPausedDuetoAd = false;
    eng::Ref<AppOpen_Code> _appOpen;

    void OnCreate() override;
    void OnFirstFrame() override;

    void InitializeGoogleMobileAds();
    void RequestBanner();
    void bannerShow();
    void bannerHide();
    void BannerTop();
    void BannerBottom();
    void DestroyBanner();
    void RequestInterstitial();
    bool HasAdmobInterstialAvaible();
    void ShowInterstialAd();
    void RequesRewardAd();
    bool HasRewardedAvaiable();
    void ShowRewardAd();
    void giveReward();
    // Adds no delay itself: OnRewardEarned schedules it, while the rewarded ad's close calls it
    // directly.
    void DelayRequest();
    // A paid impression of this network's banner, interstitial or rewarded ad (and the app-open ad).
    static void paidEvent(const platform::AdValue& value);

    void OnInitialized(bool ok);
    void OnRewardEarned();
    // Tests and a new launch: the static ad slots back to empty.
    static void ResetStatics();

    std::string BannerUnit() const { return isTestIdOn ? test_bannerID : bannerID; }
    std::string InterstitialUnit() const { return isTestIdOn ? test_interstitialID : interstitialID; }
    std::string RewardUnit() const { return isTestIdOn ? test_rewardID : rewardID; }

    static void Reflect(eng::TypeBuilder<AdmobIntilization>& t) {
        t.Field(ENG_FIELD(AdmobIntilization, isTestIdOn))
            .Field(ENG_FIELD(AdmobIntilization, test_bannerID))
            .Field(ENG_FIELD(AdmobIntilization, test_interstitialID))
            .Field(ENG_FIELD(AdmobIntilization, test_rewardID))
            .Field(ENG_FIELD(AdmobIntilization, bannerID))
            .Field(ENG_FIELD(AdmobIntilization, interstitialID))
            .Field(ENG_FIELD(AdmobIntilization, rewardID))
            .Field(ENG_FIELD(AdmobIntilization, adPosition))
            .Field(ENG_FIELD(AdmobIntilization, _appOpen))
            .Method("InitializeGoogleMobileAds", &AdmobIntilization::InitializeGoogleMobileAds)
            .Method("RequestBanner", &AdmobIntilization::RequestBanner)
            .Method("bannerShow", &AdmobIntilization::bannerShow)
            .Method("bannerHide", &AdmobIntilization::bannerHide)
            .Method("BannerTop", &AdmobIntilization::BannerTop)
            .Method("BannerBottom", &AdmobIntilization::BannerBottom)
            .Method("DestroyBanner", &AdmobIntilization::DestroyBanner)
            .Method("RequestInterstitial", &AdmobIntilization::RequestInterstitial)
            .Method("ShowInterstialAd", &AdmobIntilization::ShowInterstialAd)
            .Method("RequesRewardAd", &AdmobIntilization::RequesRewardAd)
            .Method("ShowRewardAd", &AdmobIntilization::ShowRewardAd)
            .Method("giveReward", &AdmobIntilization::giveReward)
            .Method("DelayRequest", &AdmobIntilization::DelayRequest);
    }

private:
    void FindAppOpen(bool warn);
    void RequestFullScreen(std::shared_ptr<platform::FullScreenAd>& slot, const std::string& unit,
                           AppmetricaAnalytics::AdFormat format, void (*again)(AdmobIntilization&));
    // Belongs to this component alone; the flag for the whole run is kept in the source file.
    bool initStarted_ = false;
};

// Needs an outside start for its first ad: AdmobIntilization runs the load routine once the
// network is ready. From then on each close loads the next ad.
class AppOpen_Code : public eng::Component {
    ENG_COMPONENT(AppOpen_Code, eng::Component)
public:
    using Clock = std::chrono::system_clock;
    std::string AppOpenId;
    std::shared_ptr<platform::FullScreenAd> _ad;
    // Has meaning only while _ad is set; it is written when an ad arrives and not cleared with it.
    Clock::time_point _expireTime{};
    // True from the ad's opened event until AfterClose, which keeps a second foreground event from
    // showing the same ad again.
    bool isShowingAd = false;
    // Added when an ad arrives, so a new value does not change the expiry of an ad already held.
    std::chrono::hours TIMEOUT{4};
    // The wall clock (tests move it).
    static inline std::function<Clock::time_point()> Now = [] { return Clock::now(); };

    void OnCreate() override;
    void OnDestroy() override;

    eng::Routine LoadAndCallFirstAd();
    void CallingAppOpen();
    void LoadOpenApp();
    void ShowAppOpen();
    bool IsAppOpenAdTimedOut() const;
    void OnAppStateChanged(platform::AppState state);

    static void Reflect(eng::TypeBuilder<AppOpen_Code>& t) {
        t.Field(ENG_FIELD(AppOpen_Code, AppOpenId))
            .Method("CallingAppOpen", &AppOpen_Code::CallingAppOpen)
            .Method("LoadOpenApp", &AppOpen_Code::LoadOpenApp)
            .Method("ShowAppOpen", &AppOpen_Code::ShowAppOpen);
    }

private:
    void AfterClose();
    // Handle from SubscribeAppState, given back in OnDestroy so that no state change is delivered
    // to a destroyed component.
    int subscription_ = 0;
};

class BigBanner : public eng::Component {
    ENG_COMPONENT(BigBanner, eng::Component)
public:
    // The latest component created takes this over, unlike AdmobIntilization::_instance, where the
    // first one stays.
    static inline eng::Ref<BigBanner> instance;
    platform::AdPosition adsPosition = platform::AdPosition::Centered;
    std::string bannerID, test_bannerID;
    // Separate from AdmobIntilization::bannerView despite the same name, though
    // AdmobIntilization::ResetStatics clears both.
    static inline std::shared_ptr<platform::BannerView> bannerView;

    void OnCreate() override;
    void toSenRquest();
    void RequestBanner();
    void bannerBigBannerShow();
    void bannerBigBannerHide();
    static void paidEvent(const platform::AdValue& value);

    static void Reflect(eng::TypeBuilder<BigBanner>& t) {
        t.Field(ENG_FIELD(BigBanner, adsPosition))
            .Field(ENG_FIELD(BigBanner, bannerID))
            .Field(ENG_FIELD(BigBanner, test_bannerID))
            .Method("toSenRquest", &BigBanner::toSenRquest)
            .Method("RequestBanner", &BigBanner::RequestBanner)
            .Method("bannerBigBannerShow", &BigBanner::bannerBigBannerShow)
            .Method("bannerBigBannerHide", &BigBanner::bannerBigBannerHide);
    }
};
