/*
 * Sequences the level as a chain of StartStepN and StepNDone methods. A Start method sets the
 * scene and, where the step has a tool, brings it in through kit_. The matching Done method
 * latches its isStepNDone flag, tidies up and passes the next Start on as a string for kit_ to run
 * later. Steps 1, 2 and 9 have no tool and step 3 ends without EndTool, so these do by hand what
 * the kit does for the rest. FirstFrame switches off the pieces, layers and colliders that later
 * steps turn on.
 */
#include "levels/level15/level15.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Input by hand on the tool; tools come in and leave (to local x 8) with the library's default ease.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;
    s.inEase.reset();
    s.exit = steps::Slide{.x = 8};
    return s;
}

// A bin sliding along its local x over 0.5 s (after `delay`).
void SlideBin(eng::Object* bin, float x, float delay, tw::Ease ease) {
    if (!bin) return;
    // The slide in and the slide out share one bin, so the later one replaces whatever is left of
    // the earlier.
    tw::KillTweens(bin);
    tw::LocalMoveX(bin, x, 0.5f).SetDelay(delay).SetEase(ease);
}

// A counted step's pieces: outlines pulsing, colliders on, draggable.
void ArmPieces(const std::vector<eng::Ref<BasicDrag>>& pieces, const std::vector<eng::Ref<OutlinePulse>>& outlines,
               bool colliders) {
    StepKit::Pulse(outlines, true);
    for (auto& p : pieces)
        if (BasicDrag* d = p.Get()) {
            // Undoes the lock from FirstFrame. The pieces of step 2 had only canDrag cleared
            // there, but get their colliders enabled all the same.
            if (colliders)
                if (eng::Collider2D* c = d->GetComponent<eng::Collider2D>()) c->SetEnabled(true);
            d->canDrag = true;
        }
}

void FadeAfter(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration, float delay) {
    eng::SpriteRenderer* r = sr.Get();
    if (!r) return;
    // Two fades at once would write the same alpha, so a running one is ended first.
    tw::KillTweens(r);
    steps::FadeAlpha(r, alpha, duration, delay);
}
}  // namespace

Level15::Level15() : kit_(*this, Style()) {
    trashTotal = 5;
    trashTotal2 = 5;
}

void Level15::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level15::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (auto& p : AllTrash)
        if (BasicDrag* d = p.Get()) {
            if (eng::Collider2D* c = d->GetComponent<eng::Collider2D>()) c->SetEnabled(false);
            d->canDrag = false;
        }
    StepKit::Pulse(AllTrashOutlines, false);
    for (auto& p : AllTrash2)
        if (BasicDrag* d = p.Get()) d->canDrag = false;
    // From here to FoamLayerBGStep14 the parts of later steps are parked. They come back in their
    // own step: Step3Col when tool 3 arrives, SprayLayer with tool 4, FlushBtnCol in StartStep9. A
    // part added to a later step needs its line here too, unless the scene already has it off.
    StepKit::SetEnabled(Step3Col.Get(), false);
    StepKit::SetActive(SprayLayer.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), false);
    StepKit::SetActive(FoamLayer.Get(), false);
    StepKit::SetActiveAll(EnableObjsStepN[5], false);
    StepKit::SetActiveAll(EnableObjsStepN[6], false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetEnabled(FlushBtnCol.Get(), false);
    StepKit::SetActiveAll(EnableObjsStepN[9], false);
    StepKit::SetActive(FoamLayerStep10.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[10].Get(), false);
    StepKit::SetActive(FoamLayerEStep11.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[11].Get(), false);
    StepKit::SetActiveAll(EnableObjsStepN[11], false);
    StepKit::SetActive(FoamLayerBGStep13.Get(), false);
    StepKit::SetActive(FoamLayerBGStep14.Get(), false);
    // With trashTotal2 at 12, 12 - 8 = 4 pieces are needed, and a list of 3 logs the error. The
    // cast keeps the comparison signed, so a negative need does not turn into a huge one.
    if (trashTotal2 - kCarried > static_cast<int>(AllTrash2.size()))
        eng::log::Error(object().path() + " (Level15): trashTotal2: " + std::to_string(trashTotal2) + " needs " +
                        std::to_string(trashTotal2 - kCarried) + " pieces, but AllTrash2 has " +
                        std::to_string(AllTrash2.size()) + "; step 2 ends at its last piece");
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The tool steps as the fields name them: step N reports k = N - 1; steps 4, 7 and 10 start where the view
// swap has framed them.
ToolStep Level15::Step(int n) const {
    // Built anew on each call, so StartStepN and StepNDone hand the kit the same tool, follow and
    // k. Step(5) carries k 4 and ZoomStep5; Step(7) carries k 6 and leaves the zoom unset.
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .k = n - 1};
    if (n != 4 && n != 7 && n != 10) s.zoom = ZoomStepN[n];
    return s;
}

