/*
 * Runs the level as a chain of ten steps: a StartStep method brings in a tool or objects, and the
 * matching Done method ends the step and passes the next step to kit_ by its method name as text.
 * A renamed step therefore needs its text changed too. Steps 2, 3 and 9 are counted: their pieces
 * report one by one and the last one needed ends the step, against totals that CheckTotals fixes
 * on the first frame. Steps 7 and 10 name no next step and run their own timers, because the views
 * are swapped behind a fade first.
 */
#include "levels/level10/level10.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "levels/level10/trash.h"
#include "shell/audio_controller.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Input goes on with canDrag and the collider only; off also clears the drag and disables the component.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::ByHand();
    s.input = steps::InputMode::Direct;
    return s;
}

constexpr float kHolderY = -1.284f;  // where the patch holder stops (local y)
constexpr float kCloseSize = 2;      // the close framing the screen fades on, at both view swaps
}  // namespace

// kit_ is declared after the template fields, so those are already initialised when it receives
// the level; trashTotal_, its two siblings and step9Ended_ are not yet.
Level10::Level10() : kit_(*this, Style()) {}

void Level10::OnFirstFrame() {
    // The totals must be settled before the routine starts, since the counted steps read only the
    // checked copies.
    CheckTotals();
    eng::StartRoutine(this, FirstFrame());
}

// The totals are template fields; one that no play can reach (more than the step has pieces) or below 1
// would leave its step waiting for ever, so the step counts its pieces instead and says so.
void Level10::CheckTotals() {
    // Picks the total a step will use. With four pieces listed, a total of 3 is kept and one piece
    // may be left over, while 5 or 0 is logged and becomes 4.
    auto check = [this](const char* field, int total, size_t pieces, const char* list) {
        const int n = static_cast<int>(pieces);
        if (total >= 1 && total <= n) return total;
        eng::log::Error(object().path() + " Level10: " + field + " is " + std::to_string(total) + " but " + list +
                        " holds " + std::to_string(n) + "; the step counts its " + std::to_string(n));
        // For an empty list this is 0, the value that steps 2, 3 and 9 test for when they start.
        return n;
    };
    // The results go into the private copies, so the template fields keep what was set in them.
    trashTotal_ = check("trashTotal", trashTotal, AllTrash.size(), "AllTrash");
    cockroachesTotal_ = check("cockroachesTotal", cockroachesTotal, AllCockroachesCols.size(), "AllCockroachesCols");
    patchTotal_ = check("patchTotal", patchTotal, ToolStep9Patches.size(), "ToolStep9Patches");
}

// Waits for the kit to begin, puts the scene into its starting state, then gives the player one
// second before step 1. What is switched off here is switched on again by the step that needs it.
eng::Routine Level10::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(BrushCols.Get(), false);
    // The pieces cannot be dragged before their turn; StartStep2 sets canDrag again.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) d->canDrag = false;
    StepKit::Pulse(AllTrashOutlines, false);
    StepKit::Pulse(AllCockroachesOutlines, false);
    StepKit::SetEnabledAll(AllCockroachesCols, false);
    StepKit::SetActive(ElectricCols.Get(), false);
    StepKit::SetActive(FoamLayer.Get(), false);
    StepKit::SetActive(FoamLayer2.Get(), false);
    StepKit::SetActive(WipeCols.Get(), false);
    StepKit::SetActiveAll(GlueCols8, false);
    StepKit::SetActiveAll(PatchCols9, false);
    // Among the follow components only that of step 10 is switched off here.
    StepKit::SetEnabled(ToolStepNFollow[10].Get(), false);
    StepKit::SetActive(LayerToEnable.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Builds a new description on each call, so a start and its Done method describe the same tool
// while each adds its own callbacks without affecting the other. n must be 1 to 10, as it indexes
// ToolStepN directly.
ToolStep Level10::Step(int n) const {
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];  // steps 2 and 9 bring no tool
    s.follow = ToolStepNFollow[n];
    // Only steps 1, 3 and 4 hand their colliders to the kit. Steps 7, 8 and 9 switch theirs on
    // themselves, at a moment of their own choosing.
    if (n == 1) s.col = BrushCols;
    if (n == 3) s.pieces = AllCockroachesCols;
    if (n == 4) s.col = ElectricCols;
    return s;
}

