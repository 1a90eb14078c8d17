// Level 40 (the bank vault): its play-through is a row of the table (level_play_table.cpp; the unguarded ends of
// k 5 and k 12 are among the done methods it calls twice); here what it checks beyond the table's, the alarm
// light lit at the end, and its devices in a bare scene:
//  - The saw cut counts horizontal strokes: travel that cancels out counts nothing, one long frame counts one
//    swipe, each stroke of the step distance counts one, and the cut reports once at its 18th swipe; a still
//    frame stops the saw's motion, dust and sound; a press over the interface is refused; haptics are spaced.
//  - The tape strips spin away by whole degrees drawn both ways (the draw from 50 down to -50), each reported
//    at its touch.
//  - The saw is placed the moment it touches its drop zone, while still held, and stays free to come back; the
//    last part let go outside its place stays draggable, let go inside it is placed and reports once.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kit/basic_drag.h"
#include "levels/level40/door_placement.h"
#include "levels/level40/level40.h"
#include "levels/level40/pieces.h"
#include "levels/level40/saw.h"
#include "levels/register_levels.h"
#include "shell/game_manager.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

// Beyond the table's checks: the new alarm's light is on at the end.
struct Level40Play : leveltest::PlayHooks {
    float lightAtEnd = -1;
    void Frame(int, eng::Engine&) override {
        shine::Level40* l = leveltest::Current<shine::Level40>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || lightAtEnd >= 0) return;
        if (eng::SpriteRenderer* light = l->AlarmOn.Get())
            lightAtEnd = light->object().activeInHierarchy() ? light->color.a : 0;
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_NEAR(lightAtEnd, 1, 0.01) << "the new alarm's light is not on at the end";
    }
};
LEVEL_PLAY_HOOKS(Level40, Level40Play);

// ---- the devices ----

struct Level40Devices : shine::test::MechanicsScene {
    Level40Devices() { shine::RegisterLevelTypes(); }

    // A placed saw at the origin (its collider 4 x 2), with its motion animator, dust and sound.
    shine::Lvl40SawCutter* Saw() {
        eng::Object* o = Make("PlacedSaw");
        Box(o, {4, 2});
        auto* c = o->AddComponent<shine::Lvl40SawCutter>();
        c->saw = Scrubbed(Make("Motion", {}, o));
        c->cutParticles = o->AddComponent<eng::ParticleSystem>();
        c->Source = o->AddComponent<eng::AudioSource>();
        cut.Listen(c->OnComplete);
        engine.Step();
        return c;
    }
    // Presses the saw's middle, then moves the finger by each of `dx` (screen pixels), one frame each.
    void Stroke(const std::vector<float>& dx, bool release = true) {
        eng::InputScript s(engine);
        eng::Vec2 p = Screen({0, 0, 0});
        s.Press(0, p);
        int f = 1;
        for (float d : dx) s.Move(f++, p = {p.x + d, p.y});
        if (release) s.Release(f++, p);
        engine.Step(f + 1);
    }
    shine::test::Counter cut;
};

struct StrokeCase {
    const char* name;
    std::vector<float> dx;
    int swipes;
};

class Level40SawStrokes : public Level40Devices, public testing::WithParamInterface<StrokeCase> {};

TEST_P(Level40SawStrokes, CountsOneSwipePerStepOfHorizontalTravel) {
    shine::Lvl40SawCutter* c = Saw();
    Stroke(GetParam().dx);
    EXPECT_NEAR(c->_currentProgress, 0.05f * static_cast<float>(GetParam().swipes), 1e-4f);
    EXPECT_EQ(cut.count, 0);
}

INSTANTIATE_TEST_SUITE_P(Strokes, Level40SawStrokes,
                         testing::Values(StrokeCase{"ThereAndBackUnderAStep", {50, -50}, 0},
                                         StrokeCase{"OneLongFrame", {200}, 1},
                                         StrokeCase{"BackAndForthAStepEachWay", {80, -80, 80, -80}, 4},
                                         StrokeCase{"SlowStrokeInSmallMoves", {20, 20, 20, 20, 20, 20, 20, 20}, 2},
                                         StrokeCase{"VerticalOnly", {0, 0, 0}, 0}),
                         [](const testing::TestParamInfo<StrokeCase>& i) { return std::string(i.param.name); });

TEST_F(Level40Devices, TheCutReportsOnceAtItsEighteenthSwipeAndThenTakesNoInput) {
    shine::Lvl40SawCutter* c = Saw();
    Stroke(std::vector<float>(17, 90));
    EXPECT_EQ(cut.count, 0);
    Stroke({90});
    EXPECT_EQ(cut.count, 1);
    EXPECT_TRUE(c->_isCompleted);
    EXPECT_FALSE(c->canDrag);
    EXPECT_FALSE(c->object().GetComponent<eng::Collider2D>()->enabled());
    EXPECT_FALSE(c->_isCutting);
    const float at = c->_currentProgress;
    c->PerformSwipe(90);
    EXPECT_EQ(cut.count, 1);
    EXPECT_FLOAT_EQ(c->_currentProgress, at);
}

