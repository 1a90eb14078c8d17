/*
 * Runs the level as a chain in which a Start method frames the camera and brings in a tool or
 * object, and its Done method closes the step and names the next Start as a string. Step(k)
 * gathers the pieces of a tool step, so StartTool and EndTool of one step must be given the same
 * k. The trash and tyre steps have no such tool: they count pieces until their list is used up.
 * The variant slots made in the constructor are attached in Step for k 6, 8 and 9, and paintIndex
 * decides which of the two paint slots is current.
 */
#include "levels/level24/level24.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Every tool after the first by hand; the view change snaps the camera over 0.1 s.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;
    s.swapCameraDuration = 0.1f;
    return s;
}

// Per-slot homes; after a pick the camera takes its own default second to the step's framing.
steps::VariantStyle Variants() {
    steps::VariantStyle v = steps::VariantStyle::Protocol();
    v.cameraDuration = -1;
    return v;
}

constexpr float kSlideDelay = 1;  // every slide-in after the first step's
}  // namespace

// The slots take the addresses of the level's fields, not their values, because the fields are
// only filled once the object exists. The slot numbers that Add returns are kept for FirstFrame
// and Step.
Level24::Level24() : kit_(*this, Style()), variants_(*this, Variants()) {
    auto slot = [](Tools kind, eng::Ref<BasicDrag>* tool, const UnlockScratchToolData* set, const ZoomPos* zoom) {
        steps::VariantSlot v;
        v.kind = kind;
        v.tool = tool;
        v.scratch = set;
        v.zoom = zoom;
        return v;
    };
    steps::VariantSlot wiper = slot(Tools::wiper1, &ToolStepN[6], &wiperUnlock, &ZoomStepN[6]);
    wiper.particles = &wiperColList;
    wiperSlot_ = variants_.Add(std::move(wiper));
    // Both paint steps offer the same kind: paintIndex says which one a pick serves.
    steps::VariantSlot body = slot(Tools::paint1, &ToolStepN[8], &paint1Unlock, &ZoomStepN[8]);
    // With paintIndex 0 a paint1 pick belongs to k 8; once StartStep8 sets it to 1 this test fails
    // and the wings' test holds, so at most one of the two slots answers.
    body.current = [this] { return paintIndex == 0; };
    paint1Slot_ = variants_.Add(std::move(body));
    steps::VariantSlot wings = slot(Tools::paint1, &ToolStepN[9], &paint2Unlock, &ZoomStepN[9]);
    wings.current = [this] { return paintIndex == 1; };
    paint2Slot_ = variants_.Add(std::move(wings));
}

// ---- First frame ----

void Level24::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Puts the later steps to rest before anything can be played: their collider objects, camera
// follows, trash input and outlines go off, the homes are recorded, and after a further second
// step 1 starts.
eng::Routine Level24::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // Step 1 is switched off as well, since it does not begin until the wait below is over.
    StepKit::SetActive(StepNCol[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    SetTrashInput(false);
    StepKit::Pulse(AllTrashOutlines, false);
    // Apart from k 1, these are the k for which Reflect names a collider object. The follows in
    // the next loop leave out k 2 in the same way, as the bin has none.
    for (int k : {3, 4, 6}) StepKit::SetActive(StepNCol[k].Get(), false);
    for (int k : {3, 4, 5, 6, 7, 8, 9}) StepKit::SetEnabled(ToolStepNCameraFollow[k].Get(), false);
    // The homes have to be stored before they are copied below, and before any step has moved a
    // variant tool from its place.
    variants_.StorePositions();
    std::vector<eng::Vec3>* homes[] = {&def_SPos_wiper, &def_SPos_paint1, &def_SPos_paint2};
    const int slots[] = {wiperSlot_, paint1Slot_, paint2Slot_};
    for (int i = 0; i < 3; ++i) {
        const auto& h = variants_.homes(slots[i]);
        *homes[i] = {h.begin(), h.end()};
    }
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
}

// ---- The step form ----

ToolStep Level24::Step(int k) {
    // Builds a fresh description on each call, so the Start and the Done of a step read the same
    // fields without keeping a shared object between them.
    ToolStep s;
    s.k = k;
    s.tool = ToolStepN[k];
    s.follow = ToolStepNCameraFollow[k];
    s.col = StepNCol[k];
    if (k != 6) s.zoom = ZoomStepN[k];  // the wiper's camera stays where the view change put it
    // Replaces, for this step alone, the Direct input that Style sets for the level.
    if (k == 1) s.input = steps::InputMode::LevelToggle;
    if (k == 6) variants_.Attach(s, wiperSlot_);
    if (k == 8) variants_.Attach(s, paint1Slot_);
    if (k == 9) variants_.Attach(s, paint2Slot_);
    return s;
}

// ---- Step 1 (k 1): the duster ----

void Level24::StartStep1() { kit_.StartTool(Step(1), In(0, 0.5f), {.advanceHud = false}); }
void Level24::Step1Done() { kit_.EndTool(isStep1Done, Step(1), steps::OutWorld(8), "StartStep2"); }

// ---- Step 2 (k 2): the trash into the bin; the bin closes 1.5 s after the last piece and leaves ----

void Level24::SetTrashInput(bool on) {
    // Empty entries are skipped. The drag flag and the collider change together, so that a piece
    // is not left half switched on.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) {
            d->canDrag = on;
            StepKit::SetEnabled(d->thisCollider.Get(), on);
        }
}