// The camera's default view: (0, 0, -10), size 5, in its default time.
void Level10::DefaultView() const {
    if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraTween(-1);
}

// ---- Step 1: brush the dust off (MainZoom from the first frame) ----

void Level10::StartStep1() { kit_.StartTool(Step(1), In(0, 0.5f), {.advanceHud = false}); }

void Level10::Step1Done() {
    // This end gives the kit MainZoom to reframe on, where steps 2 and 4 to 7 ask for the default
    // view in onTeardown.
    ToolStep s = Step(1);
    s.zoom = MainZoom;
    kit_.EndTool(isStep1Done, s, "StartStep2", {.reframe = true, .delay = 1});
}

// ---- Step 2: the rubbish into the bin, counted against trashTotal ----

void Level10::StartStep2() {
    // With no tool there is no StartTool call in this step, so the HUD and the camera are moved by
    // hand.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    kit_.SlideObject(Dustbin.Get(), Slide{.x = 0, .delay = 0});
    StepKit::Pulse(AllTrashOutlines, true);
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) d->canDrag = true;
    // CheckTotals gives 0 only for an empty AllTrash. No piece would then ever report, so the step
    // has to end itself.
    if (trashTotal_ == 0 && !trashDone) {  // nothing to throw (the template's fault, told at the start)
        trashDone = true;
        Step2Done();
    }
}

// Each piece calls this once it is in the bin. The counter, the total and the done flag go to the
// kit together, and its answer decides whether the step ends.
void Level10::TrashThrownStep2() {
    if (kit_.CountPiece(trashThrown, trashTotal_, trashDone)) Step2Done();
}

void Level10::Step2Done() {
    ToolStep s = Step(2);
    // The bin is not part of the ToolStep, so it has to be sent out here, together with the
    // camera's return.
    s.onTeardown = [this] {
        kit_.SlideObject(Dustbin.Get(), steps::OutLocal(6));
        DefaultView();
    };
    kit_.EndTool(isStep2Done, s, "StartStep3", {.delay = 1});
}

// ---- Step 3: spray the cockroaches, counted; finishes at the release while the can is held ----

void Level10::StartStep3() {
    kit_.StartTool(Step(3), In(0, 0.5f));
    StepKit::Pulse(AllCockroachesOutlines, true);
    // As in step 2, an empty list ends the step at once; this stands after StartTool so that the
    // step has begun before it is ended.
    if (cockroachesTotal_ == 0 && !cockroachesDone) {
        cockroachesDone = true;
        Step3Done();
    }
}

// Unlike the other two counted steps, the last report does not call Step3Done itself. The kit gets
// the tool and the method, because the player may still be holding the can.
void Level10::CockroachRemovedStep3() {
    if (kit_.CountPiece(cockroachesThrown, cockroachesTotal_, cockroachesDone))
        kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level10::Step3Done);
}

void Level10::CockroachSfxPlay() {
    // The draw chooses the audio source, not the clip, so calls close together may land on
    // different sources.
    const int source = eng::Random::Global().Range(0, 3);  // 0, 1 or 2
    if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(source, CockroachClip, 0);
}

void Level10::Step3Done() { kit_.EndTool(isStep3Done, Step(3), "StartStep4"); }

// ---- Steps 4 to 6: the control panel, foam on, foam off ----

void Level10::StartStep4() { kit_.StartTool(Step(4), In(0, 0.5f)); }

void Level10::Step4Done() {
    ToolStep s = Step(4);
    // Steps 4 to 7 have tools with a follow component, and each of them sends the camera back to
    // its default view at teardown.
    s.onTeardown = [this] { DefaultView(); };
    kit_.EndTool(isStep4Done, s, "StartStep5", {.delay = 0.5f});
}

void Level10::StartStep5() {
    ToolStep s = Step(5);
    // The foam shows when the tool arrives, not while it is still sliding in.
    s.onArrive = [this] { StepKit::SetActive(FoamLayer.Get(), true); };
    kit_.StartTool(s, In(0, 0.5f));
}

