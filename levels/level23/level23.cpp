/*
 * Runs the level as a chain: a start method opens a tool or a set of items, a scene event reports
 * the work, and a done method closes the step and schedules the next start by name. The drain of
 * step 3 and the valve swap of step 11 carry on from their own callbacks instead. Flags keep a
 * repeated report from ending a step twice. Camera, input, HUD, counts and delays go through kit_,
 * so what is held here is mainly the order and timing of the changes on screen.
 */
#include "levels/level23/level23.h"

#include <string>

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// The bin, the net and every tool after them come in at once with a little overshoot, and leave at once.
Slide InBack(float x = 0) { return Slide{.x = x, .delay = 0, .ease = tw::Ease::OutBack}; }
Slide OutNow(float x) { return Slide{.x = x, .delay = 0, .ease = tw::Ease::InBack}; }

// An unset outline is skipped, which is why Reflect can leave the outlines optional.
void Pulse(const eng::Ref<OutlinePulse>& o, bool on) {
    if (OutlinePulse* p = o.Get()) on ? p->EnableAnim() : p->DisableAnim();
}
eng::Object* ObjectOf(const eng::Component* c) { return c ? &c->object() : nullptr; }
}  // namespace

Level23::Level23() : kit_(*this, steps::StepStyle::Chain()) {
    trashTotal = 5;
    piecesTotal = 5;
}

void Level23::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level23::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (auto& t : AllTrash)  // collider and canDrag only: the drag component stays on
        if (BasicDrag* d = t.Get()) {
            StepKit::SetEnabled(d->thisCollider.Get(), false);
            d->canDrag = false;
        }
    // Pieces and cover stay shut until their own steps: StartStep2 hands the piece colliders to
    // StartTool, and StartStep3 turns the cover's input on. Left open, the cover could be dragged
    // off before the net has done its work.
    StepKit::SetEnabledAll(AllSmallPieces, false);
    StepKit::SetEnabled(sinkCover_Col.Get(), false);
    StepKit::SetActive(foamMix_E.Get(), false);
    StepKit::SetActive(FoamE.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1A();
}

// ---- Step 1A (k 1): the tap, the wrench dropped on the valve, the valve driven home ----

void Level23::StartStep1A() {
    kit_.Frame(ZoomStep1A);
    // The collider opens together with the outline that invites the tap, half a second after the
    // camera is sent to the tap.
    kit_.After(0.5f, [this] {
        StepKit::SetEnabled(TapRemoveCol.Get(), true);
        Pulse(TapRemoveOutline, true);
    });
}

void Level23::TapRemoved1A() {
    // The collider is not switched off here, so this flag is what stops a second tap from
    // replaying the exit and bringing the wrench in again.
    if (isTapRemoved) return;
    isTapRemoved = true;
    if (!itemPick_Sfx1.empty()) kit::PlaySfx(0, itemPick_Sfx1);
    Pulse(TapRemoveOutline, false);
    if (eng::Object* item = ObjectOf(TapRemoveCol.Get())) {
        tw::KillTweens(item);
        tw::Scale(item, 1.05f, 0.3f);
        tw::LocalMoveY(item, item->transform().localPosition().y + 0.2f, 0.3f);
    }
    kit_.SetBar(0.3f);
    // The lift takes 0.3 s and is over when this slide starts at 0.5 s. The slide runs until 1.2
    // s, so the wrench, called at 1 s, sets off while the item is still leaving.
    kit_.After(0.5f, [this] {
        if (eng::Object* item = ObjectOf(TapRemoveCol.Get())) {
            tw::KillTweens(item);
            tw::MoveX(item, 8, 0.7f);
        }
    });
    kit_.After(1, [this] { ToolSequence1A(); });
}

void Level23::ToolSequence1A() {
    if (eng::Object* wrench = ObjectOf(ToolStep1A.Get())) {
        tw::KillTweens(wrench);
        tw::MoveX(wrench, 0, 0.5f);
    }
    StepKit::SetActive(ObjectOf(ToolStep1ATarget.Get()), true);
    kit::PlaySfx(1, PlugPlaceSfx, 0.1f);
    StepKit::SetActive(PlugStatic.Get(), true);
    kit_.After(0.25f, [this] {
        StepKit::SetActive(Water2.Get(), false);
        StepKit::SetActive(Water2Sfx.Get(), false);
        Pulse(PlugStaticOutline, true);
    });
    // The wait equals the wrench's 0.5 s slide, so wrench and target are pointed out only once the
    // wrench has arrived.
    kit_.After(0.5f, [this] {
        Pulse(ToolStep1ATarget, true);
        Pulse(ToolStep1AOutline, true);
    });
}

