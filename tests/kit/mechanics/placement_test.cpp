// Placement on release and on contact, the bin pair, glue, and the tap, hold and trigger actions.
#include "app/registration.h"
#include "kit/actions.h"
#include "kit/hint_outline.h"
#include "kit/placement.h"
#include "shell/shell_types.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec3;

// These tests script a finger that drags, taps or holds at screen points, step the engine a fixed
// number of frames, then read component state and the counters, sounds and haptics the fixture
// records. The fixtures build on each other: one adds the drag helper and target areas, the next a
// bin with its slots, and the last installs the game's own hooks. Script frames and stepped frames
// have to agree, since an action scheduled after the last stepped frame never happens. Several
// tests also stop scaled time or set the interface and pause flags between steps to pick out which
// frame's input counts.
struct Placement : MechanicsScene {
    // Drags the item from `from` to `to`, waits there, then lets go.
    void DragAndDrop(Vec3 from, Vec3 to, int wait = 20) {
        // With the default wait of 20 the finger travels for 20 frames, rests on the spot, and
        // lifts at frame 40; stepping 42 frames leaves room for the release to be handled before
        // the caller checks anything.
        eng::InputScript s(engine);
        s.Drag(0, Screen(from), Screen(to), 20, false).Release(20 + wait, Screen(to));
        engine.Step(22 + wait);
    }
    eng::Object* Area(const std::string& name, Vec3 pos, eng::Vec2 size = {1.5f, 1.5f}) {
        eng::Object* a = Make(name, pos);
        // The area only detects overlap. If it took presses too, it could claim a touch meant for
        // an item lying over it.
        Box(a, size, true)->takesPresses = false;
        return a;
    }
};

TEST_F(Placement, ReleaseInsideLocksTheItemAndFliesItOntoItsTarget) {
    BasicDrag* item = Tool("Key", {-2, -2, 0}, {0.8f, 0.8f});
    eng::Object* target = Area("Slot", {2, 1, 0});
    // The target gets a scale of its own so the end of the test can tell that the item takes over
    // the scale as well as the position.
    target->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* p = item->object().AddComponent<PlaceItem>();
    p->Tool = item;
    p->Target = target;
    p->Clip.path = "sound:click";
    p->Indication = Make("Arrow");
    Counter sub, done;
    sub.Listen(p->OnSubComplete);
    done.Listen(p->OnComplete);
    engine.Step();
    DragAndDrop({-2, -2, 0}, {2, 1, 0});
    EXPECT_FALSE(p->Indication->activeSelf());
    EXPECT_TRUE(p->isPlaced);
    EXPECT_EQ(sub.count, 1);
    // Release raises the first event at once, while completion has to wait for the arrival, so the
    // two counters must differ here.
    EXPECT_EQ(done.count, 0);
    EXPECT_TRUE(item->isPlacedCannotMove);
    EXPECT_FALSE(item->enabled());
    EXPECT_FALSE(target->activeSelf());
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, 2);
    eng::Time::SetTimeScale(0);  // the arrival report runs on unscaled time
    engine.Run(0.6f);
    EXPECT_EQ(done.count, 1);
    // The time scale is global and must be restored. The flight is only checked after this, once
    // scaled time has run again, although completion was already reported.
    eng::Time::SetTimeScale(1);
    engine.Run(0.6f);
    EXPECT_NEAR(Vec3::Distance(item->transform().position(), {2, 1, 0}), 0, 1e-3f);
    EXPECT_NEAR(item->transform().localScale().x, 0.5f, 1e-3f);
    p->PlacePart();  // a second release changes nothing
    EXPECT_EQ(sub.count, 1);
}

