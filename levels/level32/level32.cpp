/*
 * Drives the saucer's clean-up and repair as a chain of steps, each ending scheduling the next
 * start by name. Most steps use one tool and go through StartToolStep and EndToolStep, which build
 * their description with Step. The others are written out: rubbish, cracks, windows and panes are
 * counted piece by piece, and the last piece leads to the step's end. Two flags guard these steps,
 * one for the count and one for the ending, so that completing the count doesn't block the ending
 * it triggers. Method numbers and k part ways after step 11, because 11B takes k 12.
 */
#include "levels/level32/level32.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

Level32::Level32() : kit_(*this, steps::StepStyle::Script()) {}

// ---- First frame ----

void Level32::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Puts the level in its resting state before play: step colliders, followers, cracks, window
// colliders and the objects that steps 8 and 9 bring in are all off. StartStep1 follows a second
// later.
eng::Routine Level32::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (int n : {1, 3, 5, 6, 8}) StepKit::SetActive(StepNCol[n].Get(), false);
    for (int n : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, k11B}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    // Both the drag flag and the collider are switched off, so the rubbish can't be moved before
    // step 2 gives it input.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) {
            d->canDrag = false;
            StepKit::SetEnabled(d->thisCollider.Get(), false);
        }
    StepKit::SetEnabledAll(CrackCols_4, false);
    StepKit::SetActiveAll(ObjsEnable_8, false);
    StepKit::SetActiveAll(ObjsEnable_9, false);
    StepKit::SetEnabledAll(ItemCols_12, false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Describes a tool step for both its start and its end. For steps 1 to 11 k equals n, while k11B
// gives 12; the methods numbered 12 and 13 don't use this and work with k 13 and 14.
ToolStep Level32::Step(int n) {
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .col = StepNCol[n], .zoom = ZoomStepN[n]};
    s.k = n == k11B ? 12 : n;
    // Only steps 8 and 9 swap objects. FirstFrame has already hidden both enable lists, so these
    // objects first appear with their step.
    if (n == 8) s.enable = ObjsEnable_8, s.disable = ObjsDisable_8;
    if (n == 9) s.enable = ObjsEnable_9, s.disable = ObjsDisable_9;
    return s;
}

void Level32::StartToolStep(int n, float x) {
    // The HUD moves on at each tool step except the first, which is where it already stands: n 1
    // gives false, n 3 gives true.
    kit_.StartTool(Step(n), In(x, 1), {.advanceHud = n != 1});
}

// The guard is taken by reference, so the caller's own isStepNDone flag is the one the kit works
// with and a second report finds it changed.
void Level32::EndToolStep(bool& guard, int n, const char* next) {
    kit_.EndTool(guard, Step(n), next, {.reframe = true, .delay = 1});
}

// ---- k 1 and 3: dust and scrape ----

void Level32::StartStep1() { StartToolStep(1, -0.5f); }
void Level32::Step1Done() { EndToolStep(isStep1Done, 1, "StartStep2"); }

void Level32::StartStep3() { StartToolStep(3, 0.5f); }
void Level32::Step3Done() { EndToolStep(isStep3Done, 3, "StartStep4"); }

// ---- k 2: the rubbish into the bin ----

void Level32::StartStep2() {
    // This step has no tool to bring in, so it does by hand what StartTool does elsewhere: HUD,
    // framing and input. The bin slides in as the place to drop the rubbish.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    StepKit::Pulse(AllTrashOutlines, true);
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    kit_.SlideObject(Dustbin.Get(), Slide{.x = 0, .delay = 1});
}

void Level32::TrashThrownStep2() {
    // trashDone serves the count and isStep2Done the ending. With five pieces in AllTrash, the
    // fifth report is the one that calls Step2Done.
    if (kit_.CountPiece(trashThrown, static_cast<int>(AllTrash.size()), trashDone)) Step2Done();
}

