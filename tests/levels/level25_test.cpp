// Level 25 (the skateboard) played by the scripted player in the real game scene, headless, in slot 25, with
// the variant popups of the foam, brush and shower steps: first variants and random picks (coin and ad slots).
//  - Every step once and in order with the step table's delays (k 1, 3 to 9: no step reports k 2), although
//    each done method is called a second time right after it reported, the unguarded ends of the counted
//    steps included; one HUD advance per later step; one completion; no error; no tool left on.
//  - Each variant popup stays out as its tool arrives and first comes in at the tool's first release.
//  - No camera follower is left on at the end.
//  - A template with too few part targets and a status list shorter than its parts names both fields at load,
//    and the level is still played to its end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/camera_follow.h"
#include "levels/level25/level25.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

namespace fs = std::filesystem;
using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// The done method of each k, in the level's own numbering (k 3 is Step4Done, k 4 Step3Done, k 8 Step7BDone).
std::string DoneOf(int k) {
    switch (k) {
    case 1: return "Step1Done";
    case 3: return "Step4Done";
    case 4: return "Step3Done";
    case 8: return "Step7BDone";
    default: return "Step" + std::to_string(k) + "Done";
    }
}

// 1 s from each step to the next start (which moves the HUD at once); 2 s from the last to the completion.
const PlayExpect kLevel25{{1, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 2}};

void FollowersOn(eng::Object& o, std::vector<std::string>& on) {
    for (auto* f : o.GetComponents<shine::Vorn_CameraFollow>())
        if (f->enabled()) on.push_back(o.path());
    for (eng::Object* c : o.children()) FollowersOn(*c, on);
}

// The variant popup's first button is at or near its place in view.
bool PopupIn(shine::UI_Manager& ui) {
    return !ui.toolsRect.empty() && ui.toolsRect[0] && ui.toolsRect[0]->anchoredPosition.y > -100;
}

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 25;
    o.quiet = true;
    return o;
}

class Level25PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level25PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    o.player.variants = GetParam();
    o.player.seed = 25;
    // Per variant step: the popup was in view before the step's tool was first let go.
    std::vector<int> shownBeforeRelease;
    std::vector<std::string> followersAtEnd;
    int openStep = -1;
    bool released = false, hooked = false;
    static const int kTag = 0;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level25* l = leveltest::Current<shine::Level25>();
        shine::UI_Manager* ui = shine::UI_Manager::instance.Get();
        if (!l || !ui) return;
        if (!hooked) {  // every variant tool's release, whichever is in hand
            for (const auto* set : {&l->FoamUnlock5, &l->BrushUnlock6, &l->ShowerUnlock7})
                for (const auto& t : set->tool_list)
                    if (shine::BasicDrag* d = t.Get()) d->OnMouseUpEvent.Add({&kTag, "release"}, [&] { released = true; });
            hooked = true;
        }
        const int open = l->variants().openSlot();
        if (open != openStep) {
            openStep = open;
            released = false;
        }
        if (open >= 0 && !released && PopupIn(*ui)) shownBeforeRelease.push_back(open);
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty())
            FollowersOn(l->object(), followersAtEnd), followersAtEnd.push_back("(checked)");
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level25");
    EXPECT_EQ(r.playedSlot, 25);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel25)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(r.popups, 3);
    EXPECT_TRUE(shownBeforeRelease.empty()) << "a popup came in before its tool's first release";
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    if (GetParam() == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Level25PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "FirstVariants" : "RandomVariants");
                         });

// Step 9 shows the first five part targets and step 4 keeps one status per loose part: a template short of
// either is named at load, field by field, and the level still plays through (four targets shown, every part
// counted once).
TEST(Level25Lists, ShortTargetAndStatusListsAreNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level25.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& f = doc["components"][0]["fields"];
    f["PartTargets_9"].erase(f["PartTargets_9"].size() - 1);
    f["AllPartsStatus_4"].erase(0);
    const std::string dir = leveltest::FreshDir("l25");
    ASSERT_FALSE(dir.empty());
    const std::string path = dir + "/Level25.prefab";
    std::ofstream(path) << doc.dump();

    eng::LogCapture log;
    auto o = Options();
    o.templatePath = path;
    auto r = shine::autoplay::PlayLevel(o);
    fs::remove_all(dir);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 8u);
    bool targets = false, status = false;
    for (const std::string& e : log.Errors()) {
        targets = targets || e.find("PartTargets_9") != std::string::npos;
        status = status || e.find("AllPartsStatus_4") != std::string::npos;
    }
    EXPECT_TRUE(targets) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(status) << testing::PrintToString(log.Errors());
}

}  // namespace
