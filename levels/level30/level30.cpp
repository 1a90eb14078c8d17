/*
 * Runs a level of six cleaning steps labelled 1, 2, 4, 5, 6 and 7, each a tool that slides in,
 * works and leaves. Step describes a tool for both StartTool and EndTool, and EndTool schedules
 * the next Start method by the name registered in Reflect. Step 2 differs: it counts separate
 * pieces of mud and ends when the tool is let go after the last one. Extra effects of a step's end
 * mostly hang on EndTool's result, so a repeated report doesn't run them again.
 */
#include "levels/level30/level30.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

Level30::Level30() : kit_(*this, steps::StepStyle::Script()) {}

void Level30::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Colliders, followers and the objects of step 6 are off before the one-second wait, so a later
// step's parts can't react early. The mud colliders stay off until StartStep2 hands them over as
// pieces.
eng::Routine Level30::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(StepNCol[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetEnabledAll(MudCols_2, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), false);
    StepKit::SetActive(StepNCol[5].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_6, false);
    StepKit::SetActive(StepNCol[7].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

ToolStep Level30::Step(int method) const {
    ToolStep s;
    s.tool = ToolStepN[method];
    s.follow = ToolStepNCameraFollow[method];
    s.col = StepNCol[method];
    s.zoom = ZoomStepN[method];
    // Labels 1 and 2 are their own k; after the gap, label 4 gives k 3 and label 7 gives k 6.
    s.k = method <= 2 ? method : method - 1;  // no step 3
    s.nextDelay = 1;
    return s;
}

void Level30::FadeOutLater(const std::vector<eng::Ref<eng::SpriteRenderer>>& srs) {
    for (const auto& r : srs)
        if (eng::SpriteRenderer* sr = r.Get()) {
            // A tween still running on the sprite would compete with the fade for its alpha, so it
            // is stopped first.
            tw::KillTweens(sr);
            steps::FadeAlpha(sr, 0, 1, 1);
        }
}

// ---- k 1: the moss ----

void Level30::StartStep1() { kit_.StartTool(Step(1), In(0, 0.5f), {.advanceHud = false}); }
// The moss is hidden only by the call that really ends the step.
void Level30::Step1Done() {
    if (kit_.EndTool(isStep1Done, Step(1), "StartStep2", {.reframe = true})) StepKit::SetActive(MossHolder.Get(), false);
}

// ---- k 2: the mud ----

void Level30::StartStep2() {
    ToolStep s = Step(2);
    s.input = steps::InputMode::Direct;
    s.pieces = MudCols_2;
    // The hint handlers are attached on arrival, not at the start of the slide. HookHints takes
    // the method that stops the outlines first and the one that resumes them second.
    s.onArrive = [this] {
        BasicDrag* tool = ToolStepN[2].Get();
        kit_.HookHints(tool, this, &Level30::DisableMudOutline_2, &Level30::EnableMudOutline_2);
        if (tool) tool->startRot = {0, 0, 0};
    };
    kit_.StartTool(s, In(0, 1));
}

void Level30::DisableMudOutline_2() { StepKit::Pulse(MudOutlines_2, false); }
// Whether the outlines pulse again depends on how much mud is gone, so currentMud must be up to
// date before the tool is released.
void Level30::EnableMudOutline_2() {
    StepKit::PulseIfHalfDone(MudOutlines_2, currentMud, static_cast<int>(MudCols_2.size()));
}

// With four pieces, the fourth call sets isStep2Done while the tool is still in hand, and
// Step2Done follows at its release.
void Level30::MudRemovedStep2() {
    if (kit_.CountPiece(currentMud, static_cast<int>(MudCols_2.size()), isStep2Done))
        kit_.FinishOnRelease(ToolStepN[2].Get(), this, &Level30::Step2Done);
}

void Level30::Step2Done() {
    ToolStep s = Step(2);
    s.input = steps::InputMode::Direct;
    // This end has its own flag, step2Ended_. isStep2Done is already true from the count, so
    // passing it would make the step look finished before its tool was put away.
    kit_.EndTool(step2Ended_, s, steps::OutLocal(10), "StartStep4", {.reframe = true, .delay = 1});
}

// ---- k 3 to 5: foam, rinse, dry ----

void Level30::StartStep4() { kit_.StartTool(Step(4), In(0, 1)); }
void Level30::Step4Done() { kit_.EndTool(isStep4Done, Step(4), "StartStep5", {.reframe = true}); }

void Level30::StartStep5() { kit_.StartTool(Step(5), In(0, 1)); }
void Level30::Step5Done() {
    if (kit_.EndTool(isStep5Done, Step(5), "StartStep6", {.reframe = true})) FadeOutLater(SRsToFade_5Out);
}

void Level30::StartStep6() {
    // Both lists are switched before the tool starts, so it meets the scene it works on.
    StepKit::SetActiveAll(ObjsEnable_6, true);
    StepKit::SetActiveAll(ObjsDisable_6, false);
    kit_.StartTool(Step(6), In(0, 1));
}
void Level30::Step6Done() {
    // The stars are shown before EndTool gets to look at the flag, so a repeated call has to be
    // turned away here. EndTool still receives the flag unset on the first call.
    if (isStep6Done) return;
    StepKit::SetActive(Stars_6.Get(), true);
    if (kit_.EndTool(isStep6Done, Step(6), "StartStep7", {.reframe = true})) FadeOutLater(SRsToFade_6);
}

// ---- k 6: the water, and the ending ----

void Level30::StartStep7() { kit_.StartTool(Step(7), In(0, 1)); }
void Level30::Step7Done() {
    ToolStep s = Step(7);
    // Without a zoom in the description, the camera is left to the timer below: the main framing
    // returns after 1 s and the level completes 1 s later, 2 s after the step's end.
    s.zoom.reset();
    if (!kit_.EndTool(isStep7Done, s, nullptr)) return;
    kit_.After(1, [this] {
        kit_.Frame(MainZoom);
        kit_.ScheduleLevelComplete(1);
    });
}

void Level30::Reflect(eng::TypeBuilder<Level30>& t) {
    using L = Level30;
    // Label 3 is in none of the families. Label 2 has no follower or collision object, and labels
    // 4 and 6 have no collision object, so a change to Step must allow for those gaps.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 4, 5, 6, 7})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 4, 5, 6, 7})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {1, 4, 5, 6, 7})
        .Family("Step%dCol", &L::StepNCol, eng::Required, {1, 5, 7})
        .Field(ENG_FIELD(L, MossHolder), eng::Required)
        .Field(ENG_FIELD(L, MudCols_2), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, MudOutlines_2))
        .Field(ENG_FIELD(L, currentMud))
        .Field(ENG_FIELD(L, SRsToFade_5Out))
        .Field(ENG_FIELD(L, ObjsEnable_6))
        .Field(ENG_FIELD(L, ObjsDisable_6))
        .Field(ENG_FIELD(L, SRsToFade_6))
        .Field(ENG_FIELD(L, Stars_6), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step1Done", &L::Step1Done)
        .Method("MudRemovedStep2", &L::MudRemovedStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("DisableMudOutline_2", &L::DisableMudOutline_2)
        .Method("EnableMudOutline_2", &L::EnableMudOutline_2);
}

}  // namespace shine