void Level32::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    // The callback holds its own reference to the bin, so it hides that object after the slide
    // without going through the level.
    eng::Ref<eng::Object> bin = Dustbin;
    kit_.SlideObject(Dustbin.Get(), steps::OutWorld(8), [bin] { StepKit::SetActive(bin.Get(), false); });
    kit_.Frame(ZoomStepN[2]);
    kit_.ScheduleNext("StartStep3", 1);
    kit_.StepEvent(2);
}

// ---- k 4: the cracks, ending at the release ----

void Level32::StartStep4() {
    // The single step collider is cleared because the cracks' own colliders are the pieces here.
    // Step4Done makes the same two changes to col and input, and the two places must stay in
    // agreement.
    ToolStep s = Step(4);
    s.col = {};
    s.input = InputMode::Direct;
    s.pieces = CrackCols_4;
    // The outline handlers are hooked up only once the tool has arrived, so they play no part
    // during its slide in.
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[4].Get(), this, &Level32::DisableCrackOutline_4, &Level32::EnableCrackOutline_4);
    };
    kit_.StartTool(s, In(0.5f, 1));
}

void Level32::CrackRemovedStep4() {
    // The last crack doesn't end the step at once: Step4Done waits until the player lets go of the
    // tool, so it isn't pulled away in mid-drag.
    if (kit_.CountPiece(currentCrack, static_cast<int>(CrackCols_4.size()), isStep4Done))
        kit_.FinishOnRelease(ToolStepN[4].Get(), this, &Level32::Step4Done);
}

void Level32::EnableCrackOutline_4() {
    // Whether the outlines pulse depends on currentCrack against the number of cracks; the Disable
    // twin stops them whatever the count.
    StepKit::PulseIfHalfDone(CrackOutlines_4, currentCrack, static_cast<int>(CrackCols_4.size()));
}
void Level32::DisableCrackOutline_4() { StepKit::Pulse(CrackOutlines_4, false); }

void Level32::Step4Done() {
    ToolStep s = Step(4);
    s.col = {};
    s.input = InputMode::Direct;
    // step4Ended_ is the guard here because isStep4Done already belongs to the crack count. The
    // tool leaves to local x 10 and the delay is half a second, against 1 in EndToolStep.
    kit_.EndTool(step4Ended_, s, steps::OutLocal(10), "StartStep5", {.reframe = true, .delay = 0.5f});
}

// ---- k 5 to 12: the tools ----

void Level32::StartStep5() { StartToolStep(5, 0); }
// From here to 11B the steps differ only in their index, the x where the tool comes to rest and
// the name of the next step. A step added or removed must keep this chain of names whole.
void Level32::Step5Done() { EndToolStep(isStep5Done, 5, "StartStep6"); }

void Level32::StartStep6() { StartToolStep(6, -0.5f); }
void Level32::Step6Done() { EndToolStep(isStep6Done, 6, "StartStep7"); }

void Level32::StartStep7() { StartToolStep(7, -0.5f); }
void Level32::Step7Done() { EndToolStep(isStep7Done, 7, "StartStep8"); }

void Level32::StartStep8() { StartToolStep(8, 0.5f); }
void Level32::Step8Done() { EndToolStep(isStep8Done, 8, "StartStep9"); }

void Level32::StartStep9() { StartToolStep(9, -0.5f); }
void Level32::Step9Done() { EndToolStep(isStep9Done, 9, "StartStep10"); }

void Level32::StartStep10() { StartToolStep(10, -0.5f); }
void Level32::Step10Done() { EndToolStep(isStep10Done, 10, "StartStep11"); }

void Level32::StartStep11() { StartToolStep(11, -0.5f); }
// The chain goes from 11 to 11B and only then to 12.
void Level32::Step11Done() { EndToolStep(isStep11Done, 11, "StartStep11B"); }

void Level32::StartStep11B() { StartToolStep(k11B, -0.5f); }
void Level32::Step11BDone() { EndToolStep(isStep11BDone, k11B, "StartStep12"); }

// ---- k 13: the cracked windows smashed ----

