/*
 * Simulates the two ad networks behind the interfaces in ads.h, driven by the values in Script().
 * A load or show call is recorded in calls, then its outcome is posted to the main-thread queue,
 * so handlers run later and not inside the call that caused them. The mediation half keeps state
 * per ad-unit id, while the fallback half hands out ad and banner objects that carry their own
 * state. Both draw through TheOverlay() and share the load outcome logic in sim. Queued work holds
 * a weak pointer to the network's alive_ token and does nothing once the network is gone.
 */
#include "platform/ads_standin.h"

#include <cmath>
#include <thread>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "platform/main_thread.h"

namespace platform {

namespace sim {

// Decides one load: null means success, otherwise the error to report. The order of the checks
// matters, because an empty unit, being offline or having no fill returns before the failure
// counter is touched. With failures at 2 and fill on, the first two loads fail and take the
// counter to 1 and then 0, and the third succeeds. The counter belongs to the format's script, so
// units of the same format share it.
std::unique_ptr<AdError> NextLoadOutcome(FormatScript& script, const std::string& unit) {
    if (unit.empty()) return std::make_unique<AdError>(AdError{-1, "ad-unit id is empty"});
    // Offline, nothing can be fetched; the scripted failures wait for a load that really reaches the network.
    if (Script().device.offline) return std::make_unique<AdError>(AdError{-1009, "no internet connection"});
    if (!script.fill) return std::make_unique<AdError>(AdError{204, "no fill"});
    if (script.failures > 0) {
        --script.failures;
        return std::make_unique<AdError>(AdError{-1009, "scripted load failure"});
    }
    return nullptr;
}

// Runs a handler now: on this (main) thread, or on a thread of its own that is joined at once.
void Emit(const std::function<void()>& fn, bool background) {
    if (!fn) return;
    if (!background) {
        fn();
        return;
    }
    // Capturing fn by reference works because the thread is joined before this function returns.
    // The caller is blocked meanwhile, so a handler must not wait for the thread that called Emit.
    // The guard is there because an exception that leaves a std::thread function ends the program.
    std::thread t([&fn] { eng::GuardCall(nullptr, "ad network event", fn); });
    t.join();
}

// Unlike the Raise methods, this checks no alive token, so fn must own or guard whatever it uses
// by the time it runs.
void Deliver(std::function<void()> fn, float delay, bool background) {
    Post([fn = std::move(fn), background] { Emit(fn, background); }, delay);
}

}  // namespace sim

namespace {

// The same owner, kind and unit give the same key again, which lets the destructor rebuild the
// keys instead of storing them.
std::string StripKey(const char* owner, AdKind kind, const std::string& unit) {
    return std::string(owner) + "." + AdKindName(kind) + ":" + unit;
}

const char* MediationFormat(AdKind k) {
    switch (k) {
        case AdKind::Interstitial: return "INTER";
        case AdKind::Rewarded: return "REWARDED";
        case AdKind::Banner: return "BANNER";
        case AdKind::MRec: return "MREC";
        case AdKind::AppOpen: return "APPOPEN";
    }
    return "";
}

// Dollars to millionths, rounded to nearest: 0.0125 becomes 12500. Negative, infinite and NaN
// amounts become 0; the test comes first because llround has no defined result for non-finite
// input.
int64_t ToMicros(double usd) {
    if (!std::isfinite(usd) || usd < 0) return 0;
    return int64_t(std::llround(usd * 1e6));
}

}  // namespace

// ---- Mediation --------------------------------------------------------------------------------------------------

StandInMediation::StandInMediation() : alive_(std::make_shared<char>(0)) {}
// The token goes first, so tasks still in the queue find it expired and never touch this object.
// Only then are the strips taken off the overlay.
StandInMediation::~StandInMediation() {
    alive_.reset();
    for (auto& [unit, s] : banners_) TheOverlay().RemoveStrip(StripKey("mediation", AdKind::Banner, unit));
    for (auto& [unit, s] : mrecs_) TheOverlay().RemoveStrip(StripKey("mediation", AdKind::MRec, unit));
}

// Returns a reference into the shared script, which NextLoadOutcome needs so that its countdown of
// failures lasts. The final return covers a value outside the enum.
FormatScript& StandInMediation::ScriptFor(AdKind k) {
    auto& n = Script().mediation;
    switch (k) {
        case AdKind::Interstitial: return n.interstitial;
        case AdKind::Rewarded: return n.rewarded;
        case AdKind::Banner: return n.banner;
        case AdKind::MRec: return n.mrec;
        case AdKind::AppOpen: return n.appOpen;
    }
    return n.interstitial;
}

MediationEvents& StandInMediation::EventsFor(AdKind k) {
    switch (k) {
        case AdKind::Rewarded: return rewarded;
        case AdKind::Banner: return banner;
        case AdKind::MRec: return mrec;
        // Interstitial takes this branch, and so would AppOpen, for which this network has no
        // handler set.
        default: return interstitial;
    }
}

AdInfo StandInMediation::Info(AdKind kind, const std::string& unit, const std::string& placement) const {
    AdKind k = kind;
    // ScriptFor is not const, hence the cast; the script is only read here. The values are copied,
    // so an AdInfo keeps the revenue that was scripted when it was built.
    auto& s = const_cast<StandInMediation*>(this)->ScriptFor(k);
    AdInfo i;
    i.adUnitIdentifier = unit;
    i.adFormat = MediationFormat(kind);
    i.networkName = s.network;
    i.placement = placement;
    i.revenue = s.revenue;
    return i;
}

// Every event hops through the queue; with background delivery it then runs on the network's own thread.
void StandInMediation::Raise(std::function<void()> fn, float delay) {
    std::weak_ptr<char> alive = alive_;
    // The delivery mode is fixed when the event is raised. Load and initialisation tasks read it
    // when they run instead, so switching the script in between affects those but not events
    // already raised.
    bool background = Script().mediation.backgroundDelivery;
    Post([alive, fn = std::move(fn), background] {
        if (!alive.expired()) sim::Emit(fn, background);
    }, delay);
}

void StandInMediation::Initialize(std::function<void()> onInitialized) {
    calls.push_back("Initialize");
    ++initializeCalls;
    // Stored before the state check, so the newest callback wins. Initialize(A) followed by
    // Initialize(B) during the delay runs B once and A not at all. After initialisation has ended,
    // each further call just raises its own callback.
    onInit_ = std::move(onInitialized);
    if (initialized_ || initializing_) {
        if (initialized_) {
            auto cb = onInit_;
            Raise([cb] { if (cb) cb(); });
        }
        return;
    }
    initializing_ = true;
    std::weak_ptr<char> alive = alive_;
    Post([this, alive] {
        if (alive.expired()) return;
        // Both flags change before the callback runs, so a load started from inside it already
        // counts as initialised.
        initializing_ = false;
        initialized_ = true;
        auto cb = onInit_;
        sim::Emit([cb] { if (cb) cb(); }, Script().mediation.backgroundDelivery);
    }, Script().mediation.initDelay);
}

void StandInMediation::SetVerboseLogging(bool on) {
    verbose = on;
    calls.push_back(std::string("SetVerboseLogging ") + (on ? "on" : "off"));
}
void StandInMediation::SetMuted(bool m) {
    muted = m;
    calls.push_back(std::string("SetMuted ") + (m ? "on" : "off"));
}

// Common path for interstitial and rewarded loads. The outcome is worked out when the posted task
// runs, not here, so script changes made during the delay still count. An empty unit skips the
// delay and fails as soon as the queue reaches it.
void StandInMediation::LoadFull(AdKind kind, const std::string& unit) {
    calls.push_back(std::string("Load") + (kind == AdKind::Rewarded ? "RewardedAd " : "Interstitial ") + unit);
    auto& slots = kind == AdKind::Rewarded ? rewarded_ : inter_;
    FullSlot& slot = slots[unit];
    if (!initialized_) {
        // A load before initialisation reports an error and leaves the slot untouched, so the same
        // unit can be loaded normally later.
        Raise([this, kind, unit] {
            if (auto& f = EventsFor(kind).loadFailed) f(unit, AdError{-5, "network not initialised"});
        });
        return;
    }
    // The repeated call raises no event of its own; the caller hears only about the load already
    // under way or finished.
    if (slot.ready || slot.loading) return;  // one ad per unit at a time
    slot.loading = true;
    std::weak_ptr<char> alive = alive_;
    FormatScript& script = ScriptFor(kind);
    Post([this, alive, kind, unit] {
        if (alive.expired()) return;
        auto& slots = kind == AdKind::Rewarded ? rewarded_ : inter_;
        FullSlot& s = slots[unit];
        // Cleared before any handler runs. A loadFailed handler that asks for the same unit again
        // at once would otherwise be turned away by the loading check.
        s.loading = false;
        auto err = sim::NextLoadOutcome(ScriptFor(kind), unit);
        bool bg = Script().mediation.backgroundDelivery;
        if (err) {
            AdError e = *err;
            sim::Emit([this, kind, unit, e] { if (auto& f = EventsFor(kind).loadFailed) f(unit, e); }, bg);
            return;
        }
        // Set before the loaded event, so a handler can show the ad straight away.
        s.ready = true;
        AdInfo info = Info(kind, unit, {});
        // Emit is enough here because this already runs from the queue; Raise would add a second
        // hop.
        sim::Emit([this, kind, unit, info] { if (auto& f = EventsFor(kind).loaded) f(unit, info); }, bg);
    }, unit.empty() ? 0.f : script.loadDelay);
}

// Common path for showing either full-screen format. A ready ad is used up by the attempt whether
// it succeeds or not, so the unit has to be loaded again before the next show.
void StandInMediation::ShowFull(AdKind kind, const std::string& unit, const std::string& placement) {
    calls.push_back(std::string("Show") + (kind == AdKind::Rewarded ? "RewardedAd " : "Interstitial ") + unit);
    auto& slots = kind == AdKind::Rewarded ? rewarded_ : inter_;
    FullSlot& slot = slots[unit];
    AdInfo info = Info(kind, unit, placement);
    FormatScript& script = ScriptFor(kind);
    // Three things stop a show: no loaded ad, a scripted display failure, or another full-screen
    // ad already up. The error code is the same for all three, and the message separates only the
    // first from the others.
    if (!slot.ready || script.displayFail || TheOverlay().fullScreen()) {
        AdError e{-23, !slot.ready ? "ad not ready" : "display failed"};
        slot.ready = false;
        Raise([this, kind, unit, e, info] { if (auto& f = EventsFor(kind).displayFailed) f(unit, e, info); });
        return;
    }
    slot.ready = false;
    slot.showing = true;
    std::weak_ptr<char> alive = alive_;
    // The first callback hands out the reward and the second reports the close. Both belong to the
    // overlay and may run after this network is gone, so they test the token before using this.
    TheOverlay().OpenFullScreen(
        kind, script.network, unit, script.countdown, script.autoClose,
        [this, alive, kind, unit, info] {
            // The reward callback is passed for interstitials too, so the kind is checked here to
            // keep rewardReceived to rewarded ads.
            if (alive.expired() || kind != AdKind::Rewarded) return;
            Raise([this, unit, info] { if (auto& f = rewarded.rewardReceived) f(unit, info); });
        },
        [this, alive, kind, unit, info] {
            if (alive.expired()) return;
            (kind == AdKind::Rewarded ? rewarded_ : inter_)[unit].showing = false;
            Raise([this, kind, unit, info] { if (auto& f = EventsFor(kind).hidden) f(unit, info); });
        });
    // The ad is already open on the overlay at this point. The displayed event is queued before
    // revenuePaid, and both carry the AdInfo built at the start of the call, with its placement.
    Raise([this, kind, unit, info] { if (auto& f = EventsFor(kind).displayed) f(unit, info); });
    Raise([this, kind, unit, info] { if (auto& f = EventsFor(kind).revenuePaid) f(unit, info); });
}

void StandInMediation::LoadInterstitial(const std::string& unit) { LoadFull(AdKind::Interstitial, unit); }
bool StandInMediation::IsInterstitialReady(const std::string& unit) const {
    // Uses find, since operator[] would add an empty slot and cannot be used in a const method.
    auto it = inter_.find(unit);
    return initialized_ && it != inter_.end() && it->second.ready;
}
void StandInMediation::ShowInterstitial(const std::string& unit, const std::string& placement) {
    ShowFull(AdKind::Interstitial, unit, placement);
}
void StandInMediation::LoadRewardedAd(const std::string& unit) { LoadFull(AdKind::Rewarded, unit); }
bool StandInMediation::IsRewardedAdReady(const std::string& unit) const {
    auto it = rewarded_.find(unit);
    return initialized_ && it != rewarded_.end() && it->second.ready;
}
void StandInMediation::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    ShowFull(AdKind::Rewarded, unit, placement);
}

