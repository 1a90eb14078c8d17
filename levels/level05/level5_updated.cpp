/*
 * Runs a seven-step cleaning level as a chain of start and done methods. After FirstFrame has put
 * the scene in its opening state, each start method passes its Step(n) bundle to the kit, and the
 * matching done method ends that step and names the next start by string. Each done method has its
 * own once-guard, so extras that depend on EndTool's result follow a real ending. Step 2 alone
 * goes through a piece counter first, and step 7 names no successor but schedules the level's
 * completion.
 */
#include "levels/level05/level5_updated.h"

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::OutWorld;
using steps::StepKit;
using steps::ToolStep;

Level5Updated::Level5Updated() : kit_(*this, steps::StepStyle::Updated()) {}

void Level5Updated::OnFirstFrame() {
    // Without pieces the mud step has nothing to count and would never end.
    if (MudCols_2.empty())
        eng::log::Error(object().path() + " Level5Updated: MudCols_2 is empty; step 2 needs at least one mud piece");
    eng::StartRoutine(this, FirstFrame());
}

eng::Routine Level5Updated::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // Colliders, mud pieces and camera follows stay off until their own step, so a later step's
    // targets cannot react early.
    StepKit::SetActive(Step1Col.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetEnabledAll(MudCols_2, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[2].Get(), false);
    StepKit::SetActive(StepNCols[3].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[3].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), false);
    // Hidden until StartStep4, which shows this set and hides ObjsDisable_N[4] in exchange.
    StepKit::SetActiveAll(ObjsEnable_N[4], false);
    StepKit::SetActive(StepNCols[5].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_N[6], false);
    // These sprites start both inactive and faded to 0, so StartStep6 can switch them on and fade
    // them up to 1. Empty entries are skipped here and there alike.
    for (auto& sr : SR_FadeIn_6) {
        if (!sr) continue;
        sr->object().SetActive(false);
        StepKit::Fade(sr, 0, 0.1f);
    }
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of step n as the fields name them; the step's framing is where its done method leaves the camera.
ToolStep Level5Updated::Step(int n) const {
    // Built afresh on each call and returned by value, so a caller may change its copy without
    // touching the template's fields.
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNCameraFollow[n];
    s.zoom = ZoomStepN[n];
    // Step 1's collider object has a field of its own; the StepNCols family in Reflect is filled
    // for 3 and 5 only.
    s.col = n == 1 ? Step1Col : StepNCols[n];
    if (n == 2) s.pieces = MudCols_2;
    return s;
}

// ---- Step 1: the duster over the cobwebs ----

void Level5Updated::StartStep1() { kit_.StartTool(Step(1), In(0.5f, 0.5f), {.advanceHud = false}); }
void Level5Updated::Step1Done() { kit_.EndTool(isStep1Done, Step(1), OutWorld(8), "StartStep2", {.reframe = true}); }

// ---- Step 2: the mud pieces, counted against MudCols_2; always ends at a release ----

void Level5Updated::StartStep2() {
    ToolStep s = Step(2);
    // Hooked on arrival, so the outline hints do not answer to the tool while it is still sliding
    // in.
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[2].Get(), this, &Level5Updated::DisableMudOutline_2, &Level5Updated::EnableMudOutline_2);
    };
    kit_.StartTool(s, In(1, 1));
}

// Called once per piece. With four pieces in MudCols_2, the fourth report makes CountPiece return
// true; Step2Done then waits for the tool's release, so the tool is not pulled out of the player's
// hand.
void Level5Updated::MudRemovedStep2() {
    if (kit_.CountPiece(currentMud_2, static_cast<int>(MudCols_2.size()), isStep2Done))
        kit_.FinishAtRelease(ToolStepN[2].Get(), this, &Level5Updated::Step2Done);
}

void Level5Updated::DisableMudOutline_2() { StepKit::Pulse(MudOutlines_2, false); }
// Unlike the disabling half, this one depends on progress: the count and the total decide whether
// the outlines pulse.
void Level5Updated::EnableMudOutline_2() {
    StepKit::PulseIfHalfDone(MudOutlines_2, currentMud_2, static_cast<int>(MudCols_2.size()));
}

