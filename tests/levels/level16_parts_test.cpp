// Level 16's small components on a bare scene, where the play-through cannot show them: the ice and moss
// falls, the mouse hits, the one-tap rule and the placement timings. Sounds, haptics, the pause and the
// interface test go through the kit's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_core_types.h"
#include "kit/kit_mechanics.h"
#include "kit/kit_services.h"
#include "levels/level16/fridge_placements.h"
#include "levels/level16/fridge_taps.h"
#include "levels/level16/level16.h"
#include "levels/level16/moss_removal.h"
#include "levels/level16/mouse_killer.h"
#include "levels/register_levels.h"

namespace shine {
namespace {

class Level16Parts : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = [] {
            eng::RegisterCoreTypes();
            eng::RegisterPhysicsTypes();
            eng::RegisterRenderTypes();
            RegisterKitCoreTypes();
            RegisterKitMechanicsTypes();
            RegisterLevelTypes();
            return true;
        }();
        (void)registered;
        eng::tween::Install(engine);
        KitHooks h;
        h.playSfx = [this](int source, const eng::AssetRef& clip, float) { sounds.push_back({clip.path, source}); };
        h.isPaused = [this] { return paused; };
        h.isOverUI = [this] { return overUi; };
        InstallKitHooks(h);
    }
    void TearDown() override { ResetKitHooks(); }

    eng::Object* Obj(const std::string& name, eng::Vec3 at = {}) {
        eng::Object* o = engine.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    }
    // A draggable item with its collider, its drag and its sprite.
    BasicDrag* Item(const std::string& name, eng::Vec3 at = {}) {
        eng::Object* o = Obj(name, at);
        o->AddComponent<eng::Collider2D>();
        o->AddComponent<eng::SpriteRenderer>();
        return o->AddComponent<BasicDrag>();
    }

    struct Sound {
        std::string clip;
        int source;
    };
    eng::Engine engine;
    eng::LogCapture log;
    std::vector<Sound> sounds;
    bool paused = false, overUi = false;
};

// Ice drops to a world height and keeps its rotation; moss drops below its parent and turns twice by -30. Each
// piece is reported at its touch, and its collider goes off so it is touched once.
TEST_F(Level16Parts, IceAndMossFallTheirOwnWayAndCountOnce) {
    for (bool ice : {true, false}) {
        SCOPED_TRACE(ice ? "ice" : "moss");
        auto* head = Obj(ice ? "Scraper" : "Brush")->AddComponent<Lvl16RemoveMoss>();
        head->isIce = ice;
        head->Clips = {{"sound:knock"}, {"sound:fall"}};
        int reports = 0;
        head->OnComplete.AddListener(eng::HandlerKey{this, ice ? "ice" : "moss"}, [&] { ++reports; });
        eng::Object* piece = Obj("Piece", {0.3f, 1, 0});
        auto* col = piece->AddComponent<eng::Collider2D>();
        head->Moss = {piece->AddComponent<eng::SpriteRenderer>()};
        engine.Step(2);
        head->OnTriggerEnter(*col);
        EXPECT_EQ(reports, 1);
        EXPECT_FALSE(col->enabled()) << "no second contact: the collider is off";
        engine.Run(2.0f);
        const eng::Vec3 p = piece->transform().position();
        if (ice) {
            EXPECT_GE(p.y, -5.0f);
            EXPECT_LE(p.y, -4.5f);
            EXPECT_NEAR(piece->transform().localEulerAngles().z, 0, 0.01f);
        } else {
            EXPECT_GE(p.y, -7.0f);
            EXPECT_LE(p.y, -6.0f);
            EXPECT_NEAR(piece->transform().localEulerAngles().z, -60, 0.5f);
        }
        EXPECT_NEAR(head->Moss[0]->color.a, 0, 0.01f) << "faded out after 1 s";
        EXPECT_TRUE(piece->activeSelf()) << "the piece is never switched off";
    }
}

