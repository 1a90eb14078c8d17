// Level 12 (the sofa) played by the scripted player in the real game scene, headless.
//  - Every step reported once and in order, although each step's done method is called a second time right
//    after it reported (as a template event firing twice would); the step table's delays (3.1 s through the
//    fade to the seat after step 3, 4 s through the fade back after step 6); one HUD advance per later step;
//    one completion; no error; no tool left on.
//  - The cockroaches walk from the start of step 3, before the spray arrives.
//  - A seat with three glue points and two framings: the glue step ends at its third point (the count follows
//    the template's list) and the camera keeps the last framing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/io/paths.h"
#include "engine/tween/tween_components.h"
#include "kit/basic_drag.h"
#include "levels/level12/level12.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;

const PlayExpect kLevel12{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 3.1f, 1, 1, 4, 1, 1, 1, 1, 2}};

TEST(Level12PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 12;
    o.quiet = true;
    int stepReported = 0;
    bool walkingBeforeSpray = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level12* l = leveltest::Current<shine::Level12>();
        if (!l) return;
        // Step 3 has started (step 2 reported) but its spray has not arrived: the paths already play.
        if (stepReported == 2 && l->ToolStepN[3] && !l->ToolStepN[3]->canDrag && !l->AllPaths.empty() && l->AllPaths[0] &&
            l->AllPaths[0]->IsPlaying())
            walkingBeforeSpray = true;
    };
    o.onStepEvent = [&](int k) { stepReported = k; };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level12");
    EXPECT_EQ(r.playedSlot, 12);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel12)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(walkingBeforeSpray) << "the cockroaches must walk from the step's start";
}

// The shipped seat has five glue points and five framings; a template with three points and two framings is
// played to the end: the glue component counts its own list and the level keeps its last framing.
TEST(Level12Glue, TheCountFollowsThePointsAndTheFramingIndexStaysInRange) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level12.json");
    auto doc = nlohmann::json::parse(in);
    auto& level = doc["components"][0]["fields"];
    auto keep = [](nlohmann::json& list, size_t n) {
        while (list.size() > n) list.erase(list.size() - 1);
    };
    keep(level["ZoomStep5"], 2);
    keep(level["GlueCols5"], 3);
    keep(level["pointersStep5"], 3);
    int component = 0;
    std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& n) {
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
    std::string dir = (fs::temp_directory_path() / "shine-l12-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/Level12_ThreeGlue.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 12;
    o.quiet = true;
    o.templatePath = path;
    int indexAtStep5 = -1;
    o.onStepEvent = [&](int k) {
        if (k == 5)
            if (shine::Level12* l = leveltest::Current<shine::Level12>()) indexAtStep5 = l->currentIndex;
    };
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel12)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(indexAtStep5, 2);  // two moves to the next point, the second clamped to the last framing
}

}  // namespace
