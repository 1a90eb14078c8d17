// Level 27 (the fish tank): its play-through is a row of the table (level_play_table.cpp), with the variant
// panels of the spray and the foam; here what it checks beyond the table's:
//  - each variant panel stays out as its tool arrives and first comes in at the tool's first release, and a
//    spider reported once more after the last changes nothing;
//  - a spider total past the template's spiders is named at load and the level still ends.
// And the devices on their own:
//  - the pipe tip docks once: its rail, its new home and, by its water, its sorting and its lowest point; the
//    pipes follow its height from the follow height up, the boundary included;
//  - the motor switch: on and off, two taps within the fade keep the sound at full volume, taps over the
//    interface or while paused do nothing;
//  - the three drops: let go outside their zone nothing happens; the first release inside places the item and
//    reports once, after 0.6 s (sand bag, tray) or 4.1 s (fish bowl).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/rope/pipes.h"
#include "levels/level27/level27.h"
#include "levels/level27/machine_toggle.h"
#include "levels/level27/placements.h"
#include "levels/level27/tip_control.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "shell/ui/ui_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {


// Beyond the table's checks: each variant panel stays out as its tool arrives and first comes in at the
// tool's first release, and a spider reported once more after the last changes nothing.
struct Level27Play : leveltest::PlayHooks {
    leveltest::PanelBeforeRelease panels;
    bool extraSpider = false;
    void Frame(int, eng::Engine&) override {
        shine::Level27* l = leveltest::Current<shine::Level27>();
        if (!l) return;
        panels.Frame(l->variants(), {&l->InsectUnlock1.tool_list, &l->FoamUnlock6.tool_list});
        if (l->isStep1Done && !extraSpider) {
            extraSpider = true;
            l->SpiderRemovedStep1();
        }
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(extraSpider);
        EXPECT_TRUE(panels.early.empty()) << "a panel came in before its tool's first release";
    }
};
LEVEL_PLAY_HOOKS(Level27, Level27Play);

// A spider total above the spiders the template holds is named at load, and step 1 still ends once every
// spider there is has been counted.
TEST(Level27Lists, ASpiderTotalPastItsSpidersIsNamedAndTheLevelStillEnds) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level27.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    doc["components"][0]["fields"]["spidersTotal"] = 5;
    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = 27;
    o.quiet = true;
    auto r = leveltest::PlayEdited(o, doc);
    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 14u);
    bool named = false;
    for (const std::string& e : log.Errors()) named = named || e.find("spidersTotal") != std::string::npos;
    EXPECT_TRUE(named) << testing::PrintToString(log.Errors());
}

struct Level27Devices : shine::test::MechanicsScene {
    Level27Devices() { shine::RegisterLevelTypes(); }
};

// ---- the pipe tip ----

struct TipCase {
    bool clean;
    int order;
    float low, follow;
};

class Level27Tip : public Level27Devices, public testing::WithParamInterface<TipCase> {};

