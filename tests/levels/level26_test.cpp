// Level 26 (the bed): its play-through is a row of the table (level_play_table.cpp), with the variant popups of
// the duster, spray, scraper, grinder and brush steps; here what it checks beyond the table's:
//  - the mattress takes no press before the second pillow is off, and the cockroaches, out from that moment,
//    react to the spray only once step 5 has started;
//  - a template whose pillowTotal would let the bar fill at the second pillow (2) is named at load, and the level
//    still plays to its end.
// And in a bare scene: an item of the last step let go away from its place is not placed (a bedsheet shows its
// dropped look); let go over it, it glides there, shows its placed look in front and reports 0.5 s after the
// release.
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
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 26;
    o.quiet = true;
    return o;
}

// Beyond the table's checks: the mattress and the cockroaches wait for the pillows, the cockroaches for the
// spray's step too.
struct Level26Play : leveltest::PlayHooks {
    std::vector<std::string> faults;
    void Frame(int, eng::Engine&) override {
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
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    }
};
LEVEL_PLAY_HOOKS(Level26, Level26Play);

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
