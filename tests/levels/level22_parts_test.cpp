// Level 22's parts in a bare scene (a camera of size 5, the kit's hooks recorded):
//  - the jack's crank: turning carries every object home together and completes once; a finger lifted over the
//    HUD, or a pause, ends the turn at once (nothing keeps rising without a finger);
//  - a window's two taps drop its first half of shards, then the rest, whatever their number (none included);
//  - the saw's placement, which no step of the level reaches;
//  - the level's own counters: a window reported twice or by a number outside the list, and a step of three logs.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/renderers.h"
#include "kit/basic_drag.h"
#include "levels/level22/glass_destroy.h"
#include "levels/level22/jack_crank.h"
#include "levels/level22/level22.h"
#include "levels/level22/placements.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

struct Level22Parts : MechanicsScene {
    Level22Parts() {
        auto& r = eng::TypeRegistry::Instance();
        r.Register<Lvl22JackController>();
        r.Register<Lvl22GlassDestroy>();
        r.Register<Lvl22PlaceSaw>();
        r.Register<Level22>();
    }

    // A handle turning about the origin (its collider along +x) moving one object from (0, 0) to (0, 1).
    Lvl22JackController* Crank() {
        eng::Object* h = Make("Handle");
        Box(h, {2, 0.6f})->offset = {1, 0};
        auto* c = h->AddComponent<Lvl22JackController>();
        item = Make("Car");
        c->Items = {eng::Ref<eng::Object>(item)};
        c->ItemsTargets = {eng::Ref<eng::Object>(Make("Up", {0, 1, 0}))};
        c->AllAudios = {eng::AssetRef{"sound:tick"}};
        done.Listen(c->OnComplete);
        engine.Step(1);
        return c;
    }
    // The finger at `deg` on a circle of radius 1 about the handle's pivot.
    static eng::Vec2 At(float deg) {
        const float r = deg / 57.2957795f;
        return Screen({std::cos(r), std::sin(r), 0});
    }
    // Strokes between -80 and 80 degrees, 4 degrees a frame, from frame `from` for `frames` frames.
    static void Wind(eng::InputScript& s, int from, int frames) {
        for (int f = 0; f < frames; ++f) {
            const int phase = f % 80;
            s.Move(from + f, At(phase < 40 ? -80.0f + 4 * phase : 80.0f - 4 * (phase - 40)));
        }
    }

    eng::Object* item = nullptr;
    Counter done;
};

TEST_F(Level22Parts, TurningCarriesTheObjectsHomeAndCompletesOnce) {
    Lvl22JackController* c = Crank();
    eng::InputScript s(engine);
    s.Press(0, At(0));
    Wind(s, 1, 500);
    engine.Step(200);
    EXPECT_FALSE(c->isDone) << "it arrives after five seconds of turning, not before";
    EXPECT_GT(item->transform().position().y, 0.2f);
    engine.Step(250);
    EXPECT_TRUE(c->isDone);
    EXPECT_EQ(done.count, 1);
    EXPECT_NEAR(item->transform().position().y, 1, 1e-3f);
    EXPECT_NEAR(c->MeanProgress(), 1, 1e-4f);
    ASSERT_FALSE(barValues.empty());
    EXPECT_EQ(barValues.back(), 1);
    // A crank that is not an up-moving one plays its turning sound once.
    EXPECT_EQ(sounds.size(), 1u);
    engine.Step(100);
    EXPECT_EQ(done.count, 1);
}

TEST_F(Level22Parts, AFingerLiftedOverTheHudOrAPauseEndsTheTurn) {
    struct Case {
        const char* name;
        bool overHud;  // lifted over the HUD; else the game pauses while the finger is down
    };
    for (const Case& k : {Case{"lifted over the HUD", true}, Case{"paused", false}}) {
        SCOPED_TRACE(k.name);
        Level22Parts* self = this;
        self->overUI = self->paused = false;
        Lvl22JackController* c = Crank();
        eng::InputScript s(engine);
        s.Press(0, At(0));
        Wind(s, 1, 60);
        engine.Step(61);
        const float turned = item->transform().position().y;
        ASSERT_GT(turned, 0.01f);
        if (k.overHud) {
            overUI = true;
            s.Release(62, At(20));
            Wind(s, 63, 60);  // the finger hovers on, over the HUD
        } else {
            paused = true;
            Wind(s, 62, 60);  // still down
        }
        engine.Step(122);
        EXPECT_FALSE(c->isDragging);
        EXPECT_FALSE(c->isRotating);
        // The frame of the lift and the one after may still advance (the turn of the frame before).
        EXPECT_NEAR(item->transform().position().y, turned, 0.03f) << "the car kept rising without a finger";
        EXPECT_FALSE(c->isDone);
        overUI = paused = false;
        engine.Destroy(&c->object());
        engine.Step(1);
    }
}