void Level10::Step5Done() {
    ToolStep s = Step(5);
    s.onTeardown = [this] { DefaultView(); };
    kit_.EndTool(isStep5Done, s, "StartStep6", {.delay = 0.5f});
}

void Level10::StartStep6() {
    ToolStep s = Step(6);
    // Both layers change in one callback, so the foam is exchanged without a gap between them.
    s.onArrive = [this] {
        StepKit::SetActive(FoamLayer.Get(), false);
        StepKit::SetActive(FoamLayer2.Get(), true);
    };
    kit_.StartTool(s, In(0, 0.5f));
    // This is outside onArrive, so the grime begins to fade while FoamLayer is still up.
    StepKit::Fade(DirtyLayer, 0, 0.5f);
}

void Level10::Step6Done() {
    ToolStep s = Step(6);
    s.onTeardown = [this] { DefaultView(); };
    kit_.EndTool(isStep6Done, s, "StartStep7", {.delay = 1});
}

// ---- Step 7: wipe; then the object turns round behind a fade ----

void Level10::StartStep7() {
    ToolStep s = Step(7);
    s.onArrive = [this] { StepKit::SetActive(WipeCols.Get(), true); };
    kit_.StartTool(s, In(0.15f, 0.5f));
    // The size comes from step 2's zoom, so changing that one for the bin changes this shot as
    // well.
    kit_.FrameAt(ZoomStepN[7].CameraPos, ZoomStepN[2].CameraFOV);
}

void Level10::Step7Done() {
    ToolStep s = Step(7);
    s.onTeardown = [this] { DefaultView(); };
    // No next step is named, because the view swap has to come first. Leaving on false keeps the
    // fade and the swap from being queued again.
    if (!kit_.EndTool(isStep7Done, s, nullptr)) return;
    kit_.After(1, [this] {
        kit_.FrameAt(MainZoom.CameraPos, kCloseSize);
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->FadeAnim(1, 1);
    });
    // This runs 1.1 seconds after the fade was started, so that the views change behind it. The
    // camera is reset without a tween for the same reason. StartStep8 then follows one second
    // later, 3.1 seconds after Step7Done.
    kit_.After(2.1f, [this] {
        if (CameraController* c = CameraController::Instance.Get()) c->ResetCameraInstant();
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
        StepKit::SetActive(WipeCols.Get(), false);
        kit_.ScheduleNext("StartStep8", 1);
    });
}

// ---- Step 8: glue; the glue component reports the step done after its last spot ----

void Level10::StartStep8() {
    StepKit::SetActive(ToolStep8Cap.Get(), true);
    ToolStep s = Step(8);
    s.onArrive = [this] {
        if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(1, CapOpen, 0);
    };
    kit_.StartTool(s, Slide{.x = 0, .delay = 0});
    // The time runs from the start of the step and not from onArrive, so a slower slide would need
    // a later time here. The glue spots become active as the cap goes.
    kit_.After(1.2f, [this] {
        StepKit::SetActiveAll(GlueCols8, true);
        StepKit::SetActive(ToolStep8Cap.Get(), false);
    });
}

void Level10::Step8Done() { kit_.EndTool(isStep8Done, Step(8), "StartStep9", {.delay = 1}); }

// ---- Step 9: the patches, counted against patchTotal ----

void Level10::StartStep9() {
    kit_.AdvanceHud();
    if (eng::Object* holder = ToolStep9.Get()) {
        tw::KillTweens(holder);
        // The tween belongs to the holder, so the callback keeps a checked reference and does
        // nothing if the level is gone. The patches are unlocked only once the holder has stopped;
        // otherwise one could be pulled off while it moves.
        eng::Ref<Level10> self(this);
        tw::LocalMoveY(holder, kHolderY, 0.5f).SetDelay(0.5f).OnComplete([self] {
            Level10* l = self.Get();
            if (!l) return;
            for (auto& p : l->ToolStep9Patches) {
                BasicDrag* d = p.Get();
                if (!d) continue;
                d->canDrag = true;
                StepKit::SetEnabled(d->thisCollider.Get(), true);
            }
            StepKit::SetActiveAll(l->PatchCols9, true);
        });
    }
    if (patchTotal_ == 0 && !patchDone) {
        patchDone = true;
        Step9Done();
    }
}

