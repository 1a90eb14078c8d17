#pragma once
// Stand-ins for the two ad networks. Outcomes come from the stand-in script (script.h); every call is recorded in
// `calls` for tests ("LoadInterstitial unit", "ShowBanner unit", ...). Full-screen ads open on the overlay with a
// countdown; a rewarded ad earns its reward when the countdown ends; the close button (or autoClose) closes it.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/script.h"

namespace platform {

namespace sim {
// The outcome of one load: null on success. Consumes one scripted failure; an empty ad-unit id is refused, and
// every load fails while the device is scripted offline.
std::unique_ptr<AdError> NextLoadOutcome(FormatScript& script, const std::string& unit);
// Posts `fn` through the main-thread queue after `delay`; with `background` it then runs on a thread of its own
// (the caller's handlers must hop back to the main thread).
void Deliver(std::function<void()> fn, float delay, bool background);
// Runs a handler now, on this thread or (background) on a thread of its own joined at once.
void Emit(const std::function<void()>& fn, bool background);
}  // namespace sim

class StandInMediation : public MediationNetwork {
public:
    StandInMediation();
    ~StandInMediation() override;

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized_; }
    void SetVerboseLogging(bool on) override;
    void SetMuted(bool muted) override;
    void LoadInterstitial(const std::string& unit) override;
    bool IsInterstitialReady(const std::string& unit) const override;
    void ShowInterstitial(const std::string& unit, const std::string& placement = {}) override;
    void LoadRewardedAd(const std::string& unit) override;
    bool IsRewardedAdReady(const std::string& unit) const override;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = {}) override;
    void CreateBanner(const std::string& unit, AdPosition position, eng::Color background) override;
    void ShowBanner(const std::string& unit) override;
    void HideBanner(const std::string& unit) override;
    void CreateMRec(const std::string& unit, AdPosition position) override;
    void ShowMRec(const std::string& unit) override;
    void HideMRec(const std::string& unit) override;

    std::vector<std::string> calls;
    bool muted = false;
    bool verbose = false;
    int initializeCalls = 0;

private:
    struct FullSlot {
        bool loading = false, ready = false, showing = false;
    };
    struct Strip {
        bool created = false, loaded = false, wantVisible = false, paid = false;
        AdPosition position = AdPosition::BottomCenter;
    };
    void LoadFull(AdKind kind, const std::string& unit);
    void ShowFull(AdKind kind, const std::string& unit, const std::string& placement);
    void CreateStrip(AdKind kind, const std::string& unit, AdPosition pos);
    void SetStripVisible(AdKind kind, const std::string& unit, bool visible);
    void RefreshStrip(AdKind kind, const std::string& unit);
    AdInfo Info(AdKind kind, const std::string& unit, const std::string& placement) const;
    FormatScript& ScriptFor(AdKind kind);
    MediationEvents& EventsFor(AdKind kind);
    void Raise(std::function<void()> fn, float delay = 0);

    std::shared_ptr<char> alive_;
    bool initialized_ = false, initializing_ = false;
    std::function<void()> onInit_;
    std::map<std::string, FullSlot> inter_, rewarded_;
    std::map<std::string, Strip> banners_, mrecs_;
};

class StandInFallback : public FallbackNetwork {
public:
    StandInFallback();
    ~StandInFallback() override;

    void SetRaiseEventsOnMainThread(bool on) override;
    bool raisesEventsOnMainThread() const override { return mainThreadEvents_; }
    void SetIosAppPauseOnBackground(bool on) override;
    void Initialize(std::function<void(const InitStatus*)> onDone) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unit, BannerSize size, AdPosition position) override;
    void LoadInterstitial(const std::string& unit, FullScreenLoaded done) override;
    void LoadRewarded(const std::string& unit, FullScreenLoaded done) override;
    void LoadAppOpen(const std::string& unit, FullScreenLoaded done) override;
    int SubscribeAppState(std::function<void(AppState)> fn) override;
    void UnsubscribeAppState(int id) override;

    // The platform loop (or a test) reports the app going to the background or coming back.
    void NotifyAppState(AppState state);

    bool initialized() const { return initialized_; }
    std::vector<std::string> calls;
    int initializeCalls = 0;
    bool iosPauseOnBackground = false;

    // Events of this network, delivered on the main thread only while the switch is on.
    void Raise(std::function<void()> fn, float delay = 0);
    FormatScript& ScriptFor(AdKind kind);
    std::string NextStripKey(AdKind kind);

private:
    void LoadFull(AdKind kind, const std::string& unit, FullScreenLoaded done);

    std::shared_ptr<char> alive_;
    bool mainThreadEvents_ = false;
    bool initialized_ = false;
    std::map<int, std::function<void(AppState)>> appState_;
    int nextSub_ = 1;
    int nextStrip_ = 1;
};

}  // namespace platform
