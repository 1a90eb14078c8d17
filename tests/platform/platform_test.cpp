#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/io/pack.h"
#include "engine/io/paths.h"
#include "platform/main_thread.h"
#include "platform/script.h"
#include "platform/services.h"

namespace {

struct PlatformTest : ::testing::Test {
    void SetUp() override {
        eng::log::SetStderrEnabled(false);
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string. It returns null on
        // failure, and dir is then left empty.
        std::string tmpl = (std::filesystem::temp_directory_path() / "shine-plat-XXXXXX").string();
        dir = mkdtemp(tmpl.data()) ? tmpl : std::string();
        eng::io::SetDataDir(dir);
        platform::ResetStandIns();
        engine = std::make_unique<eng::Engine>();
        // Posted calls run when the engine steps, so the pump has to be installed on every new
        // engine; without it the queue would never drain.
        platform::InstallPump(*engine);
    }
    void TearDown() override {
        engine.reset();
        platform::ResetStandIns();
        eng::io::SetDataDir({});
        // The error_code overload does not throw, so a directory that cannot be removed does not
        // turn a passing test into a failing one.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        eng::log::SetStderrEnabled(true);
    }
    std::string dir;
    std::unique_ptr<eng::Engine> engine;
};

TEST_F(PlatformTest, PostedCallsRunAtALaterDrainAfterTheirDelay) {
    std::vector<int> ran;
    platform::Post([&] { ran.push_back(1); });
    platform::Post([&] { ran.push_back(2); }, 0.5f);
    EXPECT_TRUE(ran.empty());  // never inside the posting call
    engine->Step(1, 0.02f);
    EXPECT_EQ(ran, std::vector<int>{1});
    // The step before and this run make 0.02 + 0.4 = 0.42 s, still short of the 0.5 s delay. The
    // next 0.2 s reaches 0.62 s and lets the second call through.
    engine->Run(0.4f, 0.02f);
    EXPECT_EQ(ran.size(), 1u);
    engine->Run(0.2f, 0.02f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
}

TEST_F(PlatformTest, RunOnMainFromAnotherThreadWaitsForTheDrain) {
    // A default thread id stands for no thread, so an unchanged value proves that the call has not
    // run yet.
    std::thread::id where{};
    std::thread t([&] { platform::RunOnMain([&] { where = std::this_thread::get_id(); }); });
    // The join also shows that RunOnMain does not block its caller: if it waited for the drain,
    // which comes only with the Step below, this would hang. It orders the two threads as well, so
    // reading where afterwards is no data race.
    t.join();
    EXPECT_EQ(where, std::thread::id{});
    engine->Step(1, 0.02f);
    EXPECT_EQ(where, std::this_thread::get_id());
}

TEST(WebAddress, OnlyHttpAndHttpsWithAHost) {
    struct Case { const char* url; bool ok; };
    // The scheme is matched without regard to case, a host has to follow it, and a space or a
    // newline anywhere refuses the whole address. So does anything in front of the scheme, such as
    // the dash.
    const Case cases[] = {{"https://example.org/privacy", true}, {"HTTP://example.org", true},
                          {"http://", false}, {"https:///x", false}, {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false}, {"https://a.org/x y", false}, {"https://a.org/\n", false},
                          {"-https://a.org", false}, {"", false}};
    for (auto& c : cases) EXPECT_EQ(platform::IsWebAddress(c.url), c.ok) << c.url;
}

TEST(Meminfo, TotalInMegabytes) {
    // 2097152 kB / 1024 = 2048 MB. A missing line or a value that is not a number gives 0.
    EXPECT_EQ(platform::ParseMemTotalMB("MemTotal:        2097152 kB\nMemFree: 1 kB\n"), 2048);
    EXPECT_EQ(platform::ParseMemTotalMB("MemFree: 5 kB\n"), 0);
    EXPECT_EQ(platform::ParseMemTotalMB("MemTotal: lots\n"), 0);
    EXPECT_GT(platform::StandInDevice().SystemMemoryMB(), 0);  // the real figure of this machine
}

// Numbers are checked against what the member becomes: past it, the default stays and a warning names it.
TEST(StandInScript, NumbersOutOfTheirRangeKeepTheDefault) {
    struct Case {
        const char* name;
        const char* json;
        const char* member;
    } cases[] = {
        {"failures past int", R"({"mediation": {"rewarded": {"failures": 3000000000}}})", "rewarded.failures"},
        {"negative failures", R"({"mediation": {"rewarded": {"failures": -1}}})", "rewarded.failures"},
        {"memory of 2^64-1", R"({"device": {"memoryMB": 18446744073709551615}})", "device.memoryMB"},
        {"delay past float", R"({"mediation": {"rewarded": {"loadDelay": 1e39}}})", "rewarded.loadDelay"},
        {"init delay past float", R"({"fallback": {"initDelay": 1e39}})", "fallback.initDelay"},
        {"consent delay negative", R"({"consent": {"delay": -5}})", "consent.delay"},
        {"auto close below -1", R"({"mediation": {"rewarded": {"autoClose": -2}}})", "rewarded.autoClose"},
    };
    // Each row feeds one bad number but compares all the listed members, so a value that spills
    // into a neighbour is caught too. For example 3000000000 is above the int limit of 2147483647,
    // and 1e39 is above the float limit of about 3.4e38.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so a warning from an earlier row cannot satisfy the check for
        // this one.
        eng::LogCapture capture;
        platform::StandInScript s = platform::ParseScript(nlohmann::json::parse(c.json));
        const platform::StandInScript def;
        EXPECT_EQ(s.mediation.rewarded.failures, def.mediation.rewarded.failures);
        EXPECT_EQ(s.device.memoryMB, def.device.memoryMB);
        EXPECT_EQ(s.mediation.rewarded.loadDelay, def.mediation.rewarded.loadDelay);
        EXPECT_EQ(s.fallback.initDelay, def.fallback.initDelay);
        EXPECT_EQ(s.consent.delay, def.consent.delay);
        EXPECT_EQ(s.mediation.rewarded.autoClose, def.mediation.rewarded.autoClose);
        EXPECT_TRUE(capture.Contains(c.member)) << c.member;
    }
    // The counterpart with valid numbers: a parser that dropped everything would pass the loop
    // above but fail here.
    platform::StandInScript ok = platform::ParseScript(nlohmann::json::parse(
        R"({"mediation": {"rewarded": {"failures": 3, "loadDelay": 0.25, "autoClose": -1}}, "device": {"memoryMB": 512}})"));
    EXPECT_EQ(ok.mediation.rewarded.failures, 3);
    EXPECT_FLOAT_EQ(ok.mediation.rewarded.loadDelay, 0.25f);
    EXPECT_EQ(ok.device.memoryMB, 512);
}

TEST_F(PlatformTest, EmptyAdUnitIdIsRefused) {
    auto& m = platform::Stand().mediation;
    std::string failed;
    m.interstitial.loadFailed = [&](const std::string&, const platform::AdError& e) { failed = e.message; };
    // Initialisation gets a second of engine time before the load, so the failure that follows is
    // about the empty id and not about a network that has not started.
    m.Initialize([] {});
    engine->Run(1, 0.02f);
    m.LoadInterstitial("");
    engine->Run(1, 0.02f);
    EXPECT_EQ(failed, "ad-unit id is empty");
    EXPECT_FALSE(m.IsInterstitialReady(""));
}

// Offline the stand-ins behave as the real services would without a network: every load fails, remote values
// and fetches do not arrive, the consent update reports an error; once the network is back they work again.
TEST_F(PlatformTest, StandInsHonourTheDeviceBeingOffline) {
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a service can read it.
    std::ofstream(dir + "/remote_config.json") << R"({"interctrl": "false"})";
    platform::Script().device.offline = true;
    // The runs before the offline checks add up to 1 + 2 = 3 s, well past this delay, so values
    // that are still absent are held back by the network and not by the wait.
    platform::Script().analytics.remoteDelay = 0.5f;
    auto& s = platform::Stand();
    std::string medFailed, fbError, consentError;
    s.mediation.interstitial.loadFailed = [&](const std::string&, const platform::AdError& e) { medFailed = e.message; };
    s.mediation.Initialize([] {});
    s.fallback.Initialize([](const platform::InitStatus*) {});
    s.product.Initialize();
    engine->Run(1, 0.02f);
    s.mediation.LoadInterstitial("med-inter");
    s.fallback.LoadInterstitial("fb-inter", [&](std::shared_ptr<platform::FullScreenAd> ad, const platform::AdError* e) {
        // Tells three outcomes apart, so a callback with neither an ad nor an error would show up
        // as a failure of its own.
        fbError = ad ? "filled" : e ? e->message : "no error";
    });
    bool fetched = false;
    s.second.RemoteConfigFetch(0, [&] { fetched = true; });
    s.consent.RequestConsentInfoUpdate({}, [&](const platform::FormError* e) { consentError = e ? e->message : "none"; });
    engine->Run(2, 0.02f);
    EXPECT_EQ(medFailed, "no internet connection");
    EXPECT_FALSE(s.mediation.IsInterstitialReady("med-inter"));
    EXPECT_EQ(fbError, "no internet connection");
    // The fetch callback fires even when the fetch fails, so a caller waiting on it is not left
    // hanging; the outcome has to be read from the status.
    EXPECT_TRUE(fetched);
    EXPECT_EQ(s.second.RemoteConfigLastFetchStatus(), platform::FetchStatus::Failure);
    EXPECT_FALSE(s.product.IsRemoteConfigsReady());
    EXPECT_EQ(consentError, "no internet connection");

    // Nothing is initialised again from here on: the interstitial needs a new load call, while the
    // remote values arrive by themselves.
    platform::Script().device.offline = false;
    bool loaded = false;
    s.mediation.interstitial.loaded = [&](const std::string&, const platform::AdInfo&) { loaded = true; };
    s.mediation.LoadInterstitial("med-inter");
    engine->Run(2, 0.02f);
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(s.product.IsRemoteConfigsReady()) << "remote values never arrived once online";
    // The fallback argument is "true", so "false" can only have come from the file written at the
    // top.
    EXPECT_EQ(s.product.GetRemoteConfigsValueAsString("interctrl", "true"), "false");
}

// A tester edits standins.json while the game runs: the stand-ins follow it, a half-written file keeps the
// script in force, and a script set by a test is never replaced from disk.
TEST_F(PlatformTest, StandInsFollowStandinsJsonAsItChanges) {
    auto write = [&](const std::string& text) {
        std::ofstream(dir + "/standins.json") << text;
        // Another size or time stamp each write, as a real edit gives.
        auto t = std::filesystem::last_write_time(dir + "/standins.json");
        // Keeps its value between calls, so the offsets grow: 1 s for the first write, 2 s for the
        // second. Two writes within one tick of the file clock still get different stamps.
        static int bump = 0;
        std::filesystem::last_write_time(dir + "/standins.json", t + std::chrono::seconds(++bump));
    };
    write(R"({"device": {"offline": true}})");
    platform::ReloadScript();
    auto& device = platform::Stand().device;
    EXPECT_FALSE(device.IsNetworkReachable());
    EXPECT_FALSE(platform::ReloadScriptIfChanged()) << "unchanged file";

    write(R"({"device": {"offline": false}})");
    engine->Run(1.5f, 0.05f);  // the stand-ins look about once a second
    EXPECT_TRUE(device.IsNetworkReachable()) << "the network came back without a restart";

    write(R"({"device": {"offline": tr)");
    eng::LogCapture log;
    // A file that does not parse gives false, just like an unchanged one; the single logged error
    // is what tells them apart.
    EXPECT_FALSE(platform::ReloadScriptIfChanged());
    EXPECT_TRUE(device.IsNetworkReachable()) << "a half-written file keeps the script in force";
    EXPECT_EQ(log.Errors().size(), 1u);
    write(R"({"device": {"offline": true}})");
    EXPECT_TRUE(platform::ReloadScriptIfChanged());
    EXPECT_FALSE(device.IsNetworkReachable());
    // Removing the file counts as a change, so the call returns true and the offline flag falls
    // back to its default.
    std::filesystem::remove(dir + "/standins.json");
    EXPECT_TRUE(platform::ReloadScriptIfChanged());
    EXPECT_TRUE(device.IsNetworkReachable()) << "no file: the default script";

    // From SetScript on the file is ignored: it now says online, and the device stays offline.
    platform::StandInScript set;
    set.device.offline = true;
    platform::SetScript(set);
    write(R"({"device": {"offline": false}})");
    EXPECT_FALSE(platform::ReloadScriptIfChanged());
    EXPECT_FALSE(device.IsNetworkReachable());
}

TEST_F(PlatformTest, AnalyticsLinesAreWholeEscapedJson) {
    platform::Get().second->LogEvent("ad_impression", {{"ad_source", std::string("Net\"work\n")}, {"value", 0.5}});
    std::ifstream in(dir + "/analytics.jsonl");
    std::string line;
    // Reads up to the first newline. If the newline inside the value were written raw, the line
    // would stop in the middle of the JSON and the parse below would throw.
    ASSERT_TRUE(std::getline(in, line));
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["data"]["params"][0]["value"], "Net\"work\n");
    EXPECT_EQ(platform::Journal().Events("ad_impression").size(), 1u);
}

