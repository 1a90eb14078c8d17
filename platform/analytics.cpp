/*
 * Turns calls on four analytics services into journal entries and plays their asynchronous
 * answers. Plain reports go into the shared Journal() at once; calls with an answer post a task to
 * the main-thread queue, and where the answer can vary, the task reads the script when it runs.
 * Each posted task carries a weak reference to its service's alive_ token and does nothing once
 * the service is gone. Remote values of the product service pass from Initialize through
 * FetchRemoteValues and LoadRemoteFile into values_, and only then does ready_ open the lookup.
 */
#include "platform/analytics.h"

#include <cmath>
#include <fstream>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "platform/main_thread.h"
#include "platform/script.h"

namespace platform {

using json = nlohmann::json;

// ---- Journal --------------------------------------------------------------------------------------------------

void AnalyticsJournal::Record(const std::string& service, const std::string& kind, json data) {
    // Held until the line is written, so records from two threads cannot mix within a line and the
    // file keeps the order of entries_.
    std::lock_guard lock(mutex_);
    // Copied, not moved: the file line below still needs the data.
    entries_.push_back({service, kind, data});
    if (!file_) return;
    json line = json::object();
    line["service"] = service;
    line["kind"] = kind;
    line["data"] = std::move(data);
    // An append-only log: each line is one whole JSON record (nlohmann escapes every text).
    std::ofstream out(eng::io::DataDir() + "/analytics.jsonl", std::ios::app);
    // With the default handler, dump() throws on invalid UTF-8; `replace` writes a substitute
    // character instead, so odd text cannot make Record fail. The indent of -1 keeps the record on
    // one line. If the file does not open, only the memory entry remains.
    if (out) out << line.dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
}

std::vector<JournalEntry> AnalyticsJournal::Entries() const {
    std::lock_guard lock(mutex_);
    // The copy is made under the lock; a reference would let another thread's push_back move the
    // entries while the caller reads them.
    return entries_;
}

std::vector<JournalEntry> AnalyticsJournal::Find(const std::string& service, const std::string& kind) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    for (auto& e : entries_)
        if (e.service == service && (kind.empty() || e.kind == kind)) out.push_back(e);
    return out;
}

std::vector<JournalEntry> AnalyticsJournal::Events(const std::string& name) const {
    std::lock_guard lock(mutex_);
    std::vector<JournalEntry> out;
    // The service and kind tests must come first: value() throws on data that is not a JSON
    // object, and LogEvent is what guarantees an object with a "name" here. Events of the "third"
    // service also have a name but are left out.
    for (auto& e : entries_)
        if (e.service == "second" && e.kind == "event" && e.data.value("name", "") == name) out.push_back(e);
    return out;
}

void AnalyticsJournal::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

void AnalyticsJournal::SetFileEnabled(bool on) {
    std::lock_guard lock(mutex_);
    file_ = on;
}

AnalyticsJournal& Journal() {
    // Built on first use, which C++ makes thread-safe, so services may record without any set-up
    // order.
    static AnalyticsJournal j;
    return j;
}

// Anything but AnalyticsStorage comes out as "ad_storage", so a new consent type needs its own
// branch here.
const char* ConsentTypeName(ConsentType t) { return t == ConsentType::AnalyticsStorage ? "analytics_storage" : "ad_storage"; }
const char* ConsentStateName(ConsentState s) { return s == ConsentState::Granted ? "granted" : "denied"; }

const char* ThirdAdTypeName(ThirdAdType t) {
    switch (t) {
        case ThirdAdType::Native: return "Native";
        case ThirdAdType::Banner: return "Banner";
        case ThirdAdType::Rewarded: return "Rewarded";
        case ThirdAdType::Interstitial: return "Interstitial";
        case ThirdAdType::Mrec: return "Mrec";
        case ThirdAdType::AppOpen: return "AppOpen";
        case ThirdAdType::Other: return "Other";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "Other";
}

namespace {

const char* ProgressionName(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        case ProgressionStatus::Fail: return "Fail";
    }
    return "";
}
// The enum value is the index, so the table must follow the order of GAAdAction: Request is 4 and
// picks "Request". The index is not checked.
const char* ActionName(GAAdAction a) {
    static const char* n[] = {"Show", "Clicked", "FailedShow", "RewardReceived", "Request", "Loaded"};
    return n[int(a)];
}
// Same rule as ActionName, here for GAAdType: Interstitial is 3 and picks "Interstitial".
const char* GAAdTypeName(GAAdType t) {
    static const char* n[] = {"Video", "RewardedVideo", "Playable", "Interstitial", "OfferWall", "Banner"};
    return n[int(t)];
}

// remote_config.json: {"key": "text"}; a non-text value stands for its JSON text.
std::map<std::string, std::string> LoadRemoteFile(bool& present) {
    std::map<std::string, std::string> out;
    auto load = eng::io::LoadJsonFile(eng::io::DataDir() + "/remote_config.json");
    // `present` is true only for a loaded JSON object, so an empty object {} still counts as
    // present and makes the values ready with no keys.
    present = load.state == eng::io::JsonFileLoad::State::Loaded && load.value.is_object();
    if (load.state == eng::io::JsonFileLoad::State::Loaded && !load.value.is_object())
        eng::log::Warning("remote_config.json: not an object; remote values stay unavailable");
    if (!present) return out;
    // Text is taken without its quotes, other values as JSON: {"a": "x", "b": 1.5, "c": true}
    // gives x, 1.5 and true.
    for (auto& [k, v] : load.value.items()) out[k] = v.is_string() ? v.get<std::string>() : v.dump();
    return out;
}

}  // namespace