void Level24::StartStep2() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    // The pieces become draggable in the slide's callback, not before, so none can be thrown while
    // the bin is still on its way.
    kit_.SlideObject(Dustbin.Get(), In(0.8f, 0.5f, tw::Ease::OutBack), [this] {
        SetTrashInput(true);
        StepKit::Pulse(AllTrashOutlines, true);
    });
}

void Level24::TrashThrownStep2() {
    // A total past the list could never be reached: the step ends with the last piece the list has.
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone))
        kit_.ScheduleNext("Step2Done", 1.5f);
}

void Level24::Step2Done() {
    // The counter latches trashDone, not this flag, so isStep2Done is still false when the
    // scheduled call arrives and only a repeat is turned away.
    if (isStep2Done) return;
    isStep2Done = true;
    StepKit::SetActive(TrashHolder.Get(), false);
    StepKit::SetActive(BinClosed.Get(), true);
    kit::PlaySfx(2, BinClosedSfx, 0);
    kit_.SlideObject(Dustbin.Get(), steps::OutWorld(10));
    // The bin's exit and this one-second wait run side by side; the step event below goes out at
    // once.
    kit_.ScheduleNext("StartStep3", 1);
    kit_.StepEvent(2);
}

// ---- Steps 3 to 4 (k 3 to 5): scraper, foam, shower; then the fade uncovers the bare body ----

void Level24::StartStep3() { kit_.StartTool(Step(3), In(0, kSlideDelay)); }
void Level24::Step3Done() { kit_.EndTool(isStep3Done, Step(3), "StartStep3B"); }

void Level24::StartStep3B() { kit_.StartTool(Step(4), In(0, kSlideDelay)); }
void Level24::Step3BDone() { kit_.EndTool(isStep3BDone, Step(4), "StartStep4"); }

void Level24::StartStep4() { kit_.StartTool(Step(5), In(0.77f, kSlideDelay)); }
void Level24::Step4Done() {
    // No next step is named here because the view swap below starts step 5; naming it in both
    // places would start it twice. A false return means the step was not ended by this call, so
    // the swap must not run either.
    if (!kit_.EndTool(isStep4Done, Step(5), nullptr)) return;
    // ZoomStepN[5] is the framing of the step just ended and ZoomStepN[6] that of the wiper, which
    // is why Step(6) carries no zoom of its own.
    kit_.ViewSwap([this] { StepKit::SetActiveAll(ObjsDisable_5, false); },
                  {.after = 1, .zoom = ZoomStepN[6], .next = "StartStep5", .nextDelay = 1,
                   .onFade = [this] { kit_.Frame(ZoomStepN[5]); }});
}

// ---- Steps 5 to 8 (k 6 to 9): wiper (variants), sander, two rollers (variants) ----

void Level24::StartStep5() { kit_.StartTool(Step(6), In(0, kSlideDelay)); }
void Level24::Step5Done() { kit_.EndTool(isStep5Done, Step(6), "StartStep6"); }

void Level24::StartStep6() { kit_.StartTool(Step(7), In(0, kSlideDelay)); }
void Level24::Step6Done() { kit_.EndTool(isStep6Done, Step(7), "StartStep7"); }

void Level24::StartStep7() { kit_.StartTool(Step(8), In(0, kSlideDelay)); }
void Level24::Step7Done() { kit_.EndTool(isStep7Done, Step(8), "StartStep8"); }

void Level24::StartStep8() {
    // Set before the tool comes in, so that a pick made during this step already finds the wings'
    // slot current. No later step sets it back.
    paintIndex = 1;
    kit_.StartTool(Step(9), In(0, kSlideDelay));
}
void Level24::Step8Done() { kit_.EndTool(isStep8Done, Step(9), "StartStep9"); }

// ---- Step 9 (k 10): the tyres, counted against their list ----

void Level24::StartStep9() {
    // This step does not go through StartTool, so the HUD and the framing are handled by hand.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[10]);
    StepKit::SetActive(TyreHolder_9.Get(), true);
    StepKit::SetActive(TyreTarget_9.Get(), true);
    // The tyres take input and pulse only from the callback, once their holder has slid in.
    kit_.SlideObject(TyreHolder_9.Get(), In(0, kSlideDelay, tw::Ease::OutQuad), [this] {
        for (auto& t : TyreDrags9) kit_.SetInput(t.Get(), true, steps::InputMode::Direct);
        StepKit::Pulse(TyreOutlines9, true);
    });
}