TEST_F(PlatformTest, AssetPackRetrievalReportsProgressAndErrors) {
    std::string root = dir + "/packs";
    std::filesystem::create_directories(root + "/good");
    (void)eng::io::WriteFileAtomic(root + "/good/a.json", "{\"x\": 1}");
    // Large enough to take several steps, so the progress is seen rising before the end.
    (void)eng::io::WriteFileAtomic(root + "/good/b.json", "\"" + std::string(600 * 1024, 'b') + "\"");
    ASSERT_TRUE(eng::io::WritePackIndex(root + "/good"));
    // The copy takes the finished index along, and a.json is changed only afterwards, so the index
    // no longer matches it. The new text has the same length as the old one, so a comparison of
    // sizes alone would miss the change.
    std::filesystem::copy(root + "/good", root + "/damaged", std::filesystem::copy_options::recursive);
    (void)eng::io::WriteFileAtomic(root + "/damaged/a.json", "{\"x\": 2}");
    auto& packs = platform::Stand().packs;
    packs.packsRoot = root;
    // A damaged entry does not refuse the pack: that entry alone fails when it is loaded.
    struct Case { const char* name; platform::PackError want; bool entryLoads; };
    // A pack that is not there and a name that climbs out of the root are different errors: the
    // second is refused as a request.
    for (Case c : {Case{"good", platform::PackError::NoError, true}, Case{"damaged", platform::PackError::NoError, false},
                   Case{"missing", platform::PackError::PackUnavailable, false},
                   Case{"../good", platform::PackError::InvalidRequest, false}}) {
        auto r = packs.RetrieveAssetPack(c.name);
        // No request is finished on return, not even a refused one, so callers have to poll done
        // or wait in every case.
        EXPECT_FALSE(r->done);
        // Four steps of 0.02 s leave the large file about half read, hence the wide band of 0.3 to
        // 0.7.
        engine->Run(0.08f, 0.02f);
        if (c.want == platform::PackError::NoError) {
            EXPECT_FALSE(r->done) << c.name;
            EXPECT_GT(r->progress, 0.3f) << c.name;
            EXPECT_LT(r->progress, 0.7f) << c.name;
        }
        engine->Run(0.5f, 0.02f);
        ASSERT_TRUE(r->done) << c.name;
        EXPECT_EQ(r->error, c.want) << c.name;
        // An assertion that stops the test, because the pack is used right below; a pack must be
        // present exactly when there is no error.
        ASSERT_EQ(r->pack.has_value(), c.want == platform::PackError::NoError) << c.name;
        if (r->pack) {
            EXPECT_EQ(r->pack->LoadBytes("a.json").ok(), c.entryLoads) << c.name;
            EXPECT_TRUE(r->pack->LoadBytes("b.json").ok()) << c.name;
        }
    }
}

}  // namespace

