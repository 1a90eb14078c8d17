// Level 32 (the flying saucer) played by the scripted player in the real game scene, headless, in slot 32.
//  - Every step once and in order with the step table's delays, although each done method is called a second
//    time right after it reported (as a template event firing twice would: the crack step's end, the windows'
//    end and the ending have no guard in their table); one HUD advance per later step; one completion; no
//    error; no camera follower left on; the saucer's lights on at the end.
//  - A pane total past the panes is reported at load, naming the field, and the level still completes with
//    the last pane there is.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "levels/level32/level32.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k (k 12 is step 11B, k 13 and 14 the methods of 12 and 13).
const char* const kDoneMethod[] = {"",          "Step1Done",  "Step2Done",  "Step3Done",   "Step4Done",
                                   "Step5Done", "Step6Done",  "Step7Done",  "Step8Done",   "Step9Done",
                                   "Step10Done", "Step11Done", "Step11BDone", "Step12Done", "Step13Done"};

// From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
// each, 0.5 s after the cracks (finished at the release), 2.5 s from the lights to the completion.
const PlayExpect kLevel32{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                          {1, 1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.5f}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 32;
    o.quiet = true;
    return o;
}

TEST(Level32PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    std::vector<std::string> followersAtEnd;
    bool litAtEnd = false, unlitAtEnd = true;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level32* l = leveltest::Current<shine::Level32>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || !followersAtEnd.empty()) return;
        leveltest::FollowersOn(l->object(), followersAtEnd);
        followersAtEnd.push_back("(checked)");
        litAtEnd = l->UFO_ON && l->UFO_ON->activeSelf();
        unlitAtEnd = l->UFO && l->UFO->activeSelf();
    };
    leveltest::RefireDone(o, [](int k) { return std::string(kDoneMethod[k]); });
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level32");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel32)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    EXPECT_TRUE(litAtEnd) << "the lit saucer is not shown at the end";
    EXPECT_FALSE(unlitAtEnd) << "the unlit saucer is still shown at the end";
}

// Eight panes asked for, six in the crate: said at load, and the level ends with the sixth.
TEST(Level32Panes, ATotalPastThePanesIsReportedAndTheLevelStillCompletes) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level32.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& fields = doc["components"][0]["fields"];
    ASSERT_EQ(fields["PartDrags13"].size(), 6u);
    fields["totalParts"] = 8;

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 14u);
    ASSERT_FALSE(log.Errors().empty());
    for (const std::string& e : log.Errors()) EXPECT_NE(e.find("totalParts"), std::string::npos) << e;
}

}  // namespace
