/*
 * Runs interstitial, rewarded, banner and medium-rectangle ads on the mediation network and turns
 * to AdmobIntilization when a full-screen ad is not ready or the banner fails to load. Control
 * starts in LoadAds, whose Initialize callback reaches OnMaxInitialized; that connects the
 * network's events to the handlers here, which then schedule or start the next loads. The
 * MaxAdStop preference is read afresh at each check, so a change counts without a restart. A
 * reward moves from _rewarded into pending_ when a show begins, and leaves through GrantReward
 * when the reward event arrives.
 */
#include "services/ads_manager.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "services/ad_caller.h"
#include "services/admob.h"
#include "services/remote_config.h"
#include "services/revenue.h"
#include "services/service_util.h"
#include "services/statics_bridge.h"

namespace {

// The two checks differ for values other than 0 and 1. With MaxAdStop at 2, MaxStopped is false,
// so loading goes on, while MaxStopFlag is true, so the show methods pass over this network and
// use the fallback.
bool MaxStopped() { return eng::io::Prefs().GetInt("MaxAdStop", 0) == 1; }
bool MaxStopFlag() { return eng::io::Prefs().GetInt("MaxAdStop", 0) != 0; }
platform::MediationNetwork& Net() { return *platform::Get().mediation; }

// The flag lives on the fallback component even when the mediation network shows the ad; without
// that component this does nothing.
void SetPausedDueToAd() {
    if (AdmobIntilization* a = AdmobIntilization::_instance.Get()) a->isPausedDuetoAd = true;
}

// Only an empty field is filled, so an id already set on the component wins over the platform
// setting.
void Fill(std::string& field, const std::string& setting) {
    if (field.empty()) field = setting;
}

}  // namespace

void AdsManager::OnCreate() {
    // A second copy removes its own object and returns before it schedules anything, so the first
    // one keeps its loaded ads and pending reward.
    if (AdsManager* other = instance.Get(); other && other != this) {
        eng::Engine::Get().Destroy(&object());
        return;
    }
    instance = this;
    const auto& s = platform::Settings();
    Fill(InterstitialAdUnitId_Android, s.mediationInterstitial);
    Fill(RewardedAdUnitId_Android, s.mediationRewarded);
    Fill(BannerAdUnitId, s.mediationBanner);
    Fill(MRecAdUnitId, s.mediationMrec);
    eng::Engine::Get().KeepAcrossScenes(&object());
    // Only a stored answer of 1 starts ads at launch; 0 (not answered) and 2 (declined) do not. On
    // the run where the player accepts, AgeConsentManager calls LoadAds itself.
    if (eng::io::Prefs().GetInt("isAgeConsentGiven", 0) == 1) eng::Engine::Get().Schedule(this, "LoadAds", 0.01f);
}

void AdsManager::LoadAds() {
    // Tested before started_ is set, so a call made while ads are stopped does not use up the
    // single start.
    if (MaxStopped()) return;
    // Started once per run: the age gate's continue and the launch-time call cannot both initialise it.
    if (started_) return;
    started_ = true;
    // The load and show calls read these static ids, so they must be set before Initialize can
    // call back.
    InterstitialAdUnitId = InterstitialAdUnitId_Android;
    RewardedAdUnitId = RewardedAdUnitId_Android;
    Net().SetVerboseLogging(showLogs);
    Net().Initialize(services::OnMain(this, [](AdsManager& m) { m.OnMaxInitialized(); }));
}

void AdsManager::OnMaxInitialized() {
    if (isMaxInitialized) return;
    // Set before the set-up calls below, because the interstitial and rewarded ones return at once
    // while it is false.
    isMaxInitialized = true;
    services::Try("InitializeInterstitialAds", [this] { InitializeInterstitialAds(); });
    services::Try("InitializeBannerAds", [this] { InitializeBannerAds(); });
    services::Try("InitializeMRecAds", [this] { InitializeMRecAds(); });
    InitializeRewardedAds();
    if (!subscribed_) {
        subscribed_ = true;
        platform::Get().product->SubscribeMediationImpressions();
    }
}

// ---- Interstitial -----------------------------------------------------------------------------------------------