TEST_F(Placement, ReleaseOutsideOrAfterLeavingDoesNothing) {
    BasicDrag* item = Tool("Key", {-2, -2, 0}, {0.8f, 0.8f});
    eng::Object* target = Area("Slot", {2, 1, 0});
    auto* p = item->object().AddComponent<PlaceItem>();
    p->Tool = item;
    p->Target = target;
    Counter sub;
    sub.Listen(p->OnSubComplete);
    engine.Step();
    // This drop never touches the slot, so it covers the plain miss before the harder case of
    // entering and leaving.
    DragAndDrop({-2, -2, 0}, {-2, 2, 0});
    eng::InputScript s(engine);  // in and out again before letting go
    // The drag starts from wherever the item is now, since the missed drop may have left it
    // somewhere else. No release is scripted, so the touch is still down when the next script
    // takes over.
    s.Drag(0, Screen(item->transform().position()), Screen({2, 1, 0}), 15, false);
    engine.Step(30);
    EXPECT_TRUE(p->isInsideCollider);
    EXPECT_TRUE(item->dontResetItIsInCollider);
    eng::InputScript out(engine);
    // Continues the same touch: the finger moves out of the slot first and lifts only at frame 25,
    // so both inside flags have to be cleared by the exit and not by the release.
    out.Move(0, Screen({-2, 3, 0})).Release(25, Screen({-2, 3, 0}));
    engine.Step(27);
    EXPECT_FALSE(p->isInsideCollider);
    EXPECT_FALSE(item->dontResetItIsInCollider);
    EXPECT_FALSE(p->isPlaced);
    EXPECT_EQ(sub.count, 0);
    EXPECT_FALSE(item->isPlacedCannotMove);
}

struct Bin : Placement {
    LvlAddTrash* MakeBin(int slots) {
        eng::Object* binObj = Make("Bin", {2, 0, 0});
        auto* bin = binObj->AddComponent<LvlAddTrash>();
        bin->TrashHolder = Make("Holder", {2, 0, 0}, binObj);
        // Slots stand half a unit apart from x = 1.5, all at y = -0.5, so three slots lie at 1.5,
        // 2.0 and 2.5.
        for (int i = 0; i < slots; ++i) bin->Targets.push_back(Make("Slot" + std::to_string(i), {1.5f + 0.5f * float(i), -0.5f, 0}));
        bin->TrashThrowClip = {{"sound:paper"}, {"sound:can"}};
        // Spans x from 1 to 3 and y from 0.5 to 1.5, above the slots, so the drop point and the
        // resting point can't be confused.
        opening = Area("Opening", {2, 1, 0}, {2, 1});
        return bin;
    }
    // MakeBin has to run first, because it creates the opening that is handed to the item here.
    // The clip argument is an index into the bin's two throw sounds.
    LvlDetectBin* Trash(LvlAddTrash* bin, Vec3 at, int clip = 0) {
        BasicDrag* item = Tool("Trash", at, {0.6f, 0.6f});
        eng::Object* child = Make("Look", at, &item->object());
        item->childSprite.push_back(child->AddComponent<eng::SpriteRenderer>());
        auto* d = item->object().AddComponent<LvlDetectBin>();
        d->Tool = item;
        d->targetBinScript = bin;
        d->DustbinTarget = opening;
        d->clipIndex = clip;
        return d;
    }
    // Set by each MakeBin call and read by Trash, so a later bin replaces the opening for items
    // made after it.
    eng::Object* opening = nullptr;
};

TEST_F(Bin, DropInsideHandsTheItemToTheBinWhichSettlesItOnTheNearestSlot) {
    LvlAddTrash* bin = MakeBin(3);
    LvlDetectBin* d = Trash(bin, {-2, -2, 0}, 1);
    Counter done;
    done.Listen(d->OnComplete);
    engine.Step();
    // x = 2.55 is 0.05 from slot 2 but 0.55 from slot 1, which makes slot 2 the clear winner.
    DragAndDrop({-2, -2, 0}, {2.55f, 1, 0});
    EXPECT_TRUE(d->isPlaced);
    EXPECT_EQ(done.count, 1);
    EXPECT_EQ(d->Tool->object().parent(), bin->TrashHolder.Get());
    EXPECT_GE(mediumImpacts, 1);  // the press's haptic
    // Taken after the drop so the press haptic is left out, and the next check can demand exactly
    // one more for the landing.
    int before = mediumImpacts;
    engine.Run(0.6f);
    EXPECT_EQ(mediumImpacts, before + 1);
    EXPECT_NEAR(Vec3::Distance(d->Tool->transform().position(), {2.5f, -0.5f, 0}), 0, 1e-3f);  // slot 2
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().clip, "sound:can");
    EXPECT_FLOAT_EQ(sounds.back().delay, 0.25f);
    EXPECT_EQ(d->Tool->childSprite[0]->sortingOrder, -1);
    EXPECT_EQ(bin->trashNo, 1);
}

