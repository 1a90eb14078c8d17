// Level 15 (the clogged toilet) played by the scripted player in the real game scene, headless, in slot 15.
//  - Every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported; one HUD advance per later step; one completion 3 s after the last step
//    (the wet layer dries in one fade); no error.
//  - The rubbish bar runs 1/16 .. 8/16 in the first view and on from 9/16 to 16/16 in the second, whose
//    count ends at its eighth piece.
//  - A template whose second count could end on its first piece (trashTotal2 not above 8) is refused at load,
//    naming the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "levels/level15/level15.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k: k 1 is step 2's, then k = N - 1.
std::string DoneMethod(int k) { return k == 1 ? "Step2Done" : leveltest::StepDone(k + 1); }

// From each step event to the next step's HUD advance (the last: to the completion): 1 s; the lid's swap
// (1 + 1.1 + 1 s); 1 s twice; the swap back to the toilet; 1 s twice; the flush's swap; 1 s; 3 s to the end.
const PlayExpect kLevel15{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 3.1f, 1, 1, 3.1f, 1, 1, 3.1f, 1, 3}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 15;
    o.quiet = true;
    return o;
}

TEST(Level15PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    std::vector<int> thrown;  // (thrown + carried) after each piece of either count
    int last = -1;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level15* l = leveltest::Current<shine::Level15>();
        if (!l) return;
        const int n = l->trashThrown2 > 0 ? l->trashThrown2 + shine::Level15::kCarried : l->trashThrown;
        if (n != last && n > 0) thrown.push_back(n);
        last = n;
    };
    leveltest::RefireDone(o, DoneMethod);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level15");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel15)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    // 1..8 in the first view, then 9..16: the second count carries on from eight and ends at its eighth piece.
    std::vector<int> want;
    for (int i = 1; i <= 16; ++i) want.push_back(i);
    EXPECT_EQ(thrown, want);
}

// Said at load, naming the object and the field; the level still plays to its end (the second count then ends
// at its first piece).
TEST(Level15Template, SecondCountNotAboveItsStartIsReported) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level15.json");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["trashTotal2"] = 8;
    const std::string dir = leveltest::FreshDir("l15");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/Level15_Short.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    auto o = Options();
    o.templatePath = path;
    auto r = shine::autoplay::PlayLevel(o);
    std::filesystem::remove_all(dir);

    EXPECT_TRUE(r.completed) << r.failure;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("Level15"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("trashTotal2: 8, but it must be above 8"), std::string::npos) << log.Errors()[0];
}

}  // namespace