// The wrench sits on the valve: the first plug driver takes the bar on from 0.7.
void Level23::PlugPlaced_1A() {
    // PlugStatic and PlugAnim are separate objects, swapped in one go so that the plug is never
    // shown twice.
    StepKit::SetActive(PlugStatic.Get(), false);
    StepKit::SetActive(PlugAnim.Get(), true);
    kit_.SetBar(0.7f);
    kit_.After(0.15f, [this] { Pulse(Plug1AOutline, true); });
}

void Level23::Step1ADone() {
    if (isStep1ADone) return;
    isStep1ADone = true;
    kit_.SetBar(1);
    kit_.ScheduleNext("StartStep1B", 1);
    kit_.StepEvent(1);
}

// ---- Step 1B (k 2): the rubbish into the bin; it ends at the total, held or not ----

void Level23::StartStep1B() {
    // From here on each start moves the HUD on itself. That is why the StartTool calls pass
    // advanceHud = false: otherwise one step could move it twice.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep1B);
    StepKit::Pulse(AllTrashOutlines, true);
    // Armed once the camera has them in view: the tap's close-up, where the step starts, shows none of them.
    steps::AfterFraming(this, [this] {
        for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, steps::InputMode::Direct);
    });
    kit_.SlideObject(Dustbin.Get(), InBack());
}

void Level23::TrashThrownStep1() {
    // The scene reports one throw per call. CountPiece works on trashThrown and trashDone, and its
    // true is what ends the step.
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone)) Step1Done();
}

void Level23::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    // The bin is a plain object and not a step's tool, so its exit is started here; for the later
    // tools EndTool is given the exit slide.
    kit_.SlideObject(Dustbin.Get(), steps::OutLocal(6));
    kit_.ScheduleNext("StartStep2", 1);
    kit_.StepEvent(2);
}

// ---- Step 2 (k 3): the net catches the floating bits; it ends at the release ----

void Level23::StartStep2() {
    kit_.AdvanceHud();
    kit_.StartTool({.tool = ToolStep2, .pieces = AllSmallPieces, .outlines = AllPieacsOutlines, .k = 3}, InBack(),
                   {.advanceHud = false});
}

void Level23::PieceThrownStep2() {
    // The last catch only arms the ending. Step2Done waits for the net to be let go, so the net
    // does not slide away under the finger.
    if (kit_.CountPiece(piecesThrown, steps::ReachableTotal(piecesTotal, AllSmallPieces.size()), piecesDone))
        kit_.FinishOnRelease(ToolStep2.Get(), this, &Level23::Step2Done);
}

// isStep2Done is handed to EndTool, so this method has no check of its own.
void Level23::Step2Done() { kit_.EndTool(isStep2Done, {.tool = ToolStep2, .k = 3}, OutNow(6), "StartStep3"); }

// ---- Step 3 (k 4): the cover off, the water drains ----

void Level23::StartStep3() {
    kit_.AdvanceHud();
    Pulse(sinkCover_Outline, true);
    if (eng::SpriteRenderer* w = waterRend.Get()) {
        tw::KillTweens(w);
        steps::FadeAlpha(w, 0.75f, 2);
    }
    StepKit::SetActive(waterMask.Get(), true);
    kit_.InputOn(ToolStep3.Get());
}

void Level23::CoverPicked() {
    // Without this flag each new pick of the cover would ask for Step3Done again on release.
    if (coverPicked) return;
    coverPicked = true;
    kit_.FinishOnRelease(ToolStep3.Get(), this, &Level23::Step3Done);
}