TEST_F(Bin, ClosestSlotPrefersTheLowestIndexOnATie) {
    LvlAddTrash* bin = MakeBin(3);
    // 1.75 is exactly 0.25 from both slot 0 at 1.5 and slot 1 at 2.0. These values have exact
    // float forms, so the tie is real and not decided by rounding.
    eng::Object* probe = Make("Probe", {1.75f, -0.5f, 0});
    EXPECT_EQ(bin->ClosestPoint(probe), 0);
    probe->transform().SetPosition({9, 9, 0});
    EXPECT_EQ(bin->ClosestPoint(probe), 2);
    bin->Targets.resize(1);
    EXPECT_EQ(bin->ClosestPoint(probe), 0);
}

TEST_F(Bin, BadClipIndexAndEmptySlotListKeepPlayGoing) {
    LvlAddTrash* bin = MakeBin(0);
    // Index 7 is past the two throw clips and the bin has no slots, so one drop runs into both bad
    // inputs.
    LvlDetectBin* d = Trash(bin, {-2, -2, 0}, 7);
    engine.Step();
    DragAndDrop({-2, -2, 0}, {2, 1, 0});
    engine.Run(0.6f);
    EXPECT_TRUE(d->isPlaced);
    // The item itself counts as placed, but the bin's tally stays at zero because there was no
    // slot to settle on.
    EXPECT_EQ(bin->trashNo, 0);
    EXPECT_FALSE(logs.Errors().empty());
    EXPECT_FALSE(logs.Warnings().empty());
    // The throw sound is recognised by its 0.25 s delay, as in the normal drop; other sounds, such
    // as those of the drag, may still be present.
    for (auto& s : sounds) EXPECT_NE(s.delay, 0.25f);  // no throw sound from outside the list
}

TEST_F(Bin, SetScaleSettlesOnTheHolderOriginAndIgnoreJumpMasksAtOnce) {
    LvlAddTrash* bin = MakeBin(2);
    bin->setScale = true;
    LvlDetectBin* d = Trash(bin, {-2, -2, 0});
    // Starting at 0.4 makes the final scale of 1 prove that the bin rescaled the item.
    d->Tool->transform().SetLocalScale({0.4f, 0.4f, 1});
    engine.Step();
    DragAndDrop({-2, -2, 0}, {2, 1, 0});
    engine.Run(0.8f);
    EXPECT_NEAR(d->Tool->transform().localPosition().Length(), 0, 1e-3f);
    EXPECT_NEAR(d->Tool->transform().localScale().x, 1, 1e-3f);

    LvlAddTrash* bin2 = MakeBin(1);
    bin2->ignoreJump = true;
    eng::Object* item = Make("Can", {0, 0, 0});
    auto* drag = item->AddComponent<BasicDrag>();
    drag->childSprite.push_back(Make("Look", {}, item)->AddComponent<eng::SpriteRenderer>());
    // The bin is called directly and no frame is stepped before the checks, so masking and sorting
    // order have to be set within the call itself.
    bin2->PlaceItem(item, 0);
    EXPECT_EQ(drag->childSprite[0]->maskInteraction, eng::MaskInteraction::VisibleInsideMask);
    EXPECT_EQ(drag->childSprite[0]->sortingOrder, -1);
}

// The bin's outline with the hooks the game itself installs (no recording fixture in between).
struct BinInGame : Bin {
    BinInGame() {
        RegisterAllTypes();
        InstallShellHooks();
    }
};

TEST_F(BinInGame, TheItemsOutlineGoesOffOnPressComesBackOnAMissAndStaysOffOnceInTheBin) {
    LvlAddTrash* bin = MakeBin(1);
    LvlDetectBin* d = Trash(bin, {-2, -2, 0});
    eng::Object* look = &d->Tool->childSprite[0]->object();
    auto* outline = look->AddComponent<OutlinePulse>();
    engine.Step();
    outline->EnableAnim();  // the step's hint
    // Both the component's flag and the material value must agree; checking the flag alone would
    // miss an outline that is still drawn.
    auto on = [&] { return outline->isEnabled && outline->spriteMaterial->GetFloat("_EnableOutline") == 1.0f; };
    ASSERT_TRUE(on());

    eng::InputScript s(engine);
    s.Drag(0, Screen({-2, -2, 0}), Screen({-2, 2, 0}), 20, false);
    engine.Step(10);
    EXPECT_FALSE(on());
    // Frame numbers count from the start of the script. Ten frames have already run, so the 12
    // stepped next pass frame 20, where the finger lifts.
    s.Release(20, Screen({-2, 2, 0}));
    engine.Step(12);
    EXPECT_TRUE(on());  // let go outside the bin: the hint is back

    DragAndDrop(d->Tool->transform().position(), {2, 1, 0});
    EXPECT_TRUE(d->isPlaced);
    EXPECT_FALSE(on());
    // An extra second gives a late restore of the hint time to show itself after the item has
    // landed.
    engine.Run(1);
    EXPECT_FALSE(on());
}