// Creates and loads a strip once per unit. A repeated call only stores the position, which the
// next RefreshStrip passes to the overlay, and starts no second load.
void StandInMediation::CreateStrip(AdKind kind, const std::string& unit, AdPosition pos) {
    auto& strips = kind == AdKind::MRec ? mrecs_ : banners_;
    Strip& s = strips[unit];
    s.position = pos;
    if (s.created) return;
    s.created = true;
    std::weak_ptr<char> alive = alive_;
    FormatScript& script = ScriptFor(kind);
    Post([this, alive, kind, unit] {
        if (alive.expired()) return;
        auto& strips = kind == AdKind::MRec ? mrecs_ : banners_;
        Strip& s = strips[unit];
        auto err = sim::NextLoadOutcome(ScriptFor(kind), unit);
        bool bg = Script().mediation.backgroundDelivery;
        if (err) {
            AdError e = *err;
            sim::Emit([this, kind, unit, e] { if (auto& f = EventsFor(kind).loadFailed) f(unit, e); }, bg);
            return;
        }
        s.loaded = true;
        s.paid = false;
        // A show request made while the load was still running has already set wantVisible, so the
        // strip appears here, before the loaded event goes out.
        RefreshStrip(kind, unit);
        AdInfo info = Info(kind, unit, {});
        sim::Emit([this, kind, unit, info] { if (auto& f = EventsFor(kind).loaded) f(unit, info); }, bg);
    }, unit.empty() ? 0.f : script.loadDelay);
}

