// Level 36 (the garden bench) played by the scripted player in the real game scene, headless, in slot 36.
//  - Every step once and in order with the step table's delays (k 1 to 11 over the method numbers 1, 2, 4, 7 ..
//    14), although each done method is called a second time right after it reported; one HUD advance per later
//    step; one completion 2 s after the last; no error; no tool or camera follower left on.
//  - A template whose bush total is 0, or whose branch total passes its branches, is named at load, field by
//    field, and the level is still played to its end.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "levels/level36/level36.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;

// The done method of each k: the methods keep the bench's numbers (no 3, 5 or 6).
std::string DoneOf(int k) {
    static const int method[] = {0, 1, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14};
    return k >= 1 && k <= 11 ? "Step" + std::to_string(method[k]) + "Done" : std::string();
}

// 1 s from each step to the next start; 2 s from the last to the completion.
const PlayExpect kLevel36{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 36;
    o.quiet = true;
    return o;
}

TEST(Level36PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    std::vector<std::string> followersAtEnd;
    bool checked = false;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level36* l = leveltest::Current<shine::Level36>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        leveltest::FollowersOn(l->object(), followersAtEnd);
        checked = true;
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level36");
    EXPECT_EQ(r.playedSlot, 36);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel36)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(checked);
    EXPECT_TRUE(followersAtEnd.empty()) << testing::PrintToString(followersAtEnd);
}

struct TotalCase {
    const char* name;
    const char* field;
    int value;
};

class Level36Totals : public testing::TestWithParam<TotalCase> {};

TEST_P(Level36Totals, ABadTotalIsNamedAtLoadAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level36.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"][GetParam().field] = GetParam().value;
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 11u);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find(GetParam().field) != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

INSTANTIATE_TEST_SUITE_P(Totals, Level36Totals,
                         testing::Values(TotalCase{"NoBushes", "totalBushes", 0},
                                         TotalCase{"MoreBranchesThanTheBenchHolds", "branchesTotal", 40}),
                         [](const testing::TestParamInfo<TotalCase>& i) { return std::string(i.param.name); });

}  // namespace
