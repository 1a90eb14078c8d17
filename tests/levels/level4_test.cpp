// Level 4 (the boot) played by the scripted player in the real game scene, headless: the shipped template
// (Level4Updated, no variants) and the first build (Level4, a variant popup on five steps), the latter with the
// first variant and with random picks (coin and ad slots included). The rating popup opens on this slot and is
// answered first.
//  - Every step reported once and in order, although each step's done method is called a second time right
//    after it reported (as a template event firing twice would; the first build's placed heel in particular);
//    the first build numbers its events 1 to 8 while its methods run 1, 2, 3, 4, 7, 8, 10, 11.
//  - The step table's delays; one HUD advance per later step; one completion; no error; no tool left on.
//  - A first-build template with fewer than four bottle targets is refused at load by name, and the level
//    still plays to its end with the dauber brought straight in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

struct PlayCase {
    const char* name;
    const char* levelClass;
    const char* templateFile;  // under the assets' Levels folder; empty: the slot's own
    VariantPick variants;
    std::vector<int> methods;  // the done method of each step k, in play order
    PlayExpect expect;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class Level4PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level4PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 4;
    o.quiet = true;
    o.player.variants = c.variants;
    o.player.seed = 7;
    if (c.templateFile[0]) o.templatePath = eng::io::AssetDir() + "/Levels/" + c.templateFile;
    leveltest::RefireDone(o, [&c](int k) { return leveltest::StepDone(c.methods[static_cast<size_t>(k - 1)]); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, c.levelClass);
    EXPECT_EQ(r.playedSlot, 4);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, c.expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    if (c.variants == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

// Level4Updated: 1 s from each done method to the next start, 2 s to the completion. Level4: 2 s after its
// foam step, 1 s after the others, 1.5 s to the completion.
const PlayExpect kUpdated{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 2}};
const PlayExpect kFirstBuild{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 1, 1, 1, 1, 1, 1.5f}};
const std::vector<int> kUpdatedMethods{1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> kFirstBuildMethods{1, 2, 3, 4, 7, 8, 10, 11};

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, Level4PlayThrough,
    testing::Values(PlayCase{"Updated", "Level4Updated", "", VariantPick::First, kUpdatedMethods, kUpdated},
                    PlayCase{"FirstBuildFirstVariants", "Level4", "Level4_Classic.json", VariantPick::First,
                             kFirstBuildMethods, kFirstBuild},
                    PlayCase{"FirstBuildRandomVariants", "Level4", "Level4_Classic.json", VariantPick::Random,
                             kFirstBuildMethods, kFirstBuild}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

// The dip walks four legs over ToolStep10Targets; a shorter list is a template fault named at load, and the
// step still comes: the dauber slides straight in and the level ends.
TEST(Level4BottleTargets, FewerThanFourAreNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level4_Classic.json");
    auto doc = nlohmann::json::parse(in);
    auto& targets = doc["components"][0]["fields"]["ToolStep10Targets"];
    ASSERT_EQ(targets.size(), 4u);
    targets.erase(targets.begin() + 3);
    std::string dir = (fs::temp_directory_path() / "shine-l4-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/Level4_ThreeTargets.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 4;
    o.quiet = true;
    o.templatePath = path;
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kFirstBuild))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    const auto errors = log.Errors();
    ASSERT_EQ(errors.size(), 2u) << testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("ToolStep10Targets: needs at least 4 entries, has 3"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("ToolStep10Targets has 3 targets"), std::string::npos) << errors[1];
}

}  // namespace
