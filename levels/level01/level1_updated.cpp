/*
 * Runs the level as nine numbered steps, each with a StartStepN and a StepNDone. The starts hand a
 * ToolStep to the kit, which brings the tool in; cleaning progress or counted pieces lead to the
 * matching Done method, which sends the tool away and schedules the next start by name. FirstFrame
 * first switches off what later steps turn on, so it has to finish before step 1. The done flags
 * keep a step from ending twice, and the last step schedules the end of the level.
 */
#include "levels/level01/level1_updated.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/hint_outline.h"
#include "kit/camera_follow.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::OutWorld;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

Level1Updated::Level1Updated() : kit_(*this, steps::StepStyle::Updated()) {}

void Level1Updated::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// A routine, so that it can wait for the kit's opening before it prepares the scene, and then for
// 1.5 more before the first step.
eng::Routine Level1Updated::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) {
            // Both the collider and canDrag are switched off, and StartStep1 restores both when
            // the bin has arrived, so no rubbish can be picked up before there is a place for it.
            StepKit::SetEnabled(d->thisCollider.Get(), false);
            d->canDrag = false;
        }
    StepKit::Pulse(AllTrashOutlines, false);
    for (auto* o : {&StepNCol[2], &StepNCol[4], &StepNCol[7], &StepNCol[8], &Foam, &FoamE, &Mix, &MixE})
        StepKit::SetActive(o->Get(), false);
    StepKit::SetEnabledAll(AllCols_3, false);
    StepKit::SetEnabledAll(AllCols_5, false);
    for (auto* f : {&ToolStepNCameraFollow[2], &ToolStepNCameraFollow[3], &ToolStepNCameraFollow[4], &ToolStepNCameraFollow[5],
                    &ToolStepNCameraFollow[6], &ToolStepNCameraFollow[7], &ToolStepNCameraFollow[8]})
        StepKit::SetEnabled(f->Get(), false);
    co_await eng::WaitSeconds(1.5f);
    StartStep1();
}

// Builds a fresh ToolStep from the arrays, whose index is the step number itself: slot 3 belongs
// to step 3. Callers get their own copy and can add pieces or change the input mode without
// affecting other steps.
ToolStep Level1Updated::Wipe(int n) const {
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNCameraFollow[n];
    s.col = StepNCol[n];
    s.zoom = ZoomStepN[n];
    return s;
}

// ---- Step 1: rubbish into the bin; ends at the throw that reaches the total ----

void Level1Updated::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    // OutBack carries the bin slightly past 0.075 and back again. The rubbish becomes draggable in
    // the arrival callback, not at the start of the slide.
    kit_.SlideObject(Dustbin.Get(), In(0.075f, 0, tw::Ease::OutBack), [this] {
        StepKit::Pulse(AllTrashOutlines, true);
        for (auto& t : AllTrash)
            if (BasicDrag* d = t.Get()) {
                StepKit::SetEnabled(d->thisCollider.Get(), true);
                d->canDrag = true;
            }
    });
}

void Level1Updated::TrashThrownStep1() {
    // The goal is the length of AllTrash, so adding an item to the list raises it without a code
    // change. CountPiece uses trashDone, leaving isStep1Done free to guard the ending itself.
    if (kit_.CountPiece(trashThrown, static_cast<int>(AllTrash.size()), trashDone)) Step1Done();
}

void Level1Updated::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    kit_.SlideObject(Dustbin.Get(), OutLocal(-7));
    kit_.ScheduleNext("StartStep2", 1);
    kit_.StepEvent(1);
}

// ---- Steps 2, 4, 7, 8: wiping, ended by the template's cleaning progress ----

void Level1Updated::StartStep2() { kit_.StartTool(Wipe(2), In(0, 1)); }
void Level1Updated::Step2Done() {
    // The next step is named by a string, which has to match a method registered in Reflect.
    kit_.EndTool(isStep2Done, Wipe(2),
                 OutWorld(-8), "StartStep3", {.reframe = true});
}

void Level1Updated::StartStep4() { kit_.StartTool(Wipe(4), In(0, 1)); }
void Level1Updated::Step4Done() {
    kit_.EndTool(isStep4Done, Wipe(4),
                 OutWorld(-8), "StartStep5", {.reframe = true});
}

