// Level 2 (the chair) played by the scripted player in the real game scene, headless, in slot 2: the shipped
// template (Level2Updated) and the first build beside it (Level2).
//  - The play-through: every step once and in order with the step table's delays, even though every done
//    method is called a second time right after it reported (as a template event firing twice would, and
//    Step1Done has no guard of its own); one HUD advance per later step; one completion; no error.
//  - No camera follower is left on when the level ends: one left on whose tool is not held would stop every
//    later camera move (step 7's two followers in Level2Updated, the variant steps' in Level2, whose variant
//    teardown switches them off only while the choice is offered: played once with it off).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "kit/camera_follow.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

struct PlayCase {
    const char* levelClass;
    const char* templateFile;  // under the assets' Levels folder; empty: the slot's own
    shine::autoplay::PlayExpect expect;
    bool choiceOff = false;  // the level's tools_Toggle_Lvl cleared: the variant steps play their own tools
    const char* name = "";
    shine::autoplay::VariantPick pick = shine::autoplay::VariantPick::First;
    int slot = 0;           // VariantPick::Slot
    int popups = 0;         // variant popups the level must open
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.levelClass << c.name; }

void FollowersOn(eng::Object& o, std::vector<std::string>& on) {
    for (auto* f : o.GetComponents<shine::Vorn_CameraFollow>())
        if (f->enabled()) on.push_back(o.path());
    for (eng::Object* c : o.children()) FollowersOn(*c, on);
}

class Level2PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level2PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 2;
    if (c.templateFile[0]) o.templatePath = eng::io::AssetDir() + "/Levels/" + c.templateFile;
    o.quiet = true;
    o.player.variants = c.pick;
    o.player.variantSlot = c.slot;
    int refire = 0;  // the step whose done method is called again on the next frame
    std::vector<std::string> followersAtEnd;
    bool sawEnd = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::LevelData* l = leveltest::CurrentLevel();
        if (!l) return;
        if (c.choiceOff) l->tools_Toggle_Lvl = false;
        if (refire) eng::InvokeMethod(*l, "Step" + std::to_string(refire) + "Done");
        refire = 0;
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (gm && gm->isComplete && !sawEnd) {
            sawEnd = true;
            FollowersOn(l->object(), followersAtEnd);
        }
    };
    auto r = shine::autoplay::PlayLevel(o, [&](const std::string& line) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        const std::string id = j.is_discarded() ? "" : j.value("id", "");
        if (id.rfind("Level2_Step", 0) == 0) refire = std::atoi(id.c_str() + 11);
    });

    EXPECT_EQ(r.levelClass, c.levelClass);
    EXPECT_EQ(r.playedSlot, 2);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, c.expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(r.popups, c.popups);
    if (c.pick == shine::autoplay::VariantPick::Slot) {
        EXPECT_EQ(r.variantPresses, std::vector<int>(static_cast<size_t>(c.popups), c.slot)) << "one press per popup";
    }
    EXPECT_TRUE(sawEnd);
    EXPECT_TRUE(followersAtEnd.empty()) << "followers left on: " << testing::PrintToString(followersAtEnd);
}

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, Level2PlayThrough,
    testing::Values(
        // The bin leaves and step 2 starts 0.5 s later; the two view swaps take 1 s, the 1.1 s fade wait and
        // 1 s; other steps start 1 s after the last is done, and each start moves the HUD at once; the level
        // completes 2 s after the last step.
        PlayCase{"Level2Updated", "", {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.5f, 3.1f, 1, 1, 1, 3.1f, 1, 1, 2}}},
        // Step 2 starts 0.5 s after the bin leaves; the chair turns round before step 3 (2 s) and back before
        // step 8 (2.5 s); step 10 starts 1.5 s after step 9; the level completes 2 s after the last step.
        // Steps 2, 3, 5 and 6 open the variant popup: played with the template's tools, with the third
        // variant everywhere (each swap, and the duster's second step), with random picks (a coin slot and an
        // ad slot), and with the choice switched off.
        PlayCase{"Level2", "Level2_Classic.json", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
                 false, "", shine::autoplay::VariantPick::First, 0, 4},
        PlayCase{"Level2", "Level2_Classic.json", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
                 false, "ThirdVariants", shine::autoplay::VariantPick::Slot, 2, 4},
        PlayCase{"Level2", "Level2_Classic.json", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
                 false, "RandomVariants", shine::autoplay::VariantPick::Random, 0, 4},
        PlayCase{"Level2", "Level2_Classic.json", {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
                 true, "WithoutTheChoice"}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.levelClass) + i.param.name; });

}  // namespace
