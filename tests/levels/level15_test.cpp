// Level 15 (the clogged toilet): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's:
//  - the rubbish bar runs 1/16 .. 8/16 in the first view and on from 9/16 to 16/16 in the second, whose
//    count ends at its eighth piece;
//  - a template whose second count could end on its first piece (trashTotal2 not above 8) is refused at load,
//    naming the field.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "levels/level15/level15.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

// The pieces counted, both views' counts as one bar.
struct Level15Play : leveltest::PlayHooks {
    std::vector<int> thrown;  // (thrown + carried) after each piece of either count
    int last = -1;
    void Frame(int, eng::Engine&) override {
        shine::Level15* l = leveltest::Current<shine::Level15>();
        if (!l) return;
        const int n = l->trashThrown2 > 0 ? l->trashThrown2 + shine::Level15::kCarried : l->trashThrown;
        if (n != last && n > 0) thrown.push_back(n);
        last = n;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        // 1..8 in the first view, then 9..16: the second count carries on from eight and ends at its eighth piece.
        std::vector<int> want;
        for (int i = 1; i <= 16; ++i) want.push_back(i);
        EXPECT_EQ(thrown, want);
    }
};
LEVEL_PLAY_HOOKS(Level15, Level15Play);

// Said at load, naming the object and the field; the level still plays to its end (the second count then ends
// at its first piece).
TEST(Level15Template, SecondCountNotAboveItsStartIsReported) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level15.json");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["trashTotal2"] = 8;

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 15;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("Level15"), std::string::npos) << log.Errors()[0];
    EXPECT_NE(log.Errors()[0].find("trashTotal2: 8, but it must be above 8"), std::string::npos) << log.Errors()[0];
}

}  // namespace
