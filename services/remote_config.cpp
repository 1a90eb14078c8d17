/*
 * Fetches the remote settings that steer ad timing, ad switches and level order, and answers
 * questions about them. RemoteManagerGA waits for the product-analytics service to have its
 * configs ready, then ReadRemoteValues converts each string into a static or a list, falling back
 * when text does not parse. RemoteManager reads those results to map slots to levels, decide
 * whether a slot may show ads and choose the ad interval. Until the fetch succeeds, everyone reads
 * the starting values, so callers need not wait for it.
 */
#include "services/remote_config.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/io/prefs.h"
#include "engine/io/json.h"
#include "platform/services.h"
#include "services/ad_caller.h"
#include "services/ads_manager.h"
#include "services/service_util.h"

namespace {

std::string Trim(const std::string& s) {
    // b and e close in from both ends; a string of nothing but spaces leaves them equal and gives
    // an empty result.
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative char
    // values.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

}  // namespace

// These are the values in force before a fetch. The defaults in ReadRemoteValues are separate and
// not all equal: FirstAdsTimer is 45 here, but 44 once configs are ready and the key is missing.
void RemoteManagerGA::ResetStatics() {
    FirstAdsTimer = 45;
    AdsTimer = 25;
    rateus = 4;
    impressionValue_ForRevenue = 42;
    revenue_maxValue = 0.1f;
    halfstepstimer = 25;
    halfstepsinter = true;
    InterstitalControl = true;
    AppOpenControl = true;
    BannerControl = true;
    MrecControl = true;
    MrecLoadingControl = true;
    InterHomePause = false;
}

void RemoteManagerGA::Log(const std::string& line) const {
    if (EnableLogs) eng::log::Info(line);
}
void RemoteManagerGA::Warn(const std::string& line) const {
    if (EnableLogs) eng::log::Warning(line);
}

void RemoteManagerGA::OnCreate() {
    Instance = this;  // a later one replaces it
    eng::Engine::Get().KeepAcrossScenes(&object());
}

void RemoteManagerGA::OnFirstFrame() {
    Log("GA: Initializing GameAnalytics...");
    try {
        // An exception here is caught so that the routine below still starts; it can try
        // Initialize again.
        platform::Get().product->Initialize();
    } catch (const std::exception& e) {
        if (EnableLogs) eng::log::Error(std::string("GA: Failed to initialize GameAnalytics: ") + e.what());
    }
    eng::StartRoutine(this, LoadGameAnalyticsRemoteValues());
}

void RemoteManagerGA::OnAppFocus(bool focused) {
    if (!focused) return;
    auto& p = platform::Get();
    // Covers a player who went online outside the game, including after the routine has timed out.
    if (p.device->IsNetworkReachable() && !p.product->IsRemoteConfigsReady()) {
        Log("GA: App regained focus with internet available. Retrying remote config fetch...");
        eng::StartRoutine(this, LoadGameAnalyticsRemoteValues());
    }
}

eng::Routine RemoteManagerGA::LoadGameAnalyticsRemoteValues() {
    co_await eng::WaitSeconds(1);
    // Only waiting time while online counts. Each pass adds 2 seconds, so 60 allows 30 passes,
    // about a minute after the first one-second wait.
    const float budget = 60;
    float counted = 0;
    for (;;) {
        auto& p = platform::Get();
        // Readiness is tested along with the budget, so configs that arrive during the last wait
        // are still read.
        if (p.product->IsRemoteConfigsReady() || counted >= budget) {
            if (p.product->IsRemoteConfigsReady()) {
                Log("GA: Remote configs are ready! Fetching values...");
                ReadRemoteValues();
            } else {
                Warn("GA: Timed out waiting for remote configs. Using default values.");
            }
            co_return;
        }
        if (!p.device->IsNetworkReachable()) {
            Log("GA: No internet connection. Waiting for connection...");
            // This wait has no limit and is not added to counted, so a long time offline does not
            // use up the budget.
            co_await eng::WaitUntil([] { return platform::Get().device->IsNetworkReachable(); });
            Log("GA: Internet connection restored.");
        }
        if (!platform::Get().product->IsRemoteConfigsReady()) {
            Log("GA: Retrying GameAnalytics initialization...");
            try {
                // Skipped once Initialize has been called, so the passes after that only poll for
                // readiness.
                if (!platform::Get().product->IsInitializeCalled()) platform::Get().product->Initialize();
            } catch (const std::exception& e) {
                if (EnableLogs) eng::log::Error(std::string("GA: Retry initialization failed: ") + e.what());
            }
        }
        co_await eng::WaitSeconds(1);
        co_await eng::WaitSeconds(1);
        counted += 2;
    }
}

void RemoteManagerGA::ReadRemoteValues() {
    auto* ga = platform::Get().product;
    auto get = [ga](const char* key, const char* def) { return ga->GetRemoteConfigsValueAsString(key, def); };

    FirstAdsTimer = ConvertStringToInt(get("firstadstimer", "44"), 44);
    Log("GA: First Ad Timer = " + std::to_string(FirstAdsTimer));
    AdsTimer = ConvertStringToInt(get("adstimer", "24"), 24);
    Log("GA: Ads Timer = " + std::to_string(AdsTimer));
    rateus = ConvertStringToInt(get("rateus", "4"), 4);
    Log("GA: Rate Us = " + std::to_string(rateus));
    impressionValue_ForRevenue = ConvertStringToInt(get("impressionvalue", "42"), 42);
    halfstepstimer = ConvertStringToInt(get("halfstepstimer", "24"), 24);
    Log("GA: Half Steps Timer = " + std::to_string(halfstepstimer));
    std::string rev = get("revenuemaxvalue", "0.1");
    // The two revenue lines are logged even when EnableLogs is off.
    eng::log::Info("GA: STR = " + rev);
    revenue_maxValue = ConvertStringToFloat(rev, 0.1f);
    eng::log::Info("GA: revenue_maxValue = " + services::FormatDouble(revenue_maxValue));
    halfstepsinter = ConvertStringToBool(get("halfstepsinter", "true"), true);
    Log(std::string("GA: Half Step Status = ") + TrueFalse(halfstepsinter));
    InterstitalControl = ConvertStringToBool(get("interctrl", "true"), true);
    Log(std::string("GA: INTERSTITAL CONTROL = ") + TrueFalse(InterstitalControl));
    AppOpenControl = ConvertStringToBool(get("appopenctrl", "true"), true);
    Log(std::string("GA: APP OPEN CONTROL = ") + TrueFalse(AppOpenControl));
    BannerControl = ConvertStringToBool(get("bannerctrl", "true"), true);
    Log(std::string("GA: BANNER CONTROL = ") + TrueFalse(BannerControl));
    MrecControl = ConvertStringToBool(get("mrecctrl", "true"), true);
    Log(std::string("GA: MREC CONTROL = ") + TrueFalse(MrecControl));
    MrecLoadingControl = ConvertStringToBool(get("mrecctrlload", "true"), true);
    Log(std::string("GA: MREC LOADING CONTROL = ") + TrueFalse(MrecLoadingControl));
    InterHomePause = ConvertStringToBool(get("interhomepause", "false"), false);
    Log(std::string("GA: Inter on Home from pause = ") + TrueFalse(InterHomePause));
    // The default "null" is the text ReplaceFromJson skips, so a missing key keeps the list in
    // use.
    CovertStrToJsonForLevels(get("levelorder", "null"));
    CovertStrToJsonForAds(get("levelinters", "null"));
}

int RemoteManagerGA::ConvertStringToInt(const std::string& text, int fallback) {
    Log("GA: Converting string to int, STR = " + text);
    std::string t = Trim(text);
    // std::from_chars accepts a leading minus but not a plus, so the plus is stepped over by hand:
    // "+7" gives 7.
    size_t start = (!t.empty() && t[0] == '+') ? 1 : 0;
    if (start == 1 && t.size() > 1 && t[1] == '-') start = t.size();  // "+-5" is not a number
    long long v = 0;
    const char* b = t.data() + start;
    const char* e = t.data() + t.size();
    auto r = std::from_chars(b, e, v);
    // The whole text must be a number that fits an int. Empty text fails on b == e, "12abc"
    // because parsing stops at the a, and "3000000000" because it is above INT_MAX, which is why v
    // is a long long.
    if (b == e || r.ec != std::errc() || r.ptr != e || v < INT_MIN || v > INT_MAX) {
        Warn("GA: Failed to parse int, using default value: " + std::to_string(fallback));
        return fallback;
    }
    return int(v);
}

// Read the same on every device: the decimal point, whatever the machine's locale; only finite values.
float RemoteManagerGA::ConvertStringToFloat(const std::string& text, float fallback) {
    double v = 0;
    // Unlike the int and bool readers, this one returns the fallback without a warning.
    if (!services::ParseDouble(text, v)) return fallback;
    // Checked as a double: 1e300 would become infinity (or worse) as a float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return fallback;
    return float(v);
}

bool RemoteManagerGA::ConvertStringToBool(const std::string& text, bool fallback) {
    Log("GA: Converting string to bool, STR = " + text);
    // Case and outer spaces do not matter, so " TRUE " is true. Words are required: "1" and "yes"
    // give the fallback.
    std::string t = Lower(Trim(text));
    if (t == "true") return true;
    if (t == "false") return false;
    Warn(std::string("GA: Failed to parse bool, using default value: ") + TrueFalse(fallback));
    return fallback;
}

namespace {

// The shared skeleton of the two list keys: "null" or empty keeps the record, anything that does not parse (the
// reader throws) keeps it too, with an error line.
template <class Record, class Read>
void ReplaceFromJson(const std::string& text, Record& current, Read read, bool logs,
                     const char* what, const char* countLine) {
    if (logs) eng::log::Info("GA: Converting JSON string, STR = " + text);
    if (text == "null" || text.empty()) {
        if (logs) eng::log::Warning("GA: JSON string is null or empty, skipping deserialization.");
        return;
    }
    try {
        auto parsed = eng::io::ParseJson(text);
        // The parser reports errors as a value; throwing turns that into the same path as the
        // errors raised by read, with one log line for all.
        if (!parsed) throw std::runtime_error(parsed.error());
        const nlohmann::json& j = parsed.value();
        if (!j.is_object()) throw std::runtime_error("not an object");
        // Filled separately and moved into current only after read has finished, so an exception
        // halfway through a list leaves the record in use untouched.
        Record next;
        size_t count = read(j, next);
        current = std::move(next);
        if (logs) eng::log::Info(std::string(countLine) + std::to_string(count));
    } catch (const std::exception& e) {
        if (logs) eng::log::Error(std::string("GA: Failed to parse JSON for ") + what + ": " + e.what());
    }
}

}  // namespace

// Only a list of level numbers (1..41) replaces the order; anything else keeps the order in use, since one bad
// element would send a slot to a template that does not exist.
void RemoteManagerGA::CovertStrToJsonForLevels(const std::string& text) {
    std::vector<int> before = AllLevels.Levels;
    ReplaceFromJson(text, AllLevels, [](const nlohmann::json& j, LevelList& next) {
        // The key must be present, but the list may be empty. An empty list replaces the order,
        // and LevelForSlot then returns each slot's own number.
        if (!j.contains("Levels") || !j["Levels"].is_array()) throw std::runtime_error("no \"Levels\" list");
        for (auto& e : j["Levels"]) {
            // 3 passes; 3.0 and "3" do not, and one such element rejects the whole list.
            if (!e.is_number_integer()) throw std::runtime_error("an element is not an integer: " + e.dump());
            long long n = e.get<long long>();
            if (n < 1 || n > kLevelCount) throw std::runtime_error("not a level number: " + e.dump());
            next.Levels.push_back(int(n));
        }
        return next.Levels.size();
    }, EnableLogs, "levels", "GA: All Levels List Count = ");
    // Comparing with the earlier copy means that a rejected or identical list leaves the version
    // alone; a rise tells readers that the order really changed.
    if (AllLevels.Levels != before) ++levelOrderVersion;
}

// An absent "Ads" gives a record without a list (every slot allowed).
void RemoteManagerGA::CovertStrToJsonForAds(const std::string& text) {
    ReplaceFromJson(text, AllAds, [](const nlohmann::json& j, LevelAds& next) {
        // An explicit null is treated like an absent key: the old list is replaced by an empty
        // one.
        if (j.contains("Ads") && !j["Ads"].is_null()) {
            if (!j["Ads"].is_array()) throw std::runtime_error("\"Ads\" is not a list");
            for (auto& e : j["Ads"]) {
                if (!e.is_boolean()) throw std::runtime_error("an element is not true or false: " + e.dump());
                next.Ads.push_back(e.get<bool>());
            }
        }
        return next.Ads.size();
    }, EnableLogs, "Ads", "GA: All Ads List Count = ");
}

// ---- RemoteManager ----------------------------------------------------------------------------------------------

void RemoteManager::OnCreate() {
    Instance = this;
    eng::Engine::Get().KeepAcrossScenes(&object());
}

void RemoteManager::OnFirstFrame() { eng::StartRoutine(this, StartUp()); }

// Points into the live component, or is null when there is none. Use it at once: a later fetch can
// change the list behind it.
const LevelList* RemoteManager::AllLevels() const {
    RemoteManagerGA* ga = RemoteManagerGA::Instance.Get();
    return ga ? &ga->AllLevels : nullptr;
}
const LevelAds* RemoteManager::AllAds() const {
    RemoteManagerGA* ga = RemoteManagerGA::Instance.Get();
    return ga ? &ga->AllAds : nullptr;
}

int RemoteManager::LevelForSlot(int slot) const {
    const LevelList* l = AllLevels();
    // Slots count from 1, and a slot outside the list stands for its own level. With Levels {5,
    // 3}, slot 1 gives 5, slot 2 gives 3 and slot 4 gives 4.
    if (!l || slot < 1 || size_t(slot) > l->Levels.size()) return slot;
    return l->Levels[size_t(slot - 1)];
}

bool RemoteManager::AdAllowedForSlot(int slot) const {
    const LevelAds* a = AllAds();
    // Ads are allowed unless the list says otherwise: with {true, false}, slot 2 is refused and
    // slot 3, past the end, is allowed.
    if (!a || slot < 1 || size_t(slot) > a->Ads.size()) return true;
    return a->Ads[size_t(slot - 1)];
}

int RemoteManager::GetAdsTimer() {
    auto& prefs = eng::io::Prefs();
    // The first call ever returns FirstAdsTimer and stores the preference, so later calls and
    // launches get AdsTimer. Calling this just to look at the value therefore uses up the first
    // interval.
    if (prefs.GetInt("FirstAdTimer", 0) != 0) return RemoteManagerGA::AdsTimer;
    prefs.SetInt("FirstAdTimer", 1);
    return RemoteManagerGA::FirstAdsTimer;
}

eng::Routine RemoteManager::StartUp() {
    co_await eng::WaitSeconds(5);
    if (AdCaller* ac = AdCaller::instance.Get()) ac->ResetTimer();
    // Counted on from the 5 seconds above, the checks fall at about 10 - 3 = 7, 10 and 13 seconds
    // after the start.
    static const float waits[] = {2, 3, 3};
    for (float w : waits) {
        co_await eng::WaitSeconds(w);
        // Checked several times because the remote value may arrive after a banner has already
        // been shown; this takes it down again.
        if (!RemoteManagerGA::BannerControl)
            if (AdsManager* am = AdsManager::instance.Get()) services::Try("HideBanner", [am] { am->HideBanner(); });
    }
}
