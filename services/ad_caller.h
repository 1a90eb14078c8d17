#pragma once
// Interstitial pacing (the main and half-step countdowns, in scaled time) and the revenue counters that send
// the threshold events of ad-revenue reporting.
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

class AdCaller : public eng::Component {
    ENG_COMPONENT(AdCaller, eng::Component)
public:
    static inline eng::Ref<AdCaller> instance;

    float TotalTime = 45;
    bool TimerOn = false;
    float timeLeft = 0;
    bool canShowAd = true;
    bool TimerOnHalfStep = false;
    float timeLeftHalfStep = 0;
    bool canShowAdHalfStep = true;

    double custom_revenue = 0;
    double currentAccumulatedRevenue = 0;
    double custom_revenue_forImpressrion = 0;
    double currentAccumulatedRevenue_OnImpression = 0;
    int impressionCount = 0;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void ShowIntersitial();
    void ShowIntersitialHalfSteps();
    void ShowInterstitialDirect();
    void ResetTimer();
    void ResetTimerHalfSteps();
    void CallInterstitial();
    void CallInterstitialHalfSteps();

    void CheckTheRevenue(double revenue);
    void CheckTheImpressionForRevenue(double revenue);

    static void Reflect(eng::TypeBuilder<AdCaller>& t) {
        t.Field(ENG_FIELD(AdCaller, TotalTime))
            .Method("ShowIntersitial", &AdCaller::ShowIntersitial)
            .Method("ShowIntersitialHalfSteps", &AdCaller::ShowIntersitialHalfSteps)
            .Method("ShowInterstitialDirect", &AdCaller::ShowInterstitialDirect)
            .Method("ResetTimer", &AdCaller::ResetTimer)
            .Method("ResetTimerHalfSteps", &AdCaller::ResetTimerHalfSteps);
    }
};

namespace services {
// Restarts the main countdown on AdCaller::instance when there is one.
void ResetPacingTimer();
// Both revenue counters, for a paid impression; a revenue that is not a finite, non-negative number is refused.
void CountRevenue(double revenue);
}  // namespace services
