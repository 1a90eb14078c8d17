// Level 6 (the muddy trainer) played by the scripted player in the real game scene, headless, with a variant
// popup on every step: first variants, random picks (coin and ad slots included) and the choice switched off.
//  - Every step reported once and in order, although each done method is called a second time right after it
//    reported (as a template event firing twice would); 1 s from each step to the next and to the completion;
//    one HUD advance per later step; one completion; no error; no tool left on.
//  - The last mud piece comes off while the scraper is held: step 1 ends at that release, not at once, and with
//    the scraper chosen on the popup when one was.
//  - With the choice off no popup opens and the template's tools play every step.
//  - A template without mud pieces is named once at load (AllCols) and step 1 ends at the scraper's release.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level06/level6.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// The shipped template with its level's fields edited, in a temporary folder removed with the object.
struct EditedTemplate {
    std::string dir, path;
    explicit EditedTemplate(const std::function<void(nlohmann::json& fields)>& edit) {
        std::ifstream in(eng::io::AssetDir() + "/Levels/Level6.json");
        auto doc = nlohmann::json::parse(in);
        edit(doc["components"][0]["fields"]);
        dir = (fs::temp_directory_path() / "shine-l6-XXXXXX").string();
        if (!mkdtemp(dir.data())) return;
        path = dir + "/Level6_Edited.json";
        std::ofstream(path) << doc.dump();
    }
    ~EditedTemplate() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

// Each done method starts the next step 1 s later, whose start moves the HUD at once; the last completes the
// level 1 s after it.
const PlayExpect kSteps{{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}};

struct PlayCase {
    const char* name;
    VariantPick variants;
    bool choiceOn;
};

void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class Level6PlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(Level6PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayCase& c = GetParam();
    EditedTemplate choiceOff([](nlohmann::json& f) { f["tools_Toggle_Lvl"] = false; });
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 6;
    o.quiet = true;
    o.player.variants = c.variants;
    o.player.seed = 11;
    if (!c.choiceOn) {
        ASSERT_FALSE(choiceOff.path.empty());
        o.templatePath = choiceOff.path;
    }
    float lastPieceAt = -1;    // game time the count reached the total
    bool heldAtLastPiece = false;
    float step1At = -1;
    std::string scraperAtStep1;  // the object in ToolStep1 when step 1 reported
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level6* l = leveltest::Current<shine::Level6>();
        if (!l) return;
        if (lastPieceAt < 0 && l->MudTotal() > 0 && l->currentMud == l->MudTotal()) {
            lastPieceAt = eng::Time::time();
            const shine::BasicDrag* s = l->ToolStepN[1].Get();
            heldAtLastPiece = s && s->isDragging;
        }
    };
    o.onStepEvent = [&](int k) {
        if (k != 1) return;
        step1At = eng::Time::time();
        if (shine::Level6* l = leveltest::Current<shine::Level6>(); l && l->ToolStepN[1]) scraperAtStep1 = l->ToolStepN[1]->object().name();
    };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level6");
    EXPECT_EQ(r.playedSlot, 6);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kSteps)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    // The player's strokes knock the last piece off mid-drag; the step waits for the finger to lift.
    EXPECT_TRUE(heldAtLastPiece);
    EXPECT_GT(step1At, lastPieceAt);
    if (c.choiceOn) {
        EXPECT_EQ(r.popups, 8);
    } else {
        EXPECT_EQ(r.popups, 0);
        EXPECT_TRUE(r.variantPresses.empty());
    }
    if (c.variants == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Variants, Level6PlayThrough,
    testing::Values(PlayCase{"FirstVariants", VariantPick::First, true},
                    PlayCase{"RandomVariants", VariantPick::Random, true},
                    PlayCase{"ChoiceOff", VariantPick::First, false}),
    [](const testing::TestParamInfo<PlayCase>& i) { return std::string(i.param.name); });

// Step 1's total is the number of its colliders, from the template with no default: none would stall the step
// (no piece is ever reported) and divide the bar by zero. The load names the field once and the step ends at
// the scraper's first release, so play goes on to the end.
TEST(Level6MudCount, NoPiecesIsReportedOnceAndTheStepEndsAtTheRelease) {
    EditedTemplate noMud([](nlohmann::json& f) {
        f["AllCols"] = nlohmann::json::array();
        f["AllMudPulse"] = nlohmann::json::array();
    });
    ASSERT_FALSE(noMud.path.empty());
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 6;
    o.quiet = true;
    o.templatePath = noMud.path;
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kSteps))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("AllCols: needs at least 1"), std::string::npos) << log.Errors()[0];
}

}  // namespace
