// Level 35 (the garden bench) played by the scripted player in the real game scene, headless, in slot 35:
//  - every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported; one HUD advance per later step; one completion; no error; no tool left on;
//  - no camera follower is switched on while the camera is still framing its step (step 6's cloth arrives
//    half-way through its framing), none is left on at the end, the bench is back in place on the new lawn,
//    and the camera ends at the size the ending gives whatever the framing's own;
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
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// 1 s from each step to the next start (which moves the HUD at once); 2 s from the last to the completion.
const PlayExpect kLevel35{{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 2}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 35;
    o.quiet = true;
    return o;
}

TEST(Level35PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    std::vector<std::string> followersAtEnd;
    float slideX = -1, cameraSize = -1;
    bool grassOn = false, checked = false;
    leveltest::FramingWatch framing;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level35* l = leveltest::Current<shine::Level35>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l) return;
        for (int n = 3; n <= 8; ++n) framing.See(l->camFollowN[n].Get());
        if (!gm || !gm->isComplete || checked) return;
        checked = true;
        leveltest::FollowersOn(l->object(), followersAtEnd);
        if (eng::Object* s = l->slide.Get()) slideX = s->transform().localPosition().x;
        if (eng::Object* g = l->grass.Get()) grassOn = g->activeSelf();
        if (eng::Camera* c = eng::Camera::main()) cameraSize = c->orthographicSize;
    };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level35");
    EXPECT_EQ(r.playedSlot, 35);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel35)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    ASSERT_TRUE(checked);
    EXPECT_TRUE(followersAtEnd.empty()) << testing::PrintToString(followersAtEnd);
    EXPECT_TRUE(framing.early.empty()) << testing::PrintToString(framing.early);
    EXPECT_NEAR(slideX, 0, 1e-4f);
    EXPECT_TRUE(grassOn);
    EXPECT_NEAR(cameraSize, shine::Level35::kEndSize, 1e-3f);
}

// A trash total past the list would wait for pieces that are not there: it is named at load, and the step
// ends when every piece the list has is in the bin.
TEST(Level35PlayThrough, ATrashTotalPastItsListIsNamedAndTheStepStillEnds) {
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
