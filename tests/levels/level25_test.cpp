// Level 25 (the skateboard) played by the scripted player in the real game scene, headless, in slot 25, with
// the variant popups of the foam, brush and shower steps: first variants and random picks (coin and ad slots).
//  - Every step once and in order with the step table's delays (k 1, 3 to 9: no step reports k 2), although
//    each done method is called a second time right after it reported, the unguarded ends of the counted
//    steps included; one HUD advance per later step; one completion; no error; no tool left on.
//  - Each variant popup stays out as its tool arrives and first comes in at the tool's first release.
//  - No camera follower is left on at the end.
//  - A new wheel let go over its place is locked, glides there and 0.5 s later shows the place's sprite, hides
//    and reports once, with or without its outline and sound (the haptic plays in both); one let go elsewhere,
//    or after leaving its place again, is not placed.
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
#include "kit/hint_outline.h"
#include "levels/level25/level25.h"
#include "levels/level25/part_placement.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"
#include "tests/kit/mechanics/mech_fixture.h"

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

struct Level25Wheel : shine::test::MechanicsScene {
    Level25Wheel() { shine::RegisterLevelTypes(); }

    // A wheel at (-2, -2) and its place at (2, 1), the place's look off.
    shine::Lvl25PlacePart* Make(bool outline, bool clip) {
        shine::BasicDrag* wheel = Tool("Wheel", {-2, -2, 0}, {0.6f, 0.8f});
        if (outline) wheel->object().AddComponent<shine::OutlinePulse>();
        eng::Object* seat = MechanicsScene::Make("Seat", {2, 1, 0});
        Box(seat, {0.6f, 0.6f}, true)->takesPresses = false;
        auto* look = seat->AddComponent<eng::SpriteRenderer>();
        look->SetEnabled(false);
        auto* p = wheel->object().AddComponent<shine::Lvl25PlacePart>();
        p->Tool = wheel;
        p->Target = look;
        if (clip) p->Clip.path = "sound:pop";
        p->ClipDelay = 0.1f;
        done.Listen(p->OnComplete);
        engine.Step();
        return p;
    }
    // Presses the wheel, drags it through `via` to `to` and lets go there.
    void Drop(eng::Vec3 via, eng::Vec3 to) {
        eng::InputScript s(engine);
        s.Drag(0, Screen({-2, -2, 0}), Screen(via), 15, false).Move(20, Screen(to)).Release(35, Screen(to));
        engine.Step(40);
    }
    shine::test::Counter done;
};

// With its outline and sound, or with neither.
class Level25WheelDressed : public Level25Wheel, public testing::WithParamInterface<bool> {};

TEST_P(Level25WheelDressed, LetGoOverItsPlaceItSettlesAndReportsHalfASecondLater) {
    const bool dressed = GetParam();
    shine::Lvl25PlacePart* p = Make(dressed, dressed);
    shine::BasicDrag* wheel = p->Tool.Get();
    Drop({2, 1, 0}, {2, 1, 0});
    EXPECT_TRUE(p->isPlaced);
    EXPECT_TRUE(wheel->isPlacedCannotMove);
    EXPECT_FALSE(wheel->enabled());
    EXPECT_EQ(done.count, 0) << "reported before the glide ends";
    EXPECT_GE(mediumImpacts, 1);
    ASSERT_EQ(sounds.size(), dressed ? 1u : 0u);
    if (dressed) {
        EXPECT_EQ(sounds[0].source, 0);
        EXPECT_FLOAT_EQ(sounds[0].delay, 0.1f);
    }
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(p->Target->enabled()) << "the place shows the wheel";
    EXPECT_FALSE(wheel->object().activeSelf()) << "the dragged wheel hides";
    p->PlaceItem();  // a second release changes nothing
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 1);
}

INSTANTIATE_TEST_SUITE_P(OutlineAndSound, Level25WheelDressed, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return std::string(i.param ? "With" : "Without"); });

TEST_F(Level25Wheel, LetGoElsewhereOrAfterLeavingItsPlaceItStaysFree) {
    shine::Lvl25PlacePart* p = Make(true, true);
    Drop({0, 2, 0}, {0, 2, 0});
    EXPECT_FALSE(p->isPlaced);
    eng::InputScript over(engine);  // over its place, then away before letting go
    over.Drag(0, Screen(p->Tool->transform().position()), Screen({2, 1, 0}), 15, false);
    engine.Step(25);
    EXPECT_TRUE(p->isInsideCollider);
    eng::InputScript away(engine);
    away.Move(0, Screen({-1, 3, 0})).Release(20, Screen({-1, 3, 0}));
    engine.Step(25);
    EXPECT_FALSE(p->isPlaced);
    EXPECT_FALSE(p->isInsideCollider);
    EXPECT_FALSE(p->Tool->dontResetItIsInCollider);
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 0);
    EXPECT_FALSE(p->Target->enabled());
}

}  // namespace