// Pushes the full state of one strip to the overlay, hidden strips included. Visibility needs both
// a finished load and a show request. For example, showing during the load pays nothing yet; the
// end of the load makes the strip visible and raises revenuePaid once; hiding and showing it again
// pays nothing more, because paid stays set.
void StandInMediation::RefreshStrip(AdKind kind, const std::string& unit) {
    auto& strips = kind == AdKind::MRec ? mrecs_ : banners_;
    Strip& s = strips[unit];
    std::string key = StripKey("mediation", kind, unit);
    bool visible = s.loaded && s.wantVisible;
    StripView v;
    v.visible = visible;
    v.kind = kind;
    v.position = s.position;
    v.network = ScriptFor(kind).network;
    v.adUnit = unit;
    TheOverlay().SetStrip(key, v);
    if (visible && !s.paid) {
        s.paid = true;  // one impression per load
        AdInfo info = Info(kind, unit, {});
        Raise([this, kind, unit, info] { if (auto& f = EventsFor(kind).revenuePaid) f(unit, info); });
    }
}

void StandInMediation::SetStripVisible(AdKind kind, const std::string& unit, bool visible) {
    auto& strips = kind == AdKind::MRec ? mrecs_ : banners_;
    auto it = strips.find(unit);
    if (it == strips.end() || !it->second.created) return;  // never created: nothing to show
    // The wish is kept even if the load has not finished, and RefreshStrip combines the two.
    it->second.wantVisible = visible;
    RefreshStrip(kind, unit);
}