TEST_F(Level40Devices, AStillFrameStopsTheSawAndTheNextSwipeStartsItAgain) {
    shine::Lvl40SawCutter* c = Saw();
    eng::InputScript s(engine);
    eng::Vec2 p = Screen({0, 0, 0});
    s.Press(0, p).Move(1, {p.x + 90, p.y});
    engine.Step(2);
    EXPECT_TRUE(c->_isCutting);
    EXPECT_EQ(c->saw->speed, 1);
    EXPECT_TRUE(c->cutParticles->isPlaying());
    engine.Step(1);  // held still
    EXPECT_FALSE(c->_isCutting);
    EXPECT_EQ(c->saw->speed, 0);
    EXPECT_FALSE(c->cutParticles->isPlaying());
    eng::InputScript again(engine);
    again.Move(0, {p.x, p.y});
    engine.Step(1);
    EXPECT_TRUE(c->_isCutting);
    EXPECT_NEAR(c->_currentProgress, 0.1f, 1e-4f) << "the progress stays across the pause";
}

TEST_F(Level40Devices, APressOverTheInterfaceIsRefused) {
    shine::Lvl40SawCutter* c = Saw();
    overUI = true;
    Stroke({90, 90});
    EXPECT_FLOAT_EQ(c->_currentProgress, 0);
    EXPECT_FALSE(c->_isCutting);
}

TEST_F(Level40Devices, FastSwipesGiveAHapticAtMostEveryThreeTenthsOfASecond) {
    Saw();
    Stroke({90, 90, 90, 90, 90, 90});  // six swipes in a tenth of a second
    EXPECT_EQ(mediumImpacts, 1);
}

TEST_F(Level40Devices, TheSawIsPlacedTheMomentItTouchesItsZoneEvenWhileHeld) {
    shine::BasicDrag* saw = Tool("Saw", {-2, 0, 0});
    eng::Object* zone = Make("SawPlace", {2, 0, 0});
    Box(zone, {0.6f, 0.6f}, true)->takesPresses = false;
    eng::Object* target = Make("PlacedSaw", {2, 0.5f, 0});
    target->SetActive(false);
    auto* p = saw->object().AddComponent<shine::Lvl40PlaceSaw>();
    p->Tool = saw;
    p->Detect = zone;
    p->Target = target;
    cut.Listen(p->OnComplete);
    engine.Step();
    eng::InputScript s(engine);
    s.Drag(0, Screen({-2, 0, 0}), Screen({2, 0, 0}), 15, false);
    engine.Step(18);
    EXPECT_TRUE(p->isPlaced) << "not placed while held";
    EXPECT_FALSE(saw->enabled());
    EXPECT_FALSE(saw->canDrag);
    EXPECT_FALSE(saw->isPlacedCannotMove) << "the saw must come back for the next hinge";
    EXPECT_EQ(cut.count, 0);
    engine.Step(40);
    EXPECT_EQ(cut.count, 1);
    EXPECT_FALSE(target->activeSelf()) << "the template's lists swap the saws, not the placement";
    EXPECT_TRUE(saw->object().activeSelf());
    eng::InputScript away(engine);
    away.Move(0, Screen({-2, 0, 0})).Release(10, Screen({-2, 0, 0}));
    engine.Step(50);
    EXPECT_EQ(cut.count, 1);
}

TEST_F(Level40Devices, TheLastPartLetGoOutsideItsPlaceStaysDraggableAndInsideIsPlacedOnce) {
    shine::BasicDrag* part = Tool("Alarm", {-2, 0, 0});
    eng::Object* zone = Make("AlarmPlace", {2, 0, 0});
    Box(zone, {0.6f, 0.6f}, true)->takesPresses = false;
    eng::Object* fitted = Make("Fitted", {2, 0, 0});
    fitted->SetActive(false);
    auto* p = part->object().AddComponent<shine::Lvl40PlaceDoor>();
    p->Tool = part;
    p->Detect = zone;
    p->Target = fitted;
    cut.Listen(p->OnComplete);
    engine.Step();
    eng::InputScript s(engine);
    s.Drag(0, Screen({-2, 0, 0}), Screen({0, 1.5f, 0}), 15);
    engine.Step(20);
    EXPECT_FALSE(p->isPlaced);
    EXPECT_TRUE(part->canDrag);
    eng::InputScript in(engine);
    in.Drag(0, Screen({0, 1.5f, 0}), Screen({2, 0, 0}), 15);
    engine.Step(60);
    EXPECT_TRUE(p->isPlaced);
    EXPECT_TRUE(part->isPlacedCannotMove);
    EXPECT_EQ(cut.count, 1);
    EXPECT_TRUE(fitted->activeSelf());
    EXPECT_FALSE(part->object().activeSelf());
}

TEST_F(Level40Devices, TapeStripsSpinAwayByWholeDegreesDrawnBothWays) {
    eng::Object* head = Make("Head");
    auto* tape = head->AddComponent<shine::Lvl40RemoveTape>();
    tape->Clips = {eng::AssetRef{"sound:tape_rip"}};
    constexpr int kStrips = 16;
    for (int i = 0; i < kStrips; ++i) tape->Tapes.push_back(Make("Strip" + std::to_string(i))->AddComponent<eng::SpriteRenderer>());
    cut.Listen(tape->OnComplete);
    for (int i = 0; i < kStrips; ++i) tape->RemoveMud(i);
    EXPECT_EQ(cut.count, kStrips) << "every strip is reported at its touch";
    engine.Run(1.0f);
    int left = 0, right = 0;
    for (auto& t : tape->Tapes) {
        float z = t->transform().localEulerAngles().z;
        if (z > 180) z -= 360;
        EXPECT_NEAR(z, std::round(z), 1e-3) << z;
        EXPECT_LE(std::fabs(z), 100.001f) << "two turns of at most 50 degrees";
        (z < 0 ? left : right) += 1;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
}

}  // namespace
