/*
 * Checks how remote configuration text becomes typed values and when those values take effect. The
 * RemoteParsing tests call the converters of a RemoteManagerGA directly; text that does not parse
 * must return the given fallback or leave the current list alone. The start-up tests let the
 * manager fetch by itself while time runs, then read its static fields, which the base SetUp has
 * reset. Values come from SetRemoteValues or from a remote_config.json in the test's data folder.
 */
#include <clocale>
#include <fstream>

#include "fixture.h"

namespace {

struct RemoteParsing : svc::ServiceTest {
    RemoteManagerGA* ga = nullptr;
    void SetUp() override {
        ServiceTest::SetUp();
        ga = Add<RemoteManagerGA>("Remote");
    }
};

TEST_F(RemoteParsing, IntegersTakeSignsAndSpacesAndNothingElse) {
    struct Case { const char* text; int want; };
    // The fallback 99 is not the value of a valid row, so 99 means the text was refused.
    // 2147483648 is one past the largest int and must be refused, not wrapped. The smallest int is
    // written as a subtraction because its digits alone do not fit an int.
    const Case cases[] = {{"12", 12}, {"  -12 ", -12}, {"+7", 7}, {"\t30\n", 30}, {"2147483647", 2147483647},
                          {"-2147483648", -2147483647 - 1}, {"2147483648", 99}, {"1.5", 99}, {"", 99}, {"abc", 99},
                          {"12abc", 99}, {"+-3", 99}, {"- 3", 99}, {"null", 99}};
    for (auto& c : cases) EXPECT_EQ(ga->ConvertStringToInt(c.text, 99), c.want) << '"' << c.text << '"';
}

TEST_F(RemoteParsing, BooleansIgnoreCaseAndSpaces) {
    struct Case { const char* text; bool fallback; bool want; };
    // "1" with a false fallback stays false, so a number does not count as true.
    const Case cases[] = {{"true", false, true}, {"FALSE", true, false}, {" True ", false, true},
                          {"yes", true, true}, {"1", false, false}, {"", true, true}, {"null", false, false}};
    for (auto& c : cases) EXPECT_EQ(ga->ConvertStringToBool(c.text, c.fallback), c.want) << '"' << c.text << '"';
}

TEST_F(RemoteParsing, DecimalsReadTheSameUnderACommaLocaleAndRefuseNonFinite) {
    // Wherever the machine has a decimal-comma locale, use it: the parse must not care.
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The returned pointer may be overwritten by the next setlocale call, so the name is copied
    // before the loop changes the locale.
    std::string saved = old ? old : "C";
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) break;
    struct Case { const char* text; float want; };
    // Under a comma locale a locale-aware parser would read "0,5" as 0.5 and stop at the point in
    // "0.25". Both must come out the same everywhere. "1e40" is above the largest float, about
    // 3.4e38, so it is refused like "inf".
    const Case cases[] = {{"0.25", 0.25f}, {" 1e-2 ", 0.01f}, {"-0.5", -0.5f}, {"0,5", 0.1f}, {"nan", 0.1f},
                          {"inf", 0.1f}, {"1e40", 0.1f}, {"", 0.1f}, {"abc", 0.1f}};
    for (auto& c : cases) EXPECT_FLOAT_EQ(ga->ConvertStringToFloat(c.text, 0.1f), c.want) << '"' << c.text << '"';
    // The locale belongs to the whole process and would leak into later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(RemoteParsing, LevelOrderAcceptsOnlyListsOfLevelNumbers) {
    ga->AllLevels.Levels = {5, 6, 7};
    struct Case { const char* text; std::vector<int> want; };
    // One bad entry refuses the whole list: 0 and 42 lie outside the accepted numbers while 41 is
    // still inside. A bare array is refused as well, and an unknown member beside "Levels" is
    // ignored.
    const Case cases[] = {
        {"null", {5, 6, 7}},
        {"", {5, 6, 7}},
        {"{}", {5, 6, 7}},
        {"garbage", {5, 6, 7}},
        {"[3,1,2]", {5, 6, 7}},
        {R"({"Levels": [3, 0, 2]})", {5, 6, 7}},
        {R"({"Levels": [3, 42]})", {5, 6, 7}},
        {R"({"Levels": [1.5]})", {5, 6, 7}},
        {R"({"Levels": ["1"]})", {5, 6, 7}},
        {R"({"Levels": [3, 1, 2], "Other": true})", {3, 1, 2}},
        {R"({"Levels": [41, 1]})", {41, 1}},
    };
    for (auto& c : cases) {
        ga->CovertStrToJsonForLevels(c.text);
        EXPECT_EQ(ga->AllLevels.Levels, c.want) << c.text;
        if (c.want == std::vector<int>{41, 1}) continue;
        // Puts the starting list back, so that a refused row shows the starting numbers and not
        // the previous row's result.
        ga->AllLevels.Levels = {5, 6, 7};
    }
}

