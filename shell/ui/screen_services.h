#pragma once
// What the screens ask of the ad and remote-configuration services beyond the shell's common links
// (shell/service_link.h): the half-step interstitial, the direct interstitial, the per-slot mid-level
// permission and the menu's rewarded unlock. Every call is wrapped; a missing service answers "no".
#include <functional>

namespace shine::screens {

bool CanShowAdHalfStep();
void ShowIntersitialHalfSteps();
void ShowInterstitialDirect();
// The remote permission of the mid-level interstitial for a 1-based slot; allowed when it cannot be read.
bool MidLevelAdAllowed(int slot);

enum class RewardedAsk { Asked, NotAvailable, NoService };
// Stores `reward` as the mediation service's reward and asks for a rewarded ad: the second network's when
// "MaxAdStop" is set (NotAvailable when it has none), else the mediation network's.
RewardedAsk AskRewarded(std::function<void()> reward);

}  // namespace shine::screens
