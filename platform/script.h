#pragma once
// How the stand-ins behave: fill, failures, delays and revenue of each ad format, the consent status, when remote
// values arrive, the device's connectivity and memory. Read from "standins.json" in the data folder when it
// exists (every member optional), else defaults that always fill after a short delay. Tests set it directly.
//
//   {"mediation": {"initDelay": 0.5, "backgroundDelivery": false,
//                  "interstitial": {"fill": true, "failures": 0, "loadDelay": 0.5, "displayFail": false,
//                                   "revenue": 0.002, "currency": "USD", "network": "StandInNetwork",
//                                   "countdown": 5, "autoClose": -1}, "rewarded": {...}, "banner": {...}, "mrec": {...}},
//    "fallback": {"initDelay": 0.5, "initFails": false, "interstitial": {...}, "rewarded": {...}, "banner": {...},
//                 "mrec": {...}, "appOpen": {...}},
//    "consent": {"status": "auto", "formAvailable": true, "updateError": "", "loadError": "", "dismissError": "",
//                "acceptPurposes": "11111111111", "rejectPurposes": "00000000000", "delay": 0.3},
//    "analytics": {"remoteDelay": 2, "dependencies": "available", "fetchStatus": "success"},
//    "device": {"offline": false, "memoryMB": 0}}
// "failures": that many loads fail before loads succeed again; "fill": false fails every load. "autoClose": seconds
// after the countdown at which a full-screen ad closes by itself (-1: it waits for its close button). Consent status
// "auto" is Required until a purpose string is stored, then Obtained. Memory 0 reads the real figure. While
// "offline" is true the stand-ins behave as without a network: ad loads fail, remote values and fetches do not
// arrive, the consent update reports an error.
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

struct FormatScript {
    bool fill = true;
    int failures = 0;
    float loadDelay = 0.5f;
    bool displayFail = false;
    double revenue = 0.002;  // USD per impression
    std::string currency = "USD";
    std::string network = "StandInNetwork";
    float countdown = 5;     // seconds a full-screen ad counts down before it may close (and a reward is earned)
    float autoClose = -1;
};

struct NetworkScript {
    float initDelay = 0.5f;
    bool initFails = false;            // fallback only: initialisation reports no status
    bool backgroundDelivery = false;   // mediation only: events arrive on the network's own thread
    FormatScript interstitial, rewarded, banner, mrec, appOpen;
};

struct ConsentScript {
    std::string status = "auto";  // auto | unknown | not_required | required | obtained
    bool formAvailable = true;
    std::string updateError, loadError, dismissError;
    std::string acceptPurposes = "11111111111";
    std::string rejectPurposes = "00000000000";
    float delay = 0.3f;
};

struct AnalyticsScript {
    float remoteDelay = 2.0f;
    std::string dependencies = "available";  // available | unavailable
    std::string fetchStatus = "success";     // success | failure | pending
};

struct DeviceScript {
    bool offline = false;
    long long memoryMB = 0;  // 0: the real figure
};

struct StandInScript {
    NetworkScript mediation, fallback;
    ConsentScript consent;
    AnalyticsScript analytics;
    DeviceScript device;
};

// Reads members over the given defaults; problems are logged and that member keeps its default.
StandInScript ParseScript(const nlohmann::json& j, StandInScript base = {});
// The script in force: loaded from DataDir()/standins.json the first time, then whatever SetScript gave.
StandInScript& Script();
void SetScript(const StandInScript& s);
void ReloadScript();
// Reads standins.json again when it has changed (or appeared, or gone) since the script in force was read from
// it, so a tester can take the network away and bring it back while the game runs. The stand-ins poll it about
// once a second. Returns whether the script changed. A script given by SetScript is kept.
bool ReloadScriptIfChanged();

}  // namespace platform
