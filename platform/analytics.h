/*
 * Separates four service interfaces from implementations that record calls instead of sending
 * them. Code that reports needs only the interfaces; tests can hold the concrete classes and
 * inspect their public counters and maps, or read the journal that all of them share. Two services
 * answer later and keep state for it: the product service returns defaults until its remote values
 * are ready, and the second one reports through callbacks, where a fetch is followed by a look at
 * its status and then by activation. The other two are stateless.
 */
#pragma once
// The analytics services: product analytics with remote values, a second service with remote config and consent
// mode, a third one for ad-revenue reports, and the attribution service. The stand-ins write every event and
// record to an in-memory journal (for tests) and as one JSON line to "analytics.jsonl" in the data folder.
// Remote values of the product service come from the optional "remote_config.json" in the data folder, delivered
// a while after initialisation; without that file the values never become ready.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// ---- Journal --------------------------------------------------------------------------------------------------

struct JournalEntry {
    std::string service;  // "product", "second", "third", "attribution", "haptics", "review", ...
    std::string kind;     // "design", "event", "ad_revenue", ...
    // Its shape depends on service and kind. AnalyticsJournal::Events relies on "second"/"event"
    // entries being objects.
    nlohmann::json data;
};

// Keeps entries in the order they were recorded. One mutex guards the list, the file switch and
// the writing of the file, so a record is never half done when another thread reads. The mutex
// also makes the class impossible to copy; use the instance from Journal().
class AnalyticsJournal {
public:
    // Thread-safe.
    void Record(const std::string& service, const std::string& kind, nlohmann::json data);
    std::vector<JournalEntry> Entries() const;
    // The service must match exactly, while an empty kind matches every kind: Find("second")
    // returns events, user properties and consent changes together, oldest first.
    std::vector<JournalEntry> Find(const std::string& service, const std::string& kind = {}) const;
    // Entries of the second service's named event.
    std::vector<JournalEntry> Events(const std::string& name) const;
    // Empties the memory only; lines already in the file stay.
    void Clear();
    // Off: memory only (tests that do not want files).
    void SetFileEnabled(bool on);

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    std::vector<JournalEntry> entries_;
    // On from the start, so a test that wants no file must switch it off before the first record.
    bool file_ = true;
};
// The one journal shared by the whole process. Entries outlive the service that wrote them, so a
// test that counts entries should clear it first.
AnalyticsJournal& Journal();

// ---- Product analytics ----------------------------------------------------------------------------------------

enum class ProgressionStatus { Start, Complete, Fail };
// The order matters: ActionName uses the value as a table index, so a new enumerator needs a name
// at the same position there.
enum class GAAdAction { Show, Clicked, FailedShow, RewardReceived, Request, Loaded };
// Indexes the table in GAAdTypeName in the same way; change both together.
enum class GAAdType { Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

class ProductAnalytics {
public:
    virtual ~ProductAnalytics() = default;
    virtual void Initialize() = 0;
    // Tells only that Initialize was called; remote values may arrive much later or not at all,
    // which IsRemoteConfigsReady tells.
    virtual bool IsInitializeCalled() const = 0;
    virtual bool IsRemoteConfigsReady() const = 0;
    // The text of a remote key, or `def` when the key is unknown or values are not ready.
    virtual std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& def) const = 0;
    virtual void AddDesignEvent(const std::string& eventId) = 0;
    virtual void AddDesignEvent(const std::string& eventId, float value) = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2 = {},
                                     const std::string& p3 = {}) = 0;
    virtual void AddAdEvent(GAAdAction action, GAAdType type, const std::string& network,
                            const std::string& placement) = 0;
    // Impression-level revenue forwarding.
    virtual void SubscribeMediationImpressions() = 0;
    virtual void SubscribeFallbackImpressions(const std::string& adUnitId, const std::string& format) = 0;
};

// ---- Second analytics -----------------------------------------------------------------------------------------

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
enum class ConsentType { AnalyticsStorage, AdStorage };
enum class ConsentState { Granted, Denied };
enum class FetchStatus { Success, Failure, Pending };
const char* ConsentTypeName(ConsentType t);
const char* ConsentStateName(ConsentState s);

// Holds either text or a number. Whole numbers travel as double and are exact only up to 2 to the
// power of 53.
struct EventParam {
    std::string name;
    std::variant<std::string, double> value;
};

