// The drag protocol of BasicDrag, as one table of scenarios: what the player does, the events raised (with
// the isDragging their handlers see) and where the item ends up.
#include <functional>

#include "engine/input/input.h"
#include "shell/level_data.h"
#include "kit_fixture.h"

namespace kittest {
namespace {

struct DragCase {
    const char* name;
    std::function<void(KitScene&, shine::BasicDrag&)> configure;
    // Drives the scene (input script, frames) and checks what it must along the way.
    std::function<void(KitScene&, shine::BasicDrag&)> play;
    Journal events;
    std::function<void(KitScene&, shine::BasicDrag&)> after;
};

const Vec3 kHome{1, 1, 0};

void Nothing(KitScene&, shine::BasicDrag&) {}

// Press on the item, drag it to `to` over 10 frames, keep holding for `hold` frames, release.
void PressDragRelease(KitScene& s, Vec3 to, int hold = 30) {
    eng::InputScript in(s.engine);
    in.Press(0, KitScene::At(kHome)).Drag(1, KitScene::At(kHome), KitScene::At(to), 10, false);
    in.Hold(11, KitScene::At(to), hold).Release(11 + hold, KitScene::At(to));
    s.engine.Step(12 + hold);
}

const DragCase kDragCases[] = {
    {"PickAndReleaseRaiseEachEventOnceInOrder", Nothing,
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(kHome)).Hold(1, KitScene::At({2, -1, 0}), 40).Release(41, KitScene::At({2, -1, 0}));
         s.engine.Step(30);
         EXPECT_TRUE(d.isDragging);
         EXPECT_EQ(d.thisSR->sortingOrder, 500);
         EXPECT_EQ(d.childSprite[0]->sortingOrder, 501);
         EXPECT_EQ(d.childSprite[1]->sortingOrder, 502);
         ExpectNear(d.startPos, kHome);
         EXPECT_EQ(s.haptics, 1);
         s.engine.Step(50);
     },
     {"start:1", "down:1", "end:0", "up:0"},
     [](KitScene&, shine::BasicDrag& d) {
         ExpectNear(d.transform().position(), kHome);
         EXPECT_EQ(d.thisSR->sortingOrder, 3);
         EXPECT_EQ(d.childSprite[0]->sortingOrder, 4);  // every child back to startOrder + 1
         EXPECT_EQ(d.childSprite[1]->sortingOrder, 4);
     }},
    {"ReleaseAfterPressWhilePausedStillEndsTheDragButAnItemWithoutHomeStays",
     [](KitScene& s, shine::BasicDrag&) { s.paused = true; },
     [](KitScene& s, shine::BasicDrag&) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(kHome)).Hold(1, KitScene::At(kHome), 5).Release(6, KitScene::At(kHome));
         s.engine.Step(3);
         s.paused = false;
         s.engine.Step(30);
     },
     {"end:0", "up:0"},
     [](KitScene& s, shine::BasicDrag& d) {
         ExpectNear(d.transform().position(), kHome);  // not sent to (0, 0, 0)
         EXPECT_FALSE(d.saveStartTransform);
         EXPECT_EQ(s.haptics, 0);
     }},
    {"PressOverTheInterfaceIsRefused",
     [](KitScene& s, shine::BasicDrag&) { s.overUI = true; },
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(kHome)).Hold(1, KitScene::At({2, 2, 0}), 10);
         s.engine.Step(8);
         EXPECT_FALSE(d.isDragging);
         ExpectNear(d.transform().position(), kHome);
         in.Release(11, KitScene::At({2, 2, 0}));
         s.engine.Step(20);
     },
     {"end:0", "up:0"}, Nothing},
    {"InputOffRaisesOnlyThePressEventIndependentOfCanDrag",
     [](KitScene&, shine::BasicDrag& d) { d.canDrag = false; }, [](KitScene& s, shine::BasicDrag&) { PressDragRelease(s, {2, 0, 0}); },
     {"indep"}, [](KitScene&, shine::BasicDrag& d) { ExpectNear(d.transform().position(), kHome); }},
    {"PlacedItemIgnoresEverything", Nothing,
     [](KitScene& s, shine::BasicDrag& d) {
         s.engine.Step(1);  // the first frame clears the flag
         d.isPlacedCannotMove = true;
         PressDragRelease(s, {2, 0, 0});
     },
     {}, [](KitScene&, shine::BasicDrag& d) { ExpectNear(d.transform().position(), kHome); }},
    {"PickingMidReturnStopsTheMoveHomeWhereItIs",
     [](KitScene&, shine::BasicDrag& d) { d.returnTime = 0.5f; },
     [](KitScene& s, shine::BasicDrag& d) {
         PressDragRelease(s, {-1, -2, 0}, 20);
         s.engine.Step(10);  // on its way home
         const Vec3 mid = d.transform().position();
         EXPECT_GT((mid - kHome).Length(), 0.3f);
         EXPECT_EQ(d.thisSR->sortingOrder, 500);  // still lifted while returning
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(mid)).Hold(1, KitScene::At(mid), 40);
         s.engine.Step(40);
         ExpectNear(d.transform().position(), mid, 0.02f);
         EXPECT_TRUE(d.isDragging);
         EXPECT_EQ(d.thisSR->sortingOrder, 500);
         ExpectNear(d.startPos, kHome);  // the home is saved once
     },
     {"start:1", "down:1", "end:0", "up:0", "start:1", "down:1"}, Nothing},
    {"InputOffMidDragFreezesInPlaceWithoutEvents", Nothing,
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(kHome)).Drag(1, KitScene::At(kHome), KitScene::At({2, 0, 0}), 30, false);
         in.Hold(31, KitScene::At({2, 0, 0}), 10).Release(41, KitScene::At({2, 0, 0}));
         s.engine.Step(10);
         d.canDrag = false;
         d.SetEnabled(false);
         const Vec3 frozen = d.transform().position();
         s.engine.Step(60);
         ExpectNear(d.transform().position(), frozen);
     },
     {"start:1", "down:1"}, Nothing},
    {"DeltaModePicksAnywhereEvenPausedMovesByTheFingerAndStaysOnRelease",
     [](KitScene& s, shine::BasicDrag& d) {
         d.dragByDelta = true;
         s.paused = true;
     },
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At({-2, -3, 0})).Drag(1, KitScene::At({-2, -3, 0}), KitScene::At({-1, -2.5f, 0}), 10, false);
         in.Release(12, KitScene::At({-1, -2.5f, 0}));
         s.engine.Step(12);
         ExpectNear(d.transform().position(), {2, 1.5f, 0}, 0.02f);
         s.engine.Step(30);
     },
     {"start:1", "down:1", "end:0", "up:0"},
     [](KitScene&, shine::BasicDrag& d) { ExpectNear(d.transform().position(), {2, 1.5f, 0}, 0.02f); }},
    {"DeltaModeWithMoveWithPointerSitsUnderTheFingerPlusOffset",
     [](KitScene&, shine::BasicDrag& d) {
         d.dragByDelta = true;
         d.moveWithPointer = true;
         d.Tool_Offset = {0, 0.5f, 0};
     },
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At({-2, -3, 0})).Hold(1, KitScene::At({-1, -2, 0}), 5);
         s.engine.Step(3);
         ExpectNear(d.transform().position(), {-1, -1.5f, 0}, 0.02f);
     },
     {"start:1", "down:1"}, Nothing},
    {"TheDragStaysInsideItsClamps", Nothing,
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(kHome)).Drag(1, KitScene::At(kHome), KitScene::At({4.5f, -4.9f, 0}), 5, false);
         in.Hold(6, KitScene::At({4.5f, -4.9f, 0}), 60);
         s.engine.Step(60);
         ExpectNear(d.transform().position(), {2.5f, -4, 0}, 0.01f);
     },
     {"start:1", "down:1"}, Nothing},
    {"AnItemFarAwayIsPutBackHome", Nothing,
     [](KitScene& s, shine::BasicDrag& d) {
         PressDragRelease(s, {0, 0, 0}, 2);
         s.engine.Step(30);
         d.transform().SetPosition({150, 0, 0});
         s.engine.Step(1);
         ExpectNear(d.transform().position(), kHome);
     },
     {"start:1", "down:1", "end:0", "up:0"}, Nothing},
    {"TheMovingTestFollowsTheFinger", Nothing,
     [](KitScene& s, shine::BasicDrag& d) {
         eng::InputScript in(s.engine);
         in.Press(0, KitScene::At(kHome)).Drag(1, KitScene::At(kHome), KitScene::At({-2, -3, 0}), 30, false);
         in.Hold(31, KitScene::At({-2, -3, 0}), 60);
         s.engine.Step(12);
         EXPECT_TRUE(d.isObjectMovingWhileDragging);
         s.engine.Step(60);  // held still
         EXPECT_FALSE(d.isObjectMovingWhileDragging);
     },
     {"start:1", "down:1"}, Nothing},
    {"OnDragEndWithOverrideSendsHomeEvenWithoutReturn",
     [](KitScene&, shine::BasicDrag& d) { d.canReturn = false; },
     [](KitScene& s, shine::BasicDrag& d) {
         PressDragRelease(s, {-1, -1, 0}, 20);
         s.engine.Step(30);
         EXPECT_GT((d.transform().position() - kHome).Length(), 1.0f);  // dropped where it was
         EXPECT_EQ(d.thisSR->sortingOrder, 3);                            // and lowered at once
         d.OnDragEnd(true);
         s.engine.Step(30);
         ExpectNear(d.transform().position(), kHome);
     },
     {"start:1", "down:1", "end:0", "up:0", "end:0", "up:0"}, Nothing},
};

