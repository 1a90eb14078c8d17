#pragma once
// The mediation network's side of the game: interstitial and rewarded ads first, the banner and the medium
// rectangle, with the fallback network behind it. It also carries the reward callback that both networks invoke.
#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "platform/ads.h"

class AdsManager : public eng::Component {
    ENG_COMPONENT(AdsManager, eng::Component)
public:
    using Rewarded = std::function<void()>;

    static inline eng::Ref<AdsManager> instance;
    std::string InterstitialAdUnitId_Android, RewardedAdUnitId_Android, BannerAdUnitId, MRecAdUnitId;
    platform::AdPosition bannerPosition = platform::AdPosition::BottomCenter;
    static inline std::string InterstitialAdUnitId, RewardedAdUnitId;
    int interRequestTime = 0;
    int rewardRequestTime = 0;
    bool isBannerShowing = false;
    bool isMrecLoaded = false;
    bool showLogs = false;
    std::function<void(bool)> Callback;
    // The reward of the next rewarded ad. The show that uses it takes it: it is granted at most once, and only
    // while the scene that asked for it is still the active one.
    Rewarded _rewarded;
    bool isMaxInitialized = false;

    void OnCreate() override;

    void LoadAds();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void ShowMaxInterstitial();
    void ShowInterstitial();
    void RequestInter();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void ShowRewardedAd();
    void RequestVideo();
    bool IsVideoLoaded() const;
    void InitializeBannerAds();
    void ShowBanner();
    void HideBanner();
    void InitializeMRecAds();
    void ShowMRECBanner();
    void HideMRECBanner();
    void MuteAudio();
    void SelfDestroy();
    void OnRewardedAdDismissedEvent();

    // The reward hand-off shared by both networks: Take when an ad is really shown, Grant when it pays out.
    void TakeRewardForShow();
    void GrantReward();
    void DropPendingReward();
    bool rewardPending() const { return pending_.has; }

    // Handlers (public so tests and the fallback can drive them).
    void OnMaxInitialized();
    void OnInterstitialLoaded();
    void OnInterstitialFailed();
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayFailed();
    void OnRewardedHidden();
    void OnRewardReceived();
    void OnBannerLoaded();
    void OnBannerLoadFailed();

    static void Reflect(eng::TypeBuilder<AdsManager>& t) {
        t.Field(ENG_FIELD(AdsManager, InterstitialAdUnitId_Android))
            .Field(ENG_FIELD(AdsManager, RewardedAdUnitId_Android))
            .Field(ENG_FIELD(AdsManager, BannerAdUnitId))
            .Field(ENG_FIELD(AdsManager, MRecAdUnitId))
            .Field(ENG_FIELD(AdsManager, bannerPosition))
            .Field(ENG_FIELD(AdsManager, showLogs))
            .Method("LoadAds", &AdsManager::LoadAds)
            .Method("LoadInterstitial", &AdsManager::LoadInterstitial)
            .Method("LoadRewardedAd", &AdsManager::LoadRewardedAd)
            .Method("ShowInterstitial", &AdsManager::ShowInterstitial)
            .Method("ShowRewardedAd", &AdsManager::ShowRewardedAd)
            .Method("ShowBanner", &AdsManager::ShowBanner)
            .Method("HideBanner", &AdsManager::HideBanner)
            .Method("ShowMRECBanner", &AdsManager::ShowMRECBanner)
            .Method("HideMRECBanner", &AdsManager::HideMRECBanner)
            .Method("RequestInter", &AdsManager::RequestInter)
            .Method("RequestVideo", &AdsManager::RequestVideo)
            .Method("SelfDestroy", &AdsManager::SelfDestroy);
    }

private:
    struct PendingReward {
        bool has = false;
        Rewarded fn;
        eng::Ref<eng::Object> scope;  // a marker in the scene that asked; gone once that scene is left
    };
    PendingReward pending_;
    bool started_ = false;     // LoadAds ran: a second call does nothing
    bool subscribed_ = false;  // product-analytics forwarding, once
};