int Level15::Step2End() const {
    // The limit applies to the pieces alone, and the carried 8 are added back because Throw
    // compares thrown + carried. With trashTotal2 at 12 and 4 pieces in the list the end is 12.
    return steps::ReachableTotal(trashTotal2 - kCarried, AllTrash2.size()) + kCarried;
}

// ---- Steps 1 and 2: the rubbish, one HUD slot ----

void Level15::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    ArmPieces(AllTrash, AllTrashOutlines, true);
    SlideBin(Dustbin.Get(), -0.14f, 0, tw::Ease::OutBack);
}

void Level15::TrashThrownStep1() {
    // The bar is divided by twice the total, so step 1 fills only half of the shared slot: with 5
    // pieces it reads 0.1 to 0.5.
    if (Throw(trashThrown, trashDone, 0, 2 * trashTotal, steps::ReachableTotal(trashTotal, AllTrash.size())))
        Step1Done();
}

// One piece into a bin: the bar at (thrown + carried) / barTotal; true when the count has reached `end`.
bool Level15::Throw(int& thrown, bool& done, int carried, int barTotal, int end) {
    // Once done, a piece landing late changes neither the count nor the bar, and true is returned
    // a single time.
    if (done) return false;
    ++thrown;
    // A total of 0 or less leaves the bar alone instead of dividing by it.
    if (barTotal > 0) kit_.SetBar(static_cast<float>(thrown + carried) / static_cast<float>(barTotal));
    // In step 2 with trashTotal2 at 12, the first piece sets the bar to (1 + 8) / 12 = 0.75 and
    // the fourth to 12 / 12, which also meets the end.
    if (thrown + carried < end) return false;
    done = true;
    return true;
}

void Level15::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    // 0.5 s of delay and 0.5 s of slide put the bin out of the way at 1 s, the time given to the
    // view swap.
    SlideBin(Dustbin.Get(), 6, 0.5f, tw::Ease::InBack);
    // No StepEvent is sent here: the slot shared with step 2 is reported once, in Step2Done.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 1, .zoom = ZoomStepN[2], .next = "StartStep2"});
}

void Level15::StartStep2() {
    ArmPieces(AllTrash2, AllTrashOutlines2, true);
    SlideBin(Dustbin2.Get(), 0, 0, tw::Ease::OutBack);
    StepKit::SetActive(liquidFront.Get(), false);
    StepKit::SetActive(liquidFloor.Get(), false);
}

void Level15::TrashThrownStep2() {
    if (Throw(trashThrown2, trashDone2, kCarried, trashTotal2, Step2End())) Step2Done();
}

void Level15::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    SlideBin(Dustbin2.Get(), 6, 0.5f, tw::Ease::InBack);
    kit_.StepEvent(1);
    // Step 3 plays in the same view, so a plain delay is enough and no swap is needed.
    kit_.ScheduleNext("StartStep3", 1);
}

// ---- Step 3: the scripted scene; tool 3 gives way to it as it arrives ----

void Level15::StartStep3() {
    ToolStep s = Step(3);
    // onArrive holds the hand-over back until the slide in is over; earlier, the tool and the
    // animation would be on show together.
    s.onArrive = [this] {
        StepKit::SetEnabled(Step3Col.Get(), true);
        StepKit::SetActive(handIndicator.Get(), true);
        StepKit::SetActive(AnimStep3.Get(), true);
        if (BasicDrag* t = ToolStepN[3].Get()) t->object().SetActive(false);
    };
    kit_.StartTool(s, In(0, 0.5f));
}

