/*
 * Routes ad-show events and the drag stop through one shared set of hooks, which is looked up at
 * each call, so a hook filled later takes effect from the next call.
 */
#include "services/statics_bridge.h"

#include <stdexcept>

#include "platform/services.h"

namespace services {

ShellHooks& Shell() {
    static ShellHooks h;
    return h;
}

namespace {
void AdEvent(const std::function<void()>& hook, platform::GAAdType type, const char* network, const char* placement) {
    // A filled hook replaces the direct event, so the hook itself must send it or nothing is
    // recorded.
    if (hook) hook();
    else platform::Get().product->AddAdEvent(platform::GAAdAction::Show, type, network, placement);
}
}  // namespace

void SendIntEventMax() { AdEvent(Shell().GA_IntEvent_MAX, platform::GAAdType::Interstitial, "MAX", "Intersitial"); }
void SendIntEventAdmob() { AdEvent(Shell().GA_IntEvent_ADMOB, platform::GAAdType::Interstitial, "ADMOB", "Intersitial"); }
void SendRewardedEventMax() { AdEvent(Shell().GA_RewardedEventMAX, platform::GAAdType::RewardedVideo, "MAX", "Rewarded"); }
void SendRewardedEventAdmob() {
    AdEvent(Shell().GA_RewardedEventADMOB, platform::GAAdType::RewardedVideo, "ADMOB", "Rewarded");
}

void StopAllDrags() {
    // Calling an empty std::function would throw bad_function_call instead of this message.
    if (!Shell().StopAllDrags) throw std::runtime_error("no level loaded");
    Shell().StopAllDrags();
}

}  // namespace services
