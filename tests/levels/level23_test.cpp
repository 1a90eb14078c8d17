// Level 23 (the kitchen sink): its play-through is a row of the table (level_play_table.cpp). Here:
//  - Totals past their lists: the load names the field and both counted steps still end.
//  - The net's pull, in a bare scene: it eases in from any distance and lands on its goal; only listed items
//    are caught, each once, two at a time too.
//  - The plug placement: only a release inside its zone drops the tool, and the report follows once.
//  - The plug driver obeys the input rule: over the interface or while paused it stops; with isFirst the bar
//    runs from 0.7 to 1 over the plug's path; home, it sends the wrench away and reports once.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "kit/hint_outline.h"
#include "levels/level23/item_catch.h"
#include "levels/level23/plug_driver.h"
#include "levels/level23/plug_placement.h"
#include "tests/kit/mechanics/mech_fixture.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 23;
    o.quiet = true;
    return o;
}

// trashTotal and piecesTotal past their lists: the load names each field, and each count ends at its last piece.
TEST(Level23Totals, TotalsPastTheirListsAreReportedAndTheStepsStillEnd) {
    std::ifstream in(eng::io::AssetDir() + "/packs/level_prefabs_pack/Assets/BundledLevels/Level23.prefab");
    auto doc = nlohmann::ordered_json::parse(in);
    bool set = false;
    for (auto& c : doc["components"])
        if (c["type"] == "Level23") {
            c["fields"]["trashTotal"] = 7;
            c["fields"]["piecesTotal"] = 9;
            set = true;
        }
    ASSERT_TRUE(set);

    eng::LogCapture log;
    auto r = leveltest::PlayEdited(Options(), doc);

    EXPECT_TRUE(r.completed) << r.failure;
    EXPECT_EQ(r.stepEvents.size(), 13u);
    bool trash = false, pieces = false;
    for (const std::string& e : log.Errors()) {
        trash = trash || e.find("trashTotal") != std::string::npos;
        pieces = pieces || e.find("piecesTotal") != std::string::npos;
    }
    EXPECT_TRUE(trash) << testing::PrintToString(log.Errors());
    EXPECT_TRUE(pieces) << testing::PrintToString(log.Errors());
}

}  // namespace

