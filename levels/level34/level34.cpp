/*
 * Runs eleven steps in a chain, from the metal detector to the closing chest animation. Most steps
 * hand the kit a ToolStep built by Step and finish through EndTool, naming the next start as a
 * string that Reflect must register. Steps 3, 5, 9 and 11 end with code and guards of their own.
 * Step 3 has two halves: HookPlaced_3 leads from the hook to the pulley, and Step3Done then swaps
 * the view and the chest. Input handlers are added as each step needs them, so a tool does not
 * react to them early.
 */
#include "levels/level34/level34.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The cut to the chest on the ground frames it in 0.1 s.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Script();
    s.swapCameraDuration = 0.1f;
    return s;
}

// The chest before and after the lift.
constexpr size_t kChests = 2;

void DragHand2(bool on) {
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->EnableDragHandUI2(on);
}

}  // namespace

Level34::Level34() : kit_(*this, Style()) {}

void Level34::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level34::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // These number lists match the families in Reflect. A step that gains a follower, a collider
    // or objects there needs its number here as well, or the piece keeps its template state until
    // its step starts.
    for (int n : {1, 2, 4, 6, 7, 8, 10}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    for (int n : {2, 4, 6}) StepKit::SetActive(StepNCol[n].Get(), false);
    for (int n : {4, 6, 7, 10}) StepKit::SetActiveAll(ObjsEnable_N[n], false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The arrays are indexed by the step number. A step without a follower, collider or objects simply
// passes empty entries, as step 8 does for its collider and objects.
ToolStep Level34::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .col = StepNCol[n], .zoom = ZoomStepN[n],
               .k = n};
    s.enable = ObjsEnable_N[n];
    return s;
}

// ---- k 1: the metal detector ----

void Level34::StartStep1() {
    ToolStep s = Step(1);
    // The hand hint appears only once the detector has arrived, and a press on the tool turns it
    // off. Nothing in this class turns it on again.
    s.onArrive = [this] {
        DragHand2(true);
        if (BasicDrag* d = ToolStepN[1].Get())
            d->OnMouseDownEvent.Add({this, "hand2.off"}, [] { DragHand2(false); }, this);
    };
    kit_.StartTool(s, In(0.3f, 1), {.advanceHud = false});
}

void Level34::Step1Done() {
    // No next step is named, because the arrow comes in between: it shows after 0.5 s and
    // StartStep2 follows 2.5 s later, 3 s after the step's end. StartStep2 hides the arrow again.
    if (!kit_.EndTool(isStep1Done, Step(1), nullptr, {.reframe = true})) return;
    kit_.After(0.5f, [this] {
        StepKit::SetActive(Arrow.Get(), true);
        kit_.ScheduleNext("StartStep2", 2.5f);
    });
}

// ---- k 2: the soil dug off ----

void Level34::StartStep2() {
    StepKit::SetActive(Arrow.Get(), false);
    kit_.StartTool(Step(2), In(0.9f, 1));
}
void Level34::Step2Done() { kit_.EndTool(isStep2Done, Step(2), "StartStep3", {.reframe = true}); }

// ---- k 3: the hook onto the ring, then the winch ----

void Level34::StartStep3() {
    kit_.AdvanceHud();
    kit::PlaySfx(3, CartInClip, 0.5f);
    // ToolStep3 is slid in as a plain object without StartTool, so the HUD and the framing are
    // handled by hand. The order is nested: the slide ends, the camera frames the hook, and one
    // second later the hook takes input and shows its hints. The player therefore cannot pull the
    // hook while the view is still changing.
    kit_.SlideObject(ToolStep3.Get(), In(0, 0.5f), [this] {
        kit_.Frame(ZoomStep3a);
        kit_.After(1, [this] {
            BasicDrag* hook = HookDrag.Get();
            kit_.SetInput(hook, true, InputMode::Direct);
            if (OutlinePulse* o = HookOutline.Get()) o->EnableAnim();
            StepKit::SetActive(HookIndication.Get(), true);
            if (hook)
                hook->OnMouseDownEvent.Add({this, "hook.hint"}, [this] { StepKit::SetActive(HookIndication.Get(), false); },
                                           this);
        });
    });
}

