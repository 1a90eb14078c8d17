#pragma once
// Statics: the game's one vocabulary for the product-analytics service (design, progression and ad-show
// events). The operations do not catch failures; callers wrap them with Safely() so play goes on.
//
// Events go to a backend: the platform's analytics service once the services have started it, or whatever
// a test installs with SetBackend.
#include <functional>
#include <string>

namespace shine {

struct AnalyticsEvent {
    enum class Kind { Design, Progression, Ad };
    Kind kind = Kind::Design;
    std::string id;          // design id, or the progression's level name
    std::string status;      // progression: "Start", "Complete", "Fail"; ad: "Show"
    bool hasValue = false;   // design events with a value
    float value = 0;
    std::string adType, adNetwork, placement;  // ad events
};

class Statics {
public:
    static void GA_CustomStringEvent(const std::string& customStr);
    static void GA_LevelStartEvent(const std::string& Level);
    static void GA_LevelCompleteEvent(const std::string& Level);
    static void GA_LevelFailEvent(const std::string& Level);
    static void GA_IntEvent_MAX();
    static void GA_IntEvent_ADMOB();
    static void GA_RewardedEventMAX();
    static void GA_RewardedEventADMOB();

    using Backend = std::function<void(const AnalyticsEvent&)>;
    // Null restores the default (the platform service when there is one, else nothing).
    static void SetBackend(Backend b);
    static void Send(const AnalyticsEvent& e);
};

// A design event with a value, sent straight to the service (not through Statics' vocabulary).
void SendDesignValue(const std::string& id, float value);

// Runs `fn`; an exception is swallowed (service and analytics calls must never stop play).
template <class F> void Safely(F&& fn) {
    try {
        fn();
    } catch (...) {
    }
}

}  // namespace shine