// Methods that take `done` give their answer through it, so code that depends on the answer
// belongs in the callback, not after the call.
class SecondAnalytics {
public:
    virtual ~SecondAnalytics() = default;
    // Continuations run on the main thread.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void TouchDefaultApp() = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParam>& params) = 0;
    virtual void SetConsent(const std::map<ConsentType, ConsentState>& consent) = 0;
    virtual void RemoteConfigSetDefaults(const std::map<std::string, std::string>& defaults,
                                         std::function<void()> done) = 0;
    // `done` carries no result and does not mean success; read RemoteConfigLastFetchStatus inside
    // it before activating.
    virtual void RemoteConfigFetch(double cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual FetchStatus RemoteConfigLastFetchStatus() const = 0;
    virtual void RemoteConfigActivate(std::function<void(bool changed)> done) = 0;
};

// ---- Third analytics and attribution --------------------------------------------------------------------------

enum class ThirdAdType { Native, Banner, Rewarded, Interstitial, Mrec, AppOpen, Other };
const char* ThirdAdTypeName(ThirdAdType t);

struct AdRevenueRecord {
    double revenue = 0;
    std::string currency;
    ThirdAdType adType = ThirdAdType::Other;
    std::string adNetwork, adUnitId, adUnitName, adPlacementId, adPlacementName, precision, payload;
};

class ThirdAnalytics {
public:
    virtual ~ThirdAnalytics() = default;
    virtual void ReportAdRevenue(const AdRevenueRecord& record) = 0;
    virtual void ReportEvent(const std::string& name, const std::string& jsonValue) = 0;
};

struct AttributionAdRevenue {
    std::string source;
    double revenue = 0;
    std::string currency;
    std::string network, unit;  // optional
};

class Attribution {
public:
    virtual ~Attribution() = default;
    virtual void TrackAdRevenue(const AttributionAdRevenue& record) = 0;
};

// ---- Stand-ins ------------------------------------------------------------------------------------------------

class StandInProductAnalytics : public ProductAnalytics {
public:
    StandInProductAnalytics();
    ~StandInProductAnalytics() override;
    void Initialize() override;
    bool IsInitializeCalled() const override { return initializeCalled_; }
    bool IsRemoteConfigsReady() const override { return ready_; }
    std::string GetRemoteConfigsValueAsString(const std::string& key, const std::string& def) const override;
    void AddDesignEvent(const std::string& eventId) override;
    void AddDesignEvent(const std::string& eventId, float value) override;
    void AddProgressionEvent(ProgressionStatus status, const std::string& p1, const std::string& p2,
                             const std::string& p3) override;
    void AddAdEvent(GAAdAction action, GAAdType type, const std::string& network, const std::string& placement) override;
    void SubscribeMediationImpressions() override;
    void SubscribeFallbackImpressions(const std::string& adUnitId, const std::string& format) override;

    // Tests: make values ready now (texts by key).
    void SetRemoteValues(std::map<std::string, std::string> values);
    // Counts repeated calls too, so a test can tell one initialisation from several.
    int initializeCalls = 0;
    int mediationSubscriptions = 0;
    // One "format:unit" text per call, in call order and with repeats: format "banner" and unit
    // "u1" give "banner:u1".
    std::vector<std::string> fallbackSubscriptions;

private:
    // Posts itself again while the device is offline.
    void FetchRemoteValues(float delay);
    // Only its lifetime matters; the character is not read. Queued tasks hold weak references and
    // test them before touching the object. Test and use are separate steps, so the service must
    // be destroyed on the thread that runs the queue.
    std::shared_ptr<char> alive_;
    bool initializeCalled_ = false;
    // Set by a successful fetch or by SetRemoteValues, and not cleared afterwards.
    bool ready_ = false;
    std::map<std::string, std::string> values_;
};

class StandInSecondAnalytics : public SecondAnalytics {
public:
    StandInSecondAnalytics();
    ~StandInSecondAnalytics() override;
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
    void SetAnalyticsCollectionEnabled(bool on) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    void TouchDefaultApp() override;
    void LogEvent(const std::string& name, const std::vector<EventParam>& params) override;
    void SetConsent(const std::map<ConsentType, ConsentState>& consent) override;
    void RemoteConfigSetDefaults(const std::map<std::string, std::string>& defaults, std::function<void()> done) override;
    void RemoteConfigFetch(double cacheExpirationSeconds, std::function<void()> done) override;
    FetchStatus RemoteConfigLastFetchStatus() const override { return lastFetch_; }
    void RemoteConfigActivate(std::function<void(bool)> done) override;

    bool collectionEnabled = false;
    std::map<std::string, std::string> userProperties;
    // The merged result of all SetConsent calls; a type that was not passed yet has no entry,
    // which differs from Denied.
    std::map<ConsentType, ConsentState> consent;
    int consentCalls = 0;
    // Becomes true when the posted activation runs, not when RemoteConfigActivate returns.
    bool activated = false;

private:
    // Same lifetime token as in StandInProductAnalytics, for the callbacks of this service.
    std::shared_ptr<char> alive_;
    // Pending until the first fetch task runs; during a later fetch it still shows the previous
    // outcome.
    FetchStatus lastFetch_ = FetchStatus::Pending;
};

// Posts nothing and keeps no state, so it needs no lifetime token, and tests check it through
// Journal().
class StandInThirdAnalytics : public ThirdAnalytics {
public:
    void ReportAdRevenue(const AdRevenueRecord& record) override;
    void ReportEvent(const std::string& name, const std::string& jsonValue) override;
};

// Stateless as well; its records are found under the service name "attribution".
class StandInAttribution : public Attribution {
public:
    void TrackAdRevenue(const AttributionAdRevenue& record) override;
};

}  // namespace platform