// A mouse is hit once; it can be dragged 0.51 s after its hit. After the last hit the swatter stays in hand
// until the release, then goes home switched off; hits after that are ignored.
TEST_F(Level16Parts, EachMouseIsHitOnceAndTheSwatterGoesAfterTheLast) {
    BasicDrag* swatter = Item("Swatter");
    auto* killer = Obj("Head")->AddComponent<Lvl16MouseKiller>();
    killer->ThisDrag = swatter;
    killer->Clips = {{"sound:hit"}};
    std::vector<eng::Collider2D*> hits;
    for (int i = 0; i < 2; ++i) {
        BasicDrag* mouse = Item("Mouse" + std::to_string(i), {float(i), 0, 0});
        mouse->canDrag = false;
        mouse->GetComponent<eng::Collider2D>()->SetEnabled(false);
        killer->AllMice.push_back(mouse);
        eng::Object* hit = Obj("Hit" + std::to_string(i));
        hit->SetParent(&mouse->object(), false);
        hits.push_back(hit->AddComponent<eng::Collider2D>());
        killer->MiceCols.push_back(hits.back());
    }
    engine.Step(2);
    killer->OnTriggerEnter(*hits[0]);
    EXPECT_EQ(killer->hits(), 1);
    EXPECT_FALSE(hits[0]->enabled()) << "no second hit: the collider is off";
    engine.Run(0.45f);
    EXPECT_FALSE(killer->AllMice[0]->canDrag) << "not yet: 0.51 s after the hit";
    engine.Run(0.1f);
    EXPECT_TRUE(killer->AllMice[0]->canDrag);
    EXPECT_TRUE(killer->AllMice[0]->GetComponent<eng::Collider2D>()->enabled());
    EXPECT_NEAR(killer->AllMice[0]->transform().localScale().y, -1, 0.01f) << "belly up";

    swatter->isDragging = true;
    killer->OnTriggerEnter(*hits[1]);
    EXPECT_TRUE(killer->done());
    EXPECT_TRUE(swatter->enabled()) << "still in hand";
    swatter->isDragging = false;
    swatter->OnMouseUpEvent.Raise();
    EXPECT_FALSE(swatter->enabled());
    EXPECT_FALSE(swatter->canDrag);
    EXPECT_FALSE(swatter->GetComponent<eng::Collider2D>()->enabled());
    hits[1]->SetEnabled(true);
    killer->OnTriggerEnter(*hits[1]);
    EXPECT_EQ(killer->hits(), 2);
}

