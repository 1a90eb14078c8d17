#include "fixture.h"

namespace {

using svc::ServiceTest;

// ---- Interstitial pacing -----------------------------------------------------------------------------------------

struct Pacing : ServiceTest {
    AdCaller* caller = nullptr;
    void SetUp() override {
        ServiceTest::SetUp();
        // The remote managers go in ahead of the pacer, whose countdowns have the lengths that
        // RemoteManager::GetAdsTimer hands out, 45 and then 25.
        Add<RemoteManagerGA>("RemoteGA");
        Add<RemoteManager>("Remote");
        caller = Add<AdCaller>("Pacer");
    }
};

TEST_F(Pacing, FirstCountdownOfAnInstallThenTheRegularOne) {
    Run(49.5f);
    EXPECT_FALSE(caller->canShowAd);  // 5 s arming + 45 s first-ad countdown
    // 49.5 s is half a second short of the 50 s needed; this second brings it to 50.5 s.
    Run(1);
    EXPECT_TRUE(caller->canShowAd);
    EXPECT_EQ(eng::io::Prefs().GetInt("FirstAdTimer"), 1);
    caller->ShowIntersitial();  // no ad anywhere yet, but the countdown restarts with the regular length
    EXPECT_FALSE(caller->canShowAd);
    EXPECT_FLOAT_EQ(caller->TotalTime, 25);
}

TEST_F(Pacing, CountdownsStandStillAtTimeScaleZero) {
    caller->ResetTimerHalfSteps();
    Run(1);
    eng::Time::SetTimeScale(0);
    // Far longer than either countdown, so an unchanged flag shows that they count scaled time
    // only.
    Run(120);
    EXPECT_FALSE(caller->canShowAd);
    EXPECT_FALSE(caller->canShowAdHalfStep);
    eng::Time::SetTimeScale(1);
    Run(60);
    EXPECT_TRUE(caller->canShowAd);
    EXPECT_TRUE(caller->canShowAdHalfStep);
}

TEST_F(Pacing, NoAdsRequestsNothingAndRestartsNothing) {
    Run(51);
    ASSERT_TRUE(caller->canShowAd);
    eng::io::Prefs().SetInt("NoAds", 1);
    caller->ShowIntersitial();
    caller->ShowIntersitialHalfSteps();
    caller->ShowInterstitialDirect();
    // A request that goes through clears this flag when the countdown restarts, so its staying
    // true shows that all three calls returned early.
    EXPECT_TRUE(caller->canShowAd);
    EXPECT_FALSE(caller->TimerOn);
    EXPECT_TRUE(caller->canShowAdHalfStep);
}

TEST_F(Pacing, FirstAdTimerIsUsedOncePerInstall) {
    auto* rm = RemoteManager::Instance.Get();
    // The getter has a side effect: the first call hands out 45 and uses it up, and later calls
    // give 25. No time is run before this, so the pacer has not taken the 45 itself.
    EXPECT_EQ(rm->GetAdsTimer(), 45);
    EXPECT_EQ(rm->GetAdsTimer(), 25);
    EXPECT_EQ(rm->GetAdsTimer(), 25);
}

// ---- Networks ----------------------------------------------------------------------------------------------------

struct Networks : ServiceTest {
    AdsManager* ads = nullptr;
    AdmobIntilization* fallback = nullptr;
    AdCaller* caller = nullptr;
    int rewards = 0;
    // The start-up scene: the services on their objects, consent already given.
    void Start(bool consent = true) {
        // Written before the components exist, because the mediation network starts only with
        // consent. 1 means given; the declined case saves 2 and passes false so that it is not
        // overwritten here.
        if (consent) eng::io::Prefs().SetInt("isAgeConsentGiven", 1);
        Add<RemoteManagerGA>("RemoteGA");
        Add<RemoteManager>("Remote");
        caller = Add<AdCaller>("Pacer");
        ads = Add<AdsManager>("Ads");
        // The app-open component shares the fallback's object and is added first; the fallback
        // refers to it through _appOpen.
        auto* fbObj = engine->CreateObject("Fallback");
        fbObj->AddComponent<AppOpen_Code>();
        fallback = fbObj->AddComponent<AdmobIntilization>();
    }
    void AskReward() {
        // Has to be set before the ad is shown. The counter, unlike a flag, reveals a reward
        // granted twice.
        ads->_rewarded = [this] { ++rewards; };
    }
    void CloseAd() {
        // Longer than the ad's 5 s countdown, so the close button is there to press. The half
        // second afterwards lets the close events arrive.
        Run(6);  // countdown
        platform::TheOverlay().PressClose();
        Run(0.5f);
    }
};

TEST_F(Networks, ThreeRetriesAfterFourLoadFailures) {
    platform::Script().mediation.interstitial.failures = 4;
    Start();
    Run(40);
    // One first load and three retries make four calls, which use up exactly the four scripted
    // failures. The 40 s leave room for a fifth, so the count also shows that retrying stops.
    EXPECT_EQ(Count(stand().mediation.calls, "LoadInterstitial med-inter"), 4);
    EXPECT_EQ(ads->interRequestTime, 3);
    EXPECT_FALSE(stand().mediation.IsInterstitialReady("med-inter"));
    // The next explicit load (a paced request's fallback) gets through and resets the count.
    ads->LoadInterstitial();
    Run(1);
    EXPECT_TRUE(stand().mediation.IsInterstitialReady("med-inter"));
    EXPECT_EQ(ads->interRequestTime, 0);
}

TEST_F(Networks, StartingTwiceInitialisesOnceAndCountsRevenueOnce) {
    Start();
    // Very little time passes, so the second start falls right behind the first.
    Run(0.05f);
    ads->LoadAds();  // the age gate's continue on top of the launch-time start
    fallback->InitializeGoogleMobileAds();
    Run(3);
    EXPECT_EQ(stand().mediation.initializeCalls, 1);
    EXPECT_EQ(stand().fallback.initializeCalls, 1);

    ads->ShowInterstitial();
    Run(0.1f);
    int inter = 0;
    // Goes by position: the ad format is expected as the fourth parameter. The comparison adds 1
    // for each match.
    for (auto& e : platform::Journal().Events("ad_impression")) inter += e.data["params"][3]["value"] == "INTER";
    EXPECT_EQ(inter, 1);
    EXPECT_EQ(eng::io::Prefs().GetInt("ImpressionCount"), 2);  // the banner's and the interstitial's
}

TEST_F(Networks, RewardIsGrantedOnceEvenWhenTheEventComesTwice) {
    Start();
    Run(3);
    ASSERT_TRUE(ads->IsVideoLoaded());
    AskReward();
    ads->ShowRewardedAd();
    Run(6);  // countdown ends: reward
    EXPECT_EQ(rewards, 1);
    // The handler is used up by the first reward, so a repeated event finds nothing to call, and
    // neither does the close below.
    ads->OnRewardReceived();  // a duplicated event
    EXPECT_EQ(rewards, 1);
    platform::TheOverlay().PressClose();
    Run(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(caller->canShowAd);  // the reward restarted pacing
}

TEST_F(Networks, RewardAfterTheSceneWasLeftGrantsNothing) {
    // Supplies an empty scene for any index, so LoadScene works without scene files.
    engine->SetSceneSource([](int index, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = "Scene" + std::to_string(index);
        return nlohmann::ordered_json{{"scene", name}, {"objects", nlohmann::ordered_json::array()}};
    });
    Start();
    Run(3);
    AskReward();
    ads->ShowRewardedAd();
    Run(1);
    engine->LoadScene(1);  // the player leaves before the countdown ends
    // Together 1 + 6 = 7 s, past the countdown, so the reward would have been due by now; it must
    // not reach a handler that belongs to the scene left behind.
    Run(6);
    EXPECT_EQ(rewards, 0);
}

TEST_F(Networks, FallbackRewardArrivesOnceAndTheAdOnScreenIsKept) {
    eng::io::Prefs().SetInt("MaxAdStop", 1);  // the shell's path: straight to the second network
    Start();
    Run(4);
    ASSERT_TRUE(fallback->HasRewardedAvaiable());
    AskReward();
    fallback->ShowRewardAd();
    // Stops between the reward at about 5 s and the re-request at about 5.1 s; the next half
    // second carries the test over the re-request while the ad is still open.
    Run(5.05f);  // countdown over: reward earned, its early re-request comes 0.1 s later
    Run(0.5f);
    EXPECT_EQ(rewards, 1);
    ASSERT_NE(platform::TheOverlay().fullScreen(), nullptr) << "the re-request closed the ad on screen";
    // Loading a new rewarded ad must not destroy the one being shown, or the player would lose it
    // before closing it.
    EXPECT_EQ(Count(stand().fallback.calls, "Destroy rewarded fb-reward"), 0);
    platform::TheOverlay().PressClose();
    Run(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(fallback->HasRewardedAvaiable());  // the close requested a fresh one
}

TEST_F(Networks, DeclinedConsentNeverStartsTheMediationNetwork) {
    eng::io::Prefs().SetInt("isAgeConsentGiven", 2);
    Start(false);
    Run(5);
    EXPECT_EQ(stand().mediation.initializeCalls, 0);
    AskReward();
    ads->ShowRewardedAd();
    // Longer than a whole countdown, so a rewarded ad that had opened after all would have paid
    // out by now.
    Run(7);
    EXPECT_EQ(rewards, 0);
    // Interstitials still come from the second network.
    ads->ShowInterstitial();
    EXPECT_NE(platform::TheOverlay().fullScreen(), nullptr);
}

TEST_F(Networks, EventsFromTheNetworksOwnThreadReachTheMainThread) {
    platform::Script().mediation.backgroundDelivery = true;
    Start();
    Run(3);
    ASSERT_TRUE(ads->isMaxInitialized);
    AskReward();
    ads->ShowRewardedAd();
    // An odd value that serves as a marker: closing the rewarded ad leaves it alone, while closing
    // the interstitial sets the scale back to 1. That tells whether the interstitial's close
    // handler ran.
    eng::Time::SetTimeScale(0.5f);
    CloseAd();
    EXPECT_EQ(rewards, 1);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
    ads->ShowInterstitial();
    CloseAd();
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);  // the close handler ran, on the main thread
}

TEST_F(Networks, HandlersSurviveMissingInstances) {
    Start();
    Run(3);
    engine->Destroy(&fallback->object());
    // Lets the destruction take effect; after it the shared instance reads as null, and every call
    // below has to cope with that.
    Run(0.1f);
    EXPECT_EQ(AdmobIntilization::_instance.Get(), nullptr);
    ads->ShowInterstitial();
    ads->ShowRewardedAd();
    ads->OnBannerLoaded();
    ads->OnBannerLoadFailed();
    engine->Destroy(&ads->object());
    Run(10);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

// ---- App-open ---------------------------------------------------------------------------------------------------

TEST_F(Networks, AppOpenStaysSilentRightAfterAnotherAdAndExpiresAfterFourHours) {
    Start();
    Run(4);
    auto* appOpen = fallback->_appOpen.Get();
    ASSERT_NE(appOpen, nullptr);
    // Despite the name, true means that an ad is loaded and still fresh: it holds here right after
    // a load.
    ASSERT_TRUE(appOpen->IsAppOpenAdTimedOut());
    fallback->isPausedDuetoAd = true;  // an interstitial just closed
    stand().fallback.NotifyAppState(platform::AppState::Foreground);
    Run(0.1f);
    EXPECT_EQ(platform::TheOverlay().fullScreen(), nullptr);
    // With the 0.1 s before, 5.2 s have passed since the flag was set, enough for it to clear by
    // itself.
    Run(5.1f);
    EXPECT_FALSE(fallback->isPausedDuetoAd);
    stand().fallback.NotifyAppState(platform::AppState::Foreground);
    Run(0.1f);
    ASSERT_NE(platform::TheOverlay().fullScreen(), nullptr);
    EXPECT_EQ(platform::TheOverlay().fullScreen()->kind, platform::AdKind::AppOpen);
    CloseAd();
    Run(2);  // reloaded 1 s after the close
    ASSERT_TRUE(appOpen->IsAppOpenAdTimedOut());
    auto loaded = AppOpen_Code::Now();
    // The clock is a replaceable function. This one stands still one second past the four-hour
    // limit, counted from a moment after the load, so the ad is stale without any waiting.
    AppOpen_Code::Now = [loaded] { return loaded + std::chrono::hours(4) + std::chrono::seconds(1); };
    stand().fallback.NotifyAppState(platform::AppState::Foreground);
    Run(0.2f);
    EXPECT_EQ(platform::TheOverlay().fullScreen(), nullptr);
}

// ---- Revenue ----------------------------------------------------------------------------------------------------

struct Revenue : ServiceTest {
    AdCaller* caller = nullptr;
    void SetUp() override {
        ServiceTest::SetUp();
        caller = Add<AdCaller>("Pacer");
    }
    std::vector<double> Sent(const char* name) {
        std::vector<double> v;
        // Takes the first parameter of each event as its amount, so it suits only events that put
        // the value first.
        for (auto& e : platform::Journal().Events(name)) v.push_back(e.data["params"][0]["value"].get<double>());
        return v;
    }
};

TEST_F(Revenue, RevenueThresholdFiresOnTheFourthImpressionAndRestartsFromZero) {
    // The sum goes 0.03, 0.06, 0.09, 0.12; the fourth fires the event with the whole sum and
    // clears it, and the fifth leaves 0.03.
    for (int i = 0; i < 5; ++i) services::CountRevenue(0.03);
    auto sent = Sent("custom_ad_impression");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NEAR(sent[0], 0.12, 1e-9);
    EXPECT_EQ(eng::io::Prefs().GetString("revenue_add"), "0.03");
}

TEST_F(Revenue, ImpressionThresholds) {
    struct Case { int threshold; int impressions; size_t events; };
    // An event fires each time the count reaches another multiple of the threshold: 84 / 42 = 2. A
    // threshold of 0 acts like 1 and must not end in a division by zero.
    const Case cases[] = {{42, 41, 0}, {42, 42, 1}, {42, 84, 2}, {1, 3, 3}, {0, 2, 2}};
    for (auto& c : cases) {
        platform::Journal().Clear();
        // The impression count is saved, so without this the 41 impressions of the first row would
        // carry over and make the second fire too early.
        eng::io::Prefs().DeleteAll();
        RemoteManagerGA::impressionValue_ForRevenue = c.threshold;
        for (int i = 0; i < c.impressions; ++i) services::CountRevenue(0.001);
        EXPECT_EQ(Sent("count_ad_impression").size(), c.events) << c.threshold << " x" << c.impressions;
    }
}

TEST_F(Revenue, BadNumbersNeverEnterTheSums) {
    eng::io::Prefs().SetString("revenue_add", "not a number");
    // Unlike the text above, "nan" can parse as a number, so the stored sum also has to be checked
    // for being finite; otherwise every later addition would stay NaN.
    eng::io::Prefs().SetString("revenue_add_OnImpression", "nan");
    services::CountRevenue(0.02);
    EXPECT_EQ(eng::io::Prefs().GetString("revenue_add"), "0.02");
    EXPECT_EQ(eng::io::Prefs().GetString("revenue_add_OnImpression"), "0.02");
    services::CountRevenue(std::nan(""));
    services::CountRevenue(-1);
    services::CountRevenue(INFINITY);
    EXPECT_EQ(eng::io::Prefs().GetString("revenue_add"), "0.02");
    // Only the 0.02 was counted: a refused amount moves neither the sums nor the number of
    // impressions.
    EXPECT_EQ(eng::io::Prefs().GetInt("ImpressionCount"), 1);
}

TEST_F(Revenue, FallbackMicrosAreReportedEverywhereButTheMediumRectangleMovesNoCounter) {
    AdmobIntilization::paidEvent(platform::AdValue{25000, "EUR", 1});
    auto att = platform::Journal().Find("attribution");
    ASSERT_EQ(att.size(), 1u);
    EXPECT_EQ(att[0].data["source"], "admob_sdk");
    EXPECT_EQ(att[0].data["currency"], "USD");
    // The network reports millionths: 25000 / 1000000 = 0.025.
    EXPECT_NEAR(att[0].data["revenue"].get<double>(), 0.025, 1e-7);
    BigBanner::paidEvent(platform::AdValue{25000, "USD", 1});
    // Both ads are reported as impressions, but only the first one raises the saved count.
    EXPECT_EQ(platform::Journal().Events("ad_impression").size(), 2u);
    EXPECT_EQ(eng::io::Prefs().GetInt("ImpressionCount"), 1);
}

TEST(RevenueJson, ParamsAreNestedAndEscaped) {
    // The last string is the innermost value and each one before it becomes a key around it. A
    // single string has no key and is written as a plain JSON string.
    EXPECT_EQ(AppmetricaAnalytics::GetJsonFromParams({"level", "5", "won"}), R"({"level":{"5":"won"}})");
    EXPECT_EQ(AppmetricaAnalytics::GetJsonFromParams({"one"}), R"("one")");
    std::string j = AppmetricaAnalytics::GetJsonFromParams({"a\"b", "c\\d\n"});
    auto parsed = nlohmann::json::parse(j);
    EXPECT_EQ(parsed["a\"b"], "c\\d\n");
}

// ---- Device gates -----------------------------------------------------------------------------------------------

struct Gates : ServiceTest {};

TEST_F(Gates, MemoryThresholds) {
    struct Case { long long mb; int noAds, adsStop, maxAdStop; };
    // Both limits are inclusive: up to 1024 MB sets all three switches, up to 2048 MB only
    // MaxAdStop. Zero and negative sizes set nothing, so a device whose memory could not be read
    // keeps its ads.
    const Case cases[] = {{1024, 1, 1, 1}, {1025, 0, 0, 1}, {2048, 0, 0, 1}, {2049, 0, 0, 0}, {0, 0, 0, 0}, {-5, 0, 0, 0}};
    for (auto& c : cases) {
        // Clears what the row before saved; otherwise the switches set for 1024 MB could still
        // read 1 in the next row.
        eng::io::Prefs().DeleteAll();
        AdsIds::ApplyMemoryGates(c.mb);
        auto& p = eng::io::Prefs();
        EXPECT_EQ(p.GetInt("NoAds"), c.noAds) << c.mb;
        EXPECT_EQ(p.GetInt("AdsStop"), c.adsStop) << c.mb;
        EXPECT_EQ(p.GetInt("MaxAdStop"), c.maxAdStop) << c.mb;
    }
}

// The periodic check runs on unscaled time: a freeze lifts by itself once the network is back, or at once
// through retry.
TEST_F(Gates, OfflineFreezesUntilACheckFindsTheNetwork) {
    platform::Script().device.offline = true;
    auto* popup = engine->CreateObject("NoInternet");
    popup->SetActive(false);
    auto* obj = engine->CreateObject("Ids");
    obj->SetActive(false);  // wired before its creation hook, as a scene would
    auto* ids = obj->AddComponent<AdsIds>();
    ids->InterNetPopUp = popup;
    // Starts before the object is activated, so a warning from the very first check is counted
    // too.
    eng::LogCapture log;
    obj->SetActive(true);
    EXPECT_TRUE(popup->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0);
    Run(0.1f);  // the first scheduled check (delay 0) finds it still offline
    // Long enough for further checks, which come about every 5 s, so the single warning counted
    // below is not down to a lack of chances.
    Run(11);
    EXPECT_TRUE(popup->activeSelf());
    auto dragWarnings = [&] {
        int n = 0;
        for (auto& w : log.Warnings()) n += w.find("StopAllDrags") != std::string::npos;
        return n;
    };
    EXPECT_EQ(dragWarnings(), 1) << "no level to stop drags in: said once, not at every check";
    platform::Script().device.offline = false;
    // One check interval and a little more. The time scale is still 0 here, so a check on scaled
    // time would never come and the game would stay frozen.
    Run(5.2f);
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);

    platform::Script().device.offline = true;
    Run(5.2f);
    EXPECT_TRUE(popup->activeSelf());
    platform::Script().device.offline = false;
    // No time is run after this call: it has to lift the freeze itself instead of leaving it to
    // the next periodic check.
    ids->CheckInterNet();
    EXPECT_FALSE(popup->activeSelf());
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), 1);
}

}  // namespace
