/*
 * Drives the fallback network's ads from start-up to paid events. OnFirstFrame schedules the
 * initialization, whose callback requests the banner, interstitial and rewarded ad and starts the
 * app-open load; after that the close of a full-screen ad asks for the next one. Network callbacks
 * are moved to the main thread before they touch a component. The AdsStop pref gates
 * AdmobIntilization, while NoAds gates app-open loads and BigBanner. The isPausedDuetoAd flag ties
 * the components together: an ad of this network sets it so that the following return to the
 * foreground brings no app-open ad.
 */
#include "services/admob.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "engine/tween/manager.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "services/ad_caller.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/revenue.h"
#include "services/service_util.h"
#include "services/statics_bridge.h"

namespace {

bool AdsStopped() { return eng::io::Prefs().GetInt("AdsStop", 0) == 1; }
bool NoAds() { return eng::io::Prefs().GetInt("NoAds", 0) == 1; }
// Dereferenced without a test, so platform::Get().fallback must be set before any component here
// runs.
platform::FallbackNetwork& Net() { return *platform::Get().fallback; }

// A value set in the scene wins; the settings file fills only what was left empty.
void Fill(std::string& field, const std::string& setting) {
    if (field.empty()) field = setting;
}

// A full-screen ad still on screen is never destroyed by a new request: the player would lose it mid-view and
// its close (which restarts pacing and requests again) would never come.
bool OnScreen(const std::shared_ptr<platform::FullScreenAd>& ad) {
    // An ad counts as on screen when it can no longer be shown, is not destroyed, and the
    // overlay's unit and kind match its own. A loaded ad that was not yet shown fails the
    // CanShowAd test, so a new request may replace it.
    const platform::FullScreenView* v = platform::TheOverlay().fullScreen();
    return ad && !ad->destroyed() && !ad->CanShowAd() && v && v->adUnit == ad->adUnitId() && v->kind == ad->kind();
}

// Each network object is started at most once per run, whichever component asks.
bool& NetworkStarted() {
    static bool started = false;
    return started;
}

}  // namespace

// Drops the references without calling Destroy. An existing component keeps its initStarted_, so
// after this only a component that has not yet started the network can initialize it.
void AdmobIntilization::ResetStatics() {
    bannerView.reset();
    interstitial.reset();
    rewardedAd.reset();
    BigBanner::bannerView.reset();
    NetworkStarted() = false;
}

// The first component created becomes _instance. The settings can turn test ids on but not off,
// since they are read only while isTestIdOn is false.
void AdmobIntilization::OnCreate() {
    if (!_instance) _instance = this;
    const auto& s = platform::Settings();
    if (!isTestIdOn) isTestIdOn = s.fallbackUseTestIds;
    Fill(bannerID, s.fallbackBanner);
    Fill(interstitialID, s.fallbackInterstitial);
    Fill(rewardID, s.fallbackRewarded);
    Fill(test_bannerID, s.fallbackTestBanner);
    Fill(test_interstitialID, s.fallbackTestInterstitial);
    Fill(test_rewardID, s.fallbackTestRewarded);
    FindAppOpen(false);
}

// The scene's own link first, then this object, then wherever the scene put the app-open component (objects
// later in the scene are placed after this one's creation, so the search is repeated when the network starts).
void AdmobIntilization::FindAppOpen(bool warn) {
    // A link already found is kept, so repeated calls cost nothing. Only OnInitialized asks for
    // the warning, as that is the last search before the app-open load.
    if (_appOpen) return;
    _appOpen = GetComponent<AppOpen_Code>();
    if (!_appOpen) _appOpen = eng::Engine::Get().FindComponent<AppOpen_Code>(true);
    if (!_appOpen && warn) eng::log::Warning("AdmobIntilization: no AppOpen_Code in the scene; no app-open ad will load");
}

// Both network options are set before initialization, which follows two seconds later. Schedule
// names the method by string and Reflect registers it under the same name, so rename the two
// together.
void AdmobIntilization::OnFirstFrame() {
    if (AdsStopped()) return;
    if (_instance.Get() != this) return;  // an ignored later copy starts nothing
    FindAppOpen(false);
    Net().SetIosAppPauseOnBackground(true);
    Net().SetRaiseEventsOnMainThread(true);
    eng::Engine::Get().Schedule(this, "InitializeGoogleMobileAds", 2);
}

