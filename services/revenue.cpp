/*
 * Turns the revenue of one ad impression into calls on the analytics and attribution services, all
 * reached through platform::Get(). ReportMediationRevenue does the whole round in one call: event,
 * attribution, third-service record, then CountRevenue. The second network's round is split:
 * ReportFallbackRevenue sends attribution, event and count, while ReportRevenue_Admob sends the
 * third-service record and has to be called separately. ReportCustomEvent has nothing to do with
 * revenue; it sends a chain of texts as nested JSON.
 */
#include "services/revenue.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/services.h"
#include "services/ad_caller.h"

namespace {

std::string Lower(std::string s) {
    // The cast matters: tolower is undefined for a negative char, which a non-ASCII byte can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Quoted(const std::string& s) {
    // Invalid UTF-8 becomes the replacement character; with the default strict handler, dump would
    // throw on it. Indent -1 keeps the text on one line.
    return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

platform::ThirdAdType AppmetricaAnalytics::GetAdType(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return platform::ThirdAdType::Banner;
        case AdFormat::MREC: return platform::ThirdAdType::Mrec;
        case AdFormat::Interstitial: return platform::ThirdAdType::Interstitial;
        case AdFormat::Rewarded: return platform::ThirdAdType::Rewarded;
        case AdFormat::AppOpen: return platform::ThirdAdType::Other;
        case AdFormat::NativeAd: return platform::ThirdAdType::Native;
    }
    // Reached only by a value outside the enum, such as one made by a cast.
    return platform::ThirdAdType::Other;
}

// For the other formats, both revenue reporters drop the placement they were given and send the
// record without one.
bool AppmetricaAnalytics::isValidPlacementName(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded;
}

void AppmetricaAnalytics::ReportRevenue_Admob(const platform::AdValue* value, AdFormat format,
                                              const std::string& adUnit, const std::string& placement) {
    if (!value) return;
    platform::AdRevenueRecord r;
    // Micros are millionths, so 2500 becomes 0.0025. The division is done in float, so only about
    // seven significant digits carry over into the double.
    r.revenue = double(float(value->valueMicros) / 1000000.0f);
    r.currency = "USD";
    r.adType = GetAdType(format);
    r.adNetwork = "Admob_Native";
    r.adUnitId = adUnit;
    if (!placement.empty() && isValidPlacementName(format)) r.adPlacementName = Lower(placement);
    platform::Get().third->ReportAdRevenue(r);
}

void AppmetricaAnalytics::ReportRevenue_Applovin(const platform::AdInfo* info, AdFormat format,
                                                 const std::string& placement) {
    if (!info) return;
    platform::AdRevenueRecord r;
    r.revenue = info->revenue;
    r.currency = "USD";
    r.adType = GetAdType(format);
    r.adNetwork = info->networkName;
    r.adUnitId = info->adUnitIdentifier;
    if (!placement.empty() && isValidPlacementName(format)) r.adPlacementName = Lower(placement);
    platform::Get().third->ReportAdRevenue(r);
}

std::string AppmetricaAnalytics::GetJsonFromParams(const std::vector<std::string>& texts) {
    std::string out;
    // Without this return, back() would be undefined and size() - 1 would wrap round to a huge
    // brace count.
    if (texts.empty()) return out;
    // For a, b, c the loop writes {"a":{"b": and then "c" and two closing braces follow. A single
    // text skips the loop and comes out as a plain quoted string without braces.
    for (size_t i = 0; i + 1 < texts.size(); ++i) out += "{" + Quoted(texts[i]) + ":";
    out += Quoted(texts.back());
    out.append(texts.size() - 1, '}');
    return out;
}

void AppmetricaAnalytics::ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& texts) {
    if (IsNullOrEmpty(&texts)) return;
    platform::Get().third->ReportEvent(type == AnalyticsType::Extras ? "Extras" : "GameData", GetJsonFromParams(texts));
}

namespace services {

void ReportMediationRevenue(const std::string& adUnit, const platform::AdInfo& info,
                            AppmetricaAnalytics::AdFormat format) {
    double r = info.revenue;
    auto& p = platform::Get();
    p.second->LogEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                         {"ad_source", info.networkName},
                                         {"ad_unit_name", adUnit},
                                         {"ad_format", info.adFormat},
                                         {"value", r},
                                         {"currency", std::string("USD")}});
    platform::AttributionAdRevenue a;
    a.source = "applovin_max_sdk";
    a.revenue = r;
    a.currency = "USD";
    a.network = info.networkName;
    a.unit = info.adFormat + "_" + info.adUnitIdentifier;
    p.attribution->TrackAdRevenue(a);
    // The empty placement leaves the record without a placement name, even for interstitial and
    // rewarded.
    AppmetricaAnalytics::ReportRevenue_Applovin(&info, format, "");
    CountRevenue(r);
}

void SendFallbackImpressionEvent(double r) {
    platform::Get().second->LogEvent("ad_impression", {{"ad_platform", std::string("AdMob")},
                                                       {"value", r},
                                                       {"currency", std::string("USD")}});
}

void ReportFallbackRevenue(double r) {
    platform::AttributionAdRevenue a;
    a.source = "admob_sdk";
    a.revenue = r;
    a.currency = "USD";
    platform::Get().attribution->TrackAdRevenue(a);
    SendFallbackImpressionEvent(r);
    CountRevenue(r);
}

}  // namespace services
