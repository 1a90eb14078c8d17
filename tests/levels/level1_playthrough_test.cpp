// Level 1 played through by the scripted player in the real game scene, headless, once per level class:
// the shipped template (Level1Updated) and the first build of the level (Level1). A play-through must report
// every step once and in order, move the HUD on once per step after the first, end through
// GameManager::Complete exactly once, log no error and leave no tool switched on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "tools/autoplay/session.h"

namespace {

struct PlayCase {
    const char* levelClass;
    const char* templateFile;  // under the assets' Levels folder; empty: the shipped Level1.json
    int steps;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.levelClass; }

struct HudMove {
    int index;
    int step;  // the step the player was on when the HUD moved
};

class Level1PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level1PlayThrough, PlaysEveryStepInOrderToCompletion) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 1;
    if (c.templateFile[0]) o.templatePath = eng::io::AssetDir() + "/Levels/" + c.templateFile;
    o.quiet = true;
    std::vector<HudMove> hud;
    auto r = shine::autoplay::PlayLevel(o, [&](const std::string& line) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.value("type", "") == "hud") hud.push_back({j.value("index", -1), j.value("step", -1)});
    });

    EXPECT_EQ(r.levelClass, c.levelClass);
    EXPECT_TRUE(r.failure.empty()) << r.failure << " (stuck on step " << r.stuckStep << ")";
    EXPECT_TRUE(r.completed);
    EXPECT_EQ(r.completeCalls, 1) << "GameManager::Complete must run once";

    std::vector<std::string> expected;
    for (int k = 1; k <= c.steps; ++k) expected.push_back("Level1_Step" + std::to_string(k) + "_Comp");
    EXPECT_EQ(r.stepEvents, expected);

    // Step 1 leaves the HUD at its first tool; each later step moves it on once, while that step is played.
    ASSERT_EQ(hud.size(), static_cast<size_t>(c.steps - 1));
    for (size_t i = 0; i < hud.size(); ++i) {
        EXPECT_EQ(hud[i].index, static_cast<int>(i) + 1);
        EXPECT_EQ(hud[i].step, static_cast<int>(i) + 2) << "HUD move " << i + 1 << " came during another step";
    }
    EXPECT_EQ(r.hudAdvances, c.steps - 1);

    EXPECT_TRUE(r.toolsLeftOn.empty()) << "still on: " << testing::PrintToString(r.toolsLeftOn);
    EXPECT_TRUE(r.errors.empty()) << testing::PrintToString(r.errors);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(BothBuilds, Level1PlayThrough,
                         testing::Values(PlayCase{"Level1Updated", "", 9},
                                         PlayCase{"Level1", "Level1_Classic.json", 10}),
                         [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.levelClass); });

}  // namespace