// Swaps the foam objects before the tool is started, so the wipe begins on the right layer. Step 8
// does the same with Mix and MixE.
void Level1Updated::StartStep7() {
    StepKit::SetActive(Foam.Get(), false);
    StepKit::SetActive(FoamE.Get(), true);
    StepKit::SetActive(Mix.Get(), true);
    kit_.StartTool(Wipe(7), In(0, 1));
}
void Level1Updated::Step7Done() {
    kit_.EndTool(isStep7Done, Wipe(7),
                 OutWorld(-8), "StartStep8", {.reframe = true});
}

void Level1Updated::StartStep8() {
    StepKit::SetActive(Mix.Get(), false);
    StepKit::SetActive(MixE.Get(), true);
    StepKit::SetActiveAll(ObjsEnable_8, true);
    StepKit::SetActiveAll(ObjsDisable_8, false);
    kit_.StartTool(Wipe(8), In(0, 1));
}
void Level1Updated::Step8Done() {
    kit_.EndTool(isStep8Done, Wipe(8),
                 OutWorld(-8), "StartStep9", {.reframe = true});
}

// ---- Steps 3 and 5: counted pieces, finish on release, hint outlines past half ----

// The counter sets the step's guard when the last piece goes; `ended` keeps a second call from ending it again.
void Level1Updated::EndCounted(const ToolStep& step, const char* next, bool& ended) {
    kit_.EndTool(ended, step, OutLocal(10), next, {.reframe = true});
}

void Level1Updated::StartStep3() {
    ToolStep s = Wipe(3);
    s.pieces = AllCols_3;
    // The hints are hooked up on arrival, so they belong to a tool the player can already use.
    s.onArrive = [this] { kit_.HookHints(ToolStepN[3].Get(), this, &Level1Updated::DisableMudOutline, &Level1Updated::EnableMudOutline); };
    kit_.StartTool(s, In(0, 0.5f));
}
void Level1Updated::MudRemovedStep3() {
    // The last piece does not end the step directly; Step3Done waits until the player releases the
    // tool, so it is not pulled away in the middle of a drag.
    if (kit_.CountPiece(currentMud_3, static_cast<int>(AllCols_3.size()), isStep3Done))
        kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level1Updated::Step3Done);
}
void Level1Updated::EnableMudOutline() {
    // Early in the step the outlines stay off: with 20 pieces, 5 removed shows nothing, while 15
    // removed makes them pulse.
    StepKit::PulseIfHalfDone(AllMudPulse_3, currentMud_3, static_cast<int>(AllCols_3.size()));
}
void Level1Updated::DisableMudOutline() { StepKit::Pulse(AllMudPulse_3, false); }
void Level1Updated::Step3Done() {
    ToolStep s = Wipe(3);
    s.input = steps::InputMode::ByHand;
    // Uses step3Ended_ because CountPiece has already set isStep3Done by now; passing that flag
    // would make the ending look as if it had already happened.
    EndCounted(s, "StartStep4", step3Ended_);
}

void Level1Updated::StartStep5() {
    ToolStep s = Wipe(5);
    s.pieces = AllCols_5;
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[5].Get(), this, &Level1Updated::DisableMudOutline5, &Level1Updated::EnableMudOutline5);
    };
    kit_.StartTool(s, In(0, 0.5f));
}
void Level1Updated::KeyRemovedStep5() {
    // Same pattern as step 3: isStep5Done closes the count and step5Ended_ guards the ending after
    // release.
    if (kit_.CountPiece(currentKey_5, static_cast<int>(AllCols_5.size()), isStep5Done))
        kit_.FinishOnRelease(ToolStepN[5].Get(), this, &Level1Updated::Step5Done);
}
void Level1Updated::EnableMudOutline5() {
    StepKit::PulseIfHalfDone(AllKeyPulse_5, currentKey_5, static_cast<int>(AllCols_5.size()));
}
void Level1Updated::DisableMudOutline5() { StepKit::Pulse(AllKeyPulse_5, false); }
void Level1Updated::Step5Done() {
    ToolStep s = Wipe(5);
    s.input = steps::InputMode::ByHand;
    EndCounted(s, "StartStep6", step5Ended_);
}

// ---- Step 6: the foam bottle opens its cap on arrival ----