TEST_P(Level27Tip, DocksOnceOnItsRailAndThePipesFollowFromTheFollowHeight) {
    const TipCase c = GetParam();
    shine::BasicDrag* tip = Tool("Tip", {2, 2, 0}, {0.3f, 0.3f});
    tip->thisCollider->isTrigger = true;
    auto* sr = tip->object().AddComponent<eng::SpriteRenderer>();
    sr->sortingOrder = 33;
    eng::Object* dock = Make("Dock", {2, 0, 0});
    Box(dock, {0.5f, 0.5f}, true)->takesPresses = false;
    eng::Object* pump = Make("Pump");
    pump->SetActive(false);
    eng::Object* shown = Make("Shown");
    shown->SetActive(false);
    std::vector<shine::StretchyPipe*> pipes;
    auto* t = dock->AddComponent<shine::Lvl27TipControl>();
    for (int i = 0; i < 3; ++i) {
        pipes.push_back(Make("Pipe" + std::to_string(i))->AddComponent<shine::StretchyPipe>());
        t->Pipe.push_back(pipes.back());
    }
    pipes[2]->yAxisControl = false;  // only the first two are driven
    t->Target = &tip->object();
    t->ToolDrag = tip;
    t->WaterPump = pump;
    t->ToolSR = sr;
    t->ObjsEnable = {shown};
    t->isClean = c.clean;
    engine.Step();

    tip->transform().SetPosition({2, 0, 0});  // into the dock
    engine.Step(2);
    ASSERT_TRUE(t->isDone);
    EXPECT_TRUE(pump->activeSelf());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(sr->sortingOrder, c.order);
    EXPECT_FLOAT_EQ(tip->ClampX_L, -0.25f);
    EXPECT_FLOAT_EQ(tip->ClampX_H, -0.25f);
    EXPECT_FLOAT_EQ(tip->ClampY_L, c.low);
    EXPECT_FLOAT_EQ(tip->ClampY_H, 3);
    EXPECT_EQ(tip->startPos, (eng::Vec3{-0.25f, 2.5f, 0}));

    for (float y : {c.follow - 0.01f, c.follow, c.follow + 0.5f}) {
        tip->transform().SetPosition({-0.25f, y, 0});
        engine.Step();
        const bool high = y >= c.follow;
        EXPECT_EQ(pipes[0]->yAxisControl, high) << "at y " << y;
        EXPECT_EQ(pipes[1]->yAxisControl, high) << "at y " << y;
        EXPECT_FALSE(pipes[2]->yAxisControl) << "a third pipe is not driven";
    }

    // A second contact changes nothing.
    pump->SetActive(false);
    tip->transform().SetPosition({5, 5, 0});
    engine.Step(2);
    tip->transform().SetPosition({2, 0, 0});
    engine.Step(2);
    EXPECT_FALSE(pump->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Water, Level27Tip,
                         testing::Values(TipCase{false, -17, 0.7f, 2.25f}, TipCase{true, -2, 1.5f, 2.15f}),
                         [](const testing::TestParamInfo<TipCase>& i) {
                             return std::string(i.param.clean ? "Clean" : "Dirty");
                         });

// ---- the motor switch ----

struct Motor : Level27Devices {
    Motor() {
        motor = Make("Motor", {0, -2, 0});
        eng::Object* handle = Make("Handle", {0, 0, 0});
        Box(handle, {1, 1});
        gated = Box(Make("Gated", {2, 2, 0}), {0.5f, 0.5f}, true);
        gated->SetEnabled(false);
        source = handle->AddComponent<eng::AudioSource>();
        source->loop = true;
        source->clip.path = "sound:vacuum_loop";
        sr = handle->AddComponent<eng::SpriteRenderer>();
        sw = handle->AddComponent<shine::Lvl27MachineToggle>();
        sw->Motor = motor;
        sw->ToolSource = source;
        sw->HandleSR = sr;
        sw->ToolCol = gated;
        taps.Listen(sw->OnToggle);
        engine.Step();
    }
    void TapIt() {
        eng::InputScript s(engine);
        s.Tap(0, Screen({0, 0, 0}));
        engine.Step(4);
    }
    eng::Object* motor;
    eng::Collider2D* gated;
    eng::AudioSource* source;
    eng::SpriteRenderer* sr;
    shine::Lvl27MachineToggle* sw;
    shine::test::Counter taps;
};

TEST_F(Motor, ATapTurnsItOnAndAnotherOffAgain) {
    const eng::Vec3 rest = motor->transform().localPosition();
    TapIt();
    EXPECT_TRUE(sw->stateIs);
    EXPECT_TRUE(gated->enabled());
    EXPECT_FALSE(sr->flipY);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(taps.count, 1);
    EXPECT_GE(mediumImpacts, 1);
    engine.Run(0.6f);
    EXPECT_NEAR(source->volume, 1, 1e-3);
    TapIt();
    EXPECT_FALSE(sw->stateIs);
    EXPECT_FALSE(gated->enabled());
    EXPECT_TRUE(sr->flipY);
    EXPECT_EQ(motor->transform().localPosition(), rest) << "it stands where it started";
    engine.Run(0.6f);
    EXPECT_FALSE(source->isPlaying()) << "the sound stops once faded out";
}

TEST_F(Motor, TwoQuickTapsLeaveItRunningAtFullVolume) {
    TapIt();
    engine.Run(0.6f);
    TapIt();  // off: the fade-out starts
    engine.Run(0.1f);
    TapIt();  // on again within it
    engine.Run(1.0f);
    EXPECT_TRUE(sw->stateIs);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->volume, 1, 1e-3);
}

TEST_F(Motor, TapsOverTheInterfaceOrWhilePausedDoNothing) {
    overUI = true;
    TapIt();
    overUI = false;
    paused = true;
    TapIt();
    EXPECT_FALSE(sw->stateIs);
    EXPECT_FALSE(gated->enabled());
    EXPECT_EQ(taps.count, 0);
}

// ---- the three drops ----

enum class Drop { Sandbag, Fish, Items };

struct DropCase {
    Drop kind;
    float reportAfter;
};