TEST_F(Level22Parts, TwoTapsDropTheFirstHalfOfTheShardsThenTheRest) {
    struct Case {
        int shards, first;  // shards, and how many the first tap drops
    };
    for (const Case k : {Case{5, 3}, Case{6, 4}, Case{1, 1}, Case{0, 0}}) {
        SCOPED_TRACE(k.shards);
        const float x = 3.0f * static_cast<float>(k.shards) - 6;
        eng::Object* w = Make("Window", {x, 0, 0});
        Box(w, {1, 1});
        auto* g = w->AddComponent<Lvl22GlassDestroy>();
        std::vector<eng::Object*> shards;
        for (int i = 0; i < k.shards; ++i) {
            eng::Object* sh = Make("Shard", {x, 0, 0}, w);
            sh->AddComponent<eng::SpriteRenderer>();
            shards.push_back(sh);
            g->GlassParts.push_back(eng::Ref<eng::Object>(sh));
        }
        Counter smashed;
        smashed.Listen(g->OnComplete);
        engine.Step(1);
        auto fallen = [&] {
            int n = 0;
            for (eng::Object* sh : shards) n += sh->transform().localPosition().y < -7 ? 1 : 0;
            return n;
        };
        eng::InputScript s(engine);
        s.Tap(0, Screen({x, 0, 0}));
        s.Tap(10, Screen({x, 0, 0}));  // while the first blow recovers: ignored
        engine.Step(100);
        EXPECT_EQ(fallen(), k.first);
        EXPECT_EQ(g->currentTap, 1);
        eng::InputScript s2(engine);
        s2.Tap(0, Screen({x, 0, 0}));
        engine.Step(100);
        EXPECT_EQ(fallen(), k.shards);
        EXPECT_TRUE(g->isDone);
        eng::InputScript s3(engine);
        s3.Tap(0, Screen({x, 0, 0}));
        engine.Step(100);
        EXPECT_EQ(g->currentTap, 2) << "a third tap counted";
        EXPECT_EQ(smashed.count, 1);
    }
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors()[0];
}

TEST_F(Level22Parts, TheSawIsPlacedTheMomentItTouchesItsZone) {
    BasicDrag* saw = Tool("Saw", {-3, 0, 0});
    eng::Object* zone = Make("Zone", {0, 0, 0});
    Box(zone, {1, 1}, true);
    eng::Object* rest = Make("Rest", {0.5f, -1, 0});
    auto* p = saw->object().AddComponent<Lvl22PlaceSaw>();
    p->Tool = saw;
    p->Detect = zone;
    p->Target = rest;
    Counter placed;
    placed.Listen(p->OnComplete);
    engine.Step(2);
    saw->transform().SetPosition({0, 0, 0});
    engine.Step(2);
    EXPECT_TRUE(p->isPlaced);
    EXPECT_TRUE(saw->isPlacedCannotMove);
    EXPECT_FALSE(saw->canDrag);
    EXPECT_EQ(placed.count, 0) << "the placement is told once the saw has settled";
    engine.Step(40);
    EXPECT_EQ(placed.count, 1);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FALSE(saw->object().activeSelf());
    EXPECT_NEAR(saw->transform().position().x, 0.5f, 1e-3f);
    EXPECT_TRUE(sounds.empty()) << "a saw is placed silently";
}

// The counters read their lists: a window number outside ItemCols_4 is an error naming it, a window counts once,
// and a step of three logs frees the third log after the second and is not done before it.
TEST_F(Level22Parts, TheCountersFollowTheirLists) {
    eng::Object* root = Make("Level");
    auto* l = root->AddComponent<Level22>();
    for (int i = 0; i < 3; ++i) {
        l->ItemCols_4.push_back(eng::Ref<eng::Collider2D>(Box(Make("Window", {}, root), {1, 1})));
        l->ToolsStep2.push_back(Tool("Log", {float(i), -2, 0}));
        l->ToolsStep2.back()->canDrag = false;
    }
    engine.Step(1);  // the first frame sizes the status lists; its routine waits
    l->GlassDestroy_4(4);
    l->GlassDestroy_4(0);
    ASSERT_EQ(logs.Errors().size(), 2u);
    EXPECT_NE(logs.Errors()[0].find("GlassDestroy_4(4)"), std::string::npos) << logs.Errors()[0];
    l->GlassDestroy_4(2);
    l->GlassDestroy_4(2);
    EXPECT_EQ(l->currentItem_4, 1) << "a window reported twice counted twice";
    EXPECT_FALSE(l->isStep4Done);

    l->LogRemovedStep2();
    EXPECT_TRUE(l->ToolsStep2[1]->canDrag);
    EXPECT_FALSE(l->ToolsStep2[2]->canDrag);
    l->LogRemovedStep2();
    EXPECT_TRUE(l->ToolsStep2[2]->canDrag) << "the third log stayed locked";
    EXPECT_FALSE(l->isStep2Done) << "the step ended with a log left";
    EXPECT_EQ(l->currentLog, 2);
}

}  // namespace
}  // namespace shine::test