// Only the hook's half of step 3 is over here; isStep3Done stays false until Step3Done.
void Level34::HookPlaced_3() { StartStep3b(); }

// Trades ToolStep3 for the pulley and starts the pulley's animator. It schedules nothing, so step
// 4 follows only after Step3Done is called.
void Level34::StartStep3b() {
    kit_.Frame(ZoomStepN[3]);
    StepKit::SetActive(RingMask.Get(), true);
    StepKit::SetActive(Pulley.Get(), true);
    StepKit::SetEnabled(PulleyAnimator.Get(), true);
    StepKit::SetActive(ToolStep3.Get(), false);
}

void Level34::Step3Done() {
    if (isStep3Done) return;
    isStep3Done = true;
    // The chest exchange, the pulley's exit and the step event all run inside the swap's callback.
    // The swap is also given step 4's zoom and start, so StartStep4 has no framing left to do.
    kit_.ViewSwap([this] {
        kit_.SlideObject(Pulley.Get(), steps::OutWorld(8));
        // With fewer than two entries neither is touched, so the first chest is not hidden without
        // a second one to replace it.
        if (Chest.size() >= kChests) {
            StepKit::SetActive(Chest[0].Get(), false);
            StepKit::SetActive(Chest[1].Get(), true);
        }
        if (eng::SpriteRenderer* d = DustBack.Get()) d->sortingOrder = -30;
        kit_.StepEvent(3);
    }, {.after = 1, .zoom = ZoomStepN[4], .next = "StartStep4", .nextDelay = 0.5f});
}

// ---- k 4: the mud brushed off (framed by the cut) ----

void Level34::StartStep4() {
    ToolStep s = Step(4);
    // ViewSwap has already framed this zoom. Only the local copy is emptied: Step4Done builds a
    // fresh ToolStep that still carries the zoom for its reframe.
    s.zoom.reset();
    kit_.StartTool(s, In(0.9f, 0.5f));
}
void Level34::Step4Done() { kit_.EndTool(isStep4Done, Step(4), "StartStep5", {.reframe = true}); }

// ---- k 5: the chain lock, two hammer taps ----

void Level34::StartStep5() {
    // This step has no ToolStep, so the HUD, the camera and the hint are set directly. The chain's
    // collider is enabled only now, and Step5Done disables it again, which limits taps on it to
    // this step.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[5]);
    StepKit::SetEnabled(ChainPartCol_5.Get(), true);
    StepKit::SetActive(Indication_5.Get(), true);
    for (auto& r : ChainPartsSR_5)
        if (eng::SpriteRenderer* sr = r.Get()) sr->sortingOrder = 12;
}

void Level34::Step5Done() {
    if (isStep5Done) return;
    isStep5Done = true;
    StepKit::SetEnabled(ChainPartCol_5.Get(), false);
    StepKit::SetActive(Indication_5.Get(), false);
    kit_.ScheduleNext("StartStep6", 1);
    kit_.StepEvent(5);
}

// ---- k 6 to 8: rust, dust, drying ----

void Level34::StartStep6() { kit_.StartTool(Step(6), In(0, 1)); }
void Level34::Step6Done() { kit_.EndTool(isStep6Done, Step(6), "StartStep7", {.reframe = true}); }

void Level34::StartStep7() { kit_.StartTool(Step(7), In(0, 1)); }
void Level34::Step7Done() { kit_.EndTool(isStep7Done, Step(7), "StartStep8", {.reframe = true}); }

void Level34::StartStep8() { kit_.StartTool(Step(8), In(-0.3f, 1)); }
void Level34::Step8Done() { kit_.EndTool(isStep8Done, Step(8), "StartStep9", {.reframe = true}); }

