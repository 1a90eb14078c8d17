// Level 26 (the bed) played by the scripted player in the real game scene, headless, in slot 26, with the
// variant popups of the duster, spray, scraper, grinder and brush steps: first variants and random picks.
//  - Every step once and in order with the step table's delays (k 1 to 12), although each done method is called
//    a second time right after it reported; one HUD advance per later step, and one per item in the last step;
//    one completion; no error; no tool left on; no camera follower left on.
//  - The mattress takes no press before the second pillow is off, and the cockroaches, out from that moment,
//    react to the spray only once step 5 has started.
//  - A template whose pillowTotal would let the bar fill at the second pillow (2) is named at load, and the level
//    still plays to its end.
//  - An item of the last step let go away from its place is not placed (a bedsheet shows its dropped look); let
//    go over it, it glides there, shows its placed look in front and reports 0.5 s after the release.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level26/item_placement.h"
#include "levels/level26/level26.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

// The done method of each k, in the level's own numbering (k 10 is Step9BDone, k 11 Step10Done, k 12 Step11Done).
std::string DoneOf(int k) {
    if (k == 10) return "Step9BDone";
    if (k > 10) return "Step" + std::to_string(k - 1) + "Done";
    return "Step" + std::to_string(k) + "Done";
}

// From each step event to the next step's HUD advance: 1 s, the bin leaving 0.5 s, the bedding 0.25 s, the spray
// 0.1 s; the two view swaps 1 s + 1.1 s into the fade + 1 s; the completion 1 s after the last. The last step
// moves the HUD once for each of its three items.
const PlayExpect kLevel26{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                          {1, 0.5f, 0.25f, 0.25f, 0.1f, 1, 1, 1, 1, 3.1f, 3.1f, 1},
                          0.05f,
                          {},
                          {{12, 3}}};

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 26;
    o.quiet = true;
    return o;
}

class Level26PlayThrough : public testing::TestWithParam<VariantPick> {};

TEST_P(Level26PlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    eng::LogCapture log;
    auto o = Options();
    o.player.variants = GetParam();
    o.player.seed = 26;
    std::vector<std::string> faults, followersAtEnd;
    o.afterFrame = [&](int, eng::Engine&) {
        shine::Level26* l = leveltest::Current<shine::Level26>();
        if (!l) return;
        shine::BasicDrag* m = l->mattress.Get();
        if (m && m->canDrag && l->pillowThrown < 2 && faults.empty())
            faults.push_back("the mattress took presses after " + std::to_string(l->pillowThrown) + " pillows");
        for (auto& c : l->AllCockroachesCols)
            if (eng::Collider2D* col = c.Get(); col && col->object().activeInHierarchy()) {
                if (l->pillowThrown < 2 && faults.empty()) faults.push_back("a cockroach out before the pillows");
                if (col->enabled() && !l->isStep4Done && faults.empty())
                    faults.push_back("a cockroach live before the spray's step");
            }
        if (shine::GameManager* gm = shine::GameManager::instance.Get(); gm && gm->isComplete && followersAtEnd.empty())
            leveltest::FollowersOn(l->object(), followersAtEnd), followersAtEnd.push_back("(checked)");
    };
    leveltest::RefireDone(o, DoneOf);
    auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, "Level26");
    EXPECT_EQ(r.playedSlot, 26);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, kLevel26)) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    EXPECT_EQ(r.popups, 5);
    EXPECT_EQ(followersAtEnd, std::vector<std::string>{"(checked)"}) << "camera followers left on";
    if (GetParam() == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, Level26PlayThrough, testing::Values(VariantPick::First, VariantPick::Random),
                         [](const testing::TestParamInfo<VariantPick>& i) {
                             return std::string(i.param == VariantPick::First ? "FirstVariants" : "RandomVariants");
                         });

// With a total of 2 the bar would be full at the second pillow, with the mattress still to go.
TEST(Level26Totals, APillowTotalThatEndsAtTheSecondPillowIsNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level26.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["pillowTotal"] = 2;
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 12u);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find("pillowTotal") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

