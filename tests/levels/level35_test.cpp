// Level 35 (the garden bench): its play-through is a row of the table (level_play_table.cpp); here what it
// checks beyond the table's:
//  - no camera follower is switched on while the camera is still framing its step (step 6's cloth arrives
//    half-way through its framing), the bench is back in place on the new lawn, and the camera ends at the
//    size the ending gives whatever the framing's own;
//  - a template whose trash total passes its list is named at load and still plays to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/camera_follow.h"
#include "levels/level35/level35.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 35;
    o.quiet = true;
    return o;
}

// Beyond the table's checks: the followers wait for the framing, and the bench, the lawn and the camera's size
// at the end.
struct Level35Play : leveltest::PlayHooks {
    float slideX = -1, cameraSize = -1;
    bool grassOn = false, checked = false;
    leveltest::FramingWatch framing;
    void Frame(int, eng::Engine&) override {
        shine::Level35* l = leveltest::Current<shine::Level35>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l) return;
        for (int n = 3; n <= 8; ++n) framing.See(l->camFollowN[n].Get());
        if (!gm || !gm->isComplete || checked) return;
        checked = true;
        if (eng::Object* s = l->slide.Get()) slideX = s->transform().localPosition().x;
        if (eng::Object* g = l->grass.Get()) grassOn = g->activeSelf();
        if (eng::Camera* c = eng::Camera::main()) cameraSize = c->orthographicSize;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        ASSERT_TRUE(checked);
        EXPECT_TRUE(framing.early.empty()) << testing::PrintToString(framing.early);
        EXPECT_NEAR(slideX, 0, 1e-4f);
        EXPECT_TRUE(grassOn);
        EXPECT_NEAR(cameraSize, shine::Level35::kEndSize, 1e-3f);
    }
};
LEVEL_PLAY_HOOKS(Level35, Level35Play);

// A trash total past the list would wait for pieces that are not there: it is named at load, and the step
// ends when every piece the list has is in the bin.
TEST(Level35Totals, ATrashTotalPastItsListIsNamedAndTheStepStillEnds) {
    eng::LogCapture log;
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level35.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& f = doc["components"][0]["fields"];
    ASSERT_EQ(f["trashTotal"], 5);
    f["trashTotal"] = 9;
    auto r = leveltest::PlayEdited(Options(), doc);
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 9u);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find("trashTotal") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

}  // namespace
