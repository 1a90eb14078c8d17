// Level 13 (the rusty knife) played by the scripted player in the real game scene, headless, in slot 13.
//  - Every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported (as a template event firing twice would); one HUD advance per later step;
//    one completion; no error; no tool left on.
//  - The vinegar bottle's hold collider is off once the bottle has left the screen, and no camera follower is
//    left on when the level ends (one left on would stop every later camera move).
//  - A template whose sharpener has one stroke end instead of two says so, naming the object and the field,
//    and the level is still played to its end.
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
#include "kit/camera_follow.h"
#include "levels/level13/level13.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;

void FollowersOn(eng::Object& o, std::vector<std::string>& on) {
    for (auto* f : o.GetComponents<shine::Vorn_CameraFollow>())
        if (f->enabled()) on.push_back(o.path());
    for (eng::Object* c : o.children()) FollowersOn(*c, on);
}

// The done method of each k (there is no step 7: k 7 to 10 are the methods of 8 to 11).
const char* const kDoneMethod[] = {"", "Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done",
                                   "Step6Done", "Step8Done", "Step9Done", "Step10Done", "Step11Done"};

// From each step event to the next step's HUD advance (the last: to the completion), from the step table:
// 0.5 s to StartStep2; step 2's swap 1.5 + 1.1 s, then 1 s; 1 s; the soak's 5 s and the 0.5 s rise, the
// player's tap a frame later, 1 s to StartStep5 and its 1.1 s swap; 0.5 s twice; 1 + 1.1 + 1 s; 1.5 + 1 s out
// of the sharpener; 0.5 s; and 1 + 1 s to LevelComplete.
const PlayExpect kLevel13{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                          {0.5f, 3.6f, 1, 7.617f, 0.5f, 0.5f, 3.1f, 2.5f, 0.5f, 2}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 13;
    o.quiet = true;
    return o;
}

TEST(Level13PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    float soakAt = -1;
    bool bottleColOnAfterLeaving = false;
    std::vector<std::string> followersAtEnd;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level13* l = leveltest::Current<shine::Level13>();
        if (!l) return;
        // The bottle has slid out 1 s after the soak began.
        if (soakAt >= 0 && eng::Time::time() > soakAt + 1.1f)
            if (eng::Collider2D* c = l->BottleCol.Get(); c && c->enabled()) bottleColOnAfterLeaving = true;
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty())
            FollowersOn(l->object(), followersAtEnd), followersAtEnd.push_back("(checked)");
    };
    o.onStepEvent = [&](int k) {
        if (k == 4) soakAt = eng::Time::time();
    };
    leveltest::RefireDone(o, [](int k) { return std::string(kDoneMethod[k]); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level13");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel13)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_GE(soakAt, 0);
    EXPECT_FALSE(bottleColOnAfterLeaving) << "the bottle's hold collider came on again once it had left";
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
}

// A sharpener with a single stroke end: the error names the component's object and Targets; the swipes still
// count (without moving the blade), so the level goes on to its end.
TEST(Level13Sharpener, OneStrokeEndIsReportedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/Levels/Level13.json");
    auto doc = nlohmann::ordered_json::parse(in);
    bool cut = false;
    std::function<void(nlohmann::ordered_json&)> walk = [&](nlohmann::ordered_json& n) {
        if (n.contains("components"))
            for (auto& c : n["components"])
                if (c["type"] == "Lvl13SharpKnife") {
                    c["fields"]["Targets"].erase(1);
                    cut = true;
                }
        if (n.contains("children"))
            for (auto& ch : n["children"]) walk(ch);
    };
    walk(doc);
    ASSERT_TRUE(cut);
    std::string dir = (fs::temp_directory_path() / "shine-l13-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    const std::string path = dir + "/Level13_OneEnd.json";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    auto o = Options();
    o.templatePath = path;
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 10u);
    // Said at load and again as the sharpener starts, each time naming the object and the field.
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) {
        EXPECT_NE(e.find("Targets"), std::string::npos) << e;
        EXPECT_NE(e.find("Edge"), std::string::npos) << e;
    }
}

}  // namespace