void Level10::PatchAddStep9() {
    if (kit_.CountPiece(patchPlaced, patchTotal_, patchDone)) Step9Done();
}

// Only schedules and reports: the patches are gone as they land and the holder stays where it is.
void Level10::Step9Done() {
    // This step does not go through EndTool with a done flag as the others do, so step9Ended_
    // takes that part.
    if (step9Ended_) return;
    step9Ended_ = true;
    kit_.ScheduleNext("StartStep10", 0.5f);
    // Without EndTool the step's event has to be sent by hand.
    kit_.StepEvent(9);
}

// ---- Step 10: the last tool, then the front comes back ----

void Level10::StartStep10() {
    ToolStep s = Step(10);
    s.onArrive = [this] {
        StepKit::SetActive(LayerToEnable.Get(), true);
        StepKit::SetActiveAll(LayersToDisable, false);
    };
    kit_.StartTool(s, In(0.3f, 0.5f));
}

void Level10::Step10Done() {
    // As in step 7, nullptr leaves the sequel to the timers below, and false sets none of them.
    if (!kit_.EndTool(isStep10Done, Step(10), nullptr)) return;
    kit_.After(1, [] {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->FadeAnim(1, 1);
    });
    kit_.After(2.1f, [this] {
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActive(Scratches.Get(), false);
        // The close framing is set behind the fade, so the picture returns close up and the next
        // timer can pull back to MainZoom.
        kit_.FrameAt(MainZoom.CameraPos, kCloseSize, 0.01f);
    });
    // Level completion is due 4.5 seconds after Step10Done: 3 here and 1.5 in the kit.
    kit_.After(3, [this] {
        kit_.Frame(MainZoom);
        kit_.ScheduleLevelComplete(1.5f);
    });
}

void Level10::Reflect(eng::TypeBuilder<Level10>& t) {
    using L = Level10;
    // A family fills the numbered slots from names such as ToolStep1 and ToolStep3. Numbers 2 and
    // 9 are left out because those steps have no tool, and the name ToolStep9 belongs to the
    // holder registered further down. MinCount applies to the field just before it, so the order
    // of these calls matters.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 3, 4, 5, 6, 7, 8, 10})
        .Family("ToolStep%dFollow", &L::ToolStepNFollow, eng::Required, {1, 4, 5, 6, 7, 10})
        .Field(ENG_FIELD(L, BrushCols), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {2, 7})
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .Field(ENG_FIELD(L, CockroachClip))
        .Field(ENG_FIELD(L, AllCockroachesCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllCockroachesOutlines))
        .Field(ENG_FIELD(L, cockroachesDone))
        .Field(ENG_FIELD(L, cockroachesThrown))
        .Field(ENG_FIELD(L, cockroachesTotal))
        .Field(ENG_FIELD(L, ElectricCols), eng::Required)
        .Field(ENG_FIELD(L, FoamLayer), eng::Required)
        .Field(ENG_FIELD(L, DirtyLayer), eng::Required)
        .Field(ENG_FIELD(L, FoamLayer2), eng::Required)
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, WipeCols), eng::Required)
        .Field(ENG_FIELD(L, ToolStep8Cap), eng::Required)
        .Field(ENG_FIELD(L, GlueCols8), eng::Required)
        .Field(ENG_FIELD(L, CapOpen))
        .Field(ENG_FIELD(L, ToolStep9), eng::Required)
        .Field(ENG_FIELD(L, ToolStep9Patches), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, PatchCols9), eng::Required)
        .Field(ENG_FIELD(L, patchDone))
        .Field(ENG_FIELD(L, patchPlaced))
        .Field(ENG_FIELD(L, patchTotal))
        .Field(ENG_FIELD(L, Scratches), eng::Required)
        .Field(ENG_FIELD(L, LayerToEnable), eng::Required)
        .Field(ENG_FIELD(L, LayersToDisable))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("TrashThrownStep2", &L::TrashThrownStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("CockroachRemovedStep3", &L::CockroachRemovedStep3)
        .Method("CockroachSfxPlay", &L::CockroachSfxPlay)
        .Method("Step3Done", &L::Step3Done)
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
        .Method("PatchAddStep9", &L::PatchAddStep9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done);
}

}  // namespace shine