void Level1Updated::StartStep6() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[6]);
    StepKit::SetActive(ToolStep6Cap.Get(), true);
    StepKit::SetActive(Foam.Get(), true);
    // The tool is dereferenced on the next line, so an unset one has to leave here.
    if (!ToolStepN[6]) return;
    // Slid in by hand instead of through StartTool, because the cap comes first: its sound on
    // arrival, input and camera follow at 0.5, and the cap object hidden at 1.
    kit_.SlideObject(&ToolStepN[6]->object(), In(0, 0), [this] {
        kit_.After(0, [this] { kit::PlaySfx(2, CapOpen, 0); });
        kit_.After(0.5f, [this] {
            kit_.InputOn(ToolStepN[6].Get());
            StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), true);
        });
        kit_.After(1, [this] { StepKit::SetActive(ToolStep6Cap.Get(), false); });
    });
}
void Level1Updated::Step6Done() {
    kit_.EndTool(isStep6Done, Wipe(6), OutLocal(10), "StartStep7",
                 {.reframe = true});
}

// ---- Step 9: hold to put the keys back; the LED lights up and the level ends ----

void Level1Updated::StartStep9() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[9]);
    StepKit::SetActive(KeysPlace_9.Get(), true);
    StepKit::SetActive(KeysPlace_9_Target.Get(), true);
    kit_.SlideObject(KeysPlace_9.Get(), In(0, 1));
}

void Level1Updated::Step9Done() {
    if (isStep9Done) return;
    isStep9Done = true;
    // Goes back to the framing of step 1 for the ending. The LED appears at 1 and slides for 1, so
    // it is in place at about 2, and the level completes at 4, leaving about 2 to look at the
    // result.
    kit_.Frame(ZoomStepN[1]);
    kit_.StepEvent(9);
    kit_.After(1, [this] {
        if (eng::Object* led = LED.Get()) {
            led->SetActive(true);
            tw::LocalMoveX(led, -0.9f, 1);
        }
    });
    kit_.ScheduleLevelComplete(4);
}

void Level1Updated::Reflect(eng::TypeBuilder<Level1Updated>& t) {
    using L = Level1Updated;
    // Each Family maps numbered names to array slots, and the index lists name the slots that are
    // filled: ToolStep%d covers 2 to 8, since steps 1 and 9 use the bin and the keys instead. The
    // StartStepN methods must stay registered because the endings schedule them by name.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashDone))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {2, 3, 4, 5, 6, 7, 8})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::NoFlags, {2, 3, 4, 5, 6, 7, 8})
        .Family("Step%dCol", &L::StepNCol, eng::NoFlags, {2, 4, 7, 8})
        .Field(ENG_FIELD(L, AllCols_3), eng::Required)
        .Field(ENG_FIELD(L, AllMudPulse_3))
        .Field(ENG_FIELD(L, currentMud_3))
        .Field(ENG_FIELD(L, AllCols_5), eng::Required)
        .Field(ENG_FIELD(L, AllKeyPulse_5))
        .Field(ENG_FIELD(L, currentKey_5))
        .Field(ENG_FIELD(L, ToolStep6Cap))
        .Field(ENG_FIELD(L, CapOpen))
        .Field(ENG_FIELD(L, Foam))
        .Field(ENG_FIELD(L, FoamE))
        .Field(ENG_FIELD(L, Mix))
        .Field(ENG_FIELD(L, MixE))
        .Field(ENG_FIELD(L, ObjsEnable_8))
        .Field(ENG_FIELD(L, ObjsDisable_8))
        .Field(ENG_FIELD(L, KeysPlace_9), eng::Required)
        .Field(ENG_FIELD(L, KeysPlace_9_Target))
        .Field(ENG_FIELD(L, LED))
        .Method("StartStep1", &L::StartStep1)
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("MudRemovedStep3", &L::MudRemovedStep3)
        .Method("EnableMudOutline", &L::EnableMudOutline)
        .Method("DisableMudOutline", &L::DisableMudOutline)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("KeyRemovedStep5", &L::KeyRemovedStep5)
        .Method("EnableMudOutline5", &L::EnableMudOutline5)
        .Method("DisableMudOutline5", &L::DisableMudOutline5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done);
}

}  // namespace shine
