// Level 4 (the boot): its play-throughs are rows of the table (level_play_table.cpp), the shipped template
// (Level4Updated) and the first build (Level4, a variant popup on five steps). Here: a first-build template
// with fewer than four bottle targets is refused at load by name, and the level still plays to its end with
// the dauber brought straight in.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

// The dip walks four legs over ToolStep10Targets; a shorter list is a template fault named at load, and the
// step still comes: the dauber slides straight in and the level ends.
TEST(Level4BottleTargets, FewerThanFourAreNamedAndTheLevelStillEnds) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level4");
    ASSERT_NE(expect, nullptr);
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level4_Classic.json");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& targets = doc["components"][0]["fields"]["ToolStep10Targets"];
    ASSERT_EQ(targets.size(), 4u);
    targets.erase(targets.begin() + 3);

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 4;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("ToolStep10Targets: needs at least 4 entries, has 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("ToolStep10Targets has 3 targets"), std::string::npos) << errors[1];
}

}  // namespace
