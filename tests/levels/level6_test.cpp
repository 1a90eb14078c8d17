// Level 6 (the muddy trainer): its play-throughs are rows of the table (level_play_table.cpp), with a variant
// popup on every step (first variants, random picks) and once with the choice switched off. Here what they
// check beyond the table's, and a fault of the template:
//  - The last mud piece comes off while the scraper is held: step 1 ends at that release, not at once.
//  - With the choice off no popup opens and the template's tools play every step.
//  - A template without mud pieces is named once at load (AllCols) and step 1 ends at the scraper's release.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level06/level6.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

nlohmann::ordered_json ShippedTemplate() {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level6.json");
    return nlohmann::ordered_json::parse(in);
}

// The player's strokes knock the last piece off mid-drag; the step waits for the finger to lift.
struct Level6Play : leveltest::PlayHooks {
    float lastPieceAt = -1;  // game time the count reached the total
    bool heldAtLastPiece = false;
    float step1At = -1;
    void Frame(int, eng::Engine&) override {
        shine::Level6* l = leveltest::Current<shine::Level6>();
        if (!l) return;
        if (lastPieceAt < 0 && l->MudTotal() > 0 && l->currentMud == l->MudTotal()) {
            lastPieceAt = eng::Time::time();
            const shine::BasicDrag* s = l->ToolStepN[1].Get();
            heldAtLastPiece = s && s->isDragging;
        }
    }
    void Step(int k) override {
        if (k == 1) step1At = eng::Time::time();
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(heldAtLastPiece);
        EXPECT_GT(step1At, lastPieceAt);
    }
};
LEVEL_PLAY_HOOKS(Level6, Level6Play);

// With the choice off (the table's row plays the template so edited), the same checks.
LEVEL_PLAY_HOOKS(Level6ChoiceOff, Level6Play);

// Step 1's total is the number of its colliders, from the template with no default: none would stall the step
// (no piece is ever reported) and divide the bar by zero. The load names the field once and the step ends at
// the scraper's first release, so play goes on to the end.
TEST(Level6MudCount, NoPiecesIsReportedOnceAndTheStepEndsAtTheRelease) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level6");
    ASSERT_NE(expect, nullptr);
    auto doc = ShippedTemplate();
    auto& fields = doc["components"][0]["fields"];
    fields["AllCols"] = nlohmann::ordered_json::array();
    fields["AllMudPulse"] = nlohmann::ordered_json::array();
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 6;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.completed) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect))
        if (f.find("error") == std::string::npos) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    EXPECT_NE(log.Errors()[0].find("AllCols: needs at least 1"), std::string::npos) << log.Errors()[0];
}

}  // namespace
