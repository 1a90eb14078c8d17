// Level 38 (the dog): its play-through is a row of the table (level_play_table.cpp). Here:
//  - a template whose mud total is 0 (every report would log and the first would end the step) is named at load;
//  - the dryer's hold in a bare scene: it adds up over two contacts, pauses between them, reports only at the
//    release, and a new contact after completion does not complete it again.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "levels/level38/tap_and_hold.h"
#include "levels/register_levels.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 38;
    o.quiet = true;
    return o;
}

TEST(Level38Totals, AMudTotalOfNoneIsNamedAtLoad) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level38.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["totalMudPieces"] = 0;
    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);
    bool named = false;
    for (const std::string& e : log.Errors())
        named = named || e.find("totalMudPieces: 0, but it must be above 0") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(r.completed) << r.failure;
}

struct DryerHold : shine::test::MechanicsScene {
    DryerHold() {
        shine::RegisterLevelTypes();
        shine::BasicDrag* dryer = Tool("Dryer", {0, 0, 0});
        eng::Object* tip = Make("Tip", {0, 0, 0}, &dryer->object());
        tipCol = Box(tip, {0.3f, 0.3f}, true);
        tipCol->takesPresses = false;
        tipCol->SetEnabled(false);
        eng::Object* target = Make("Coat", {3, 0, 0});
        Box(target, {1, 1}, true)->takesPresses = false;
        warm = target->AddComponent<eng::SpriteRenderer>();
        warm->SetAlpha(0);
        hold = tip->AddComponent<shine::Level38_TapandHold>();
        hold->targetObj = target;
        hold->thisTool = dryer;
        hold->thisToolTip = tipCol;
        hold->targetSprite = warm;
        done.Listen(hold->onHoldComplete);
        hold->OnCreate();  // its fields are set after the engine created it
        engine.Step();
    }
    eng::Collider2D* tipCol = nullptr;
    eng::SpriteRenderer* warm = nullptr;
    shine::Level38_TapandHold* hold = nullptr;
    shine::test::Counter done;
};

TEST_F(DryerHold, TwoContactsAddUpPauseBetweenAndReportOnceAtTheRelease) {
    const eng::Vec2 home = Screen({0, 0, 0}), coat = Screen({3, 0, 0}), away = Screen({0, 2, 0});
    eng::InputScript s(engine);
    s.Press(0, home).Move(5, coat);                   // on the coat from frame 5: 1 s of contact
    s.Move(65, away);                                 // off it for half a second
    s.Move(95, coat);                                 // back on for 1.7 s: 2.5 s in all
    s.Move(205, away).Move(215, coat).Move(225, away);  // after completion: a new contact, then off again
    s.Release(235, away);
    engine.Step(80);
    EXPECT_NEAR(hold->currentProgress, 0.4f, 0.03f) << "the hold pauses where the contact ended";
    ASSERT_FALSE(barValues.empty());
    EXPECT_NEAR(barValues.back(), 0.4f, 0.03f);
    EXPECT_FALSE(hold->isHolding);
    engine.Step(120);
    EXPECT_GE(hold->currentProgress, 1) << "complete (the last frame may pass 1 by its share)";
    EXPECT_NEAR(warm->color.a, 1, 1e-3f);
    EXPECT_EQ(done.count, 0) << "reported before the release";
    engine.Step(40);
    EXPECT_EQ(done.count, 1) << "one report however many contacts followed the completion";
    EXPECT_FALSE(tipCol->enabled()) << "the tip is live only while the tool is pressed";
    engine.Run(0.9f);
    EXPECT_NEAR(warm->color.a, 1, 0.02f) << "the fade waits 1 s";
    engine.Run(2.3f);
    EXPECT_NEAR(warm->color.a, 0, 0.02f);
}

}  // namespace