class DragProtocol : public KitScene, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragProtocol, Scenario) {
    const DragCase& c = GetParam();
    shine::BasicDrag* d = Item(kHome);
    Watch(d);
    engine.Step(1);
    c.configure(*this, *d);
    c.play(*this, *d);
    std::vector<std::string> events;
    for (auto& j : journal)
        if (j.rfind("sfx", 0) != 0) events.push_back(j);
    EXPECT_EQ(events, c.events);
    c.after(*this, *d);
    EXPECT_TRUE(logs.Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, DragProtocol, ::testing::ValuesIn(kDragCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A handler added while an event is raised runs from the next raise on; one removed meanwhile still runs
// this time (the raise works over a snapshot).
TEST_F(KitScene, ReleaseHandlersWorkOverASnapshot) {
    shine::BasicDrag* d = Item(kHome);
    int late = 0;
    d->OnMouseUpEvent.Add({nullptr, "adder"}, [&] {
        journal.push_back("adder");
        if (!d->OnMouseUpEvent.Contains({nullptr, "late"})) d->OnMouseUpEvent.Add({nullptr, "late"}, [&] { ++late; });
    });
    engine.Step(1);
    for (int i = 0; i < 2; ++i) {
        eng::InputScript in(engine);
        in.Tap(0, At(kHome));
        engine.Step(20);
    }
    EXPECT_EQ(journal, (Journal{"adder", "adder"}));
    EXPECT_EQ(late, 1);
}

// Handlers of a component die with it; the tool's home move dies with the tool.
TEST_F(KitScene, HandlersAndTweensDieWithTheirOwner) {
    shine::BasicDrag* d = Item(kHome);
    eng::Object* listener = engine.CreateObject("Listener");
    struct Counter : eng::Component {
        int n = 0;
        void Hit() { ++n; }
    };
    auto* c = listener->AddComponent<Counter>();
    d->OnMouseUpEvent.Add(c, &Counter::Hit);
    engine.Step(1);
    engine.Destroy(listener);
    engine.Step(1);
    PressDragRelease(*this, {-1, -1, 0}, 2);  // must not touch the destroyed listener
    engine.Destroy(&d->object());
    engine.Step(30);  // the home move's completion must not run on a dead tool
    EXPECT_TRUE(logs.Errors().empty());
}

// A parked tool the level activates and switches on in one go, in either order: its collider must come on
// with it, and a home rotation the level writes before the tool's first frame must hold.
TEST_F(KitScene, AToolActivatedAndSwitchedOnInOneFrameTakesPressesAndKeepsTheLevelsStartRot) {
    for (bool activateFirst : {true, false}) {
        SCOPED_TRACE(activateFirst ? "activated, then switched on" : "switched on, then activated");
        journal.clear();
        eng::Object* o = engine.CreateObject("Parked");
        o->SetActive(false);
        o->transform().SetPosition(kHome);
        o->transform().SetEulerAngles({0, 0, 30});
        auto* col = o->AddComponent<eng::Collider2D>();
        col->size = {1, 1};
        col->SetEnabled(false);
        o->AddComponent<eng::SpriteRenderer>()->sortingOrder = 7;
        auto* d = o->AddComponent<shine::BasicDrag>();
        d->canDrag = false;
        d->SetEnabled(false);
        d->canRotateOnPick = true;
        d->newRot = {0, 0, 90};
        auto* level = engine.CreateObject("Level")->AddComponent<shine::LevelData>();
        engine.Step(1);

        if (activateFirst) o->SetActive(true);
        level->ToolInputToggle(o, true);
        if (!activateFirst) o->SetActive(true);
        d->startRot = {0, 0, 0};
        EXPECT_EQ(d->startOrder, 7);
        Watch(d);
        eng::InputScript in(engine);
        in.Tap(1, At(kHome));
        engine.Step(40);
        EXPECT_EQ(journal, (Journal{"start:1", "down:1", "end:0", "up:0"}));
        EXPECT_NEAR(d->transform().eulerAngles().z, 0, 1e-3f);
        EXPECT_EQ(d->thisSR->sortingOrder, 7);
        engine.Destroy(o);
        engine.Destroy(&level->object());
        engine.Step(1);
    }
}

TEST_F(KitScene, SwipeDownIsMeasuredFromThePickUp) {
    shine::BasicDrag* d = Item(kHome);
    engine.Step(1);
    eng::InputScript in(engine);
    in.Press(0, At(kHome)).Drag(1, At(kHome), At({1, 0.2f, 0}), 10, false).Hold(11, At({1, 0.2f, 0}), 60);
    engine.Step(5);
    EXPECT_FALSE(d->HasSwipedDown());
    engine.Step(50);
    EXPECT_TRUE(d->HasSwipedDown());
}

// A tool hands its drag to a proxy mid-stroke (the tool hidden, the proxy carrying the finger on), and later
// the proxy hands it back: each drag ends with the finger, and a drag never resumes once the finger is gone.
TEST_F(KitScene, AHandedDragEndsWithTheFingerAndIsNeverRestoredWithoutIt) {
    shine::BasicDrag* tool = Item(kHome, "Tool");
    shine::BasicDrag* proxy = Item({-2, -2, 0}, "Proxy");
    Watch(proxy);
    engine.Step(1);
    eng::InputScript in(engine);
    in.Press(0, At(kHome)).Drag(1, At(kHome), At({2, 0, 0}), 10, false).Release(30, At({3, -3, 0}));
    engine.Step(5);
    ASSERT_TRUE(tool->isDragging);
    const uint64_t press = eng::Input::pressId();
    tool->isDragging = false;
    tool->SetEnabled(false);
    tool->object().SetActive(false);
    EXPECT_TRUE(proxy->TakeOverDrag(press));
    engine.Step(10);
    EXPECT_TRUE(proxy->isDragging);
    engine.Step(20);
    EXPECT_FALSE(proxy->isDragging) << "the finger's lift is the proxy's release";
    EXPECT_EQ(journal, (Journal{"end:0", "up:0"}));

    // Handing back after the finger has gone: the remembered drag stays over.
    tool->object().SetActive(true);
    tool->SetEnabled(true);
    EXPECT_FALSE(tool->TakeOverDrag(press));
    engine.Step(2);
    EXPECT_FALSE(tool->isDragging);
    // ... and so after a new press elsewhere, which is another finger's.
    eng::InputScript again(engine);
    again.Press(0, At({-4, 4, 0})).Hold(1, At({-4, 4, 0}), 10);
    engine.Step(3);
    EXPECT_FALSE(tool->TakeOverDrag(press));
    EXPECT_FALSE(tool->isDragging);
    engine.Step(10);
}

}  // namespace
}  // namespace kittest