void AdsManager::InitializeInterstitialAds() {
    if (MaxStopped() || !isMaxInitialized) return;
    auto& ev = Net().interstitial;
    // The handlers are in place before the first load at the end of this method, so its result
    // already has a receiver.
    ev.loaded = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        m.OnInterstitialLoaded();
    });
    ev.loadFailed = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdError&) {
        m.OnInterstitialFailed();
    });
    // A failed display shares the handler of a failed load, so both draw on the same retry
    // counter.
    ev.displayFailed = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdError&,
                                                 const platform::AdInfo&) { m.OnInterstitialFailed(); });
    ev.hidden = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        m.OnInterstitialHidden();
    });
    ev.revenuePaid = services::OnMain(this, [](AdsManager&, const std::string& unit, const platform::AdInfo& info) {
        services::ReportMediationRevenue(unit, info, AppmetricaAnalytics::AdFormat::Interstitial);
    });
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    if (MaxStopped() || !isMaxInitialized) return;
    MuteAudio();
    services::Try("LoadInterstitial", [] { Net().LoadInterstitial(InterstitialAdUnitId); });
}

// A successful load gives the next run of failures its full set of retries again.
void AdsManager::OnInterstitialLoaded() { interRequestTime = 0; }

void AdsManager::OnInterstitialFailed() {
    // Failures that find the counter at 0, 1 and 2 each schedule another load, so there are three
    // retries five seconds apart. The fourth failure in a row finds 3 and stops; after that, loads
    // come from ShowInterstitial or RequestInter until one succeeds.
    if (interRequestTime <= 2) {
        ++interRequestTime;
        eng::Engine::Get().Schedule(this, "LoadInterstitial", 5);
        eng::Time::SetTimeScale(1);
    }
}

void AdsManager::OnInterstitialHidden() {
    eng::Engine::Get().Schedule(this, "LoadInterstitial", 0.5f);
    eng::Time::SetTimeScale(1);
    // The pacing timer is reset when the ad closes, so the time spent watching it does not count
    // towards the next one.
    services::Try("ResetTimer", [] { services::ResetPacingTimer(); });
}

void AdsManager::ShowMaxInterstitial() {
    if (MaxStopped()) return;
    Net().ShowInterstitial(InterstitialAdUnitId);
}

void AdsManager::ShowInterstitial() {
    services::Try("ShowInterstitial", [this] {
        // isMaxInitialized comes first so that the network is not asked about an ad before it is
        // initialised.
        if (isMaxInitialized && Net().IsInterstitialReady(InterstitialAdUnitId) && !MaxStopFlag()) {
            SetPausedDueToAd();
            ShowMaxInterstitial();
            services::SendIntEventMax();
            return;
        }
        // The load is for a later call, while the fallback serves this one. LoadInterstitial makes
        // its own checks, so calling it before initialisation or while stopped is harmless.
        LoadInterstitial();
        AdmobIntilization* fb = AdmobIntilization::_instance.Get();
        if (!fb) return;
        if (fb->HasAdmobInterstialAvaible()) {
            fb->isPausedDuetoAd = true;
            fb->ShowInterstialAd();
            services::SendIntEventAdmob();
        } else {
            // The fallback only requests an ad here, so this call ends with nothing shown.
            fb->RequestInterstitial();
        }
    });
}

void AdsManager::RequestInter() {
    if (!Net().IsInterstitialReady(InterstitialAdUnitId)) LoadInterstitial();
}

// ---- Rewarded ---------------------------------------------------------------------------------------------------

void AdsManager::InitializeRewardedAds() {
    if (MaxStopped() || !isMaxInitialized) return;
    auto& ev = Net().rewarded;
    ev.loaded = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        m.OnRewardedLoaded();
    });
    ev.loadFailed = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdError&) {
        m.OnRewardedLoadFailed();
    });
    ev.displayFailed = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdError&,
                                                 const platform::AdInfo&) { m.OnRewardedDisplayFailed(); });
    ev.hidden = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        m.OnRewardedHidden();
    });
    // Closing and earning are separate events: only this one grants the reward, and
    // OnRewardedHidden grants nothing.
    ev.rewardReceived = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        m.OnRewardReceived();
    });
    ev.revenuePaid = services::OnMain(this, [](AdsManager&, const std::string& unit, const platform::AdInfo& info) {
        services::ReportMediationRevenue(unit, info, AppmetricaAnalytics::AdFormat::Rewarded);
    });
    LoadRewardedAd();
}