// ---- Product analytics ----------------------------------------------------------------------------------------

StandInProductAnalytics::StandInProductAnalytics() : alive_(std::make_shared<char>(0)) {}
// Drops the only strong reference, so tasks still in the queue find their weak copy expired.
StandInProductAnalytics::~StandInProductAnalytics() { alive_.reset(); }

void StandInProductAnalytics::Initialize() {
    ++initializeCalls;
    Journal().Record("product", "initialize", json::object());
    // Repeated calls are counted and journaled, but only the first starts a fetch; a second chain
    // of retries would otherwise run beside it.
    if (initializeCalled_) return;
    initializeCalled_ = true;
    FetchRemoteValues(Script().analytics.remoteDelay);
}

// Remote values arrive only over the network: offline, the fetch is tried again a second later.
void StandInProductAnalytics::FetchRemoteValues(float delay) {
    std::weak_ptr<char> alive = alive_;
    Post([this, alive] {
        // The token is tested first because ready_ is read through `this`. Values set by
        // SetRemoteValues during the wait are kept, not overwritten by the file.
        if (alive.expired() || ready_) return;
        // Looked up at run time, so a device that goes offline during the delay still delays the
        // values. Each retry posts a new task until the device is online, the values are ready or
        // the service is destroyed.
        if (Script().device.offline) {
            FetchRemoteValues(1.0f);
            return;
        }
        bool present = false;
        auto values = LoadRemoteFile(present);
        // No retry follows, and another Initialize does not fetch again; from here only
        // SetRemoteValues can make the values ready.
        if (!present) return;  // never ready
        values_ = std::move(values);
        ready_ = true;
        Journal().Record("product", "remote_ready", {{"keys", values_.size()}});
    }, delay);
}

std::string StandInProductAnalytics::GetRemoteConfigsValueAsString(const std::string& key, const std::string& def) const {
    if (!ready_) return def;
    auto it = values_.find(key);
    // A key present with empty text returns that empty text, not `def`.
    return it == values_.end() ? def : it->second;
}

void StandInProductAnalytics::SetRemoteValues(std::map<std::string, std::string> values) {
    // Replaces the whole map; keys missing from the new one are gone.
    values_ = std::move(values);
    ready_ = true;
}

void StandInProductAnalytics::AddDesignEvent(const std::string& eventId) {
    Journal().Record("product", "design", {{"event", eventId}});
}
void StandInProductAnalytics::AddDesignEvent(const std::string& eventId, float value) {
    // The float is widened to double in JSON, so 0.1f is written as 0.10000000149011612. Tests
    // should compare with the float, not with 0.1.
    Journal().Record("product", "design", {{"event", eventId}, {"value", value}});
}
void StandInProductAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& p1,
                                                  const std::string& p2, const std::string& p3) {
    // Unused levels are recorded as empty texts, so p2 and p3 are present in every progression
    // entry.
    Journal().Record("product", "progression", {{"status", ProgressionName(status)}, {"p1", p1}, {"p2", p2}, {"p3", p3}});
}
void StandInProductAnalytics::AddAdEvent(GAAdAction action, GAAdType type, const std::string& network,
                                         const std::string& placement) {
    Journal().Record("product", "ad", {{"action", ActionName(action)}, {"type", GAAdTypeName(type)},
                                       {"network", network}, {"placement", placement}});
}
void StandInProductAnalytics::SubscribeMediationImpressions() {
    ++mediationSubscriptions;
    Journal().Record("product", "subscribe_impressions", {{"source", "mediation"}});
}
void StandInProductAnalytics::SubscribeFallbackImpressions(const std::string& adUnitId, const std::string& format) {
    fallbackSubscriptions.push_back(format + ":" + adUnitId);
    Journal().Record("product", "subscribe_impressions", {{"source", "fallback"}, {"unit", adUnitId}, {"format", format}});
}

// ---- Second analytics -----------------------------------------------------------------------------------------

StandInSecondAnalytics::StandInSecondAnalytics() : alive_(std::make_shared<char>(0)) {}
StandInSecondAnalytics::~StandInSecondAnalytics() { alive_.reset(); }

void StandInSecondAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
    std::weak_ptr<char> alive = alive_;
    // `this` is not captured, as only the token and the callback are needed. Any scripted text
    // other than "available" is reported as UnavailableOther.
    Post([alive, done] {
        if (alive.expired() || !done) return;
        done(Script().analytics.dependencies == "available" ? DependencyStatus::Available
                                                            : DependencyStatus::UnavailableOther);
    });
}
void StandInSecondAnalytics::SetAnalyticsCollectionEnabled(bool on) {
    collectionEnabled = on;
    Journal().Record("second", "collection", {{"enabled", on}});
}
void StandInSecondAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties[name] = value;
    Journal().Record("second", "user_property", {{"name", name}, {"value", value}});
}
void StandInSecondAnalytics::TouchDefaultApp() {}

void StandInSecondAnalytics::LogEvent(const std::string& name, const std::vector<EventParam>& params) {
    // An array of name and value pairs keeps the order of the parameters and any repeated name,
    // which an object would lose. Numbers are doubles, so 3 is written as 3.0.
    json p = json::array();
    for (auto& e : params) {
        json v = std::holds_alternative<std::string>(e.value) ? json(std::get<std::string>(e.value))
                                                              : json(std::get<double>(e.value));
        p.push_back({{"name", e.name}, {"value", v}});
    }
    Journal().Record("second", "event", {{"name", name}, {"params", p}});
}

void StandInSecondAnalytics::SetConsent(const std::map<ConsentType, ConsentState>& c) {
    ++consentCalls;
    // Merges into the stored state, while the journal entry lists only this call's types. With
    // both denied, granting AnalyticsStorage alone leaves AdStorage denied and records just
    // "analytics_storage": "granted".
    for (auto& [k, v] : c) consent[k] = v;
    json d = json::object();
    for (auto& [k, v] : c) d[ConsentTypeName(k)] = ConsentStateName(v);
    Journal().Record("second", "consent", d);
}

// The defaults are neither stored nor journaled; only the continuation is run.
void StandInSecondAnalytics::RemoteConfigSetDefaults(const std::map<std::string, std::string>&, std::function<void()> done) {
    std::weak_ptr<char> alive = alive_;
    Post([alive, done] { if (!alive.expired() && done) done(); });
}
// The cache time is ignored, so each call runs a fetch of its own.
void StandInSecondAnalytics::RemoteConfigFetch(double, std::function<void()> done) {
    std::weak_ptr<char> alive = alive_;
    Post([this, alive, done] {
        if (alive.expired()) return;
        // Being offline overrides the scripted status.
        const std::string s = Script().device.offline ? "failure" : Script().analytics.fetchStatus;
        // Any other text means Pending, while the journal keeps the text itself. The status is set
        // before done() so that the callback can read it.
        lastFetch_ = s == "success" ? FetchStatus::Success : s == "failure" ? FetchStatus::Failure : FetchStatus::Pending;
        Journal().Record("second", "remote_fetch", {{"status", s}});
        if (done) done();
    }, 0.2f);
}
// Does not look at lastFetch_: activation reports true even after a failed fetch, so the caller
// must check the status first.
void StandInSecondAnalytics::RemoteConfigActivate(std::function<void(bool)> done) {
    std::weak_ptr<char> alive = alive_;
    Post([this, alive, done] {
        if (alive.expired()) return;
        activated = true;
        Journal().Record("second", "remote_activate", json::object());
        if (done) done(true);
    });
}

// ---- Third analytics and attribution --------------------------------------------------------------------------

void StandInThirdAnalytics::ReportAdRevenue(const AdRevenueRecord& r) {
    // JSON has no NaN or infinity. Storing null here makes the memory entry agree with the file
    // line, where such a number would be written as null anyway.
    Journal().Record("third", "ad_revenue",
                     {{"revenue", std::isfinite(r.revenue) ? json(r.revenue) : json(nullptr)}, {"currency", r.currency},
                      {"adType", ThirdAdTypeName(r.adType)}, {"adNetwork", r.adNetwork}, {"adUnitId", r.adUnitId},
                      {"adPlacementName", r.adPlacementName}});
}
void StandInThirdAnalytics::ReportEvent(const std::string& name, const std::string& jsonValue) {
    // The value stays a text and is not parsed, so its quotes are escaped in the file: {"a":1}
    // becomes "{\"a\":1}".
    Journal().Record("third", "event", {{"name", name}, {"value", jsonValue}});
}

void StandInAttribution::TrackAdRevenue(const AttributionAdRevenue& r) {
    // An empty network or unit is written as an empty text, not left out.
    Journal().Record("attribution", "ad_revenue",
                     {{"source", r.source}, {"revenue", std::isfinite(r.revenue) ? json(r.revenue) : json(nullptr)},
                      {"currency", r.currency}, {"network", r.network}, {"unit", r.unit}});
}

}  // namespace platform
