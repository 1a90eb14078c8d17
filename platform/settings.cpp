/*
 * Supplies the service settings from one services.json, looked up in the data folder and then
 * among the assets. Load starts from a default ServiceSettings and overwrites the members it
 * finds, so an unusable file yields the defaults and a bad member costs only itself. Settings()
 * loads on first use and keeps the result in Slot(), which SetSettings and ReloadSettings replace.
 */
#include "platform/settings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace platform {
namespace {

std::optional<ServiceSettings>& Slot() {
    static std::optional<ServiceSettings> s;
    return s;
}

// `out` already holds the default, and a missing key or a value of the wrong type leaves it there;
// only the wrong type is logged.
void Str(const nlohmann::json& j, const char* key, std::string& out, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) return;
    if (j[key].is_string()) out = j[key].get<std::string>();
    else eng::log::Warning("services.json: " + where + "." + key + " must be a text");
}
void Bool(const nlohmann::json& j, const char* key, bool& out, const std::string& where) {
    if (!j.is_object() || !j.contains(key)) return;
    if (j[key].is_boolean()) out = j[key].get<bool>();
    else eng::log::Warning("services.json: " + where + "." + key + " must be true or false");
}

ServiceSettings Load() {
    ServiceSettings s;
    // A developer's services.json in the data folder (test ad units, say) wins over the one built in.
    std::string path = eng::io::DataDir() + "/services.json";
    // The two files are not merged: a data folder file holding just "links" leaves the ad units at
    // the struct's defaults, whatever the built-in file says.
    if (!eng::io::FileExists(path)) path = eng::io::AssetDir() + "/config/services.json";
    if (!eng::io::FileExists(path)) return s;
    auto text = eng::io::ReadFile(path, eng::io::kMaxPlayerFileBytes);
    if (!text) {
        eng::log::Error("services.json: " + text.error());
        return s;
    }
    auto parsed = eng::io::ParseJson(text.value());
    // Covers text that does not parse and valid JSON of another kind, such as a list; the message
    // tells them apart.
    if (!parsed || !parsed.value().is_object()) {
        eng::log::Error("services.json: not a JSON object: " + (parsed ? std::string("wrong type") : parsed.error()));
        return s;
    }
    const auto& j = parsed.value();
    // A missing section becomes an empty object, so the reads below find no keys and stay silent.
    auto sub = [&](const char* k) { return j.contains(k) ? j[k] : nlohmann::json::object(); };
    auto m = sub("mediation");
    Str(m, "key", s.mediationKey, "mediation");
    Str(m, "interstitial", s.mediationInterstitial, "mediation");
    Str(m, "rewarded", s.mediationRewarded, "mediation");
    Str(m, "banner", s.mediationBanner, "mediation");
    Str(m, "mrec", s.mediationMrec, "mediation");
    auto f = sub("fallback");
    Bool(f, "useTestIds", s.fallbackUseTestIds, "fallback");
    Str(f, "banner", s.fallbackBanner, "fallback");
    Str(f, "interstitial", s.fallbackInterstitial, "fallback");
    Str(f, "rewarded", s.fallbackRewarded, "fallback");
    Str(f, "appOpen", s.fallbackAppOpen, "fallback");
    Str(f, "mrec", s.fallbackMrec, "fallback");
    Str(f, "testBanner", s.fallbackTestBanner, "fallback");
    Str(f, "testInterstitial", s.fallbackTestInterstitial, "fallback");
    Str(f, "testRewarded", s.fallbackTestRewarded, "fallback");
    Str(f, "testMrec", s.fallbackTestMrec, "fallback");
    auto c = sub("consent");
    Bool(c, "testMode", s.consentTestMode, "consent");
    Str(c, "testDeviceId", s.consentTestDeviceId, "consent");
    auto l = sub("links");
    Str(l, "privacyPolicy", s.privacyPolicyUrl, "links");
    Str(l, "terms", s.termsUrl, "links");
    return s;
}

}  // namespace

const ServiceSettings& Settings() {
    if (!Slot()) Slot() = Load();
    return *Slot();
}
// Called before the first Settings(), this also spares the read from disk.
void SetSettings(const ServiceSettings& s) { Slot() = s; }
void ReloadSettings() { Slot() = Load(); }

}  // namespace platform