void Level23::Step3Done() {
    // Tested here because the bar and the sorting order change before EndTool, which is handed the
    // same flag.
    if (isStep3Done) return;
    kit_.SetBar(1);
    if (BasicDrag* cover = ToolStep3.Get())
        if (eng::SpriteRenderer* sr = cover->thisSR.Get()) sr->sortingOrder = 25;
    // No next step is named: the water's fade below schedules step 4, so the grabber cannot come
    // in while the basin is still draining.
    kit_.EndTool(isStep3Done, {.tool = ToolStep3, .k = 4}, OutNow(10), nullptr);
    kit::PlaySfx(3, WaterDrainSfx);
    eng::SpriteRenderer* w = waterRend.Get();
    if (!w) {
        kit_.ScheduleNext("StartStep4", 3.25f);  // the water's own timing, with no water to wait for
        return;
    }
    // Fades are tied to the renderer and moves to its object, so each target needs its own kill.
    // If the cover goes within 2 s of the step's start, the fade to 0.75 is still running and
    // would work against the fade to 0.
    tw::KillTweens(w);
    eng::Object* water = &w->object();
    tw::KillTweens(water);
    tw::LocalMoveY(water, water->transform().localPosition().y - 1.2f, 2).SetDelay(0.2f);
    eng::Ref<Level23> self(this);
    // The fade waits 1 s and runs 2 s, and step 4 follows 0.25 s later: 3.25 s in all, the figure
    // used above without water. The sinking move ends at 2.2 s, before the pivot is switched off.
    // Change these timings together.
    steps::FadeAlpha(w, 0, 2, 1).OnComplete([self] {
        Level23* l = self.Get();
        if (!l) return;
        if (eng::Object* pivot = l->waterPivot.Get()) pivot->SetActive(false);
        l->kit_.ScheduleNext("StartStep4", 0.25f);
    });
}

// ---- Step 4 (k 5): the grabber flies in; its own work ends the step ----

void Level23::StartStep4() {
    StepKit::SetActive(waterMask.Get(), false);
    if (eng::Object* start = pickerTool_start.Get()) {
        // The start object flies to where the real tool waits and the two swap on arrival, at the
        // same spot. With no pickerTool the goal is the start object's own position, so the flight
        // still ends and its callback runs.
        const eng::Vec3 to = pickerTool ? pickerTool->transform().position() : start->transform().position();
        tw::KillTweens(start);
        eng::Ref<Level23> self(this);
        tw::Move(start, to, 0.5f).OnComplete([self] {
            Level23* l = self.Get();
            if (!l) return;
            StepKit::SetActive(l->pickerTool_start.Get(), false);
            StepKit::SetActive(l->pickerTool.Get(), true);
        });
    }
    kit_.AdvanceHud();
    kit::PlaySfx(1, GrapperPlaceSfx, 0.4f);
}

void Level23::Step4Done() {
    if (isStepNDone[4]) return;
    isStepNDone[4] = true;
    kit_.SetBar(1);
    eng::Object* picker = pickerTool.Get();
    // Input goes off first, so the grabber cannot be dragged against its exit. The exit waits 0.25
    // s and takes 0.5 s, so it is over at 0.75 s, before step 5 starts at 1 s.
    ToolInputToggle(picker, false);
    if (picker) {
        tw::KillTweens(picker);
        tw::LocalMoveX(picker, 10, 0.5f).SetDelay(0.25f).SetEase(tw::Ease::InBack);
    }
    kit_.ScheduleNext("StartStep5", 1);
    kit_.StepEvent(5);
}

// ---- Steps 5 to 10 (k 6 to 11): one cleaning tool each ----

ToolStep Level23::CleanStep(int n) const {
    // Step 1 used up two k values, 1A and 1B, so k runs one ahead of the method number: step 5 is
    // k 6 and step 10 is k 11.
    return {.tool = ToolStepN[n], .follow = camStepN[n], .k = n + 1};
}

void Level23::StartCleanStep(int n) {
    // Step 11 has a framing but no entry in the tool and camera arrays, so n is held to 10 before
    // anything is indexed.
    if (n < kFirstClean || n > kLastClean) return;
    kit_.Frame(ZoomStepN[n]);
    if (n == 7) StepKit::SetActive(foamMix_R.Get(), false);
    kit_.AdvanceHud();
    // FoamE, hidden since FirstFrame, replaces FoamR for step 6 alone; CleanStepDone(6) takes it
    // off again.
    if (n == 6) {
        StepKit::SetActive(FoamE.Get(), true);
        StepKit::SetActive(FoamR.Get(), false);
    }
    if (n == 10) StepKit::SetActive(Step10Col.Get(), true);
    kit_.StartTool(CleanStep(n), InBack(), {.advanceHud = false});
}