// The background colour is accepted to satisfy the interface and ignored.
void StandInMediation::CreateBanner(const std::string& unit, AdPosition position, eng::Color) {
    calls.push_back("CreateBanner " + unit);
    CreateStrip(AdKind::Banner, unit, position);
}
void StandInMediation::ShowBanner(const std::string& unit) {
    calls.push_back("ShowBanner " + unit);
    SetStripVisible(AdKind::Banner, unit, true);
}
void StandInMediation::HideBanner(const std::string& unit) {
    calls.push_back("HideBanner " + unit);
    SetStripVisible(AdKind::Banner, unit, false);
}
void StandInMediation::CreateMRec(const std::string& unit, AdPosition position) {
    calls.push_back("CreateMRec " + unit);
    CreateStrip(AdKind::MRec, unit, position);
}
void StandInMediation::ShowMRec(const std::string& unit) {
    calls.push_back("ShowMRec " + unit);
    SetStripVisible(AdKind::MRec, unit, true);
}
void StandInMediation::HideMRec(const std::string& unit) {
    calls.push_back("HideMRec " + unit);
    SetStripVisible(AdKind::MRec, unit, false);
}

// ---- Fallback ---------------------------------------------------------------------------------------------------

namespace {

// One loaded ad of the fallback network, good for a single showing. It must be owned by a
// shared_ptr, as LoadFull arranges, because Show and Fire call shared_from_this. Queued events and
// overlay callbacks hold it weakly, so they do not keep it alive, and dropping the last owner
// takes it off the screen.
class SimFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<SimFullScreenAd> {
public:
    SimFullScreenAd(StandInFallback& net, std::weak_ptr<char> netAlive, AdKind kind, std::string unit)
        : net_(net), netAlive_(std::move(netAlive)), kind_(kind), unit_(std::move(unit)) {}
    ~SimFullScreenAd() override { CloseIfOnScreen(); }