struct Level26Item : shine::test::MechanicsScene {
    Level26Item() { shine::RegisterLevelTypes(); }

    // A folded sheet at (-2, -2) whose sensor must meet the place at (2, 1).
    shine::Lvl26PlaceItem* Make(bool bedsheet) {
        shine::BasicDrag* sheet = Tool("Sheet", {-2, -2, 0}, {0.8f, 0.6f});
        sheet->canReturn = true;
        auto* sr = sheet->object().AddComponent<eng::SpriteRenderer>();
        sr->sprite.path = "art:bed/sheet_folded";
        sheet->thisSR = sr;
        eng::Object* sensor = MechanicsScene::Make("Sensor", {-2, -2, 0}, &sheet->object());
        Box(sensor, {0.3f, 0.3f}, true)->takesPresses = false;
        place = MechanicsScene::Make("Place", {2, 1, 0});
        Box(place, {0.6f, 0.6f}, true)->takesPresses = false;
        hint = MechanicsScene::Make("Hint", {2, 2, 0});
        auto* p = sensor->AddComponent<shine::Lvl26PlaceItem>();
        p->Tool = sheet;
        p->Detect = place;
        p->Target = place;
        p->Indication = hint;
        p->SR = sr;
        p->NewSprite.path = "art:bed/sheet_spread";
        p->SR_Layer = 11;
        p->isBedsheet = bedsheet;
        p->SR_1.path = "art:bed/sheet_held";
        p->SR_2.path = "art:bed/sheet_dropped";
        p->Clip.path = "sound:pop";
        done.Listen(p->OnComplete);
        engine.Step();
        return p;
    }
    // Presses the sheet, drags it to `to` and lets go there.
    void Drop(eng::Vec3 to) {
        eng::InputScript s(engine);
        s.Drag(0, Screen({-2, -2, 0}), Screen(to), 20, false).Release(25, Screen(to));
        engine.Step(12);
        heldLook = place ? sheetLook() : "";
        engine.Step(18);
    }
    std::string sheetLook() const { return item ? item->SR->sprite.path : ""; }

    eng::Object* place = nullptr;
    eng::Object* hint = nullptr;
    shine::Lvl26PlaceItem* item = nullptr;
    std::string heldLook;
    shine::test::Counter done;
};

TEST_F(Level26Item, ABedsheetLetGoAwayFromItsPlaceShowsItsDroppedLookAndStaysFree) {
    item = Make(true);
    Drop({0, 3, 0});
    EXPECT_EQ(heldLook, "art:bed/sheet_held");
    EXPECT_FALSE(item->isPlaced);
    EXPECT_EQ(sheetLook(), "art:bed/sheet_dropped");
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 0);
    EXPECT_TRUE(item->Tool->canDrag);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(Level26Item, LetGoOverItsPlaceItGlidesThereAndReportsHalfASecondLater) {
    for (bool bedsheet : {true, false}) {
        SCOPED_TRACE(bedsheet ? "a bedsheet" : "a plain item");
        done.count = 0;
        sounds.clear();
        item = Make(bedsheet);
        Drop({2, 1, 0});
        EXPECT_TRUE(item->isPlaced);
        EXPECT_FALSE(item->Tool->enabled());
        EXPECT_TRUE(item->Tool->isPlacedCannotMove);
        EXPECT_EQ(sheetLook(), "art:bed/sheet_spread");
        EXPECT_EQ(item->SR->sortingOrder, 11);
        EXPECT_FALSE(hint->activeSelf());
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].source, 2);
        EXPECT_EQ(done.count, 0) << "reported before the glide ends";
        engine.Run(0.5f);
        EXPECT_EQ(done.count, 1);
        EXPECT_NEAR(item->Tool->transform().position().x, 2, 1e-3f);
        EXPECT_NEAR(item->Tool->transform().position().y, 1, 1e-3f);
        item->PlacePart();  // a second release changes nothing
        engine.Run(0.6f);
        EXPECT_EQ(done.count, 1);
        engine.Destroy(&item->Tool->object());
        engine.Destroy(place);
        engine.Destroy(hint);
        engine.Step();
    }
}

}  // namespace