// The one-tap rule of the door, the grill and the item: a press over the interface or while paused does
// nothing, the first other press acts, a second one does nothing.
TEST_F(Level16Parts, TheTapComponentsActOnceAndNeverWhilePausedOrOverTheInterface) {
    struct Case {
        const char* name;
        bool paused, overUi;
        int acts;
    };
    const Case cases[] = {{"paused", true, false, 0}, {"over the interface", false, true, 0}, {"two taps", false, false, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        paused = c.paused;
        overUi = c.overUi;
        auto* grill = Obj("Grill")->AddComponent<Lvl16GrillTap>();
        eng::Object* shown = Obj("Shown");
        shown->SetActive(false);
        grill->ObjsEnable = {shown};
        int grillDone = 0;
        grill->OnComplete.AddListener(eng::HandlerKey{this, "grill"}, [&] { ++grillDone; });
        auto* item = Obj("Tap")->AddComponent<Lvl16TapToRemoveItem>();
        item->Item = Obj("Item");
        int itemDone = 0;
        item->OnComplete.AddListener(eng::HandlerKey{this, "item"}, [&] { ++itemDone; });
        auto* door = Obj("Door")->AddComponent<Lvl16OpenFridge>();
        door->FridgeOpen = Obj("Open");
        door->FridgeClose = Obj("Closed");
        door->FridgeOpen->SetActive(false);
        auto* level = Obj("Level")->AddComponent<Level16>();
        level->SetEnabled(false);  // its steps are not run here: only the door's call is counted
        door->thisLevel = level;
        engine.Step(1);
        for (int i = 0; i < 2; ++i) grill->OnPress(), item->OnPress(), door->OnPress();
        engine.Run(1.2f);
        EXPECT_EQ(grillDone, c.acts);
        EXPECT_EQ(shown->activeSelf(), c.acts == 1);
        EXPECT_EQ(itemDone, c.acts);
        EXPECT_EQ(door->FridgeOpen->activeSelf(), c.acts == 1);
        EXPECT_EQ(door->done(), c.acts == 1);
    }
}

// The item's OnComplete comes as its second move starts (0.51 s), not when it ends.
TEST_F(Level16Parts, TheItemReportsAsItsSecondMoveStarts) {
    auto* tap = Obj("Tap")->AddComponent<Lvl16TapToRemoveItem>();
    tap->Item = Obj("Item");
    tap->TargetPos1 = {0, 1, 0};
    tap->TargetPos2 = {5, 1, 0};
    int done = 0;
    tap->OnComplete.AddListener(eng::HandlerKey{this, "done"}, [&] { ++done; });
    engine.Step(1);
    tap->OnPress();
    engine.Run(0.5f);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(tap->Item->transform().localPosition().y, 1, 0.01f);
    engine.Run(0.05f);
    EXPECT_EQ(done, 1);
    EXPECT_LT(tap->Item->transform().localPosition().x, 1) << "the second move has only begun";
}

// A fruit let go on its place: its sorting and sound come 0.25 s after the release when it jumps, 0.35 s when
// it moves straight; the level counts it at 0.5 s either way. Its place shows only while it is held.
TEST_F(Level16Parts, AFruitTakesItsPlaceOnTheJumpOrMoveTimes) {
    for (bool jump : {true, false}) {
        SCOPED_TRACE(jump ? "jump" : "move");
        auto* level = Obj("Level")->AddComponent<Level16>();
        level->SetEnabled(false);
        level->fruitTotal = 5;
        level->FruitCols27.resize(5);
        BasicDrag* fruit = Item("Fruit");
        eng::Object* place = Obj("Place", {1, 1, 0});
        auto* target = place->AddComponent<eng::SpriteRenderer>();
        target->sortingOrder = 7;
        auto* placeCol = place->AddComponent<eng::Collider2D>();
        auto* f = Obj("Sensor")->AddComponent<Lvl16PlaceFruit>();
        f->thisLevel = level;
        f->Tool = fruit;
        f->Target = target;
        f->ItemHolder = Obj("Basket");
        f->isJump = jump;
        f->Clip = {"sound:plop"};
        engine.Step(2);
        EXPECT_FALSE(target->enabled()) << "hidden until the fruit is held";
        fruit->OnMouseDownEvent.Raise();
        EXPECT_TRUE(target->enabled());
        f->OnTriggerEnter(*placeCol);
        sounds.clear();
        fruit->OnMouseUpEvent.Raise();
        EXPECT_FALSE(target->enabled());
        EXPECT_EQ(fruit->object().parent(), f->ItemHolder.Get());
        engine.Run(jump ? 0.2f : 0.3f);
        EXPECT_TRUE(sounds.empty());
        engine.Run(0.1f);
        ASSERT_EQ(sounds.size(), 1u);
        EXPECT_EQ(sounds[0].source, 2);
        EXPECT_EQ(fruit->GetComponent<eng::SpriteRenderer>()->sortingOrder, 7);
        EXPECT_EQ(level->fruitPlaced, 0);
        engine.Run(jump ? 0.25f : 0.15f);
        EXPECT_EQ(level->fruitPlaced, 1);
        fruit->OnMouseUpEvent.Raise();
        engine.Run(0.6f);
        EXPECT_EQ(level->fruitPlaced, 1) << "a second release of a placed fruit does nothing";
    }
}

// A part is placed the moment it touches its detector, held or not; the level counts it once it has arrived.
// An item of the snap kind that leaves its target may go home again, whatever the template had set.
TEST_F(Level16Parts, APartPlacesAtTheTouchAndASnapItemLeavingItsTargetMayReturn) {
    auto* level = Obj("Level")->AddComponent<Level16>();
    level->SetEnabled(false);
    BasicDrag* part = Item("Part");
    part->isDragging = true;
    eng::Object* detect = Obj("Detect");
    auto* detectCol = detect->AddComponent<eng::Collider2D>();
    eng::Object* seat = Obj("Seat", {2, 0, 0});
    seat->SetActive(false);
    auto* p = Obj("PartSensor")->AddComponent<Lvl16PlacePart>();
    p->thisLevel = level;
    p->Tool = part;
    p->Detect = detect;
    p->Target = seat;

    BasicDrag* snap = Item("Snap");
    snap->canReturn = false;
    eng::Object* spot = Obj("Spot");
    auto* spotCol = spot->AddComponent<eng::Collider2D>();
    auto* s = Obj("SnapSensor")->AddComponent<Lvl16ItemPlace>();
    s->thisDrag = snap;
    s->Target = spot;
    engine.Step(2);

    p->OnTriggerEnter(*detectCol);
    EXPECT_TRUE(p->placed());
    EXPECT_FALSE(part->isDragging);
    engine.Run(0.45f);
    EXPECT_EQ(level->partsPlaced, 0);
    engine.Run(0.1f);
    EXPECT_EQ(level->partsPlaced, 1);
    EXPECT_FALSE(part->object().activeSelf());
    EXPECT_TRUE(seat->activeSelf());

    s->OnTriggerEnter(*spotCol);
    EXPECT_FALSE(snap->canReturn);
    s->OnTriggerExit(*spotCol);
    EXPECT_TRUE(snap->canReturn);
    snap->OnMouseUpEvent.Raise();
    EXPECT_FALSE(s->placed()) << "let go outside its target";
}

}  // namespace
}  // namespace shine