void AdsManager::LoadRewardedAd() {
    if (MaxStopped()) return;
    MuteAudio();
    services::Try("LoadRewardedAd", [] { Net().LoadRewardedAd(RewardedAdUnitId); });
}

void AdsManager::OnRewardedLoaded() { rewardRequestTime = 0; }

void AdsManager::OnRewardedLoadFailed() {
    // The callback is moved out and the member cleared before the call, so it runs once and may
    // install a new Callback from inside. The explicit nullptr matters because a moved-from
    // std::function has no guaranteed state.
    if (auto cb = std::move(Callback)) {
        Callback = nullptr;
        cb(false);
    }
    // The same limit of three retries as for interstitials, with a counter of its own.
    if (rewardRequestTime <= 2) {
        ++rewardRequestTime;
        eng::Engine::Get().Schedule(this, "LoadRewardedAd", 5);
    }
}

void AdsManager::OnRewardedDisplayFailed() {
    if (auto cb = std::move(Callback)) {
        Callback = nullptr;
        cb(false);
    }
    DropPendingReward();  // nothing was shown, so nothing may be granted for it later
}

void AdsManager::OnRewardedHidden() {
    if (auto cb = std::move(Callback)) {
        Callback = nullptr;
        cb(false);
    }
    // pending_ is left alone, so a reward event that arrives after the close can still be granted.
    LoadRewardedAd();
}

void AdsManager::OnRewardReceived() {
    rewardRequestTime = 0;
    LoadRewardedAd();
    services::Try("ResetTimer", [] { services::ResetPacingTimer(); });
    // Last, because it runs the caller's code, which may start another show; the reload and the
    // timer reset are done by then.
    GrantReward();
}

void AdsManager::OnRewardedAdDismissedEvent() { LoadRewardedAd(); }

void AdsManager::ShowRewardedAd() {
    services::Try("ShowRewardedAd", [this] {
        if (!isMaxInitialized) return;
        // _rewarded is not taken on this path. It stays in place for the fallback, which must call
        // TakeRewardForShow when it really shows an ad.
        if (!Net().IsRewardedAdReady(RewardedAdUnitId) || MaxStopFlag()) {
            LoadRewardedAd();
            if (AdmobIntilization* fb = AdmobIntilization::_instance.Get()) fb->ShowRewardAd();
            SetPausedDueToAd();
            return;
        }
        SetPausedDueToAd();
        // Must come before the show, so that the reward event finds the callback in pending_.
        TakeRewardForShow();
        Net().ShowRewardedAd(RewardedAdUnitId);
        services::SendRewardedEventMax();
    });
}

void AdsManager::RequestVideo() {
    if (!Net().IsRewardedAdReady(RewardedAdUnitId)) LoadRewardedAd();
}

bool AdsManager::IsVideoLoaded() const { return isMaxInitialized && Net().IsRewardedAdReady(RewardedAdUnitId); }

void AdsManager::TakeRewardForShow() {
    if (!_rewarded) return;  // a show without a new callback keeps the one already taken
    // A reward still waiting from an earlier show is given up here, and its marker object goes
    // with it.
    DropPendingReward();
    pending_.has = true;
    pending_.fn = std::move(_rewarded);
    _rewarded = nullptr;
    // Unlike this component, the marker is not passed to KeepAcrossScenes, so it disappears with
    // the scene that asked for the reward. GrantReward reads its absence as a sign that the
    // callback's targets may be gone.
    eng::Object* marker = eng::Engine::Get().CreateObject("[reward scope]");
    pending_.scope = marker;
}

void AdsManager::DropPendingReward() {
    if (eng::Object* old = pending_.scope.Get()) eng::Engine::Get().Destroy(old);
    pending_ = {};
}

