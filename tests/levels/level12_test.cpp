// Level 12 (the sofa): its play-through is a row of the table (level_play_table.cpp); here what it checks
// beyond the table's:
//  - the cockroaches walk from the start of step 3, before the spray arrives;
//  - a seat with three glue points and two framings: the glue step ends at its third point (the count follows
//    the template's list) and the camera keeps the last framing.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/tween/tween_components.h"
#include "kit/basic_drag.h"
#include "levels/level12/level12.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

// The cockroaches walk from the start of step 3, before its spray has arrived.
struct Level12Play : leveltest::PlayHooks {
    int stepReported = 0;
    bool walkingBeforeSpray = false;
    void Frame(int, eng::Engine&) override {
        shine::Level12* l = leveltest::Current<shine::Level12>();
        if (!l) return;
        // Step 3 has started (step 2 reported) but its spray has not arrived: the paths already play.
        if (stepReported == 2 && l->ToolStepN[3] && !l->ToolStepN[3]->canDrag && !l->AllPaths.empty() && l->AllPaths[0] &&
            l->AllPaths[0]->IsPlaying())
            walkingBeforeSpray = true;
    }
    void Step(int k) override { stepReported = k; }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(walkingBeforeSpray) << "the cockroaches must walk from the step's start";
    }
};
LEVEL_PLAY_HOOKS(Level12, Level12Play);

// The shipped seat has five glue points and five framings; a template with three points and two framings is
// played to the end: the glue component counts its own list and the level keeps its last framing.
TEST(Level12Glue, TheCountFollowsThePointsAndTheFramingIndexStaysInRange) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level12");
    ASSERT_NE(expect, nullptr);
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level12.json");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& level = doc["components"][0]["fields"];
    auto keep = [](nlohmann::ordered_json& list, size_t n) {
        while (list.size() > n) list.erase(list.size() - 1);
    };
    keep(level["ZoomStep5"], 2);
    keep(level["GlueCols5"], 3);
    keep(level["pointersStep5"], 3);
    int component = 0;
    std::function<void(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& n) {
        if (n.value("id", "") == "gp3" || n.value("id", "") == "gp4") n["active"] = false;
        if (n.contains("components"))
            for (auto& c : n["components"])
                if (c["type"] == "Lvl12AddGlue") {
                    ++component;
                    for (const char* list : {"Glues", "Targets", "Detects"}) keep(c["fields"][list], 3);
                }
        if (n.contains("children"))
            for (auto& k : n["children"]) walk(k);
    };
    walk(doc);
    ASSERT_EQ(component, 1);

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 12;
    o.quiet = true;
    int indexAtStep5 = -1;
    o.onStepEvent = [&](int k) {
        if (k == 5)
            if (shine::Level12* l = leveltest::Current<shine::Level12>()) indexAtStep5 = l->currentIndex;
    };
    auto r = leveltest::PlayEdited(o, doc);

    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(indexAtStep5, 2);  // two moves to the next point, the second clamped to the last framing
}

}  // namespace