namespace shine::test {
namespace {

struct Level23Parts : MechanicsScene {
    Level23Parts() {
        eng::TypeRegistry::Instance().Register<Level23_ItemCatch>();
        eng::TypeRegistry::Instance().Register<Lvl23InsertPlug>();
    }
    // A floating bit: a collider, a bobbing motion and a hint outline, as the template gives them.
    eng::Object* Piece(const std::string& name, eng::Vec3 at) {
        eng::Object* p = Make(name, at);
        auto* c = p->AddComponent<eng::Collider2D>();
        c->shape = eng::ColliderShape::Circle;
        c->radius = 0.2f;
        p->AddComponent<eng::tween::TweenAnimation>();
        p->AddComponent<OutlinePulse>();
        return p;
    }
    Level23_ItemCatch* Catcher(eng::Vec3 at, float moveSpeed) {
        eng::Object* net = Make("Net", at);
        auto* trig = Box(net, {1, 1}, true);
        trig->takesPresses = false;
        auto* c = net->AddComponent<Level23_ItemCatch>();
        c->targetPoint = eng::Ref<eng::Object>(net);
        c->radius = 0;  // the goal is the catch point itself
        c->moveSpeed = moveSpeed;
        hits.Listen(c->OnHit);
        return c;
    }
    static float Dist(const eng::Object* a, eng::Vec3 b) { return (a->transform().position() - b).Length(); }
    Counter hits;
};

// An item 5 units from the catch point (and from the origin) moves a little at the first update, then closes in,
// and is on the goal when the pull's time is up; it is the net's child from the catch on.
TEST_F(Level23Parts, APullEasesInFromAnyDistanceAndEndsOnItsGoal) {
    Level23_ItemCatch* c = Catcher({0, 0, 0}, 1);
    eng::Object* far = Piece("Far", {3, 4, 0});
    c->targetObjects = {eng::Ref<eng::Object>(far)};
    engine.Step(1);

    ASSERT_TRUE(c->IsTargetObject(far));
    c->PullObject(far);
    EXPECT_EQ(far->parent(), &c->object());
    EXPECT_FALSE(far->GetComponent<eng::Collider2D>()->enabled());
    EXPECT_FALSE(far->GetComponent<eng::tween::TweenAnimation>()->enabled());
    engine.Step(2);
    EXPECT_GT(Dist(far, {0, 0, 0}), 4.0f) << "the item jumped to its goal";
    engine.Step(3);
    const float mid = Dist(far, {0, 0, 0});
    EXPECT_LT(mid, 4.0f);
    EXPECT_GT(mid, 1.0f);
    engine.Step(60);
    EXPECT_LT(Dist(far, {0, 0, 0}), 1e-3f);
    EXPECT_EQ(hits.count, 1);
}

// Two listed bits inside the net's trigger are both caught in the same frame, each reported; an object that
// is not listed is left alone and not reported; nothing is caught twice.
TEST_F(Level23Parts, OnlyListedItemsAreCaughtEachOnce) {
    Level23_ItemCatch* c = Catcher({0, 0, 0}, 0.5f);
    eng::Object* a = Piece("A", {0.2f, 0, 0});
    eng::Object* b = Piece("B", {-0.2f, 0.1f, 0});
    eng::Object* stray = Piece("Stray", {0, -0.2f, 0});
    c->targetObjects = {eng::Ref<eng::Object>(a), eng::Ref<eng::Object>(b)};
    engine.Step(3);
    EXPECT_EQ(hits.count, 2);
    EXPECT_EQ(a->parent(), &c->object());
    EXPECT_EQ(b->parent(), &c->object());
    EXPECT_EQ(stray->parent(), nullptr);
    EXPECT_TRUE(stray->GetComponent<eng::Collider2D>()->enabled());
    EXPECT_FALSE(c->IsTargetObject(stray));
    engine.Step(60);
    EXPECT_EQ(hits.count, 2);
}

struct Level23PlugDriver : MechanicsScene {
    Level23PlugDriver() {
        eng::TypeRegistry::Instance().Register<Lvl23InsertPlug>();
        wrench = Tool("Wrench", {0, 0, 0});
        wrench->canReturn = false;
        plug = Make("Plug", {-1, 2, 0});
        eng::Object* home = Make("Home", {0, 2, 0});
        eng::Object* root = Make("Driver");
        d = root->AddComponent<Lvl23InsertPlug>();
        d->ToolInput = eng::Ref<BasicDrag>(wrench);
        d->Plug = eng::Ref<eng::Object>(plug);
        d->PlugTarget = eng::Ref<eng::Object>(home);
        d->Wranch = eng::Ref<eng::Object>(&wrench->object());
        d->isFirst = true;
        done.Listen(d->OnComplete);
        engine.Step(1);
    }
    // The finger keeps the wrench moving in small circles from frame `from` for `frames` frames.
    void Wiggle(eng::InputScript& s, int from, int frames) {
        for (int i = 0; i < frames; ++i) {
            const float a = 0.4f * static_cast<float>(from + i);
            s.Move(from + i, Screen({0.3f * std::cos(a), 0.3f * std::sin(a), 0}));
        }
    }
    float PlugX() const { return plug->transform().position().x; }