TEST_F(RemoteParsing, LevelAdsListsReplaceAndBadTextKeeps) {
    ga->AllAds.Ads = {true, true};
    ga->CovertStrToJsonForAds("null");
    EXPECT_EQ(ga->AllAds.Ads.size(), 2u);
    // Numbers are not taken as booleans, so the two-entry list stays.
    ga->CovertStrToJsonForAds(R"({"Ads": [1, 0]})");
    EXPECT_EQ(ga->AllAds.Ads.size(), 2u);
    ga->CovertStrToJsonForAds(R"({"Ads": [true, false, true]})");
    ASSERT_EQ(ga->AllAds.Ads.size(), 3u);
    EXPECT_FALSE(ga->AllAds.Ads[1]);
    // A record without a list allows the ad everywhere.
    ga->CovertStrToJsonForAds("{}");
    EXPECT_TRUE(ga->AllAds.Ads.empty());
}

TEST_F(RemoteParsing, SlotMappingFallsBackToTheSlotNumber) {
    auto* rm = Add<RemoteManager>("Facade");
    ga->CovertStrToJsonForLevels(R"({"Levels": [3, 1, 2]})");
    // Slots count from 1: with [3, 1, 2], slot 1 plays 3 and slot 3 plays 2. Slot 4 is past the
    // end and plays 4. The ad list works the same way, and a slot past its end allows the ad.
    EXPECT_EQ(rm->LevelForSlot(1), 3);
    EXPECT_EQ(rm->LevelForSlot(3), 2);
    EXPECT_EQ(rm->LevelForSlot(4), 4);
    ga->CovertStrToJsonForAds(R"({"Ads": [true, false]})");
    EXPECT_FALSE(rm->AdAllowedForSlot(2));
    EXPECT_TRUE(rm->AdAllowedForSlot(9));
}

struct RemoteStartUp : svc::ServiceTest {};

TEST_F(RemoteStartUp, NeverReadyKeepsBuiltInValues) {
    Add<RemoteManagerGA>("Remote");  // no remote_config.json: the service never becomes ready
    // Longer than the 60 s the manager waits for the service, so the values are checked after it
    // has given up.
    Run(70);
    EXPECT_EQ(RemoteManagerGA::FirstAdsTimer, 45);
    EXPECT_EQ(RemoteManagerGA::AdsTimer, 25);
    EXPECT_EQ(RemoteManagerGA::halfstepstimer, 25);
    EXPECT_EQ(RemoteManagerGA::rateus, 4);
    EXPECT_GE(stand().product.initializeCalls, 1);
}

TEST_F(RemoteStartUp, ReadyWithGarbageUsesTheReadFallbacks) {
    stand().product.SetRemoteValues({{"firstadstimer", "soon"}, {"adstimer", "1,5"}, {"halfstepstimer", ""},
                                     {"revenuemaxvalue", "lots"}, {"interctrl", "FALSE"}, {"levelorder", "{}"}});
    auto* ga = Add<RemoteManagerGA>("Remote");
    ga->AllLevels.Levels = {2, 1};
    Run(3);
    // The read fallbacks are one lower than the built-in values: 44 against 45, 24 against 25. A
    // 44 therefore proves that the value was read and refused, not left untouched.
    EXPECT_EQ(RemoteManagerGA::FirstAdsTimer, 44);
    EXPECT_EQ(RemoteManagerGA::AdsTimer, 24);
    EXPECT_EQ(RemoteManagerGA::halfstepstimer, 24);
    EXPECT_FLOAT_EQ(RemoteManagerGA::revenue_maxValue, 0.1f);
    EXPECT_FALSE(RemoteManagerGA::InterstitalControl);
    EXPECT_EQ(ga->AllLevels.Levels, (std::vector<int>{2, 1}));
}

TEST_F(RemoteStartUp, ValuesFromTheFileArriveAfterTheDelay) {
    // One value is a string and the other a nested object; the manager must take both.
    std::ofstream(dir + "/remote_config.json") << R"({"rateus": "7", "levelorder": {"Levels": [2, 1]}})";
    auto* ga = Add<RemoteManagerGA>("Remote");
    Run(1.5f);
    EXPECT_EQ(RemoteManagerGA::rateus, 4);
    Run(4);
    EXPECT_EQ(RemoteManagerGA::rateus, 7);
    EXPECT_EQ(ga->AllLevels.Levels, (std::vector<int>{2, 1}));
}

struct OfflineStartUp : svc::ServiceTest {
    // This runs inside the base SetUp, so the device is already offline at the manager's first
    // frame.
    void Script(platform::StandInScript& s) override { s.device.offline = true; }
};

TEST_F(OfflineStartUp, OfflineTimeIsNotCounted) {
    Add<RemoteManagerGA>("Remote");
    Run(300);  // five minutes offline: the 60 s budget is untouched
    platform::Script().device.offline = false;
    stand().product.SetRemoteValues({{"rateus", "9"}});
    // Had the 300 s counted, the manager would have given up long ago and rateus would still be 4.
    Run(4);
    EXPECT_EQ(RemoteManagerGA::rateus, 9);
}

}  // namespace
