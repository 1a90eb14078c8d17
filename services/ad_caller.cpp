/*
 * Spaces out interstitials with two countdowns and adds up ad revenue until a threshold event is
 * due. OnFrame runs the countdowns and opens their gates; the paced Show methods test the NoAds
 * pref and canShowAd, then the Call methods ask AdsManager for an ad and restart a countdown.
 * CountRevenue hands one impression to two separate accumulators, one closed by a sum and the
 * other by a number of impressions. Their running totals live in prefs, so they carry over between
 * runs.
 */
#include "services/ad_caller.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/prefs.h"
#include "platform/services.h"
#include "services/ads_manager.h"
#include "services/remote_config.h"
#include "services/service_util.h"

namespace services {
bool RevenueOk(double revenue);
}

namespace {

// A missing pref reads as 0, so ads stay on until exactly 1 is stored.
bool NoAds() { return eng::io::Prefs().GetInt("NoAds", 0) == 1; }

// A stored sum that does not parse (or is not finite) counts as 0.
double StoredSum(const char* key) {
    double v = 0;
    // The default "0" lets a first run start from an empty sum.
    if (!services::ParseDouble(eng::io::Prefs().GetString(key, "0"), v)) return 0;
    return v;
}

// The value is labelled USD without conversion, so the sums passed in must already be in dollars.
void SendSummary(const char* name, double value) {
    platform::Get().second->LogEvent(name, {{"value", value}, {"currency", std::string("USD")}});
}

}  // namespace

void AdCaller::OnCreate() { instance = this; }

// Closes the main gate for the first TotalTime seconds. The half-step countdown is not started
// here; it first runs after ResetTimerHalfSteps.
void AdCaller::OnFirstFrame() {
    canShowAd = false;
    TimerOn = true;
    timeLeft = TotalTime;
}

// A gate opens one frame after its time runs out: with 0.01 s left and a 0.016 s frame, timeLeft
// becomes -0.006 and canShowAd stays false; the next frame clamps it to 0 and sets canShowAd.
void AdCaller::OnFrame() {
    float dt = eng::Time::deltaTime();
    if (TimerOn) {
        if (timeLeft > 0) {
            timeLeft -= dt;
            canShowAd = false;
        } else {
            timeLeft = 0;
            TimerOn = false;
            canShowAd = true;
        }
    }
    if (TimerOnHalfStep) {
        if (timeLeftHalfStep > 0) {
            timeLeftHalfStep -= dt;
            canShowAdHalfStep = false;
        } else {
            timeLeftHalfStep = 0;
            TimerOnHalfStep = false;
            canShowAdHalfStep = true;
        }
    }
}

// The gate closes before the lookup, so a missing RemoteManager throws with canShowAd already
// false and the countdown untouched. The remote value also replaces TotalTime.
void AdCaller::ResetTimer() {
    canShowAd = false;
    RemoteManager* rm = RemoteManager::Instance.Get();
    if (!rm) throw eng::MissingReference("RemoteManager::Instance is missing");
    float t = float(rm->GetAdsTimer());
    TotalTime = t;
    timeLeft = t;
    TimerOn = true;
}

void AdCaller::ResetTimerHalfSteps() {
    canShowAdHalfStep = false;
    timeLeftHalfStep = float(RemoteManagerGA::halfstepstimer);
    TimerOnHalfStep = true;
}

void AdCaller::ShowIntersitial() {
    if (NoAds() || !canShowAd) return;
    services::Try("CallInterstitial", [this] { CallInterstitial(); });
}

// The countdown restarts even if InterstitalControl is off or there is no AdsManager, so the next
// attempt waits a full period either way.
void AdCaller::CallInterstitial() {
    if (RemoteManagerGA::InterstitalControl)
        if (AdsManager* am = AdsManager::instance.Get()) am->ShowInterstitial();
    ResetTimer();
}

void AdCaller::ShowIntersitialHalfSteps() {
    if (NoAds() || !canShowAd) return;
    services::Try("CallInterstitialHalfSteps", [this] { CallInterstitialHalfSteps(); });
}