// ---- k 9: the masking paper laid on ----

void Level34::StartStep9() {
    ToolStep s = Step(9);
    // The target, the hint and the handlers wait for the paper to arrive. From then on a press
    // hides the hint, and a release brings it back unless ShowPaperHint finds the paper placed.
    s.onArrive = [this] {
        StepKit::SetActive(ToolStep9Target.Get(), true);
        StepKit::SetActive(HandIndication_9.Get(), true);
        if (BasicDrag* d = ToolStepN[9].Get()) {
            d->OnMouseDownEvent.Add(this, &Level34::HidePaperHint);
            d->OnMouseUpEvent.Add(this, &Level34::ShowPaperHint);
        }
    };
    kit_.StartTool(s, In(-0.3f, 1));
}

void Level34::HidePaperHint() { StepKit::SetActive(HandIndication_9.Get(), false); }

void Level34::ShowPaperHint() {
    BasicDrag* d = ToolStepN[9].Get();
    // The finished flag alone is not enough: Lvl34PlacePaper reports 0.5 s after the drop, so at
    // the release that places the paper isStep9Done is still false. The drag's own flag covers
    // that gap.
    if (isStep9Done || (d && d->dontResetItIsInCollider)) return;
    StepKit::SetActive(HandIndication_9.Get(), true);
}

// The paper is swapped for the laid one; it does not slide out.
void Level34::Step9Done() {
    // This end does not go through EndTool, so the bar, the framing, the next start and the event
    // are each handled here. Raising the flag first also keeps ShowPaperHint from bringing the
    // hint back.
    if (isStep9Done) return;
    isStep9Done = true;
    StepKit::SetActive(HandIndication_9.Get(), false);
    if (BasicDrag* d = ToolStepN[9].Get()) StepKit::SetActive(&d->object(), false);
    StepKit::SetActive(ToolStep9Target.Get(), false);
    StepKit::SetActive(PaperPlaced_9.Get(), true);
    kit_.SetBar(1);
    kit_.Frame(ZoomStepN[9]);
    kit_.ScheduleNext("StartStep10", 1);
    kit_.StepEvent(9);
}

// ---- k 10: the fresh paint ----

void Level34::StartStep10() {
    ToolStep s = Step(10);
    // Step does not fill in a disable list, so the objects this step switches off are added here.
    s.disable = ObjsDisable_10;
    kit_.StartTool(s, In(-0.3f, 1));
}

void Level34::Step10Done() {
    // A repeated call stops here, so the fade to 0 over 0.55 s starts only once.
    if (!kit_.EndTool(isStep10Done, Step(10), "StartStep11", {.reframe = true})) return;
    StepKit::Fade(SR_tofade10, 0, 0.55f);
}

// ---- k 11: the paper peeled off, and the ending ----

void Level34::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep10_Complete);
    StepKit::SetActive(PaperIndication_10.Get(), true);
    BasicDrag* paper = PaperDrag_10.Get();
    // The paper accepts input from here on. Its handlers are added now and not at the level's
    // start, so a release in an earlier step cannot end this one: a press crumples the paper and
    // the release finishes the step.
    kit_.SetInput(paper, true, InputMode::LevelToggle);
    if (!paper) return;
    paper->OnMouseDownEvent.Add(this, &Level34::CrumplePaper);
    paper->OnMouseUpEvent.Add(this, &Level34::Step11Done);
}

void Level34::CrumplePaper() {
    StepKit::SetActive(PaperIndication_10.Get(), false);
    // Only a renderer is disabled; the dragged object stays active, so it can still report the
    // release and slide out. A further press sets the same states again.
    StepKit::SetEnabled(PaperDragSR_10.Get(), false);
    StepKit::SetActive(PaperPainted_10.Get(), false);
    StepKit::SetActive(PaperCrunch_10.Get(), true);
}

