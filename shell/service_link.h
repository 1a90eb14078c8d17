#pragma once
// The shell's calls into the ad, remote-configuration and consent services, each wrapped so that a failure
// (or a service that is not there) is ignored and play goes on.
#include <functional>

namespace shine::svc {

bool CanShowAd();              // AdCaller::canShowAd (false without a pacer)
// Whether an interstitial can reach the screen at all: not on a device without ads ("NoAds") nor offline.
// Where none can, the shell shows no loading cover and makes the player wait for nothing.
bool AdPossible();
void ShowIntersitial();        // AdCaller::ShowIntersitial
void ResetTimerHalfSteps();    // AdCaller::ResetTimerHalfSteps
void ShowBanner();             // AdsManager::ShowBanner
void ShowMrec();               // AdsManager::ShowMRECBanner
void HideMrec();               // AdsManager::HideMRECBanner
// Stores the reward handler (AdsManager::_rewarded) and asks for a rewarded ad: the second network's when
// "MaxAdStop" is set, else the mediation network's.
void ShowRewardedFor(std::function<void()> reward);
// Remote values (built-in values until they arrive).
int RateUsSlot();
bool HalfStepsInter();
bool InterHomePause();
bool MrecLoadingControl();
// Template number for a 1-based slot; the slot itself when the order is missing or too short.
int LevelForSlot(int slot);
// Changes whenever a remote level order arrives that differs from the one in use.
int LevelOrderVersion();

}  // namespace shine::svc