// initStarted_ covers this component and NetworkStarted() the whole run. Both are set before the
// call, so a second request while the answer is pending does nothing, and a failed start is not
// repeated.
void AdmobIntilization::InitializeGoogleMobileAds() {
    if (initStarted_ || NetworkStarted()) return;
    initStarted_ = true;
    NetworkStarted() = true;
    eng::log::Info("Google Mobile Ads Initializing.");
    Net().Initialize(services::OnMain(this, [](AdmobIntilization& a, const platform::InitStatus* status) {
        a.OnInitialized(status != nullptr);
    }));
}

// A null status arrives here as false and nothing is requested. On success the app-open link is
// looked up again before use, and the load routine is started on the app-open component itself,
// not on this one.
void AdmobIntilization::OnInitialized(bool ok) {
    if (!ok) {
        eng::log::Error("Google Mobile Ads initialization failed.");
        return;
    }
    RequestBanner();
    RequestInterstitial();
    FindAppOpen(true);
    if (AppOpen_Code* ao = _appOpen.Get()) eng::StartRoutine(ao, ao->LoadAndCallFirstAd());
    RequesRewardAd();
    eng::log::Info("Google Mobile Ads initialization complete.");
}

// ---- Banner -----------------------------------------------------------------------------------------------------

void AdmobIntilization::RequestBanner() {
    if (AdsStopped()) return;
    services::Try("RequestBanner", [this] {
        // The old view is destroyed before its pointer is replaced, as the slot is the only handle
        // kept here.
        if (bannerView) bannerView->Destroy();
        bannerView = Net().CreateBanner(BannerUnit(), platform::BannerSize::Standard, adPosition);
        eng::Ref<AdmobIntilization> self(this);
        // The handlers are attached before Load, so even a load that fails at once reaches
        // bannerHide.
        bannerView->onLoadFailed = services::OnMain(this, [](AdmobIntilization& a, const platform::AdError&) {
            a.bannerHide();
        });
        bannerView->onPaid = services::OnMain(this, [](AdmobIntilization&, const platform::AdValue& v) {
            paidEvent(v);
            AppmetricaAnalytics::ReportRevenue_Admob(&v, AppmetricaAnalytics::AdFormat::Banner, "", "");
        });
        platform::Get().product->SubscribeFallbackImpressions(BannerUnit(), "banner");
        bannerView->Load();
    });
}

// The mediation banner has priority: while AdsManager reports it showing, this one is hidden so
// that the two do not overlap. If no view exists yet, one is requested.
void AdmobIntilization::bannerShow() {
    if (AdsStopped()) return;
    services::Try("bannerShow", [this] {
        AdsManager* am = AdsManager::instance.Get();
        if (am && am->isBannerShowing) {
            if (bannerView) bannerView->Hide();
        } else if (bannerView) {
            bannerView->Show();
        } else {
            RequestBanner();
        }
    });
}

void AdmobIntilization::bannerHide() {
    if (AdsStopped()) return;
    services::Try("bannerHide", [] { if (bannerView) bannerView->Hide(); });
}

void AdmobIntilization::BannerTop() {
    if (AdsStopped()) return;
    services::Try("BannerTop", [] { if (bannerView) bannerView->SetPosition(platform::AdPosition::TopCenter); });
}
void AdmobIntilization::BannerBottom() {
    if (AdsStopped()) return;
    services::Try("BannerBottom", [] { if (bannerView) bannerView->SetPosition(platform::AdPosition::BottomCenter); });
}
void AdmobIntilization::DestroyBanner() {
    if (AdsStopped()) return;
    services::Try("DestroyBanner", [] { if (bannerView) bannerView->Destroy(); });
}

// ---- Interstitial -----------------------------------------------------------------------------------------------

void AdmobIntilization::RequestInterstitial() {
    if (AdsStopped()) return;
    services::Try("RequestInterstitial", [this] {
        // The last argument is a plain function pointer, so the lambda must capture nothing and
        // receives the component as its parameter.
        RequestFullScreen(interstitial, InterstitialUnit(), AppmetricaAnalytics::AdFormat::Interstitial,
                          [](AdmobIntilization& self) { self.RequestInterstitial(); });
    });
}

