// Level 1 played through by the scripted player in the real game scene, headless, once per level class:
// the shipped template (Level1Updated) and the first build of the level (Level1, played in slot 3 so the
// tool's slot handling is checked too). Each row gives the step numbers in play order and each step's delay
// to the next step's start (the last: to the completion), as the level's step table has them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

struct PlayCase {
    const char* levelClass;
    const char* templateFile;  // under the assets' Levels folder; empty: the slot's own
    int slot;
    PlayExpect expect;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.levelClass; }

class Level1PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level1PlayThrough, PlaysEveryStepInOrderWithItsTimingToCompletion) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = c.slot;
    if (c.templateFile[0]) o.templatePath = eng::io::AssetDir() + "/Levels/" + c.templateFile;
    o.quiet = true;
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, c.levelClass);
    EXPECT_EQ(r.playedSlot, c.slot);
    EXPECT_TRUE(r.ok());
    for (const std::string& f : shine::autoplay::CheckPlay(r, c.expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, Level1PlayThrough,
    testing::Values(
        // Every done method schedules the next start 1 s later, and that start moves the HUD at once; the last
        // completes the level 4 s after it.
        PlayCase{"Level1Updated", "", 1, {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 4}}},
        // Every completion starts the next step 0.25 s later; the starts move the HUD at once (brush, hook,
        // cloth), after 0.15 s (soap, shake), after 1 s (scraper, foam, keys) or when the second cloth has
        // arrived (1 s, then its 1 s delay and 0.5 s slide); the last completes the level at once.
        PlayCase{"Level1", "Level1_Classic.json", 3,
                 {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1.25f, 0.25f, 0.25f, 0.4f, 0.4f, 0.25f, 1.25f, 2.75f, 1.25f, 0}}}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.levelClass); });

// A slot without a template (its pack is not delivered: every slot of the game has one now): the player says
// which slot failed and never reports success.
TEST(AutoplaySlot, ASlotWhoseTemplateCannotLoadFailsNamingIt) {
    eng::LogCapture log;
    const std::string noPacks = leveltest::FreshDir("nopacks");
    ASSERT_FALSE(noPacks.empty());
    shine::autoplay::SessionOptions o;
    o.level = 40;
    o.quiet = true;
    o.packsRoot = noPacks;
    auto r = shine::autoplay::PlayLevel(o);
    std::filesystem::remove_all(noPacks);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.playedSlot, 0);
    EXPECT_NE(r.failure.find("slot 40"), std::string::npos) << r.failure;
}

}  // namespace