#if __has_include("engine/ui/selectable.h")
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/overlay_view.h"

namespace {

// Built only where the engine's UI headers exist, so a build without them still runs the tests
// above.
TEST_F(PlatformTest, TheOverlayViewShowsTheCountdownAndItsCloseButtonCloses) {
    eng::Object* view = platform::InstallOverlayView();
    bool closed = false;
    platform::TheOverlay().OpenFullScreen(platform::AdKind::Rewarded, "StandInNetwork", "unit", 2, -1, {},
                                          [&] { closed = true; });
    engine->Step(2, 0.02f);
    EXPECT_EQ(view->GetComponentsInChildren<eng::ui::Button>().size(), 0u);  // no close before the countdown
    bool counting = false;
    for (auto* t : view->GetComponentsInChildren<eng::ui::Text>()) counting |= t->text == "Reward in 2";
    EXPECT_TRUE(counting);
    // With the two steps before, this makes 0.04 + 2.1 = 2.14 s, just past the 2 s countdown.
    engine->Run(2.1f, 0.02f);
    auto buttons = view->GetComponentsInChildren<eng::ui::Button>();
    ASSERT_EQ(buttons.size(), 1u);
    buttons[0]->Click();
    EXPECT_TRUE(closed);
    // The view follows the overlay on engine steps, so the button is looked for only after the
    // close has had time to reach it.
    engine->Step(2, 0.02f);
    EXPECT_EQ(view->GetComponentsInChildren<eng::ui::Button>().size(), 0u);

    platform::TheOverlay().OpenConsent([](bool) {});
    engine->Step(1, 0.02f);
    EXPECT_EQ(view->GetComponentsInChildren<eng::ui::Button>().size(), 2u);
}

}  // namespace
#endif