    AdKind kind() const override { return kind_; }
    const std::string& adUnitId() const override { return unit_; }
    bool CanShowAd() const override { return !shown_ && !destroyed_; }
    bool destroyed() const override { return destroyed_; }

    void Show(std::function<void(const Reward&)> onReward) override {
        net_.calls.push_back(std::string("Show ") + AdKindName(kind_) + " " + unit_);
        std::weak_ptr<SimFullScreenAd> self = shared_from_this();
        FormatScript& script = net_.ScriptFor(kind_);
        // A scripted failure or a busy screen leaves shown_ false, so the same object can be tried
        // again. The mediation network differs: there a failed show uses up the ad.
        if (!CanShowAd() || script.displayFail || TheOverlay().fullScreen()) {
            AdError e{3, destroyed_ ? "ad destroyed" : shown_ ? "ad already shown" : "display failed"};
            Fire([e](SimFullScreenAd& a) { if (a.onFailedToShow) a.onFailedToShow(e); });
            return;
        }
        shown_ = true;
        AdValue value{ToMicros(script.revenue), script.currency, 1};
        // The id is kept so that CloseIfOnScreen can tell this ad from another one that is on
        // screen later.
        overlayId_ = TheOverlay().OpenFullScreen(
            kind_, script.network, unit_, script.countdown, script.autoClose,
            [self, onReward] {
                auto a = self.lock();
                // No reward goes out if the ad was destroyed meanwhile, is not a rewarded one, or
                // was shown without a reward callback. Otherwise the caller gets the default
                // Reward, 1 of type coins.
                if (!a || a->destroyed_ || a->kind_ != AdKind::Rewarded || !onReward) return;
                a->Fire([onReward](SimFullScreenAd&) { onReward(Reward{}); });
            },
            [self] {
                auto a = self.lock();
                if (!a) return;
                // Forgotten as soon as the ad closes, so a later Destroy does not try to close
                // anything.
                a->overlayId_ = 0;
                if (!a->destroyed_) a->Fire([](SimFullScreenAd& ad) { if (ad.onClosed) ad.onClosed(); });
            });
        Fire([](SimFullScreenAd& a) { if (a.onOpened) a.onOpened(); });
        Fire([value](SimFullScreenAd& a) { if (a.onPaid) a.onPaid(value); });
    }