// Guarded by step2Ended_, because isStep2Done is already true by now and would block the move to
// StartStep3.
void Level5Updated::Step2Done() { kit_.EndTool(step2Ended_, Step(2), OutLocal(10), "StartStep3", {.reframe = true}); }

// ---- Steps 3 to 7 ----

void Level5Updated::StartStep3() { kit_.StartTool(Step(3), In(0.7f, 1)); }
void Level5Updated::Step3Done() {
    // The wet ground fades in over a second only when this call really ended the step; a repeated
    // call leaves it alone.
    if (kit_.EndTool(isStep3Done, Step(3), OutWorld(8), "StartStep4", {.reframe = true}))
        StepKit::Fade(WetDustGround, 1, 1);
}

void Level5Updated::StartStep4() {
    // The objects are swapped before the tool starts, so it arrives over the set it works on.
    StepKit::SetActiveAll(ObjsEnable_N[4], true);
    StepKit::SetActiveAll(ObjsDisable_N[4], false);
    kit_.StartTool(Step(4), In(0, 1));
}
void Level5Updated::Step4Done() { kit_.EndTool(isStep4Done, Step(4), OutWorld(8), "StartStep5", {.reframe = true}); }

void Level5Updated::StartStep5() { kit_.StartTool(Step(5), In(0, 1)); }
void Level5Updated::Step5Done() {
    if (kit_.EndTool(isStep5Done, Step(5), OutWorld(8), "StartStep6", {.reframe = true})) StepKit::Fade(FoamSR, 0, 1);
}

void Level5Updated::StartStep6() {
    StepKit::SetActiveAll(ObjsEnable_N[6], true);
    StepKit::SetActiveAll(ObjsDisable_N[6], false);
    for (auto& sr : SR_FadeIn_6) {
        if (!sr) continue;
        // Activated first, then faded from the 0 that FirstFrame left.
        sr->object().SetActive(true);
        StepKit::Fade(sr, 1, 1);
    }
    kit_.StartTool(Step(6), In(0, 1));
}
void Level5Updated::Step6Done() { kit_.EndTool(isStep6Done, Step(6), OutWorld(8), "StartStep7", {.reframe = true}); }

void Level5Updated::StartStep7() { kit_.StartTool(Step(7), In(0.5f, 1)); }
void Level5Updated::Step7Done() {
    ToolStep s = Step(7);
    s.zoom = MainZoom;  // the whole trophy for the ending
    // A null next name ends the chain. The early return keeps a repeated call from scheduling the
    // completion twice.
    if (!kit_.EndTool(isStep7Done, s, OutWorld(8), nullptr, {.reframe = true})) return;
    StepKit::SetActive(StarParticles.Get(), true);
    kit_.ScheduleLevelComplete(2);
}

void Level5Updated::Reflect(eng::TypeBuilder<Level5Updated>& t) {
    using L = Level5Updated;
    // Each %d becomes a step number: "Step%dCols" with {3, 5} gives Step3Cols and Step5Cols. The
    // start methods' names below must match the strings passed to EndTool, so rename both
    // together.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required)
        .Field(ENG_FIELD(L, Step1Col), eng::Required)
        .Field(ENG_FIELD(L, MudCols_2), eng::Required)
        .Field(ENG_FIELD(L, MudOutlines_2))
        .Field(ENG_FIELD(L, currentMud_2))
        .Family("Step%dCols", &L::StepNCols, eng::Required, {3, 5})
        .Field(ENG_FIELD(L, WetDustGround), eng::Required)
        .Family("ObjsEnable_%d", &L::ObjsEnable_N, eng::NoFlags, {4, 6})
        .Family("ObjsDisable_%d", &L::ObjsDisable_N, eng::NoFlags, {4, 6})
        .Field(ENG_FIELD(L, FoamSR), eng::Required)
        .Field(ENG_FIELD(L, SR_FadeIn_6))
        .Field(ENG_FIELD(L, StarParticles), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("MudRemovedStep2", &L::MudRemovedStep2)
        .Method("DisableMudOutline_2", &L::DisableMudOutline_2)
        .Method("EnableMudOutline_2", &L::EnableMudOutline_2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done);
}

}  // namespace shine