// One full-screen slot of this network: destroy the old ad, load a new one and wire its paid and closed events.
// The close requests again (`again`) and restarts pacing.
void AdmobIntilization::RequestFullScreen(std::shared_ptr<platform::FullScreenAd>& slot, const std::string& unit,
                                          AppmetricaAnalytics::AdFormat format, void (*again)(AdmobIntilization&)) {
    if (OnScreen(slot)) return;  // its close requests the next one
    if (slot) {
        slot->Destroy();
        slot.reset();
    }
    // The load answers later, when the `slot` reference may not be relied on, so the callback
    // picks the static slot again from the format. The caller must therefore pass a slot and
    // format that belong together.
    bool rewarded = format == AppmetricaAnalytics::AdFormat::Rewarded;
    auto done = services::OnMain(this, [unit, format, again, rewarded](AdmobIntilization& a,
                                                                        std::shared_ptr<platform::FullScreenAd> ad,
                                                                        const platform::AdError* err) {
        // A failed load leaves the slot empty and starts no retry; the next availability check
        // asks again.
        if (!ad || err) return;
        (rewarded ? rewardedAd : interstitial) = ad;
        platform::Get().product->SubscribeFallbackImpressions(unit, rewarded ? "rewarded" : "interstitial");
        ad->onPaid = services::OnMain(&a, [format](AdmobIntilization&, const platform::AdValue& v) {
            paidEvent(v);
            AppmetricaAnalytics::ReportRevenue_Admob(&v, format, "", "");
        });
        // The new request goes first because ResetPacingTimer can throw when RemoteManager is
        // missing. Each close thus refills the slot whatever happens to pacing.
        ad->onClosed = services::OnMain(&a, [again](AdmobIntilization& self) {
            again(self);
            services::Try("ResetTimer", [] { services::ResetPacingTimer(); });
        });
    });
    if (rewarded) Net().LoadRewarded(unit, done);
    else Net().LoadInterstitial(unit, done);
}

// Polling also refills the slot: when no ad can be shown, one is requested and the slot tested
// again. The answer is true at once only if the load finished inside the call, otherwise on a
// later one.
bool AdmobIntilization::HasAdmobInterstialAvaible() {
    if (AdsStopped()) return false;
    if (!interstitial || !interstitial->CanShowAd()) services::Try("RequestInterstitial", [this] { RequestInterstitial(); });
    return interstitial && interstitial->CanShowAd();
}

void AdmobIntilization::ShowInterstialAd() {
    if (AdsStopped()) return;
    services::Try("ShowInterstialAd", [this] {
        if (!interstitial) return;
        interstitial->Show();
        // Tells AppOpen_Code to skip the return to the foreground that follows this ad.
        isPausedDuetoAd = true;
    });
}

// ---- Rewarded ---------------------------------------------------------------------------------------------------

void AdmobIntilization::RequesRewardAd() {
    if (AdsStopped()) return;
    services::Try("RequesRewardAd", [this] {
        // The reward's early re-request (DelayRequest) finds the ad still on screen and waits for its close.
        RequestFullScreen(rewardedAd, RewardUnit(), AppmetricaAnalytics::AdFormat::Rewarded,
                          [](AdmobIntilization& self) { self.DelayRequest(); });
    });
}

bool AdmobIntilization::HasRewardedAvaiable() {
    if (AdsStopped()) return false;
    if (!rewardedAd || !rewardedAd->CanShowAd()) services::Try("RequesRewardAd", [this] { RequesRewardAd(); });
    return rewardedAd && rewardedAd->CanShowAd();
}

void AdmobIntilization::ShowRewardAd() {
    if (AdsStopped()) return;
    services::Try("ShowRewardAd", [this] {
        if (rewardedAd && rewardedAd->CanShowAd()) {
            // Runs before Show, so even an immediate reward callback finds the reward already
            // taken. Without a loaded ad no reward is taken and the call only requests one.
            if (AdsManager* am = AdsManager::instance.Get()) am->TakeRewardForShow();
            rewardedAd->Show(services::OnMain(this, [](AdmobIntilization& a, const platform::Reward&) {
                a.OnRewardEarned();
            }));
            isPausedDuetoAd = true;
            services::SendRewardedEventAdmob();
        } else {
            RequesRewardAd();
        }
    });
}

