#include "fixture.h"

namespace {

// The previous flag is passed in so that a string matching neither rule can hand it back: "1111"
// gives '\0' after '\0' but '1' after '1'. The eleven-character row starts from '0' and must end
// at '1', so a purpose beyond the tenth does not block a grant.
TEST(PurposeConsents, FlagFromThePurposeString) {
    struct Case { const char* purposes; char previous; char want; };
    const Case cases[] = {
        {"1111011111", '\0', '1'},  // all but purpose 5
        {"1100011011", '\0', '0'},  // 1, 2, 6, 7, 9, 10
        {"1111", '\0', '\0'},       // too short: neither rule, the flag stays
        {"1111", '1', '1'},
        {"0111111111", '1', '1'},
        {"11111111111", '0', '1'},
    };
    for (auto& c : cases) EXPECT_EQ(UmpManager::DecideFlag(c.purposes, c.previous), c.want) << c.purposes;
}

struct Consent : svc::ServiceTest {
    FirebaseManager* firebase = nullptr;
    void SetUp() override {
        ServiceTest::SetUp();
        firebase = Add<FirebaseManager>("Firebase");
    }
};

TEST_F(Consent, FlagOneGrantsBothStorageTypesAnythingElseDenies) {
    struct Case { char flag; platform::ConsentState want; };
    // All rows go through one manager. The closing '1' shows that a denial can be lifted again,
    // and the two denials in a row still make two calls, which is why the count below is 4.
    const Case cases[] = {{'1', platform::ConsentState::Granted}, {'0', platform::ConsentState::Denied},
                          {'\0', platform::ConsentState::Denied}, {'1', platform::ConsentState::Granted}};
    for (auto& c : cases) {
        firebase->SendFirebaseConsentDetail(c.flag);
        auto& got = stand().second.consent;
        EXPECT_EQ(got[platform::ConsentType::AnalyticsStorage], c.want);
        EXPECT_EQ(got[platform::ConsentType::AdStorage], c.want);
    }
    EXPECT_EQ(stand().second.consentCalls, 4);
}

TEST_F(Consent, TheFormsChoiceReachesConsentMode) {
    struct Case { bool accept; platform::ConsentState want; };
    for (Case c : {Case{false, platform::ConsentState::Denied}, Case{true, platform::ConsentState::Granted}}) {
        // The second pass needs empty preferences: a purpose string left by the first would count
        // as an answer already given, and no form would open. The age answer goes in before the
        // manager is added, so the form is not held back by the gate.
        eng::io::Prefs().DeleteAll();
        eng::io::Prefs().SetInt("isAgeConsentGiven", 1);
        auto* ump = Add<UmpManager>("Ump");
        Run(1);
        ASSERT_NE(platform::TheOverlay().consentDialog(), nullptr);
        platform::TheOverlay().ChooseConsent(c.accept);
        Run(1);
        EXPECT_FALSE(eng::io::Prefs().GetString(platform::kPurposeConsentsKey).empty());
        EXPECT_EQ(stand().second.consent[platform::ConsentType::AdStorage], c.want);
        EXPECT_EQ(platform::TheOverlay().consentDialog(), nullptr);  // status is Obtained now: no form again
        // The old manager has to be gone before the next pass adds its own, so a few frames run
        // after the destroy.
        engine->Destroy(&ump->object());
        Run(0.1f);
    }
}

TEST_F(Consent, EveryFirebaseStartStepRunsOnce) {
    // SetUp has already added one manager. With two in the scene the journal must still hold a
    // single "collection" entry.
    Add<FirebaseManager>("Second copy");
    Run(2);
    EXPECT_TRUE(stand().second.collectionEnabled);
    EXPECT_EQ(stand().second.userProperties["sign_up_method"], "Google");
    EXPECT_TRUE(stand().second.activated);
    EXPECT_EQ(platform::Journal().Find("second", "collection").size(), 1u);
}

// ---- Age gate ---------------------------------------------------------------------------------------------------

// The splash's loader: records the call by name.
class FakeSplash : public eng::Component {
    ENG_COMPONENT(FakeSplash, eng::Component)
public:
    int loads = 0;
    void SplashLoad() { ++loads; }
    // The gate is handed only the splash's object, not its type, so the method must be reachable
    // through its name.
    static void Reflect(eng::TypeBuilder<FakeSplash>& t) { t.Method("SplashLoad", &FakeSplash::SplashLoad); }
};

struct AgeGate : svc::ServiceTest {
    AgeConsentManager* gate = nullptr;
    FakeSplash* splash = nullptr;
    eng::Object* panel = nullptr;
    // Store the wanted age answer before calling this. The gate's fields are filled right after it
    // is added and before any frame runs, so its first frame finds the panel, the loader and the
    // consent manager in place.
    void Launch() {
        // The registry is shared by the whole process while Launch runs many times, so the type is
        // registered only if it is not found.
        if (!eng::TypeRegistry::Instance().Find("FakeSplash")) eng::TypeRegistry::Instance().Register<FakeSplash>();
        Add<AdsManager>("Ads");
        panel = engine->CreateObject("AgePanel");
        panel->SetActive(false);
        splash = Add<FakeSplash>("Splash");
        auto* ump = Add<UmpManager>("Ump");
        gate = Add<AgeConsentManager>("AgeGate");
        gate->ageConsentPanel = panel;
        gate->splashLoader = &splash->object();
        gate->umpManager = ump;
        Run(0.1f);
    }
};

TEST_F(AgeGate, ThreeStoredAnswers) {
    struct Case { int stored; bool panelShown; };
    for (Case c : {Case{0, true}, Case{1, false}, Case{2, false}}) {
        eng::io::Prefs().SetInt("isAgeConsentGiven", c.stored);
        Launch();
        EXPECT_EQ(panel->activeSelf(), c.panelShown) << c.stored;
        Run(2);
        // Answered launches start the mediation network only for "continue".
        EXPECT_EQ(stand().mediation.initializeCalls, c.stored == 1 ? 1 : 0) << c.stored;
        EXPECT_EQ(stand().consent.calls.empty(), c.stored == 0) << c.stored;
        // A full teardown and set-up gives the next answer empty preferences, a new engine and
        // call counts at zero. The set-up after the last pass is the one the framework's own
        // teardown undoes.
        TearDown();
        SetUp();
    }
}

TEST_F(AgeGate, ContinuePressedTwiceStoresOnceAndStartsTheNetworkOnce) {
    Launch();
    gate->AgeConsentContinue();
    // Pressed between two continues in the same frame. The first press wins: the stored answer
    // ends as 1, not 2, and the splash loads once.
    gate->AgeConsentDeclined();
    gate->AgeConsentContinue();
    Run(0.1f);
    EXPECT_EQ(eng::io::Prefs().GetInt("isAgeConsentGiven"), 0);  // stored 0.2 s after the press
    Run(2);
    EXPECT_EQ(eng::io::Prefs().GetInt("isAgeConsentGiven"), 1);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(splash->loads, 1);
    EXPECT_EQ(stand().mediation.initializeCalls, 1);
    EXPECT_EQ(Count(stand().consent.calls, "RequestConsentInfoUpdate"), 1);
}

TEST_F(AgeGate, DeclineStoresTwoRunsTheConsentFlowAndNeverStartsTheNetwork) {
    Launch();
    // Declining skips the network but not the rest of the launch: the consent request still goes
    // out and the splash still loads.
    gate->AgeConsentDeclined();
    Run(3);
    EXPECT_EQ(eng::io::Prefs().GetInt("isAgeConsentGiven"), 2);
    EXPECT_EQ(stand().mediation.initializeCalls, 0);
    EXPECT_EQ(Count(stand().consent.calls, "RequestConsentInfoUpdate"), 1);
    EXPECT_EQ(splash->loads, 1);
}

TEST_F(AgeGate, LinksOpenOnlyWebAddresses) {
    Launch();
    gate->PrivacyPolicy();
    gate->TermsAndCondition();
    auto s = svc::TestIds();
    s.termsUrl = "file:///etc/passwd";
    platform::SetSettings(s);
    // This press must add nothing to the opened list. A gate that had kept its earlier settings
    // would fail too, by opening the terms page a second time.
    gate->TermsAndCondition();
    EXPECT_EQ(stand().device.openedUrls,
              (std::vector<std::string>{"https://example.org/privacy", "https://example.org/terms"}));
}

}  // namespace
