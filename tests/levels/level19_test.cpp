// Level 19 (the washing machine: door, clothes, trash, cockroaches, nine tools, the sticker) played by the
// scripted player in the real game scene, headless.
//  - Every step reported once and in order, although each step's done method is called a second time right
//    after it reported; the step table's delays (3.1 s through each fade between the views, 0.5 s from the
//    door and from the paint to the next step, 2 s from the sticker to the completion); one HUD advance per later
//    step; one completion; no error.
//  - Step 13's camera follower is off as the step reports, so step 14's framing, 0.5 s later, is not cut:
//    the camera stands at step 14's framing when the sticker is placed.
//  - A template whose trash total passes its list is reported at load naming the field, and the step still
//    ends with the pieces the list has.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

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

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;

const PlayExpect kLevel19{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                          {0.5f, 3.1f, 1, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 0.5f, 2}};

TEST(Level19PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 19;
    o.quiet = true;
    int followOnAt13 = -1;
    float cameraOffAt14 = -1;
    o.onStepEvent = [&](int k) {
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
    };
    leveltest::RefireDone(o);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level19");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel19)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(followOnAt13, 0) << "step 13's follower must be off as the step ends";
    EXPECT_GE(cameraOffAt14, 0);
    EXPECT_LT(cameraOffAt14, 0.05f) << "step 14's framing must not be cut";
}

TEST(Level19Totals, ATrashTotalPastItsListIsReportedAndTheStepStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level19.json");
    auto doc = nlohmann::json::parse(in);
    doc["components"][0]["fields"]["trashTotal"] = 7;
    std::string dir = leveltest::FreshDir("l19");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/Level19_TrashTotal7.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 19;
    o.quiet = true;
    o.templatePath = path;
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    // The load error is the one expected; the play is otherwise whole.
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.completeCalls, 1);
    EXPECT_TRUE(r.failure.empty()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel19))
        if (f.rfind("error logged", 0) != 0) ADD_FAILURE() << f;
    ASSERT_EQ(log.Errors().size(), 1u) << testing::PrintToString(log.Errors());
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find("trashTotal") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

}  // namespace