    void Destroy() override {
        if (destroyed_) return;
        net_.calls.push_back(std::string("Destroy ") + AdKindName(kind_) + " " + unit_);
        // Must be set before the close below: the overlay's close callback tests it to decide
        // whether to fire onClosed.
        destroyed_ = true;
        // A destroyed ad leaves the screen at once and raises nothing more, not even its close.
        CloseIfOnScreen();
    }

private:
    void CloseIfOnScreen() {
        if (netAlive_.expired()) return;  // the stand-ins (and their overlay) are gone
        // The ids are compared because the overlay has one full-screen place, and by now a
        // different ad may be in it.
        if (overlayId_ && TheOverlay().fullScreen() && TheOverlay().fullScreen()->id == overlayId_) {
            overlayId_ = 0;
            TheOverlay().ForceCloseFullScreen();
        }
    }
    // Events of a destroyed ad (or a dead network) are dropped.
    void Fire(std::function<void(SimFullScreenAd&)> fn) {
        // The network is tested before net_ is used, since net_ is a plain reference and does not
        // keep it alive. The ad itself is tested again on delivery, so a Destroy made after the
        // event was queued still silences it.
        if (netAlive_.expired()) return;
        std::weak_ptr<SimFullScreenAd> self = shared_from_this();
        net_.Raise([self, fn] {
            auto a = self.lock();
            if (a && !a->destroyed_) fn(*a);
        });
    }

    StandInFallback& net_;
    std::weak_ptr<char> netAlive_;
    AdKind kind_;
    std::string unit_;
    bool shown_ = false, destroyed_ = false;
    uint64_t overlayId_ = 0;
};

// One banner or medium rectangle with its own strip on the overlay. Load, Show, Hide and
// SetPosition change its flags or position, and Refresh turns them into what the overlay draws.
// Like the full-screen ad it must be owned by a shared_ptr, and its strip is removed when it is
// destroyed or its last owner lets go.
class SimBannerView : public BannerView, public std::enable_shared_from_this<SimBannerView> {
public:
    SimBannerView(StandInFallback& net, std::weak_ptr<char> netAlive, AdKind kind, std::string unit, AdPosition pos)
        : net_(net), netAlive_(std::move(netAlive)), kind_(kind), unit_(std::move(unit)), position_(pos),
          key_(net.NextStripKey(kind)) {}
    ~SimBannerView() override {
        if (!netAlive_.expired()) TheOverlay().RemoveStrip(key_);
    }

