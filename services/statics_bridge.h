#pragma once
// The few shell calls the services make. The shell owns `Statics` and `GameManager`; it fills these hooks at
// start-up. Unfilled, the ad events go straight to the product-analytics service with the same values, and
// StopAllDrags throws as it does when no level is loaded (callers ignore that).
#include <functional>

namespace services {

struct ShellHooks {
    std::function<void()> GA_IntEvent_MAX;        // Statics::GA_IntEvent_MAX
    std::function<void()> GA_IntEvent_ADMOB;      // Statics::GA_IntEvent_ADMOB
    std::function<void()> GA_RewardedEventMAX;    // Statics::GA_RewardedEventMAX
    std::function<void()> GA_RewardedEventADMOB;  // Statics::GA_RewardedEventADMOB
    std::function<void()> StopAllDrags;           // GameManager::instance->StopAllDrags()
};
ShellHooks& Shell();

void SendIntEventMax();
void SendIntEventAdmob();
void SendRewardedEventMax();
void SendRewardedEventAdmob();
// Throws std::runtime_error when no game scene is wired.
void StopAllDrags();

}  // namespace services
