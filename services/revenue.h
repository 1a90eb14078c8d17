#pragma once
// Ad-revenue reporting: every paid impression goes to the second analytics service ("ad_impression"), the
// attribution service, the third analytics service (through AppmetricaAnalytics) and the revenue counters.
#include <string>
#include <vector>

#include "platform/ads.h"
#include "platform/analytics.h"

enum class AnalyticsType { Extras, GameData };

class AppmetricaAnalytics {
public:
    enum class AdFormat { Banner, MREC, Interstitial, Rewarded, AppOpen, NativeAd };

    static void ReportRevenue_Admob(const platform::AdValue* value, AdFormat format, const std::string& adUnit,
                                    const std::string& placement);
    static void ReportRevenue_Applovin(const platform::AdInfo* info, AdFormat format, const std::string& placement);
    static platform::ThirdAdType GetAdType(AdFormat format);
    static bool isValidPlacementName(AdFormat format);
    static void ReportCustomEvent(AnalyticsType type, const std::vector<std::string>& texts);
    // {"a":{"b":"c"}} from a, b, c; every element is escaped as a JSON string.
    static std::string GetJsonFromParams(const std::vector<std::string>& texts);
    static bool IsNullOrEmpty(const std::vector<std::string>* texts) { return !texts || texts->empty(); }
};

namespace services {
// One mediation impression (the four paid handlers of the mediation network).
void ReportMediationRevenue(const std::string& adUnit, const platform::AdInfo& info, AppmetricaAnalytics::AdFormat format);
// One second-network impression (banner, interstitial, rewarded, app-open): attribution, event, counters.
void ReportFallbackRevenue(double revenue);
// The second network's "ad_impression" event alone (its medium rectangle).
void SendFallbackImpressionEvent(double revenue);
}  // namespace services