void Level15::Step3Done() {
    if (isStep3Done) return;
    isStep3Done = true;
    // EndTool is not used, as the tool's object already went off on arrival. Input off, the event
    // with k = 2 and the move to step 4 are issued one by one.
    kit_.InputOff(ToolStepN[3].Get());
    StepKit::SetActive(AnimStep3.Get(), false);
    kit_.StepEvent(2);
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActive(View2.Get(), false);
        // Done at the swap and not at once, so these objects stay for as long as View2 is on show.
        StepKit::SetActiveAll(ObjsToDisableStep3, false);
    }, {.after = 1, .zoom = ZoomStepN[4], .next = "StartStep4"});
}

// ---- Steps 4 to 6: spray, foam and rinse the wall; then back to the toilet ----

void Level15::StartStep4() {
    ToolStep s = Step(4);
    // Steps 4, 5, 10 and 11 turn their layer on in onArrive, so it stays off while the tool slides
    // in.
    s.onArrive = [this] { StepKit::SetActive(SprayLayer.Get(), true); };
    kit_.StartTool(s, In(1, 0.5f));
}
// EndTool is given the step's own flag. The steps that have more to do afterwards test its result
// and return on false, which ties that work to the one ending EndTool accepts.
void Level15::Step4Done() { kit_.EndTool(isStep4Done, Step(4), "StartStep5"); }

void Level15::StartStep5() {
    ToolStep s = Step(5);
    s.onArrive = [this] { StepKit::SetActive(FoamLayer.Get(), true); };
    kit_.StartTool(s, In(0.95f, 0.5f));
}
void Level15::Step5Done() {
    if (!kit_.EndTool(isStep5Done, Step(5), "StartStep6")) return;
    // These objects change over right away, while step 6 is still waiting to be started by name.
    StepKit::SetActiveAll(EnableObjsStepN[5], true);
    StepKit::SetActiveAll(DisableObjsStepN[5], false);
}

void Level15::StartStep6() { kit_.StartTool(Step(6), In(-1, 0.5f)); }
void Level15::Step6Done() {
    // nullptr because the view swap below starts step 7; naming it here as well would start it
    // twice.
    if (!kit_.EndTool(isStep6Done, Step(6), nullptr)) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(View2.Get(), true);
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActiveAll(EnableObjsStepN[6], true);
        StepKit::SetActiveAll(DisableObjsStepN[6], false);
    }, {.after = 1, .zoom = ZoomStepN[7], .next = "StartStep7"});
}

// ---- Steps 7 and 8: the unclogging device and the bowl ----

void Level15::StartStep7() { kit_.StartTool(Step(7), In(0, 0.5f)); }
// Step 8 stays in the toilet view, so it can follow without a swap.
void Level15::Step7Done() { kit_.EndTool(isStep7Done, Step(7), "StartStep8"); }

void Level15::StartStep8() { kit_.StartTool(Step(8), In(0, 0.5f)); }
void Level15::Step8Done() { kit_.EndTool(isStep8Done, Step(8), "StartStep9"); }

// ---- Step 9: the flush button (Lvl15FlushBtn finishes it); then back to the wall ----

void Level15::StartStep9() {
    // There is no tool to start, so the HUD and the framing are moved on by hand.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[9]);
    StepKit::SetEnabled(FlushBtnCol.Get(), true);
    if (OutlinePulse* p = FlushBtnPulse.Get()) p->EnableAnim();
    StepKit::SetActive(HandIndication.Get(), true);
}

void Level15::Step9Done() {
    if (isStep9Done) return;
    isStep9Done = true;
    StepKit::SetActive(HandIndication.Get(), false);
    // k = 9 - 1, sent by hand because there is no tool for EndTool to close.
    kit_.StepEvent(8);
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActiveAll(EnableObjsStepN[9], true);
        StepKit::SetActiveAll(DisableObjsStepN[9], false);
    }, {.after = 1, .zoom = ZoomStepN[10], .next = "StartStep10"});
}

// ---- Steps 10 and 11: foam and wipe the wall; it dries ----