void Level23::CleanStepDone(int n) {
    if (n < kFirstClean || n > kLastClean || isStepNDone[n]) return;
    kit_.SetBar(1);
    if (n == 6) {
        StepKit::SetActive(FoamE.Get(), false);
        StepKit::Fade(foam_E, 0, 0.5f);
    }
    // Ending 5 gives StartStep6, which comes back to StartCleanStep. Ending 10 gives StartStep11,
    // an ordinary method, so the last cleaning step leaves the shared script without a special
    // case.
    const std::string next = "StartStep" + std::to_string(n + 1);
    if (!kit_.EndTool(isStepNDone[n], CleanStep(n), OutNow(10), next.c_str())) return;
    // The same exit, now with its end: the tool is put away once it is out.
    if (eng::Object* tool = ObjectOf(ToolStepN[n].Get()))
        kit_.SlideObject(tool, OutNow(10), [tool] { tool->SetActive(false); });
}

// ---- Step 11 (k 12 and 13): the old valve out, the new one in ----

void Level23::StartStep11() {
    kit_.AdvanceHud();
    StepKit::SetActive(ObjectOf(ToolStep11AOutline.Get()), true);
    // The framing goes in with the tool here instead of through a separate Frame call. k 12 covers
    // only the removal; MoveInTool11 opens k 13.
    kit_.StartTool({.tool = ToolStep11A, .zoom = ZoomStepN[11], .outlines = {ToolStep11AOutline}, .k = 12},
                   InBack(), {.advanceHud = false});
}

void Level23::ToolPlaced11A() {
    // The plug to be turned out is a separate object, shown once the wrench is on. It is also the
    // one PlugRemove_11 sends off.
    StepKit::SetActive(PlugStill.Get(), false);
    StepKit::SetActive(PlugToRemove.Get(), true);
    Pulse(ToolStep11AOutline, false);
}

void Level23::PlugRemove_11() {
    // Reached once by the driver; a second report would send k 12 and move the HUD on twice.
    if (plugRemoved_) return;
    plugRemoved_ = true;
    kit_.SetBar(1);
    if (eng::Object* plug = PlugToRemove.Get()) {
        tw::KillTweens(plug);
        tw::MoveX(plug, 7, 0.5f);
    }
    // The plug leaves in two moves, to x 7 by 0.5 s and on to 8 by 1.2 s. The new valve is called
    // at 1 s, during the second move.
    kit_.After(0.5f, [this] {
        if (eng::Object* plug = PlugToRemove.Get()) {
            tw::KillTweens(plug);
            tw::MoveX(plug, 8, 0.7f);
        }
    });
    kit_.After(1, [this] {
        // Called directly and not scheduled by name, so the HUD has already moved on when the
        // event for k 12 goes out.
        MoveInTool11();
        kit_.StepEvent(12);
    });
}

void Level23::MoveInTool11() {
    kit_.AdvanceHud();
    StepKit::SetActive(Tool11Target.Get(), true);
    // No zoom is given, so the framing set by StartStep11 is kept for the new valve.
    kit_.StartTool({.tool = ToolStep11, .enable = {Tool11Hand}, .k = 13}, InBack(), {.advanceHud = false});
}

void Level23::Step11Done() {
    if (isStepNDone[11]) return;
    isStepNDone[11] = true;
    StepKit::SetActive(Tool11Target.Get(), false);
    // Input goes off before the one-second wait for completion, so the new valve cannot be dragged
    // out of place meanwhile.
    kit_.InputOff(ToolStep11.Get());
    kit_.SetBar(1);
    kit_.ScheduleLevelComplete(1);
    kit_.StepEvent(13);
}