void Level34::Step11Done() {
    // Each release of the paper calls this, and the guard keeps a second one from scheduling
    // LevelComplete again.
    if (isStep11Done) return;
    isStep11Done = true;
    StepKit::SetActive(PaperIndication_10.Get(), false);
    BasicDrag* paper = PaperDrag_10.Get();
    kit_.SetInput(paper, false, InputMode::LevelToggle);
    if (paper) kit_.SlideObject(&paper->object(), steps::Slide{.x = 8, .delay = 0.1f, .ease = tw::Ease::InBack, .world = true});
    // The painted chest gives way to the animated one after 1 s, and the level completes 3 s after
    // that, 4 s from the release in all.
    kit_.After(1, [this] {
        StepKit::SetActive(ChestPaint.Get(), false);
        StepKit::SetActive(ChestAnim.Get(), true);
        kit_.After(3, [this] { LevelComplete(); });
    });
    kit_.StepEvent(11);
    kit_.SetBar(1);
    kit::PlaySfx(0, PaperRemove, 0.1f);
}

void Level34::Reflect(eng::TypeBuilder<Level34>& t) {
    using L = Level34;
    // The numbers after a family name the steps that own such a piece: 3, 5 and 11 have no entry
    // in ToolStepN, and step 9 has a tool but no follower. Chest must hold at least kChests
    // entries, the same bound Step3Done tests. The start methods are registered because the kit is
    // given the next step by name.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 4, 6, 7, 8, 9, 10})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {1, 2, 4, 6, 7, 8, 10})
        .Family("Step%dCol", &L::StepNCol, eng::Required, {2, 4, 6})
        .Family("ObjsEnable_%d", &L::ObjsEnable_N, eng::NoFlags, {4, 6, 7, 10})
        .Field(ENG_FIELD(L, Arrow), eng::Required)
        .Field(ENG_FIELD(L, ZoomStep3a))
        .Field(ENG_FIELD(L, HookDrag), eng::Required)
        .Field(ENG_FIELD(L, HookIndication), eng::Required)
        .Field(ENG_FIELD(L, HookOutline), eng::Required)
        .Field(ENG_FIELD(L, ToolStep3), eng::Required)
        .Field(ENG_FIELD(L, RingMask), eng::Required)
        .Field(ENG_FIELD(L, PulleyAnimator), eng::Required)
        .Field(ENG_FIELD(L, Pulley), eng::Required)
        .Field(ENG_FIELD(L, Chest), eng::Required)
        .MinCount(kChests)
        .Field(ENG_FIELD(L, DustBack), eng::Required)
        .Field(ENG_FIELD(L, CartInClip))
        .Field(ENG_FIELD(L, ChainPartCol_5), eng::Required)
        .Field(ENG_FIELD(L, Indication_5), eng::Required)
        .Field(ENG_FIELD(L, ChainPartsSR_5))
        .Field(ENG_FIELD(L, ToolStep9Target), eng::Required)
        .Field(ENG_FIELD(L, PaperPlaced_9), eng::Required)
        .Field(ENG_FIELD(L, HandIndication_9), eng::Required)
        .Field(ENG_FIELD(L, SR_tofade10), eng::Required)
        .Field(ENG_FIELD(L, ObjsDisable_10))
        .Field(ENG_FIELD(L, ZoomStep10_Complete))
        .Field(ENG_FIELD(L, PaperDrag_10), eng::Required)
        .Field(ENG_FIELD(L, PaperIndication_10), eng::Required)
        .Field(ENG_FIELD(L, PaperDragSR_10), eng::Required)
        .Field(ENG_FIELD(L, PaperPainted_10), eng::Required)
        .Field(ENG_FIELD(L, PaperCrunch_10), eng::Required)
        .Field(ENG_FIELD(L, ChestPaint), eng::Required)
        .Field(ENG_FIELD(L, ChestAnim), eng::Required)
        .Field(ENG_FIELD(L, PaperRemove))
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("HookPlaced_3", &L::HookPlaced_3)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("Step11Done", &L::Step11Done)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep3b", &L::StartStep3b)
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