    // Each call is a fresh load, with no check for one already running. On failure loaded_ keeps
    // its value, so an ad from an earlier load stays up.
    void Load() override {
        if (destroyed_) return;
        net_.calls.push_back(std::string("Load ") + AdKindName(kind_) + " " + unit_);
        std::weak_ptr<SimBannerView> self = shared_from_this();
        std::weak_ptr<char> netAlive = netAlive_;
        float delay = unit_.empty() ? 0.f : net_.ScriptFor(kind_).loadDelay;
        Post([self, netAlive] {
            auto b = self.lock();
            if (!b || b->destroyed_ || netAlive.expired()) return;
            auto err = sim::NextLoadOutcome(b->net_.ScriptFor(b->kind_), b->unit_);
            if (err) {
                AdError e = *err;
                b->Fire([e](SimBannerView& v) { if (v.onLoadFailed) v.onLoadFailed(e); });
                return;
            }
            b->loaded_ = true;
            // A new load counts as a new impression, so the Refresh that follows may fire onPaid
            // again. As hidden_ starts out false, the banner becomes visible here without a Show
            // call.
            b->paid_ = false;
            b->Refresh();
            b->Fire([](SimBannerView& v) { if (v.onLoaded) v.onLoaded(); });
        }, delay);
    }
    void Show() override {
        if (destroyed_) return;
        net_.calls.push_back(std::string("Show ") + AdKindName(kind_) + " " + unit_);
        hidden_ = false;
        Refresh();
    }
    void Hide() override {
        if (destroyed_) return;
        net_.calls.push_back(std::string("Hide ") + AdKindName(kind_) + " " + unit_);
        hidden_ = true;
        Refresh();
    }
    void SetPosition(AdPosition p) override {
        position_ = p;
        // Safe to reach on a destroyed view, since Refresh returns early and the removed strip is
        // not put back.
        Refresh();
    }
    void Destroy() override {
        if (destroyed_) return;
        net_.calls.push_back(std::string("Destroy ") + AdKindName(kind_) + " " + unit_);
        destroyed_ = true;
        TheOverlay().RemoveStrip(key_);
    }
    bool destroyed() const override { return destroyed_; }
    const std::string& adUnitId() const override { return unit_; }

private:
    void Refresh() {
        if (destroyed_) return;
        StripView v;
        v.visible = loaded_ && !hidden_;
        v.kind = kind_;
        v.position = position_;
        v.network = net_.ScriptFor(kind_).network;
        v.adUnit = unit_;
        TheOverlay().SetStrip(key_, v);
        // onPaid fires once per load, at the first refresh that finds the strip visible. A banner
        // hidden while it loads pays only when Show is called.
        if (v.visible && !paid_) {
            paid_ = true;
            AdValue value{ToMicros(net_.ScriptFor(kind_).revenue), net_.ScriptFor(kind_).currency, 1};
            Fire([value](SimBannerView& b) { if (b.onPaid) b.onPaid(value); });
        }
    }
    void Fire(std::function<void(SimBannerView&)> fn) {
        if (netAlive_.expired()) return;
        std::weak_ptr<SimBannerView> self = shared_from_this();
        net_.Raise([self, fn] {
            auto b = self.lock();
            if (b && !b->destroyed_) fn(*b);
        });
    }

    StandInFallback& net_;
    std::weak_ptr<char> netAlive_;
    AdKind kind_;
    std::string unit_;
    AdPosition position_;
    std::string key_;
    bool loaded_ = false, hidden_ = false, paid_ = false, destroyed_ = false;
};

}  // namespace

StandInFallback::StandInFallback() : alive_(std::make_shared<char>(0)) {}
// Ads and banners handed out earlier may outlive the network. They hold this token weakly, and its
// end tells them to stop firing events and to leave the overlay alone.
StandInFallback::~StandInFallback() { alive_.reset(); }

FormatScript& StandInFallback::ScriptFor(AdKind k) {
    auto& n = Script().fallback;
    switch (k) {
        case AdKind::Interstitial: return n.interstitial;
        case AdKind::Rewarded: return n.rewarded;
        case AdKind::Banner: return n.banner;
        case AdKind::MRec: return n.mrec;
        case AdKind::AppOpen: return n.appOpen;
    }
    return n.interstitial;
}

// The running number gives each view its own strip, even when two views use the same unit.
// Mediation keys contain the unit id instead.
std::string StandInFallback::NextStripKey(AdKind kind) {
    return std::string("fallback.") + AdKindName(kind) + "#" + std::to_string(nextStrip_++);
}

void StandInFallback::Raise(std::function<void()> fn, float delay) {
    std::weak_ptr<char> alive = alive_;
    Post([this, alive, fn = std::move(fn)] {
        // The thread choice is read on delivery, so SetRaiseEventsOnMainThread also affects events
        // that are already queued.
        if (!alive.expired()) sim::Emit(fn, !mainThreadEvents_);
    }, delay);
}

void StandInFallback::SetRaiseEventsOnMainThread(bool on) {
    calls.push_back(std::string("SetRaiseEventsOnMainThread ") + (on ? "on" : "off"));
    mainThreadEvents_ = on;
}
void StandInFallback::SetIosAppPauseOnBackground(bool on) {
    calls.push_back(std::string("SetIosAppPauseOnBackground ") + (on ? "on" : "off"));
    iosPauseOnBackground = on;
}