void Level23::Reflect(eng::TypeBuilder<Level23>& t) {
    using L = Level23;
    // The names given here are the ones ScheduleNext and the scene's events use, so a renamed
    // method must change in both places. StepMethods passes the number on: Step7Done calls
    // CleanStepDone(7). StartStep11 and Step11Done are entries of their own, so the ranges must
    // stop at 10.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, foamMix_E), eng::Required)
        .Field(ENG_FIELD(L, foamMix_R), eng::Required)
        .Field(ENG_FIELD(L, foam_E), eng::Required)
        .Field(ENG_FIELD(L, ZoomStep1A))
        .Field(ENG_FIELD(L, TapRemoveCol), eng::Required)
        .Field(ENG_FIELD(L, TapRemoveOutline))
        .Field(ENG_FIELD(L, ToolStep1A), eng::Required)
        .Field(ENG_FIELD(L, ToolStep1AOutline))
        .Field(ENG_FIELD(L, ToolStep1ATarget))
        .Field(ENG_FIELD(L, Plug1AOutline))
        .Field(ENG_FIELD(L, PlugStatic), eng::Required)
        .Field(ENG_FIELD(L, PlugStaticOutline))
        .Field(ENG_FIELD(L, PlugAnim), eng::Required)
        .Field(ENG_FIELD(L, Water2))
        .Field(ENG_FIELD(L, Water2Sfx))
        .Field(ENG_FIELD(L, PlugPlaceSfx))
        .Field(ENG_FIELD(L, ZoomStep1B))
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .AlignedWith("AllTrash")
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Field(ENG_FIELD(L, ToolStep2), eng::Required)
        .Field(ENG_FIELD(L, AllSmallPieces), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllPieacsOutlines))
        .AlignedWith("AllSmallPieces")
        .Field(ENG_FIELD(L, piecesDone))
        .Field(ENG_FIELD(L, piecesThrown))
        .Field(ENG_FIELD(L, piecesTotal))
        .AtMostLengthOf("AllSmallPieces")
        .Field(ENG_FIELD(L, itemPick_Sfx1))
        .Field(ENG_FIELD(L, waterRend), eng::Required)
        .Field(ENG_FIELD(L, waterPivot), eng::Required)
        .Field(ENG_FIELD(L, ToolStep3), eng::Required)
        .Field(ENG_FIELD(L, sinkCover_Col), eng::Required)
        .Field(ENG_FIELD(L, sinkCover_Outline))
        .Field(ENG_FIELD(L, waterMask))
        .Field(ENG_FIELD(L, WaterDrainSfx))
        .Field(ENG_FIELD(L, pickerTool_start), eng::Required)
        .Field(ENG_FIELD(L, pickerTool), eng::Required)
        .Field(ENG_FIELD(L, GrapperPlaceSfx))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {5, 6, 7, 8, 9, 10, 11})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {5, 6, 7, 8, 9, 10})
        .Family("camStep%d", &L::camStepN, eng::Required, {5, 6, 7, 8, 9, 10})
        .Field(ENG_FIELD(L, FoamR), eng::Required)
        .Field(ENG_FIELD(L, FoamE), eng::Required)
        .Field(ENG_FIELD(L, Step10Col), eng::Required)
        .Field(ENG_FIELD(L, ToolStep11A), eng::Required)
        .Field(ENG_FIELD(L, ToolStep11AOutline))
        .Field(ENG_FIELD(L, PlugStill), eng::Required)
        .Field(ENG_FIELD(L, PlugToRemove), eng::Required)
        .Field(ENG_FIELD(L, ToolStep11), eng::Required)
        .Field(ENG_FIELD(L, Tool11Hand))
        .Field(ENG_FIELD(L, Tool11Target), eng::Required)
        .Field(ENG_FIELD(L, isTapRemoved))
        .Field(ENG_FIELD(L, coverPicked))
        .Method("StartStep1A", &L::StartStep1A)
        .Method("TapRemoved1A", &L::TapRemoved1A)
        .Method("PlugPlaced_1A", &L::PlugPlaced_1A)
        .Method("Step1ADone", &L::Step1ADone)
        .Method("StartStep1B", &L::StartStep1B)
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("PieceThrownStep2", &L::PieceThrownStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("CoverPicked", &L::CoverPicked)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .StepMethods("StartStep%d", &L::StartCleanStep, {5, 6, 7, 8, 9, 10})
        .StepMethods("Step%dDone", &L::CleanStepDone, {5, 6, 7, 8, 9, 10})
        .Method("StartStep11", &L::StartStep11)
        .Method("ToolPlaced11A", &L::ToolPlaced11A)
        .Method("PlugRemove_11", &L::PlugRemove_11)
        .Method("MoveInTool11", &L::MoveInTool11)
        .Method("Step11Done", &L::Step11Done);
}

}  // namespace shine
