// Level 36 (the garden bench): its play-through is a row of the table (level_play_table.cpp). Here: a template
// whose bush total is 0, or whose branch total passes its branches, is named at load, field by field, and the
// level is still played to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 36;
    o.quiet = true;
    return o;
}

struct TotalCase {
    const char* name;
    const char* field;
    int value;
};

class Level36Totals : public testing::TestWithParam<TotalCase> {};

TEST_P(Level36Totals, ABadTotalIsNamedAtLoadAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level36.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"][GetParam().field] = GetParam().value;
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 11u);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find(GetParam().field) != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(Totals, Level36Totals,
                         testing::Values(TotalCase{"NoBushes", "totalBushes", 0},
                                         TotalCase{"MoreBranchesThanTheBenchHolds", "branchesTotal", 40}),
                         [](const testing::TestParamInfo<TotalCase>& i) { return std::string(i.param.name); });

}  // namespace