void Level24::TyrePlaced9() {
    // With four tyres listed, the fourth call schedules Step9Done for 0.5 s later, and that
    // schedules StartStep10 another 0.5 s on, 1 s in all after the last tyre.
    if (kit_.CountPiece(currentTyre9, static_cast<int>(TyreDrags9.size()), isStep9Done))
        kit_.ScheduleNext("Step9Done", 0.5f);
}

void Level24::Step9Done() {
    // Reached through the counter; a second call (a template event as well) must not start step 10 twice.
    if (step9Ended_) return;
    step9Ended_ = true;
    kit_.ScheduleNext("StartStep10", 0.5f);
    kit_.StepEvent(10);
}

// ---- Step 10 (k 11): the propeller (Lvl24PlacePropeller reaches Step10Done), and the end ----

void Level24::StartStep10() {
    // The loose propeller and its target are made active before StartTool works on them.
    if (BasicDrag* p = ToolStepN[11].Get()) p->object().SetActive(true);
    StepKit::SetActive(Target_10.Get(), true);
    kit_.StartTool(Step(11), In(0, kSlideDelay));
}

// There is no EndTool here: the propeller's own placement locks the loose tool and hides it after
// raising its event. What is left is to fill the bar, take the last framing and finish the level
// after 2 s.
void Level24::Step10Done() {
    if (isStep10Done) return;
    isStep10Done = true;
    kit_.SetBar(1);
    kit_.Frame(LastZoom);
    kit_.ScheduleLevelComplete(2);
    // Events carry the play-order number, so method 10 reports 11.
    kit_.StepEvent(11);
}

void Level24::Reflect(eng::TypeBuilder<Level24>& t) {
    using L = Level24;
    // A name's place in a family is its k, and an empty name keeps the place of a step without
    // that field: the tools skip k 2 and k 10, so "ToolStep10" lands at 11. Removing an empty name
    // would shift every later one. The strings handed to ScheduleNext and EndTool are the method
    // names registered below, so a rename has to be made in both places.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family({"ZoomStep1", "ZoomStep2", "ZoomStep3", "ZoomStep3B", "ZoomStep4", "ZoomStep5", "ZoomStep6",
                 "ZoomStep7", "ZoomStep8", "ZoomStep9", "ZoomStep10"},
                &L::ZoomStepN)
        .Family({"ToolStep1", "", "ToolStep3", "ToolStep3B", "ToolStep4", "ToolStep5", "ToolStep6", "ToolStep7",
                 "ToolStep8", "", "ToolStep10"},
                &L::ToolStepN, eng::Required)
        .Family({"ToolStep1CameraFollow", "", "ToolStep3CameraFollow", "ToolStep3BCameraFollow",
                 "ToolStep4CameraFollow", "ToolStep5CameraFollow", "ToolStep6CameraFollow", "ToolStep7CameraFollow",
                 "ToolStep8CameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family({"Step1Col", "", "Step3Col", "Step3BCol", "", "Step5Col"}, &L::StepNCol, eng::Required)
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, TrashHolder), eng::Required)
        .Field(ENG_FIELD(L, BinClosed), eng::Required)
        .Field(ENG_FIELD(L, BinClosedSfx))
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Field(ENG_FIELD(L, ObjsDisable_5), eng::Required)
        .Field(ENG_FIELD(L, wiperUnlock))
        .Field(ENG_FIELD(L, def_SPos_wiper))
        .Field(ENG_FIELD(L, wiperColList))
        .Field(ENG_FIELD(L, paint1Unlock))
        .Field(ENG_FIELD(L, def_SPos_paint1))
        .Field(ENG_FIELD(L, paint2Unlock))
        .Field(ENG_FIELD(L, def_SPos_paint2))
        .Field(ENG_FIELD(L, TyreHolder_9), eng::Required)
        .Field(ENG_FIELD(L, TyreTarget_9), eng::Required)
        .Field(ENG_FIELD(L, TyreDrags9), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, TyreOutlines9))
        .Field(ENG_FIELD(L, currentTyre9))
        .Field(ENG_FIELD(L, Target_10), eng::Required)
        .Field(ENG_FIELD(L, LastZoom))
        .Field(ENG_FIELD(L, paintIndex))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("TrashThrownStep2", &L::TrashThrownStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep3B", &L::StartStep3B)
        .Method("Step3BDone", &L::Step3BDone)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep9", &L::StartStep9)
        .Method("TyrePlaced9", &L::TyrePlaced9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