void AdsManager::GrantReward() {
    if (!pending_.has) {
        eng::log::Warning("AdsManager: reward event with no rewarded show waiting; nothing granted");
        return;
    }
    // pending_ is emptied before the callback runs. A repeated reward event then finds has false,
    // and a show started inside the callback can store its own reward without losing it.
    PendingReward p = std::move(pending_);
    pending_ = {};
    eng::Object* scope = p.scope.Get();
    if (!scope || scope->destroyed()) {
        eng::log::Warning("AdsManager: reward arrived after its scene was left; nothing granted");
        return;
    }
    eng::Engine::Get().Destroy(scope);
    if (p.fn) p.fn();
}

// ---- Banner and medium rectangle --------------------------------------------------------------------------------

void AdsManager::InitializeBannerAds() {
    if (MaxStopped()) return;
    Net().CreateBanner(BannerAdUnitId, bannerPosition, eng::Color{0, 0, 0, 0});
    auto& ev = Net().banner;
    ev.loaded = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        m.OnBannerLoaded();
    });
    ev.loadFailed = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdError&) {
        m.OnBannerLoadFailed();
    });
    ev.revenuePaid = services::OnMain(this, [](AdsManager&, const std::string& unit, const platform::AdInfo& info) {
        services::ReportMediationRevenue(unit, info, AppmetricaAnalytics::AdFormat::Banner);
    });
}

void AdsManager::OnBannerLoaded() {
    // Records that a banner loaded, not that it is visible: ShowBanner below still hides it when
    // BannerControl is off.
    isBannerShowing = true;
    if (AdmobIntilization* fb = AdmobIntilization::_instance.Get()) fb->bannerHide();
    ShowBanner();
}

void AdsManager::OnBannerLoadFailed() {
    isBannerShowing = false;
    // The fallback's banner fills the place until a later load succeeds, when OnBannerLoaded hides
    // it again.
    if (AdmobIntilization* fb = AdmobIntilization::_instance.Get()) fb->bannerShow();
    HideBanner();
}

void AdsManager::ShowBanner() {
    if (MaxStopped()) return;
    // The switch is read at each call, so calling ShowBanner after it was turned off takes a
    // visible banner away.
    if (!RemoteManagerGA::BannerControl) {
        HideBanner();
        return;
    }
    services::Try("ShowBanner", [this] { Net().ShowBanner(BannerAdUnitId); });
}

void AdsManager::HideBanner() {
    if (MaxStopped()) return;
    services::Try("HideBanner", [this] { Net().HideBanner(BannerAdUnitId); });
}

void AdsManager::InitializeMRecAds() {
    if (MaxStopped()) return;
    Net().CreateMRec(MRecAdUnitId, platform::AdPosition::TopCenter);
    auto& ev = Net().mrec;
    ev.loaded = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdInfo&) {
        // Loading only sets the flag; unlike the banner, the rectangle waits for ShowMRECBanner.
        m.isMrecLoaded = true;
    });
    ev.loadFailed = services::OnMain(this, [](AdsManager& m, const std::string&, const platform::AdError&) {
        m.isMrecLoaded = false;
    });
    ev.revenuePaid = services::OnMain(this, [](AdsManager&, const std::string& unit, const platform::AdInfo& info) {
        services::ReportMediationRevenue(unit, info, AppmetricaAnalytics::AdFormat::MREC);
    });
}

void AdsManager::ShowMRECBanner() {
    if (eng::io::Prefs().GetInt("MaxAdStop", 0) != 1 && RemoteManagerGA::MrecControl) Net().ShowMRec(MRecAdUnitId);
}

void AdsManager::HideMRECBanner() {
    // No stop or remote check here, so a rectangle already on screen can be removed after either
    // switch has changed.
    services::Try("HideMRECBanner", [this] { Net().HideMRec(MRecAdUnitId); });
}

void AdsManager::MuteAudio() {
    if (MaxStopped()) return;
    // A missing Audio preference counts as 1, sound on; only a stored 0 mutes the ads.
    Net().SetMuted(eng::io::Prefs().GetInt("Audio", 1) == 0);
}

void AdsManager::SelfDestroy() {
    // Cleared first, so lookups stop finding this component and a new AdsManager can take the
    // place.
    instance = nullptr;
    eng::Engine::Get().Destroy(&object());
}