class Level27Drop : public Level27Devices, public testing::WithParamInterface<DropCase> {
protected:
    void SetUp() override {
        tool = Tool("Item", {-2, -2, 0}, {0.6f, 0.6f});
        zone = Make("Zone", {2, 1, 0});
        Box(zone, {0.8f, 0.8f}, true)->takesPresses = false;
        target = Make("Target", {2, 1.5f, 0});
        target->SetActive(false);
        switch (GetParam().kind) {
        case Drop::Sandbag: {
            auto* p = tool->object().AddComponent<shine::Lvl27PlaceSandbag>();
            p->Target = target;
            place = p;
            break;
        }
        case Drop::Fish: {
            auto* p = tool->object().AddComponent<shine::Lvl27PlaceFish>();
            p->Target = target;
            p->Anim = target;
            fish = Make("Fish");
            fish->SetActive(false);
            p->FishEnable = {fish};
            place = p;
            break;
        }
        case Drop::Items: {
            auto* p = tool->object().AddComponent<shine::Lvl27PlaceItems>();
            eng::Object* piece = Make("Piece", {-2, -2, 0}, &tool->object());
            p->Childs = {piece->AddComponent<eng::SpriteRenderer>()};
            auto* placed = target->AddComponent<eng::SpriteRenderer>();
            placed->SetEnabled(false);
            target->SetActive(true);
            p->ChildTargets = {placed};
            p->ChildHolder = Make("Holder");
            p->SandSr = Make("Sand")->AddComponent<eng::SpriteRenderer>();
            p->SandSpriteNew.path = "art:fishtank/sand_pebbles";
            place = p;
            break;
        }
        }
        place->Tool = tool;
        place->Detect = zone;
        place->Clip.path = "sound:pop";
        done.Listen(place->OnCompelete);
        engine.Step();
    }
    void DropAt(eng::Vec3 to) {
        eng::InputScript s(engine);
        s.Drag(0, Screen(tool->transform().position()), Screen(to), 15, false).Move(20, Screen(to)).Release(35, Screen(to));
        engine.Step(40);
    }
    shine::BasicDrag* tool = nullptr;
    eng::Object *zone = nullptr, *target = nullptr, *fish = nullptr;
    shine::Lvl27Placement* place = nullptr;
    shine::test::Counter done;
};

TEST_P(Level27Drop, OutsideNothingInsideItPlacesAndReportsOnceOnTime) {
    DropAt({0, 2, 0});
    EXPECT_FALSE(place->isPlaced);
    EXPECT_TRUE(tool->canDrag);
    engine.Run(5);
    EXPECT_EQ(done.count, 0);

    DropAt({2, 1, 0});
    ASSERT_TRUE(place->isPlaced);
    EXPECT_TRUE(tool->isPlacedCannotMove);
    EXPECT_FALSE(tool->canDrag);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_GE(sounds[0].source, 0);
    EXPECT_LE(sounds[0].source, 2);
    const float after = GetParam().reportAfter;
    engine.Run(after - 0.1f);
    EXPECT_EQ(done.count, 0) << "reported early";
    engine.Run(0.2f);
    EXPECT_EQ(done.count, 1);
    switch (GetParam().kind) {
    case Drop::Sandbag: EXPECT_TRUE(target->activeSelf()); break;
    case Drop::Fish: EXPECT_TRUE(fish->activeSelf()); break;
    case Drop::Items:
        EXPECT_TRUE(target->GetComponent<eng::SpriteRenderer>()->enabled());
        EXPECT_EQ(static_cast<shine::Lvl27PlaceItems*>(place)->SandSr->sprite.path, "art:fishtank/sand_pebbles");
        EXPECT_FALSE(barValues.empty());
        break;
    }
    if (GetParam().kind != Drop::Items) {
        EXPECT_FALSE(tool->object().activeSelf());
    }
    place->isInsideCollider = true;  // a later release changes nothing
    tool->OnMouseUpEvent.Raise();
    engine.Run(5);
    EXPECT_EQ(done.count, 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Level27Drop,
                         testing::Values(DropCase{Drop::Sandbag, 0.6f}, DropCase{Drop::Fish, 4.1f},
                                         DropCase{Drop::Items, 0.6f}),
                         [](const testing::TestParamInfo<DropCase>& i) {
                             return std::string(i.param.kind == Drop::Sandbag ? "Sandbag"
                                                : i.param.kind == Drop::Fish  ? "FishBowl"
                                                                              : "Tray");
                         });

}  // namespace
