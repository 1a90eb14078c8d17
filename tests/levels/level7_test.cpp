// Level 7 (the muddy bicycle helmet) played by the scripted player in the real game scene, headless: the shipped
// template (Level7Updated, six steps) and the first build (Level7, nine steps whose methods skip 8, a scraper
// popup in step 1), the latter with the first variant and with random picks (coin and ad slots included).
//  - Every step reported once, in order, with k = 8 and 9 for Step9Done and Step10Done, although each step's
//    done method is called again right after it reported (as a template event firing twice would); the step
//    table's delays; one HUD advance per later step; one completion; no error; no tool left on.
//  - Level7's glue bottle is in place 0.5 s after its step starts, takes the finger from 1 s, loses its cap at
//    1.2 s; the glue step is reported 3.5 s after the bottle touches its spot.
//  - Level7 opens its scraper popup with the variant switches off too (the first build always did).
//  - A scraper picked on the popup after the last mud piece went (knocked while the finger was up) ends the
//    step at its own release: the step must not wait for the scraper that went away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level07/level7.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

const std::string& Classic() {
    static const std::string path = eng::io::AssetDir() + "/Levels/Level7_Classic.json";
    return path;
}

// The game time of the HUD advance to `index` (the step started there), or -1.
float HudAt(const shine::autoplay::SessionResult& r, int index) {
    for (const auto& e : r.trace)
        if (e.kind == "hud" && e.index == index) return e.t;
    return -1;
}
float StepAt(const shine::autoplay::SessionResult& r, int k) {
    for (const auto& e : r.trace)
        if (e.kind == "step" && e.k == k) return e.t;
    return -1;
}

struct PlayCase {
    const char* name;
    const char* levelClass;
    bool classic;
    VariantPick variants;
    PlayExpect expect;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class Level7PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level7PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayCase& c = GetParam();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 7;
    o.quiet = true;
    o.player.variants = c.variants;
    o.player.seed = 7;
    if (c.classic) o.templatePath = Classic();
    // k to the done method that reported it (the first build skips 8).
    const std::map<int, std::string> doneOf = c.classic
        ? std::map<int, std::string>{{1, "Step1Done"}, {2, "Step2Done"}, {3, "Step3Done"}, {4, "Step4Done"},
                                     {5, "Step5Done"}, {6, "Step6Done"}, {7, "Step7Done"}, {8, "Step9Done"},
                                     {9, "Step10Done"}}
        : std::map<int, std::string>{};
    float bottleArmedAt = -1, capOffAt = -1, glueTouchAt = -1;
    bool capSeen = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level7* l7 = leveltest::Current<shine::Level7>();
        if (!l7) return;
        const float now = eng::Time::time();
        if (const shine::BasicDrag* b = l7->ToolStepN[7].Get()) {
            if (bottleArmedAt < 0 && b->canDrag && b->object().activeInHierarchy()) bottleArmedAt = now;
            if (glueTouchAt < 0 && bottleArmedAt >= 0 && !b->object().activeInHierarchy()) glueTouchAt = now;
        }
        if (eng::Object* cap = l7->ToolStep7Cap.Get()) {
            if (cap->activeSelf()) capSeen = true;
            else if (capSeen && capOffAt < 0) capOffAt = now;
        }
    };
    leveltest::RefireDone(o, [&doneOf](int k) {
        auto it = doneOf.find(k);
        return it != doneOf.end() ? it->second : leveltest::StepDone(k);
    });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, c.levelClass);
    EXPECT_EQ(r.playedSlot, 7);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, c.expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    if (!c.classic) return;
    EXPECT_GT(r.popups, 0);
    if (c.variants == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
    // Step 7 (HUD index 6): the bottle's arrival and cap, and the glue sequence's report.
    const float t7 = HudAt(r, 6);
    ASSERT_GE(t7, 0);
    EXPECT_NEAR(bottleArmedAt - t7, 1.0f, 0.05f);
    EXPECT_NEAR(capOffAt - t7, 1.2f, 0.05f);
    ASSERT_GE(glueTouchAt, 0) << "the bottle never went into its squeeze";
    EXPECT_NEAR(StepAt(r, 7) - glueTouchAt, 3.5f, 0.05f);
}

// Level7Updated: 1 s after the mud's release, 2.5 s after the shower (the wet dust still fading), 1 s, 1 s, 3 s
// after the rinse (the water dried), and the completion 2 s after the polish. Level7: 0.5 s after the mud, then
// 1 s for every step; the glue step's start moves the HUD at once; the completion 2 s after the polish.
const PlayExpect kUpdated{{1, 2, 3, 4, 5, 6}, {1, 2.5f, 1, 1, 3, 2}};
const PlayExpect kFirstBuild{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.5f, 1, 1, 1, 1, 1, 1, 1, 2}};

INSTANTIATE_TEST_SUITE_P(
    BothBuilds, Level7PlayThrough,
    testing::Values(PlayCase{"Updated", "Level7Updated", false, VariantPick::First, kUpdated},
                    PlayCase{"FirstBuildFirstVariants", "Level7", true, VariantPick::First, kFirstBuild},
                    PlayCase{"FirstBuildRandomVariants", "Level7", true, VariantPick::Random, kFirstBuild}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

// The first build's scraper popup ignores the variant switches: with the level's switch off it still opens,
// and the level plays to its end.
TEST(Level7Popup, OpensWithTheVariantSwitchesOff) {
    std::ifstream in(Classic());
    auto doc = nlohmann::json::parse(in);
    doc["components"][0]["fields"]["tools_Toggle_Lvl"] = false;
    std::string dir = (fs::temp_directory_path() / "shine-l7-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/Level7_NoChoice.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 7;
    o.quiet = true;
    o.templatePath = path;
    bool gateClosed = false;
    o.afterFrame = [&](int, eng::Engine&) {
        if (shine::Level7* l = leveltest::Current<shine::Level7>()) gateClosed = !l->ToolChoiceEnabled();
    };
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(gateClosed);
    EXPECT_GT(r.popups, 0);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kFirstBuild)) ADD_FAILURE() << f;
}

// The last pieces go while no finger is on the scraper (a scraper sliding home can knock them), and the
// player then picks another scraper on the popup still shown: the step ends at that scraper's release.
TEST(Level7Popup, APickAfterTheLastPieceEndsTheStepAtTheNewScrapersRelease) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 7;
    o.quiet = true;
    o.templatePath = Classic();
    o.player.stepTimeout = 30;
    bool injected = false;
    shine::BasicDrag* picked = nullptr;
    shine::BasicDrag* endedWith = nullptr;  // the scraper in play when step 1 reported
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level7* l = leveltest::Current<shine::Level7>();
        if (!l || injected) return;
        shine::BasicDrag* s = l->ToolStepN[1].Get();
        if (!s || !s->canDrag || s->isDragging || !l->canShowSelection() || l->currentMud != 0) return;
        for (size_t i = 0; i < l->AllCols_1.size(); ++i) l->MudRemovedStep1();
        l->ToolUnlocked(1);
        picked = l->ScrapperStep1.tool_list[1].Get();
        injected = true;
    };
    o.onStepEvent = [&](int k) {
        if (shine::Level7* l = leveltest::Current<shine::Level7>(); l && k == 1) endedWith = l->ToolStepN[1].Get();
    };
    auto r = shine::autoplay::PlayLevel(o);

    ASSERT_TRUE(injected);
    EXPECT_GE(StepAt(r, 1), 0) << "step 1 never ended: " << r.failure;
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(endedWith, picked);
    EXPECT_TRUE(r.ok()) << r.failure;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

}  // namespace