struct Actions : Placement {};

TEST_F(Actions, TapFiresOnceAndNotThroughTheInterfaceOrWhilePaused) {
    eng::Object* o = Make("Button", {0, 0, 0});
    Box(o, {1, 1});
    auto* tap = o->AddComponent<ActionOnTap>();
    Counter c;
    c.Listen(tap->OnTap);
    eng::InputScript s(engine);
    // The tap at frame 0 falls on the interface, the one at 3 falls in the pause, the one at 6
    // counts, and the one at 9 is ignored because the action has already fired.
    s.Tap(0, Screen({0, 0, 0})).Tap(3, Screen({0, 0, 0})).Tap(6, Screen({0, 0, 0})).Tap(9, Screen({0, 0, 0}));
    overUI = true;
    engine.Step(2);
    overUI = false;
    paused = true;
    engine.Step(3);
    paused = false;
    engine.Step(6);
    EXPECT_EQ(c.count, 1);
    EXPECT_EQ(mediumImpacts, 1);
}

TEST_F(Actions, ColFiresOnTheFirstContactOnlyAndStayOnEveryEntryAndExit) {
    eng::Object* spot = Make("Spot", {0, 0, 0});
    Box(spot, {1, 1}, true);
    auto* col = spot->AddComponent<ActionOnCol>();
    auto* stay = spot->AddComponent<ActionOnTriggerStay>();
    eng::Object* tip = Make("Tip", {5, 0, 0});
    Box(tip, {0.2f, 0.2f});
    // Lies on the spot throughout and is not the tip, so any event it caused would push the counts
    // past the expected ones.
    eng::Object* other = Make("Other", {0, 0, 0});
    Box(other, {0.2f, 0.2f});
    col->Tip = stay->Tip = tip;
    Counter hit, in, out;
    hit.Listen(col->OnCollision);
    in.Listen(stay->OnEnter);
    out.Listen(stay->OnExit);
    for (int i = 0; i < 3; ++i) {
        tip->transform().SetPosition({0, 0, 0});
        engine.Step();
        tip->transform().SetPosition({5, 0, 0});
        engine.Step();
    }
    EXPECT_EQ(hit.count, 1);
    EXPECT_EQ(in.count, 3);
    EXPECT_EQ(out.count, 3);
    // A direct call is not held back by the first-contact rule and raises the event again.
    col->PerformAction();
    EXPECT_EQ(hit.count, 2);
}

TEST_F(Actions, HoldAddsUpAcrossHoldsAndCompletesOnce) {
    eng::Component* hud = Make("Bar")->AddComponent<eng::Camera>();  // any component stands for the bar
    bar = hud;
    eng::Object* lever = Make("Lever");
    auto* spin = lever->AddComponent<eng::tween::TweenAnimation>();
    spin->kind = eng::tween::TweenAnimationType::LocalRotate;
    spin->endValue = {0, 0, 90};
    // Without autoplay the tween doesn't turn the lever by itself, so any rotation comes from the
    // hold.
    spin->autoplay = false;
    auto* h = Make("Hold")->AddComponent<HoldStep>();
    h->anim.push_back(spin);
    Counter done, working;
    done.Listen(h->OnStepCompleted);
    working.Listen(h->OnStepWorking);
    eng::InputScript s(engine);
    // Two holds at different screen points: 120 frames give 2 s, and the part of the second that
    // gets stepped, frames 140 to 205, adds about 1.08 s. Neither completes alone, and the
    // position doesn't matter.
    s.Hold(1, {100, 100}, 120).Hold(140, {500, 500}, 80);
    engine.Step(125);
    EXPECT_NEAR(h->currentHoldTime, 2, 0.02f);
    EXPECT_NEAR(lever->transform().localEulerAngles().z, 0, 1e-3f);  // snapped back at release
    EXPECT_EQ(done.count, 0);
    engine.Step(80);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(h->isCompleted);
    EXPECT_EQ(barFill, 1.0f);
    EXPECT_TRUE(logs.Contains("Step Completed!"));
    EXPECT_GE(barValues.back(), 0.99f);
    // Each bar update goes with one working event, so the two counts have to match.
    EXPECT_EQ(working.count, int(barValues.size()));
}

