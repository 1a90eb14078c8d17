// Level 19 (the washing machine: door, clothes, trash, cockroaches, nine tools, the sticker): its play-through
// is a row of the table (level_play_table.cpp); here what it checks beyond the table's:
//  - step 13's camera follower is off as the step reports, so step 14's framing, 0.5 s later, is not cut:
//    the camera stands at step 14's framing when the sticker is placed;
//  - a template whose trash total passes its list is reported at load naming the field, and the step still
//    ends with the pieces the list has.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/camera_follow.h"
#include "levels/level19/level19.h"
#include "shell/camera_controller.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

// Step 13's follower as that step reports, and the camera against step 14's framing as the sticker is placed.
struct Level19Play : leveltest::PlayHooks {
    int followOnAt13 = -1;
    float cameraOffAt14 = -1;
    void Step(int k) override {
        shine::Level19* l = leveltest::Current<shine::Level19>();
        if (!l) return;
        if (k == 13 && l->camN[13]) followOnAt13 = l->camN[13]->enabled() ? 1 : 0;
        if (k == 14)
            if (shine::CameraController* c = shine::CameraController::Instance.Get())
                if (eng::Camera* cam = c->cam.Get()) {
                    const eng::Vec3 at = cam->object().transform().position();
                    const eng::Vec3 want = l->ZoomStepN[14].CameraPos;
                    cameraOffAt14 = std::hypot(at.x - want.x, at.y - want.y);
                }
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_EQ(followOnAt13, 0) << "step 13's follower must be off as the step ends";
        EXPECT_GE(cameraOffAt14, 0);
        EXPECT_LT(cameraOffAt14, 0.05f) << "step 14's framing must not be cut";
    }
};
LEVEL_PLAY_HOOKS(Level19, Level19Play);

TEST(Level19Totals, ATrashTotalPastItsListIsReportedAndTheStepStillEnds) {
    const shine::autoplay::PlayExpect* expect = leveltest::PlayRowExpect("Level19");
    ASSERT_NE(expect, nullptr);
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level19.json");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["trashTotal"] = 7;

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 19;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);

    // The load error is the one expected; the play is otherwise whole.
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.completeCalls, 1);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, *expect))
        if (f.rfind("error logged", 0) != 0) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find("trashTotal") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

}  // namespace
