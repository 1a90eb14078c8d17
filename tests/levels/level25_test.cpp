// Level 25 (the skateboard): its play-through is a row of the table (level_play_table.cpp), with the variant
// popups of the foam, brush and shower steps; here what it checks beyond the table's:
//  - each variant popup stays out as its tool arrives and first comes in at the tool's first release;
//  - a template with too few part targets and a status list shorter than its parts names both fields at load,
//    and the level is still played to its end.
// And the new wheel in a bare scene: let go over its place it is locked, glides there and 0.5 s later shows the
// place's sprite, hides and reports once, with or without its outline and sound (the haptic plays in both); one
// let go elsewhere, or after leaving its place again, is not placed.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/hint_outline.h"
#include "levels/level25/level25.h"
#include "levels/level25/part_placement.h"
#include "levels/register_levels.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 25;
    o.quiet = true;
    return o;
}

// Beyond the table's checks: no variant popup in view before its tool was first let go.
struct Level25Play : leveltest::PlayHooks {
    leveltest::PanelBeforeRelease popups;
    void Frame(int, eng::Engine&) override {
        shine::Level25* l = leveltest::Current<shine::Level25>();
        if (!l) return;
        popups.Frame(l->variants(),
                     {&l->FoamUnlock5.tool_list, &l->BrushUnlock6.tool_list, &l->ShowerUnlock7.tool_list});
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(popups.early.empty()) << "a popup came in before its tool's first release";
    }
};
LEVEL_PLAY_HOOKS(Level25, Level25Play);

// Step 9 shows the first five part targets and step 4 keeps one status per loose part: a template short of
// either is named at load, field by field, and the level still plays through (four targets shown, every part
// counted once).
TEST(Level25Lists, ShortTargetAndStatusListsAreNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level25.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    auto& f = doc["components"][0]["fields"];
    f["PartTargets_9"].erase(f["PartTargets_9"].size() - 1);
    f["AllPartsStatus_4"].erase(0);

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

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