// The reward is granted after 0.2 s and the next ad requested after 0.1 s. The ad's close restarts
// pacing again, so when it comes later than the reward the full pause is counted from the close.
void AdmobIntilization::OnRewardEarned() {
    auto& e = eng::Engine::Get();
    e.Schedule(this, "giveReward", 0.2f);
    e.Schedule(this, "DelayRequest", 0.1f);
    services::Try("ResetTimer", [] { services::ResetPacingTimer(); });
}

void AdmobIntilization::giveReward() {
    if (AdsManager* am = AdsManager::instance.Get()) am->GrantReward();
}

void AdmobIntilization::DelayRequest() {
    services::Try("DelayRequest", [this] { RequesRewardAd(); });
}

// One currency unit is 1,000,000 micros, so 12500 becomes 0.0125. The division is done in float,
// which keeps about seven significant digits.
void AdmobIntilization::paidEvent(const platform::AdValue& value) {
    double r = double(float(value.valueMicros) / 1000000.0f);
    services::ReportFallbackRevenue(r);
}

// ---- App-open ---------------------------------------------------------------------------------------------------

void AppOpen_Code::OnCreate() {
    Fill(AppOpenId, platform::Settings().fallbackAppOpen);
    subscription_ = Net().SubscribeAppState(services::OnMain(this, [](AppOpen_Code& a, platform::AppState s) {
        a.OnAppStateChanged(s);
    }));
}

// Zero stands for no subscription, so a repeated call does not unsubscribe twice.
void AppOpen_Code::OnDestroy() {
    if (subscription_) Net().UnsubscribeAppState(subscription_);
    subscription_ = 0;
}

void AppOpen_Code::OnAppStateChanged(platform::AppState state) {
    eng::log::Info(std::string("App State changed to : ") +
                   (state == platform::AppState::Foreground ? "Foreground" : "Background"));
    if (state == platform::AppState::Foreground) ShowAppOpen();
}

// True while an ad is held and still fresh. Loaded at 10:00 with the four-hour TIMEOUT, it gives
// true at 13:59 and false from 14:00 on; ShowAppOpen needs true to show the ad.
bool AppOpen_Code::IsAppOpenAdTimedOut() const { return _ad && Now() < _expireTime; }

void AppOpen_Code::ShowAppOpen() {
    if (!RemoteManagerGA::AppOpenControl) return;
    AdmobIntilization* a = AdmobIntilization::_instance.Get();
    // Coming back from one of this network's own ads also raises a foreground event. The flag
    // suppresses the app-open ad for that return and is cleared by a call delayed by 5, so further
    // returns in that time are skipped too. The call holds a Ref and tests it, as the component
    // may be gone by then.
    if (a && a->isPausedDuetoAd) {
        eng::Ref<AdmobIntilization> ref(a);
        eng::tween::DelayedCall(
            eng::tween::Owner({}, [ref] { return ref.Get() != nullptr; }, "AdmobIntilization"), 5,
            [ref] { if (AdmobIntilization* x = ref.Get()) x->isPausedDuetoAd = false; });
        return;
    }
    if (_ad && !isShowingAd && IsAppOpenAdTimedOut()) _ad->Show();
}

// Waits half a second and then only loads; showing is left to ShowAppOpen on a later foreground
// change.
eng::Routine AppOpen_Code::LoadAndCallFirstAd() {
    co_await eng::WaitSeconds(0.5f);
    LoadOpenApp();
}

void AppOpen_Code::CallingAppOpen() { eng::StartRoutine(this, LoadAndCallFirstAd()); }

void AppOpen_Code::LoadOpenApp() {
    if (NoAds()) return;
    // At most one app-open ad is held, so the old one is destroyed before the next load. If that
    // load fails, _ad stays empty and ShowAppOpen has nothing to show.
    if (_ad) {
        _ad->Destroy();
        _ad.reset();
    }
    Net().LoadAppOpen(AppOpenId, services::OnMain(this, [](AppOpen_Code& self, std::shared_ptr<platform::FullScreenAd> ad,
                                                            const platform::AdError* err) {
        if (!ad || err) return;
        self._ad = ad;
        // The lifetime counts from the ad's arrival, not from the request.
        self._expireTime = Now() + self.TIMEOUT;
        ad->onOpened = services::OnMain(&self, [](AppOpen_Code& s) { s.isShowingAd = true; });
        ad->onClosed = services::OnMain(&self, [](AppOpen_Code& s) { s.AfterClose(); });
        ad->onFailedToShow = services::OnMain(&self, [](AppOpen_Code& s, const platform::AdError&) {
            // Dropped before reloading, so LoadOpenApp finds no ad and does not call Destroy on
            // one that is still inside its own callback.
            s._ad.reset();
            s.LoadOpenApp();
        });
        ad->onPaid = services::OnMain(&self, [](AppOpen_Code&, const platform::AdValue& v) {
            AdmobIntilization::paidEvent(v);
            AppmetricaAnalytics::ReportRevenue_Admob(&v, AppmetricaAnalytics::AdFormat::AppOpen, "", "");
        });
    }));
}

