#include "platform/script.h"

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace platform {
namespace {

using json = nlohmann::json;

// Longest delay a stand-in may be told to wait, in seconds; beyond it a test would only hang.
constexpr double kMaxDelay = 24 * 3600;

// A member of the right type and inside [lo, hi] (checked before the conversion, so 2^64-1 does not read as -1 and
// 1e39 does not become an infinite float); anything else keeps the default with a warning.
template <class T>
void Read(const json& j, const char* key, T& out, const std::string& where, double lo, double hi) {
    // A missing member is normal and passes without a warning. The test must come first, since
    // operator[] on a const json needs an existing key.
    if (!j.is_object() || !j.contains(key)) return;
    const json& v = j[key];
    bool ok = false;
    // Whole-number fields refuse 3.0, which the parser stores as a float; floating fields take
    // both 3 and 3.0.
    if constexpr (std::is_same_v<T, bool>) ok = v.is_boolean();
    else if constexpr (std::is_same_v<T, std::string>) ok = v.is_string();
    else if constexpr (std::is_integral_v<T>) ok = v.is_number_integer();
    else ok = v.is_number() && std::isfinite(v.get<double>());
    if (!ok) {
        eng::log::Warning("standins.json: " + where + "." + key + " has the wrong type; default kept");
        return;
    }
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
        const double d = v.is_number_unsigned() ? static_cast<double>(v.get<unsigned long long>())
                         : v.is_number_integer() ? static_cast<double>(v.get<long long>())
                                                 : v.get<double>();
        // Both bounds are allowed: with -1 as the lower one, -1 is taken and -1.5 is refused.
        if (!(d >= lo && d <= hi)) {
            eng::log::Warning("standins.json: " + where + "." + key + " " + v.dump() + " is out of range (" +
                              std::to_string(static_cast<long long>(lo)) + " to " +
                              std::to_string(static_cast<long long>(hi)) + "); default kept");
            return;
        }
        // Integers pass through double, which is exact up to 2^53. The limits used for them below,
        // 1000000 and 2^40, stay under that; a larger limit would need another path.
        out = static_cast<T>(d);
    } else {
        out = v.get<T>();
    }
}
// For texts and booleans. The zeros are never compared, because the range check is compiled only
// for numbers.
template <class T> void Read(const json& j, const char* key, T& out, const std::string& where) {
    static_assert(!std::is_arithmetic_v<T> || std::is_same_v<T, bool>, "a number is read with its range");
    Read(j, key, out, where, 0, 0);
}
void Delay(const json& j, const char* key, float& out, const std::string& where) {
    Read(j, key, out, where, 0, kMaxDelay);
}

void ReadFormat(const json& j, const char* key, FormatScript& f, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) return;
    const json& s = j[key];
    // Builds the path shown in warnings: key "banner" under "mediation" makes a bad fill read as
    // "mediation.banner.fill".
    std::string w = where + "." + key;
    Read(s, "fill", f.fill, w);
    Read(s, "failures", f.failures, w, 0, 1000000);
    Delay(s, "loadDelay", f.loadDelay, w);
    Read(s, "displayFail", f.displayFail, w);
    Read(s, "revenue", f.revenue, w, 0, 1000000);
    Read(s, "currency", f.currency, w);
    Read(s, "network", f.network, w);
    Delay(s, "countdown", f.countdown, w);
    Read(s, "autoClose", f.autoClose, w, -1, kMaxDelay);
}

void ReadNetwork(const json& j, const char* key, NetworkScript& n) {
    if (!j.is_object() || !j.contains(key)) return;
    const json& s = j[key];
    Delay(s, "initDelay", n.initDelay, key);
    Read(s, "initFails", n.initFails, key);
    Read(s, "backgroundDelivery", n.backgroundDelivery, key);
    ReadFormat(s, "interstitial", n.interstitial, key);
    ReadFormat(s, "rewarded", n.rewarded, key);
    ReadFormat(s, "banner", n.banner, key);
    ReadFormat(s, "mrec", n.mrec, key);
    ReadFormat(s, "appOpen", n.appOpen, key);
}

// Empty means nothing has been loaded or set yet, which a plain default script could not express.
std::optional<StandInScript>& Slot() {
    static std::optional<StandInScript> s;
    return s;
}

StandInScript LoadFromDisk() {
    std::string path = eng::io::DataDir() + "/standins.json";
    auto load = eng::io::LoadJsonFile(path);
    if (load.state == eng::io::JsonFileLoad::State::Loaded) return ParseScript(load.value);
    // A missing file is the usual case and stays silent; any other failure is logged, and both end
    // in the defaults.
    if (load.state != eng::io::JsonFileLoad::State::Missing)
        eng::log::Error("standins.json: " + load.error + "; using the default stand-in script");
    return {};
}

}  // namespace

