#pragma once
// Remote configuration: RemoteManagerGA waits for the product-analytics service's remote values and parses them
// into static fields and two records; RemoteManager is the facade the shell reads (and arms the first ad timer).
// Every static field has a built-in value, so the game always reads something usable.
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

// The template number per level slot: element n-1 is what slot n plays.
struct LevelList {
    std::vector<int> Levels;  // empty: absent
    static void Reflect(eng::RecordBuilder<LevelList>& b) { b.Field(ENG_FIELD(LevelList, Levels)); }
};

// One element of a bool list (std::vector<bool> has no element references for the codec).
struct AdFlag {
    bool value = true;
    AdFlag() = default;
    AdFlag(bool v) : value(v) {}
    operator bool() const { return value; }
};
template <> struct eng::Codec<AdFlag> {
    static void Read(const json& j, AdFlag& v, LoadContext& c, const std::string& p) { Codec<bool>::Read(j, v.value, c, p); }
    static json Write(const AdFlag& v, SaveContext&) { return v.value; }
};

// Per level slot: may the mid-level interstitial show there.
struct LevelAds {
    std::vector<AdFlag> Ads;  // empty: absent
    static void Reflect(eng::RecordBuilder<LevelAds>& b) { b.Field(ENG_FIELD(LevelAds, Ads)); }
};

class RemoteManagerGA : public eng::Component {
    ENG_COMPONENT(RemoteManagerGA, eng::Component)
public:
    static inline eng::Ref<RemoteManagerGA> Instance;
    // Bumped whenever a remote level order replaces the one in use (screens drawn from it redraw).
    static inline int levelOrderVersion = 0;
    static inline int FirstAdsTimer = 45;
    static inline int AdsTimer = 25;
    static inline int rateus = 4;
    static inline int impressionValue_ForRevenue = 42;
    static inline float revenue_maxValue = 0.1f;
    static inline int halfstepstimer = 25;
    static inline bool halfstepsinter = true;
    static inline bool InterstitalControl = true;
    static inline bool AppOpenControl = true;
    static inline bool BannerControl = true;
    static inline bool MrecControl = true;
    static inline bool MrecLoadingControl = true;
    static inline bool InterHomePause = false;
    // Back to the built-in values (a new launch; tests).
    static void ResetStatics();

    static constexpr int kLevelCount = 41;

    bool EnableLogs = false;
    LevelList AllLevels;
    LevelAds AllAds;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAppFocus(bool focused) override;

    eng::Routine LoadGameAnalyticsRemoteValues();
    int ConvertStringToInt(const std::string& text, int fallback);
    float ConvertStringToFloat(const std::string& text, float fallback);
    bool ConvertStringToBool(const std::string& text, bool fallback);
    void CovertStrToJsonForLevels(const std::string& text);
    void CovertStrToJsonForAds(const std::string& text);
    // Reads every key in order (the values are ready).
    void ReadRemoteValues();

    static void Reflect(eng::TypeBuilder<RemoteManagerGA>& t) {
        t.Field(ENG_FIELD(RemoteManagerGA, EnableLogs))
            .Field(ENG_FIELD(RemoteManagerGA, AllLevels))
            .Field(ENG_FIELD(RemoteManagerGA, AllAds));
    }

private:
    void Log(const std::string& line) const;
    void Warn(const std::string& line) const;
};

class RemoteManager : public eng::Component {
    ENG_COMPONENT(RemoteManager, eng::Component)
public:
    static inline eng::Ref<RemoteManager> Instance;

    void OnCreate() override;
    void OnFirstFrame() override;

    // Null when RemoteManagerGA is missing.
    const LevelList* AllLevels() const;
    const LevelAds* AllAds() const;
    // Template number for a 1-based level slot: the remote order, else the slot itself.
    int LevelForSlot(int slot) const;
    // Whether the mid-level interstitial may show in a slot (absent list or element: allowed).
    bool AdAllowedForSlot(int slot) const;
    int GetAdsTimer();
    int RateUsAt() const { return RemoteManagerGA::rateus; }
    int HalfStepsTimer() const { return RemoteManagerGA::halfstepstimer; }
    int impressionValue_ForRevenue() const { return RemoteManagerGA::impressionValue_ForRevenue; }
    bool HalfStepsInterStatus() const { return RemoteManagerGA::halfstepsinter; }
    bool INTER_CONTROL() const { return RemoteManagerGA::InterstitalControl; }
    bool APPOPEN_CONTROL() const { return RemoteManagerGA::AppOpenControl; }
    bool BANNER_CONTROL() const { return RemoteManagerGA::BannerControl; }
    bool MREC_CONTROL() const { return RemoteManagerGA::MrecControl; }
    bool MREC_LOADING_CONTROL() const { return RemoteManagerGA::MrecLoadingControl; }
    bool INTER_HOME_PAUSE() const { return RemoteManagerGA::InterHomePause; }
    float revenue_maxValue() const { return RemoteManagerGA::revenue_maxValue; }

    eng::Routine StartUp();

    static void Reflect(eng::TypeBuilder<RemoteManager>& t) {}
};