void Level32::StartStep12() {
    // No tool is set, so the player acts on the windows themselves. k is 13 because 11B has used
    // 12.
    ToolStep s{.zoom = ZoomStepN[12], .k = 13};
    s.onArrive = [this] {
        // The outline objects must be active before the pulse that starts half a second later. The
        // broken windows are shown now too, while the cracked ones stay until Step12Done hides
        // their holder.
        for (auto& o : Outlines_12)
            if (OutlinePulse* p = o.Get()) p->object().SetActive(true);
        StepKit::SetActive(GlassIndication_12.Get(), true);
        StepKit::SetActive(WindowBrokenHolder.Get(), true);
        // Colliders come on together with the pulse, so no window can be hit before its hint
        // shows.
        kit_.After(0.5f, [this] {
            StepKit::Pulse(Outlines_12, true);
            StepKit::SetEnabledAll(ItemCols_12, true);
        });
    };
    kit_.StartToolless(s, 1);
}

// The pane's number plays no part: what counts is how many reports have come in. The first one
// hides the hint, and those after the last piece return early.
void Level32::GlassDestroy_12(int /*glassNo*/) {
    if (isStep12Done) return;
    StepKit::SetActive(GlassIndication_12.Get(), false);
    if (kit_.CountPiece(currentItem_12, static_cast<int>(ItemCols_12.size()), isStep12Done)) Step12Done();
}

void Level32::Step12Done() {
    // isStep12Done is the count's flag, so the ending keeps a separate one.
    if (step12Ended_) return;
    step12Ended_ = true;
    StepKit::SetActive(WindowCrackedHolder.Get(), false);
    kit_.ScheduleNext("StartStep13", 1);
    kit_.StepEvent(13);
}

// ---- k 14: the new panes, then the lights ----

void Level32::StartStep13() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[13]);
    StepKit::SetActive(PartsHolder_13.Get(), true);
    StepKit::SetActive(PartsTarget_13.Get(), true);
    // The panes take input and start pulsing in the slide's callback, so none can be dragged off a
    // holder that is still moving.
    kit_.SlideObject(PartsHolder_13.Get(), Slide{.x = -0.45f, .delay = 1}, [this] {
        for (auto& p : PartDrags13) kit_.SetInput(p.Get(), true, InputMode::Direct);
        StepKit::Pulse(PartOutlines13, true);
    });
}

// A template total past its panes is named at load (AtMostLengthOf); the step still ends with the last pane.
int Level32::PaneTotal() const { return steps::ReachableTotal(totalParts, PartDrags13.size()); }

void Level32::GlassPlaced13(int index) {
    if (isStep13Done) return;
    // The count rises before the index is checked, so a pane with a wrong index logs an error but
    // still moves the bar and can't leave the step stuck.
    ++currentPart;
    if (index >= 0 && static_cast<size_t>(index) < BrokenWindows.size())
        StepKit::SetActive(BrokenWindows[static_cast<size_t>(index)].Get(), false);
    else
        eng::log::Error("Level32 on " + object().path() + ": GlassPlaced13(" + std::to_string(index) +
                        ") names no entry of BrokenWindows (" + std::to_string(BrokenWindows.size()) + ")");
    // With four panes the first placement sets the bar to 0.25 and the fourth to 1. A total of 0
    // would divide by zero, so it gives a full bar and ends the step.
    const int total = PaneTotal();
    kit_.SetBar(total > 0 ? static_cast<float>(currentPart) / static_cast<float>(total) : 1);
    if (currentPart < total) return;
    kit_.SetBar(1);
    // Set before the ending is scheduled, so further reports during the 1.5 s wait are dropped at
    // the top.
    isStep13Done = true;
    kit_.Frame(LastZoom);
    kit_.ScheduleNext("Step13Done", 1.5f);
}

void Level32::Step13Done() {
    // isStep13Done is already true when this runs, so testing that flag here would stop the ending
    // from ever happening.
    if (step13Ended_) return;
    step13Ended_ = true;
    StepKit::SetActive(UFO.Get(), false);
    StepKit::SetActive(UFO_ON.Get(), true);
    // The camera is looked up when the second has passed, not now, and the shake is skipped if
    // there is none. The completion comes 1.5 s after the shake.
    kit_.After(1, [] {
        if (CameraController* cam = CameraController::Instance.Get()) cam->Camera_Shake();
    });
    kit_.ScheduleLevelComplete(2.5f);
    kit_.StepEvent(14);
}