// `s` is the caller's base taken by value, so it is edited here and returned. Members absent from
// the JSON keep the base's values, not necessarily the struct's defaults.
StandInScript ParseScript(const json& j, StandInScript s) {
    if (!j.is_object()) {
        eng::log::Warning("standins.json: not an object; defaults used");
        return s;
    }
    ReadNetwork(j, "mediation", s.mediation);
    ReadNetwork(j, "fallback", s.fallback);
    if (j.contains("consent")) {
        const json& c = j["consent"];
        Read(c, "status", s.consent.status, "consent");
        Read(c, "formAvailable", s.consent.formAvailable, "consent");
        Read(c, "updateError", s.consent.updateError, "consent");
        Read(c, "loadError", s.consent.loadError, "consent");
        Read(c, "dismissError", s.consent.dismissError, "consent");
        Read(c, "acceptPurposes", s.consent.acceptPurposes, "consent");
        Read(c, "rejectPurposes", s.consent.rejectPurposes, "consent");
        Delay(c, "delay", s.consent.delay, "consent");
    }
    if (j.contains("analytics")) {
        const json& a = j["analytics"];
        Delay(a, "remoteDelay", s.analytics.remoteDelay, "analytics");
        Read(a, "dependencies", s.analytics.dependencies, "analytics");
        Read(a, "fetchStatus", s.analytics.fetchStatus, "analytics");
    }
    if (j.contains("device")) {
        const json& d = j["device"];
        Read(d, "offline", s.device.offline, "device");
        Read(d, "memoryMB", s.device.memoryMB, "device", 0, double(1ll << 40));
    }
    return s;
}

namespace {

// What standins.json looked like when the script in force was read from it.
struct DiskStamp {
    bool exists = false;
    std::filesystem::file_time_type time{};
    std::uintmax_t size = 0;
    // Compares all three fields, so a file that appears or vanishes counts as changed, as does a
    // new size under an equal time.
    bool operator==(const DiskStamp&) const = default;
};

struct Watch {
    bool fromDisk = false;  // a script set by a test is never replaced from disk
    // Compared only while fromDisk is true.
    DiskStamp stamp;
};
Watch& Watched() {
    static Watch w;
    return w;
}

DiskStamp Stamp() {
    // With an error code these calls do not throw if the file vanishes between them; they give
    // fallback values instead. A missing file keeps the default time and size, so two such stamps
    // are equal.
    std::error_code ec;
    std::filesystem::path path = eng::io::DataDir() + "/standins.json";
    DiskStamp s;
    s.exists = std::filesystem::exists(path, ec);
    if (!s.exists) return s;
    s.time = std::filesystem::last_write_time(path, ec);
    s.size = std::filesystem::file_size(path, ec);
    return s;
}

void ReadFromDisk() {
    // The stamp is taken before the load. A write that lands between the two then differs from it
    // and is picked up by the next poll; the other order would hide it.
    Watched() = {true, Stamp()};
    Slot() = LoadFromDisk();
}

}  // namespace

StandInScript& Script() {
    if (!Slot()) ReadFromDisk();
    // Later loads and SetScript assign into the same object, so a held reference stays valid but
    // its contents change.
    return *Slot();
}
void SetScript(const StandInScript& s) {
    Slot() = s;
    Watched().fromDisk = false;
}
// Replaces even a script given by SetScript, and turns the watching back on.
void ReloadScript() { ReadFromDisk(); }

bool ReloadScriptIfChanged() {
    Watch& w = Watched();
    // The poll never does the first load; that is left to Script().
    if (!Slot() || !w.fromDisk) return false;
    DiskStamp now = Stamp();
    if (now == w.stamp) return false;
    // Stored before the outcome is known, so a broken file is reported once and not at every poll.
    w.stamp = now;
    std::string path = eng::io::DataDir() + "/standins.json";
    auto load = eng::io::LoadJsonFile(path);
    if (load.state == eng::io::JsonFileLoad::State::Loaded) {
        *Slot() = ParseScript(load.value);
    } else if (load.state == eng::io::JsonFileLoad::State::Missing) {
        *Slot() = StandInScript{};
    } else {
        // Half written, say: the script in force stays until the file changes again.
        eng::log::Error("standins.json: " + load.error + "; the stand-in script in force is kept");
        return false;
    }
    eng::log::Info("standins.json changed: the stand-ins follow the new script");
    return true;
}

}  // namespace platform