// The ad is released first so the later LoadOpenApp has nothing to destroy. Time scale is set to 1
// at once and again in the delayed call, just before the next load, in case it was changed in
// between.
void AppOpen_Code::AfterClose() {
    _ad.reset();
    isShowingAd = false;
    eng::Time::SetTimeScale(1);
    eng::Ref<AppOpen_Code> ref(this);
    eng::tween::DelayedCall(eng::tween::Owner({}, [ref] { return ref.Get() != nullptr; }, "AppOpen_Code"), 1, [ref] {
        eng::Time::SetTimeScale(1);
        if (AppOpen_Code* s = ref.Get()) s->LoadOpenApp();
    });
}

// ---- BigBanner --------------------------------------------------------------------------------------------------

void BigBanner::OnCreate() {
    instance = this;
    Fill(bannerID, platform::Settings().fallbackMrec);
    Fill(test_bannerID, platform::Settings().fallbackTestMrec);
}

void BigBanner::toSenRquest() { RequestBanner(); }

void BigBanner::RequestBanner() {
    if (NoAds()) return;
    if (bannerView) bannerView->Destroy();
    AdmobIntilization* a = AdmobIntilization::_instance.Get();
    // BigBanner has no test switch of its own; without an AdmobIntilization the ordinary id is
    // used.
    bool test = a && a->isTestIdOn;
    bannerView = Net().CreateBanner(test ? test_bannerID : bannerID, platform::BannerSize::MediumRectangle, adsPosition);
    // The view is static and can outlive the component that made it, so its handlers do not
    // capture `this`; they look up _instance when they run on the main thread.
    bannerView->onOpened = [] {
        platform::RunOnMain([] {
            if (AdmobIntilization* x = AdmobIntilization::_instance.Get()) x->isPausedDuetoAd = true;
        });
    };
    bannerView->onPaid = [](const platform::AdValue& v) {
        // Copied into the task, because the referenced value need not outlive the callback.
        platform::RunOnMain([v] {
            eng::log::Info("BigBanner view paid " + std::to_string(v.valueMicros) + " " + v.currencyCode + ".");
            paidEvent(v);
            AppmetricaAnalytics::ReportRevenue_Admob(&v, AppmetricaAnalytics::AdFormat::MREC, "", "");
        });
    };
    bannerView->Load();
    // Hidden right after the load starts, so the rectangle loads unseen until bannerBigBannerShow
    // calls Show.
    bannerView->Hide();
}

// The mediation rectangle comes first if it is loaded and MaxAdStop is 0. A device with 2048 MB
// gets MaxAdStop 1 from AdsIds and so uses this network's view.
void BigBanner::bannerBigBannerShow() {
    if (NoAds()) return;
    AdsManager* am = AdsManager::instance.Get();
    if (eng::io::Prefs().GetInt("MaxAdStop", 0) == 0 && am && am->isMrecLoaded) {
        am->ShowMRECBanner();
        return;
    }
    if (bannerView) bannerView->Show();
    else RequestBanner();
}

// Which of the two rectangles was shown is not recorded, so both are hidden.
void BigBanner::bannerBigBannerHide() {
    if (NoAds()) return;
    if (AdsManager* am = AdsManager::instance.Get()) am->HideMRECBanner();
    if (bannerView) bannerView->Hide();
}

// Same micros conversion as AdmobIntilization::paidEvent, but reported through
// SendFallbackImpressionEvent instead of ReportFallbackRevenue.
void BigBanner::paidEvent(const platform::AdValue& value) {
    double r = double(float(value.valueMicros) / 1000000.0f);
    services::SendFallbackImpressionEvent(r);
}