TEST_F(Actions, ZeroHoldTimeCompletesWithAFullBarNotAnInfiniteOne) {
    bar = Make("Bar")->AddComponent<eng::Camera>();
    auto* h = Make("Hold")->AddComponent<HoldStep>();
    h->holdTimeRequired = 0;
    Counter done;
    done.Listen(h->OnStepCompleted);
    eng::InputScript s(engine);
    s.Hold(1, {100, 100}, 10);
    engine.Step(12);
    EXPECT_EQ(done.count, 1);
    // Without a recorded value the loop below would pass without checking anything.
    ASSERT_FALSE(barValues.empty());
    for (float v : barValues) EXPECT_TRUE(std::isfinite(v) && v <= 1.0f);
}

TEST_F(Actions, HoldWithoutAProgressBarWaits) {
    auto* h = Make("Hold")->AddComponent<HoldStep>();
    eng::InputScript s(engine);
    // 200 frames are over 3.3 s, longer than the total that completes the step when a bar is set,
    // so the absent bar is what keeps the time at zero.
    s.Hold(1, {100, 100}, 200);
    engine.Step(202);
    EXPECT_FALSE(h->isCompleted);
    EXPECT_FLOAT_EQ(h->currentHoldTime, 0);
}

TEST_F(Actions, GlueReleasedOnItsSpotSwapsForItsAnimationAndReportsLater) {
    BasicDrag* glue = Tool("Glue", {-2, 0, 0}, {0.8f, 0.8f});
    eng::Object* spot = Area("Crack", {2, 0, 0});
    eng::Object* squeeze = Make("GlueAnim", {2, 0, 0});
    squeeze->SetActive(false);
    auto* g = glue->object().AddComponent<LevelGlue>();
    g->targetObj = spot;
    g->tool_Real = glue;
    g->tool_Anim = squeeze;
    Counter done;
    done.Listen(g->AnimComplete);
    engine.Step();
    DragAndDrop({-2, 0, 0}, {-2, 3, 0});  // off the spot: nothing
    EXPECT_FALSE(g->isDone);
    paused = true;
    // The same drop that succeeds below is made during a pause first, so only the pause can
    // explain why it is ignored.
    DragAndDrop(glue->transform().position(), {2, 0, 0});
    EXPECT_FALSE(g->isDone);
    paused = false;
    DragAndDrop(glue->transform().position(), {2, 0, 0});
    EXPECT_TRUE(g->isDone);
    EXPECT_FALSE(glue->object().activeSelf());
    EXPECT_TRUE(squeeze->activeSelf());
    // With scaled time stopped, the report must still arrive between 1.1 and 1.2 s. The animation
    // object is checked only after scaled time resumes.
    eng::Time::SetTimeScale(0);
    engine.Run(1.1f);
    EXPECT_EQ(done.count, 0);
    engine.Run(0.1f);
    EXPECT_EQ(done.count, 1);
    eng::Time::SetTimeScale(1);
    engine.Run(0.7f);
    EXPECT_FALSE(squeeze->activeSelf());
}

TEST_F(Actions, DestroyObjAndEnableMainBtns) {
    eng::Object* puff = Make("Puff");
    puff->AddComponent<DestroyObj>()->destroyDelay = 0.5f;
    // The reference turns false once the object is destroyed, so the test can ask about it without
    // touching a dead pointer.
    eng::Ref<eng::Object> ref(puff);
    eng::Object* overlay = Make("Overlay");
    overlay->AddComponent<EnableMainBtns>();
    engine.Run(0.4f);
    EXPECT_TRUE(ref);
    EXPECT_TRUE(overlay->activeSelf());
    eng::InputScript s(engine);
    s.Tap(0, {10, 10});
    // Together with the first 0.4 s this makes 0.6 s, past the 0.5 s delay. The same stretch
    // delivers the tap that hides the overlay.
    engine.Run(0.2f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(overlay->activeSelf());
    auto* v = Make("Hooks")->AddComponent<VibrationImpact>();
    v->Impact();
    v->ImpactHard();
    // Both calls count as medium impacts, and a total of two also shows that the tap on the
    // overlay added none.
    EXPECT_EQ(mediumImpacts, 2);
}

}  // namespace
}  // namespace shine::test
