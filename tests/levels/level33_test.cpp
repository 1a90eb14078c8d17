// Level 33 (the birdhouse): its play-through is a row of the table (level_play_table.cpp); here what it checks
// beyond the table's:
//  - a tenth spider reported after the ninth changes nothing;
//  - at the end the HUD is hidden, every tool is put away, the bird has come and its idle animation is off;
//  - a spider or twig total past its list is named at load and the level still ends.
// And the twig counter on its own: the sound 0.01 s after each of the fifty counted twigs and never after.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level33/level33.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 33;
    o.quiet = true;
    return o;
}

// Beyond the table's checks: a spider reported once more after the last changes nothing, and at the end the
// HUD is hidden, every tool put away, and the bird has come and sits still.
struct Level33Play : leveltest::PlayHooks {
    bool extraSpider = false, checkedEnd = false, hudHidden = false, birdIn = false, birdStill = false;
    std::vector<std::string> toolsShown;
    void Frame(int, eng::Engine&) override {
        shine::Level33* l = leveltest::Current<shine::Level33>();
        if (!l) return;
        if (l->isStep1Done && !extraSpider) {
            extraSpider = true;
            l->SpiderRemovedStep1();
        }
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (gm && gm->isComplete && !checkedEnd) {
            checkedEnd = true;
            shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
            hudHidden = ui && ui->MainPanel && !ui->MainPanel->activeSelf();
            birdIn = l->BirdSfx && l->BirdSfx->activeInHierarchy();
            birdStill = l->BirdIdle && !l->BirdIdle->enabled();
            for (int n = 1; n <= 10; ++n)
                if (shine::BasicDrag* d = l->ToolStepN[n].Get(); d && d->object().activeSelf())
                    toolsShown.push_back(d->object().path());
        }
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(extraSpider);
        ASSERT_TRUE(checkedEnd);
        EXPECT_TRUE(hudHidden) << "the HUD is still up at the end";
        EXPECT_TRUE(birdIn) << "the bird never came";
        EXPECT_TRUE(birdStill) << "the bird's idle still runs at the completion";
        EXPECT_TRUE(toolsShown.empty()) << testing::PrintToString(toolsShown);
    }
};
LEVEL_PLAY_HOOKS(Level33, Level33Play);

// A total past its list would wait for pieces that do not exist: it is named at load and the step ends once
// every piece there is has been counted.
class Level33Totals : public testing::TestWithParam<const char*> {};

TEST_P(Level33Totals, ATotalPastItsListIsNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level33.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& f = doc["components"][0]["fields"];
    f[GetParam()] = f[GetParam()].get<int>() + 3;
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 10u);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find(GetParam()) != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(Lists, Level33Totals, testing::Values("spidersTotal", "branchesTotal"),
                         [](const testing::TestParamInfo<const char*>& i) { return std::string(i.param); });

struct Level33Twigs : shine::test::MechanicsScene {
    Level33Twigs() { shine::RegisterLevelTypes(); }
};

TEST_F(Level33Twigs, TheSoundFollowsEachCountedTwigAndNoneAfterTheLast) {
    auto* l = Make("Level")->AddComponent<shine::Level33>();
    for (int i = 0; i < 50; ++i) l->AllBranchesCols.push_back(Box(Make("Twig"), {0.2f, 0.2f}, true));
    l->branchesHitSfx.path = "sound:click";
    for (int i = 0; i < 52; ++i) l->BrancheRemovedStep3();
    EXPECT_TRUE(l->branchesDone);
    EXPECT_EQ(l->branchesThrown, 50);
    ASSERT_EQ(sounds.size(), 50u);
    for (const auto& s : sounds) {
        EXPECT_EQ(s.source, 0);
        EXPECT_FLOAT_EQ(s.delay, 0.01f);
    }
}

}  // namespace