void Level15::StartStep10() {
    // This background comes on before the tool slides in and lasts until step 11 exchanges it for
    // FoamLayerBGStep14.
    StepKit::SetActive(FoamLayerBGStep13.Get(), true);
    ToolStep s = Step(10);
    s.onArrive = [this] { StepKit::SetActive(FoamLayerStep10.Get(), true); };
    kit_.StartTool(s, In(0, 0.5f));
}
void Level15::Step10Done() {
    // The dirt stops at alpha 0.5; Step11Done takes it the rest of the way to 0.
    if (kit_.EndTool(isStep10Done, Step(10), "StartStep11")) FadeAfter(wallDirty, 0.5f, 0.75f, 0.2f);
}

void Level15::StartStep11() {
    ToolStep s = Step(11);
    // The whole exchange sits in one callback, so the foam of step 10 and its background leave in
    // the same call that brings in their successors.
    s.onArrive = [this] {
        StepKit::SetActive(FoamLayerStep10.Get(), false);
        StepKit::SetActive(FoamLayerEStep11.Get(), true);
        StepKit::SetActiveAll(EnableObjsStepN[11], true);
        StepKit::SetActiveAll(DisableObjsStepN[11], false);
        StepKit::SetActive(FoamLayerBGStep13.Get(), false);
        StepKit::SetActive(FoamLayerBGStep14.Get(), true);
        StepKit::Fade(BGDust14, 0, 1);
    };
    kit_.StartTool(s, In(0, 0.5f));
}

// The wet layer dries in one 2 s fade, and the level completes 1 s after it.
void Level15::Step11Done() {
    // No next step is named, since the completion scheduled below ends the chain.
    if (!kit_.EndTool(isStep11Done, Step(11), nullptr)) return;
    kit_.Frame(MainZoom);
    StepKit::Fade(wallDirty, 0, 0.25f);
    StepKit::Fade(wetLayer, 0, 2);
    kit_.ScheduleLevelComplete(3);
}

void Level15::Reflect(eng::TypeBuilder<Level15>& t) {
    using L = Level15;
    // The strings given as the next step match the method names registered here, so a StartStepN
    // has to be renamed in both places. The number lists say which steps have such a field:
    // ToolStep leaves out 1, 2 and 9, which use no tool. AtMostLengthOf and Above(kCarried) state
    // the limits the two counts rely on: no more pieces than the list holds, and more than the 8
    // carried over.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1))
        .Field(ENG_FIELD(L, View2))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11})
        .Field(ENG_FIELD(L, Dustbin))
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, liquidFront))
        .Field(ENG_FIELD(L, liquidFloor))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Field(ENG_FIELD(L, Dustbin2))
        .Field(ENG_FIELD(L, AllTrash2), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines2))
        .Field(ENG_FIELD(L, trashDone2))
        .Field(ENG_FIELD(L, trashThrown2))
        .Field(ENG_FIELD(L, trashTotal2))
        .Above(kCarried)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {3, 4, 5, 6, 7, 8, 10, 11})
        .Field(ENG_FIELD(L, Step3Col))
        .Field(ENG_FIELD(L, AnimStep3))
        .Field(ENG_FIELD(L, ObjsToDisableStep3))
        .Field(ENG_FIELD(L, handIndicator))
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::NoFlags, {4, 5, 6, 10, 11})
        .Field(ENG_FIELD(L, SprayLayer))
        .Field(ENG_FIELD(L, FoamLayer))
        .Family("EnableObjsStep%d", &L::EnableObjsStepN, eng::NoFlags, {5, 6, 9, 11})
        .Family("DisableObjsStep%d", &L::DisableObjsStepN, eng::NoFlags, {5, 6, 9, 11})
        .Field(ENG_FIELD(L, FlushBtnCol))
        .Field(ENG_FIELD(L, FlushBtnPulse))
        .Field(ENG_FIELD(L, HandIndication))
        .Field(ENG_FIELD(L, FoamLayerStep10))
        .Field(ENG_FIELD(L, FoamLayerEStep11))
        .Field(ENG_FIELD(L, wallDirty))
        .Field(ENG_FIELD(L, wetLayer))
        .Field(ENG_FIELD(L, FoamLayerBGStep13))
        .Field(ENG_FIELD(L, BGDust14))
        .Field(ENG_FIELD(L, FoamLayerBGStep14))
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("TrashThrownStep2", &L::TrashThrownStep2)
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("Step11Done", &L::Step11Done)
        .Method("HideIndicator", &L::HideIndicator)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep11", &L::StartStep11);
}

}  // namespace shine