// In the family lists 11B stands last, behind 13, although it is played between 11 and 12.
// AlignedWith ties lists that are matched by index, such as BrokenWindows to PartDrags13, so
// reorder them together. The method names must agree with the strings given to ScheduleNext and
// EndToolStep.
void Level32::Reflect(eng::TypeBuilder<Level32>& t) {
    using L = Level32;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family({"ZoomStep1", "ZoomStep2", "ZoomStep3", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7",
                 "ZoomStep8", "ZoomStep9", "ZoomStep10", "ZoomStep11", "ZoomStep12", "ZoomStep13", "ZoomStep11B"},
                &L::ZoomStepN)
        .Family({"ToolStep1", "", "ToolStep3", "ToolStep4", "ToolStep5", "ToolStep6", "ToolStep7", "ToolStep8",
                 "ToolStep9", "ToolStep10", "ToolStep11", "", "", "ToolStep11B"},
                &L::ToolStepN, eng::Required)
        .Family({"ToolStep1CameraFollow", "", "ToolStep3CameraFollow", "ToolStep4CameraFollow",
                 "ToolStep5CameraFollow", "ToolStep6CameraFollow", "ToolStep7CameraFollow", "ToolStep8CameraFollow",
                 "ToolStep9CameraFollow", "ToolStep10CameraFollow", "ToolStep11CameraFollow", "", "",
                 "ToolStep11BCameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family("Step%dCol", &L::StepNCol, eng::Required, {1, 3, 5, 6, 8})
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, CrackCols_4), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, CrackOutlines_4))
        .AlignedWith("CrackCols_4")
        .Field(ENG_FIELD(L, currentCrack))
        .Field(ENG_FIELD(L, ObjsEnable_8))
        .Field(ENG_FIELD(L, ObjsDisable_8))
        .Field(ENG_FIELD(L, ObjsEnable_9))
        .Field(ENG_FIELD(L, ObjsDisable_9))
        .Field(ENG_FIELD(L, WindowCrackedHolder), eng::Required)
        .Field(ENG_FIELD(L, WindowBrokenHolder), eng::Required)
        .Field(ENG_FIELD(L, ItemCols_12), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, Outlines_12))
        .AlignedWith("ItemCols_12")
        .Field(ENG_FIELD(L, GlassIndication_12), eng::Required)
        .Field(ENG_FIELD(L, currentItem_12))
        .Field(ENG_FIELD(L, LastZoom))
        .Field(ENG_FIELD(L, PartsHolder_13), eng::Required)
        .Field(ENG_FIELD(L, PartsTarget_13), eng::Required)
        .Field(ENG_FIELD(L, PartDrags13), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, PartOutlines13))
        .AlignedWith("PartDrags13")
        .Field(ENG_FIELD(L, BrokenWindows), eng::Required)
        .AlignedWith("PartDrags13")
        .Field(ENG_FIELD(L, currentPart))
        .Field(ENG_FIELD(L, totalParts))
        .AtMostLengthOf("PartDrags13")
        .Field(ENG_FIELD(L, UFO), eng::Required)
        .Field(ENG_FIELD(L, UFO_ON), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("TrashThrownStep2", &L::TrashThrownStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("CrackRemovedStep4", &L::CrackRemovedStep4)
        .Method("EnableCrackOutline_4", &L::EnableCrackOutline_4)
        .Method("DisableCrackOutline_4", &L::DisableCrackOutline_4)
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
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done)
        .Method("StartStep11B", &L::StartStep11B)
        .Method("Step11BDone", &L::Step11BDone)
        .Method("StartStep12", &L::StartStep12)
        .Method("GlassDestroy_12", &L::GlassDestroy_12)
        .Method("Step12Done", &L::Step12Done)
        .Method("StartStep13", &L::StartStep13)
        .Method("GlassPlaced13", &L::GlassPlaced13)
        .Method("Step13Done", &L::Step13Done);
}

}  // namespace shine
