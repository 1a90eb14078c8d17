#pragma once
// Build settings of the device services: ad-unit ids, the mediation key, the consent form's test device and the
// privacy-policy and terms addresses. One file, assets/config/services.json; every value is empty by default and
// a stand-in refuses an empty ad-unit id, as a real network would.
//
//   {"mediation": {"key": "", "interstitial": "", "rewarded": "", "banner": "", "mrec": ""},
//    "fallback": {"useTestIds": false, "banner": "", "interstitial": "", "rewarded": "", "appOpen": "", "mrec": "",
//                 "testBanner": "", "testInterstitial": "", "testRewarded": "", "testMrec": ""},
//    "consent": {"testMode": false, "testDeviceId": ""},
//    "links": {"privacyPolicy": "", "terms": ""}}
#include <string>

namespace platform {

struct ServiceSettings {
    std::string mediationKey;
    std::string mediationInterstitial, mediationRewarded, mediationBanner, mediationMrec;
    bool fallbackUseTestIds = false;
    std::string fallbackBanner, fallbackInterstitial, fallbackRewarded, fallbackAppOpen, fallbackMrec;
    std::string fallbackTestBanner, fallbackTestInterstitial, fallbackTestRewarded, fallbackTestMrec;
    bool consentTestMode = false;
    std::string consentTestDeviceId;
    std::string privacyPolicyUrl, termsUrl;
};

// Read once from AssetDir()/config/services.json (missing file: all empty; a damaged one is reported).
const ServiceSettings& Settings();
// Tests and tools.
void SetSettings(const ServiceSettings& s);
void ReloadSettings();

}  // namespace platform
