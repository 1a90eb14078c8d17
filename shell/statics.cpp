/*
 * Builds analytics events and passes them to a single outlet. The GA_ functions and
 * SendDesignValue fill an AnalyticsEvent, some through the Ad and Progression helpers, and give it
 * to Send. Send hands it to the installed backend or, without one, turns it into a call on the
 * platform's analytics service; with neither, the event is dropped.
 */
#include "shell/statics.h"

#include <utility>

#include "platform/services.h"

namespace shine {

namespace {
// Built on first use, so SetBackend works whatever the order of static initialisation. The empty
// std::function it starts as is the "no backend" state that Send tests for.
Statics::Backend& BackendSlot() {
    static Statics::Backend b;
    return b;
}
AnalyticsEvent Ad(const char* type, const char* network, const char* placement) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Ad;
    e.status = "Show";
    e.adType = type;
    e.adNetwork = network;
    e.placement = placement;
    return e;
}
AnalyticsEvent Progression(const char* status, const std::string& level) {
    AnalyticsEvent e;
    e.kind = AnalyticsEvent::Kind::Progression;
    e.status = status;
    e.id = level;
    return e;
}
}  // namespace

void Statics::SetBackend(Backend b) { BackendSlot() = std::move(b); }
void Statics::Send(const AnalyticsEvent& e) {
    // An installed backend takes the event entirely: the platform service does not receive it as
    // well.
    if (auto& b = BackendSlot()) {
        b(e);
        return;
    }
    platform::ProductAnalytics* product = platform::Get().product;
    if (!product) return;
    switch (e.kind) {
    case AnalyticsEvent::Kind::Design:
        if (e.hasValue) product->AddDesignEvent(e.id, e.value);
        else product->AddDesignEvent(e.id);
        break;
    case AnalyticsEvent::Kind::Progression: {
        // Statuses are matched by exact text, and whatever is neither "Start" nor "Complete" is
        // reported as Fail. The ad type below works the same way, with rewarded video as the
        // fallback, so these strings must stay in step with those the GA_ functions pass.
        auto st = e.status == "Start"      ? platform::ProgressionStatus::Start
                  : e.status == "Complete" ? platform::ProgressionStatus::Complete
                                           : platform::ProgressionStatus::Fail;
        product->AddProgressionEvent(st, e.id);
        break;
    }
    case AnalyticsEvent::Kind::Ad:
        product->AddAdEvent(platform::GAAdAction::Show,
                            e.adType == "Interstitial" ? platform::GAAdType::Interstitial
                                                       : platform::GAAdType::RewardedVideo,
                            e.adNetwork, e.placement);
        break;
    }
}

// A fresh event is already of kind Design with hasValue false, so Send picks the call that takes
// only an id.
void Statics::GA_CustomStringEvent(const std::string& customStr) {
    AnalyticsEvent e;
    e.id = customStr;
    Send(e);
}
void Statics::GA_LevelStartEvent(const std::string& Level) { Send(Progression("Start", Level)); }
void Statics::GA_LevelCompleteEvent(const std::string& Level) { Send(Progression("Complete", Level)); }
void Statics::GA_LevelFailEvent(const std::string& Level) { Send(Progression("Fail", Level)); }
void Statics::GA_IntEvent_MAX() { Send(Ad("Interstitial", "MAX", "Intersitial")); }
void Statics::GA_IntEvent_ADMOB() { Send(Ad("Interstitial", "ADMOB", "Intersitial")); }
void Statics::GA_RewardedEventMAX() { Send(Ad("RewardedVideo", "MAX", "Rewarded")); }
void Statics::GA_RewardedEventADMOB() { Send(Ad("RewardedVideo", "ADMOB", "Rewarded")); }

void SendDesignValue(const std::string& id, float value) {
    AnalyticsEvent e;
    e.id = id;
    // This flag, not the number, makes Send pass the value on, so a value of 0 is still sent.
    e.hasValue = true;
    e.value = value;
    Statics::Send(e);
}

}  // namespace shine