// Each call posts its own callback, so two calls in a row run both, unlike the mediation network.
// The scripted failure is read when the task runs, and a failed attempt leaves initialized_ as it
// was. Once initialised, later calls skip the delay.
void StandInFallback::Initialize(std::function<void(const InitStatus*)> onDone) {
    calls.push_back("Initialize");
    ++initializeCalls;
    std::weak_ptr<char> alive = alive_;
    Post([this, alive, onDone] {
        if (alive.expired()) return;
        bool fails = Script().fallback.initFails;
        if (!fails) initialized_ = true;
        sim::Emit([onDone, fails] {
            // Lives on the stack, so the pointer passed to the callback is valid only during that
            // call.
            InitStatus status;
            if (onDone) onDone(fails ? nullptr : &status);
        }, !mainThreadEvents_);
    }, initialized_ ? 0.f : Script().fallback.initDelay);
}

// Only builds the view; nothing is fetched until the caller uses Load on it.
std::shared_ptr<BannerView> StandInFallback::CreateBanner(const std::string& unit, BannerSize size, AdPosition pos) {
    AdKind kind = size == BannerSize::MediumRectangle ? AdKind::MRec : AdKind::Banner;
    calls.push_back(std::string("CreateBanner ") + AdKindName(kind) + " " + unit);
    return std::make_shared<SimBannerView>(*this, alive_, kind, unit, pos);
}

// Every successful load makes a separate ad object, so two loads of one unit give two ads. The
// caller has to keep the shared_ptr from the callback, or the ad is destroyed after it.
void StandInFallback::LoadFull(AdKind kind, const std::string& unit, FullScreenLoaded done) {
    calls.push_back(std::string("Load ") + AdKindName(kind) + " " + unit);
    std::weak_ptr<char> alive = alive_;
    float delay = unit.empty() ? 0.f : ScriptFor(kind).loadDelay;
    Post([this, alive, kind, unit, done] {
        if (alive.expired()) return;
        // Initialisation is tested when the task runs, so a load made just before it finishes can
        // still succeed. If it has not finished, NextLoadOutcome is not called and no scripted
        // failure is used up.
        std::unique_ptr<AdError> err = initialized_ ? sim::NextLoadOutcome(ScriptFor(kind), unit)
                                                    : std::make_unique<AdError>(AdError{0, "network not initialised"});
        std::shared_ptr<FullScreenAd> ad;
        if (!err) ad = std::make_shared<SimFullScreenAd>(*this, alive_, kind, unit);
        // Moved into a shared_ptr because the lambda becomes a std::function, which needs captures
        // that can be copied. On success it is empty and the callback gets a null error; on
        // failure the ad is null instead.
        std::shared_ptr<AdError> e(err.release());
        sim::Emit([done, ad, e] { if (done) done(ad, e.get()); }, !mainThreadEvents_);
    }, delay);
}

void StandInFallback::LoadInterstitial(const std::string& unit, FullScreenLoaded done) {
    LoadFull(AdKind::Interstitial, unit, std::move(done));
}
void StandInFallback::LoadRewarded(const std::string& unit, FullScreenLoaded done) {
    LoadFull(AdKind::Rewarded, unit, std::move(done));
}
void StandInFallback::LoadAppOpen(const std::string& unit, FullScreenLoaded done) {
    LoadFull(AdKind::AppOpen, unit, std::move(done));
}

// Ids come from a counter and are not reused, so an old id cannot remove a newer subscription.
int StandInFallback::SubscribeAppState(std::function<void(AppState)> fn) {
    int id = nextSub_++;
    appState_[id] = std::move(fn);
    return id;
}
void StandInFallback::UnsubscribeAppState(int id) { appState_.erase(id); }

void StandInFallback::NotifyAppState(AppState state) {
    // Works on a copy, so the loop does not depend on changes to the live map.
    auto subs = appState_;
    for (auto& [id, fn] : subs) {
        // A plain copy for the lambda, as C++17 does not allow a structured binding to be
        // captured.
        int sid = id;
        Raise([this, sid, state] {
            // Looked up again on delivery, so a subscriber that left after the notification was
            // queued is not called.
            auto it = appState_.find(sid);
            if (it != appState_.end() && it->second) it->second(state);
        });
    }
}

}  // namespace platform
