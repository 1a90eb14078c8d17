// Level 5 (the trophy) played by the scripted player in the real game scene, headless: the shipped template
// (Level5Updated, no variants) and the first build (Level5, a variant popup on every step), the latter with the
// first variant and with random picks (coin and ad slots included).
//  - Every step reported once and in order, although each step's done method is called a second time right
//    after it reported (as a template event firing twice would); the step table's delays; one HUD advance per
//    later step; one completion; no error; no tool left on.
//  - Level5's scraper is stopped by every mud hit; the last hit ends the step at once while the finger is
//    down. The stopped scraper must not come back as a drag (a stuck drag blocks the pause button).
//  - A first-build template whose mud count is 0 says so once and is played by counting its pieces.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level05/level5.h"
#include "shell/game_manager.h"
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
    PlayExpect expect;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class Level5PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level5PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 5;
    o.quiet = true;
    o.player.variants = c.variants;
    o.player.seed = 7;
    if (c.templateFile[0]) o.templatePath = eng::io::AssetDir() + "/Levels/" + c.templateFile;
    float step2At = -1;      // game time of step 2's report
    bool scraperStuck = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::LevelData* l = leveltest::CurrentLevel();
        if (!l) return;
        // Past the hit's 0.15 s hold, the scraper that ended step 2 stays stopped.
        if (shine::Level5* l5 = leveltest::Current<shine::Level5>(); l5 && step2At >= 0 && eng::Time::time() > step2At + 0.3f)
            if (const shine::BasicDrag* s = l5->ToolStepN[2].Get(); s && (s->isDragging || s->canDrag))
                scraperStuck = true;
    };
    o.onStepEvent = [&](int k) {
        if (k == 2) step2At = eng::Time::time();
    };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, c.levelClass);
    EXPECT_EQ(r.playedSlot, 5);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, c.expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_FALSE(scraperStuck) << "the scraper came back as a drag after the step that stopped it";
    if (c.variants == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

// Level5Updated: each done method starts the next step 1 s later and that start moves the HUD at once; the
// last completes the level 2 s after it. Level5: the same 1 s for every step, and 1 s to the completion.
const PlayExpect kUpdated{{1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 2}};
const PlayExpect kFirstBuild{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}};

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, Level5PlayThrough,
    testing::Values(PlayCase{"Updated", "Level5Updated", "", VariantPick::First, kUpdated},
                    PlayCase{"FirstBuildFirstVariants", "Level5", "Level5_Classic.json", VariantPick::First, kFirstBuild},
                    PlayCase{"FirstBuildRandomVariants", "Level5", "Level5_Classic.json", VariantPick::Random,
                             kFirstBuild}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

// mudCount comes from the template, with no default: 0 would divide the bar by zero (or end the step at the
// first piece). The level names the field once and counts the pieces instead, so play goes on to the end.
TEST(Level5MudCount, AZeroCountIsReportedOnceAndThePiecesAreCounted) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level5_Classic.json");
    auto doc = nlohmann::json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    ASSERT_TRUE(fields.contains("mudCount"));
    const size_t pieces = fields["AllMudScript"].size();
    fields["mudCount"] = 0;
    std::string dir = (fs::temp_directory_path() / "shine-l5-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/Level5_ZeroMud.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 5;
    o.quiet = true;
    o.templatePath = path;
    bool sawBar = false;
    int cleanedAtStep2 = -1;
    o.onStepEvent = [&](int k) {
        if (k != 2) return;
        if (shine::Level5* l = leveltest::Current<shine::Level5>()) cleanedAtStep2 = l->mudCleaned;
        sawBar = true;
    };
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kFirstBuild))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("mudCount is 0"), std::string::npos) << log.Errors()[0];
    EXPECT_TRUE(sawBar);
    EXPECT_EQ(cleanedAtStep2, static_cast<int>(pieces));  // step 2 ended at the last piece, not the first
}

}  // namespace