void AdCaller::CallInterstitialHalfSteps() {
    if (RemoteManagerGA::InterstitalControl)
        if (AdsManager* am = AdsManager::instance.Get()) am->ShowInterstitial();
    ResetTimerHalfSteps();
}

// Leaves pacing out: no countdown is consulted or restarted here.
void AdCaller::ShowInterstitialDirect() {
    if (NoAds() || !RemoteManagerGA::InterstitalControl) return;
    if (AdsManager* am = AdsManager::instance.Get()) am->ShowInterstitial();
}

// With a threshold of 1, a stored 0.75 and r = 0.5, the event carries 1.25 and the stored sum
// returns to 0; the excess is not carried over. Below the threshold the new sum is stored instead.
void AdCaller::CheckTheRevenue(double r) {
    if (!services::RevenueOk(r)) return;
    eng::log::Info("RevenueAds:" + services::FormatDouble(r));
    custom_revenue = StoredSum("revenue_add");
    currentAccumulatedRevenue = custom_revenue + r;
    double threshold = double(RemoteManagerGA::revenue_maxValue);
    eng::log::Info("RevenueAds!:" + services::FormatDouble(currentAccumulatedRevenue));
    std::string line = "RevenueAds!:" + services::FormatDouble(currentAccumulatedRevenue) + ":" +
                       services::FormatDouble(threshold);
    eng::log::Info(line);
    if (currentAccumulatedRevenue >= threshold) {
        SendSummary("custom_ad_impression", currentAccumulatedRevenue);
        eng::log::Info(line);
        eng::io::Prefs().SetString("revenue_add", "0");
    } else {
        eng::io::Prefs().SetString("revenue_add", services::FormatDouble(currentAccumulatedRevenue));
    }
}

// With a limit of 3, two impressions store their sum and count, and the third sends the total of
// all three and clears both. The two prefs describe the same batch, so they must be written
// together.
void AdCaller::CheckTheImpressionForRevenue(double r) {
    if (!services::RevenueOk(r)) return;
    eng::log::Info("RevenueAds:" + services::FormatDouble(r));
    auto& prefs = eng::io::Prefs();
    impressionCount = prefs.GetInt("ImpressionCount", 0) + 1;
    custom_revenue_forImpressrion = StoredSum("revenue_add_OnImpression");
    currentAccumulatedRevenue_OnImpression = custom_revenue_forImpressrion + r;
    if (impressionCount < RemoteManagerGA::impressionValue_ForRevenue) {
        prefs.SetString("revenue_add_OnImpression", services::FormatDouble(currentAccumulatedRevenue_OnImpression));
        prefs.SetInt("ImpressionCount", impressionCount);
        return;
    }
    SendSummary("count_ad_impression", currentAccumulatedRevenue_OnImpression);
    eng::log::Info("RevenueAds!:" + services::FormatDouble(custom_revenue_forImpressrion) + ":" +
                   std::to_string(RemoteManagerGA::impressionValue_ForRevenue));
    prefs.SetString("revenue_add_OnImpression", "0");
    prefs.SetInt("ImpressionCount", 0);
}

namespace services {

void ResetPacingTimer() {
    if (AdCaller* ac = AdCaller::instance.Get()) ac->ResetTimer();
}

// One NaN or infinity would spoil a running sum, so such values are stopped before the addition.
// Zero is accepted and still counts as an impression.
bool RevenueOk(double revenue) {
    if (std::isfinite(revenue) && revenue >= 0) return true;
    eng::log::Warning("RevenueAds: refused a revenue that is not a finite, non-negative number");
    return false;
}

// Both counters take the same figure because they keep their sums under different keys. Without an
// AdCaller the revenue goes uncounted.
void CountRevenue(double revenue) {
    AdCaller* ac = AdCaller::instance.Get();
    if (!ac) return;
    ac->CheckTheRevenue(revenue);
    ac->CheckTheImpressionForRevenue(revenue);
}

}  // namespace services