    BasicDrag* wrench = nullptr;
    eng::Object* plug = nullptr;
    Lvl23InsertPlug* d = nullptr;
    Counter done;
};

// The plug moves only while the wrench moves in a press that counts; the pointer over the interface or a pause
// stops it on the spot (and the finger's return lets it go on); the bar reads 0.7 + p / 3 on the way.
TEST_F(Level23PlugDriver, OverTheInterfaceOrPausedThePlugStops) {
    eng::InputScript s(engine);
    s.Press(0, Screen({0.3f, 0, 0}));
    Wiggle(s, 1, 200);
    engine.Step(20);
    const float moving = PlugX();
    EXPECT_GT(moving, -1.0f) << "the plug did not move while the wrench did";
    ASSERT_FALSE(barValues.empty());
    for (float v : barValues) {
        EXPECT_GE(v, Lvl23InsertPlug::kFirstBarFrom - 1e-4f);
        EXPECT_LE(v, Lvl23InsertPlug::kFirstBarFrom + 1.0f / 3 + 1e-4f);
    }

    overUI = true;
    engine.Step(2);
    const float held = PlugX();
    engine.Step(15);
    EXPECT_FLOAT_EQ(PlugX(), held) << "the plug went on with the pointer over the interface";
    EXPECT_LT(held, 0.0f);
    overUI = false;
    engine.Step(5);
    EXPECT_GT(PlugX(), held);

    paused = true;
    engine.Step(2);
    const float pausedAt = PlugX();
    engine.Step(15);
    EXPECT_FLOAT_EQ(PlugX(), pausedAt) << "the plug went on while paused";
    EXPECT_EQ(done.count, 0);
}

// Driven home in bursts: the bar ends full, the report comes once, and the wrench leaves to x 7 even though the
// finger lets go of it after the plug is home (the release would otherwise send it back onto the plug).
TEST_F(Level23PlugDriver, HomeInBurstsItReportsOnceAndSendsTheWrenchAway) {
    wrench->canReturn = true;  // as the template's wrench: a release sends it back to where its drag began
    eng::InputScript s(engine);
    s.Press(0, Screen({0.3f, 0, 0}));
    Wiggle(s, 1, 30);
    s.Release(31, Screen({0.3f, 0, 0}));
    engine.Step(40);
    const float paused = PlugX();
    EXPECT_LT(paused, 0.0f);
    engine.Step(20);
    EXPECT_FLOAT_EQ(PlugX(), paused) << "the plug moved without the finger";

    eng::InputScript s2(engine);
    s2.Press(0, Screen(wrench->transform().position()));
    Wiggle(s2, 1, 150);
    int frame = 0;
    while (!d->isDone && frame < 150) engine.Step(1), ++frame;
    ASSERT_TRUE(d->isDone);
    eng::InputScript lift(engine);  // the finger lets go while the wrench is on its way out
    lift.Release(5, Screen({0.3f, 0, 0}));
    engine.Step(10);
    EXPECT_TRUE(d->isDone);
    EXPECT_EQ(done.count, 1);
    EXPECT_NEAR(PlugX(), 0, 1e-4f);
    ASSERT_FALSE(barValues.empty());
    EXPECT_GE(barValues.back(), 1.0f) << "the bar is full at the end (the HUD clamps past 1)";
    engine.Step(60);
    EXPECT_NEAR(wrench->transform().position().x, 7, 1e-3f);
    EXPECT_EQ(done.count, 1);
}

// A release away from the detection zone leaves the tool to its own drag; a later one inside drops it on the
// target, then the target's object takes its place and the report comes once; later releases change nothing.
TEST_F(Level23Parts, APlugIsPlacedOnlyByAReleaseInsideItsZone) {
    eng::TypeRegistry::Instance().Register<Lvl23PlacePlug>();
    BasicDrag* tool = Tool("NewValve", {0, 0, 0}, {0.5f, 0.5f});
    eng::Object* zone = Make("Seat", {3, 0, 0});
    Box(zone, {1, 1}, true)->takesPresses = false;
    eng::Object* seated = Make("Seated", {3, 0.2f, 0});
    seated->SetActive(false);
    auto* p = tool->object().AddComponent<Lvl23PlacePlug>();
    p->Tool = eng::Ref<BasicDrag>(tool);
    p->Detect = eng::Ref<eng::Object>(zone);
    p->Target = eng::Ref<eng::Object>(seated);
    Counter placed;
    placed.Listen(p->OnComplete);
    engine.Step(1);

    eng::InputScript away(engine);
    away.Drag(0, Screen({0, 0, 0}), Screen({-2, 0, 0}), 10);
    engine.Step(15);
    EXPECT_FALSE(p->isPlaced);
    EXPECT_TRUE(tool->object().activeSelf());

    eng::InputScript in(engine);
    in.Drag(0, Screen(tool->transform().position()), Screen({3, 0, 0}), 20);
    engine.Step(22);
    EXPECT_TRUE(p->isPlaced);
    EXPECT_TRUE(tool->isPlacedCannotMove);
    EXPECT_EQ(placed.count, 0) << "reported before the drop has ended";
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
    EXPECT_TRUE(seated->activeSelf());
    EXPECT_FALSE(tool->object().activeSelf());
    p->PlaceItem();  // a release after placing
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
}

}  // namespace
}  // namespace shine::test
