#pragma once
// The two ad networks as the game sees them. A real SDK binding implements these; the stand-ins in
// ads_standin.h simulate them. Every event is delivered later through the main-thread queue (main_thread.h),
// never inside the call that caused it; the mediation network may deliver on its own thread when its script asks
// for background delivery, so handlers that touch the game must hop to the main thread themselves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "platform/overlay.h"

namespace platform {

struct AdError {
    int code = 0;
    std::string message;
};

// ---- Mediation network (keyed by ad-unit id) ----------------------------------------------------------------

struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;     // "INTER", "REWARDED", "BANNER", "MREC"
    std::string networkName;
    std::string placement;
    double revenue = 0;       // USD
};

struct MediationEvents {
    std::function<void(const std::string& unit, const AdInfo&)> loaded;
    std::function<void(const std::string& unit, const AdError&)> loadFailed;
    std::function<void(const std::string& unit, const AdError&, const AdInfo&)> displayFailed;
    std::function<void(const std::string& unit, const AdInfo&)> displayed;
    std::function<void(const std::string& unit, const AdInfo&)> hidden;
    std::function<void(const std::string& unit, const AdInfo&)> revenuePaid;
    std::function<void(const std::string& unit, const AdInfo&)> rewardReceived;  // rewarded only
};

class MediationNetwork {
public:
    virtual ~MediationNetwork() = default;
    // onInitialized runs once initialisation ends; a second call while initialising or initialised only
    // replaces the callback of a pending initialisation.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetVerboseLogging(bool on) = 0;
    virtual void SetMuted(bool muted) = 0;

    virtual void LoadInterstitial(const std::string& unit) = 0;
    virtual bool IsInterstitialReady(const std::string& unit) const = 0;
    virtual void ShowInterstitial(const std::string& unit, const std::string& placement = {}) = 0;
    virtual void LoadRewardedAd(const std::string& unit) = 0;
    virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
    virtual void ShowRewardedAd(const std::string& unit, const std::string& placement = {}) = 0;

    virtual void CreateBanner(const std::string& unit, AdPosition position, eng::Color background) = 0;
    virtual void ShowBanner(const std::string& unit) = 0;
    virtual void HideBanner(const std::string& unit) = 0;
    virtual void CreateMRec(const std::string& unit, AdPosition position) = 0;
    virtual void ShowMRec(const std::string& unit) = 0;
    virtual void HideMRec(const std::string& unit) = 0;

    // Handlers; assigning replaces the previous one, so subscribing twice never doubles an event.
    MediationEvents interstitial, rewarded, banner, mrec;
};

// ---- Second (fallback) network (ad objects) -----------------------------------------------------------------

struct AdValue {
    int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    int precision = 0;
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

// One loaded full-screen ad (interstitial, rewarded or app-open).
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual AdKind kind() const = 0;
    virtual const std::string& adUnitId() const = 0;
    virtual bool CanShowAd() const = 0;
    // Rewarded ads take the reward callback; others ignore it.
    virtual void Show(std::function<void(const Reward&)> onReward = {}) = 0;
    virtual void Destroy() = 0;
    virtual bool destroyed() const = 0;

    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onOpened;          // full-screen content opened
    std::function<void()> onClosed;          // full-screen content closed
    std::function<void(const AdError&)> onFailedToShow;
};

enum class BannerSize { Standard, MediumRectangle };

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void SetPosition(AdPosition position) = 0;
    virtual void Destroy() = 0;
    virtual bool destroyed() const = 0;
    virtual const std::string& adUnitId() const = 0;

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;
    std::function<void(const AdValue&)> onPaid;
    std::function<void()> onOpened;  // full-screen content opened (a tap on the ad)
};

enum class AppState { Background, Foreground };

struct InitStatus {
    bool ready = true;
};

using FullScreenLoaded = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;

class FallbackNetwork {
public:
    virtual ~FallbackNetwork() = default;
    // While off, events arrive on the network's own thread.
    virtual void SetRaiseEventsOnMainThread(bool on) = 0;
    virtual bool raisesEventsOnMainThread() const = 0;
    virtual void SetIosAppPauseOnBackground(bool on) = 0;
    // The callback gets null when initialisation failed.
    virtual void Initialize(std::function<void(const InitStatus*)> onDone) = 0;

    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unit, BannerSize size, AdPosition position) = 0;
    virtual void LoadInterstitial(const std::string& unit, FullScreenLoaded done) = 0;
    virtual void LoadRewarded(const std::string& unit, FullScreenLoaded done) = 0;
    virtual void LoadAppOpen(const std::string& unit, FullScreenLoaded done) = 0;

    // App-state notifications (background / foreground). Returns an id for Unsubscribe.
    virtual int SubscribeAppState(std::function<void(AppState)> fn) = 0;
    virtual void UnsubscribeAppState(int id) = 0;
};

}  // namespace platform
