/*
 * Runs the scooter's six steps as a chain in which each ending names the next start. Tool steps
 * pass the same description, built by Step, to the kit's StartTool and EndTool, with an
 * isStepNDone flag as the guard against a second ending. Step 4 is written out by hand because it
 * has two phases: the horn is placed first, and only then does the welder come in and take input.
 * Step 6 names no next step and schedules the level's completion instead.
 */
#include "levels/level31/level31.h"

#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/movers.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::StepKit;
using steps::ToolStep;

namespace {

// The welder and the tools of steps 5 and 6 leave to local x 10: the welder without an ease, the others InBack.
const steps::Slide kWelderOut{.x = 10};
// No delay here: the slide starts from a callback that has already waited half a second.
const steps::Slide kWelderIn{.x = 0.35f, .delay = 0};

}  // namespace

Level31::Level31() : kit_(*this, steps::StepStyle::Script()) {}

// The step names handed to EndTool and ScheduleNext match the method names registered here, so
// rename both together. The follower list leaves out step 4, whose torch has none.
void Level31::Reflect(eng::TypeBuilder<Level31>& t) {
    using L = Level31;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {1, 2, 3, 5, 6})
        .Family("Step%dCol", &L::StepNCol, eng::Required)
        .Field(ENG_FIELD(L, ZoomStep4B))
        .Field(ENG_FIELD(L, HornPulse_4), eng::Required)
        .Field(ENG_FIELD(L, HornCollider_4), eng::Required)
        .Field(ENG_FIELD(L, HornPlaced), eng::Required)
        .Field(ENG_FIELD(L, HornFireSR), eng::Required)
        .Field(ENG_FIELD(L, HornWeldSR), eng::Required)
        .Field(ENG_FIELD(L, DisableObjsOnComplete))
        .Field(ENG_FIELD(L, weldingSparks), eng::Required)
        .Field(ENG_FIELD(L, handIndication), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("HornPlaced_4", &L::HornPlaced_4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done);
}

void Level31::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Colliders and followers go off before the one-second wait, so that each comes into use with its
// own step.
eng::Routine Level31::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (int n : {1, 2, 3}) StepKit::SetActive(StepNCol[n].Get(), false);
    for (int n : {1, 2, 3, 5, 6}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Step(2) carries tool, follower, zoom and collider 2 with the default input; Step(5) has no
// collider and takes Direct input. The n <= 3 test also keeps the index inside StepNCol, which has
// three entries.
ToolStep Level31::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .zoom = ZoomStepN[n], .k = n};
    if (n <= 3) s.col = StepNCol[n];
    if (n >= 5) s.input = InputMode::Direct;
    return s;
}

// ---- k 1 to 3: dust, mud, rust ----

void Level31::StartStep1() { kit_.StartTool(Step(1), In(0.25f, 1), {.advanceHud = false}); }
void Level31::Step1Done() { kit_.EndTool(isStep1Done, Step(1), "StartStep2"); }

void Level31::StartStep2() { kit_.StartTool(Step(2), In(0, 0.5f)); }
void Level31::Step2Done() { kit_.EndTool(isStep2Done, Step(2), "StartStep3"); }

void Level31::StartStep3() { kit_.StartTool(Step(3), In(0, 0.5f)); }
void Level31::Step3Done() { kit_.EndTool(isStep3Done, Step(3), "StartStep4"); }

// ---- k 4: the horn set in place, then welded ----

void Level31::StartStep4() {
    // Only the horn is made ready here: its outline, collider and swipe controller go on, while
    // the torch waits for HornPlaced_4.
    kit_.AdvanceHud();
    kit_.After(1, [this] { kit_.Frame(ZoomStepN[4]); });
    OutlinePulse* pulse = HornPulse_4.Get();
    if (pulse) pulse->EnableAnim();
    StepKit::SetEnabled(HornCollider_4.Get(), true);
    if (pulse) StepKit::SetEnabled(pulse->object().GetComponent<DragInputController>(), true);
    StepKit::SetActive(handIndication.Get(), true);
}

void Level31::HornPlaced_4() {
    // The tap and the last swipe both report; a tap during the swipes would otherwise place the horn twice.
    if (hornPlaced_) return;
    hornPlaced_ = true;
    OutlinePulse* pulse = HornPulse_4.Get();
    // Both ways of placing the horn, the swipe controller and the tap collider, are shut at once,
    // ahead of the swap below.
    if (pulse) {
        StepKit::SetEnabled(pulse->object().GetComponent<DragInputController>(), false);
        pulse->DisableAnim();
    }
    StepKit::SetEnabled(HornCollider_4.Get(), false);
    kit_.Frame(ZoomStep4B);
    // Half a second is also how long Lvl31TapHorn's glide takes, so a tapped horn reaches its
    // target before the loose one is swapped for the placed one.
    kit_.After(0.5f, [this] {
        if (OutlinePulse* p = HornPulse_4.Get()) StepKit::SetActive(&p->object(), false);
        StepKit::SetActive(HornPlaced.Get(), true);
        BasicDrag* torch = ToolStepN[4].Get();
        // Input and sparks come on in the slide's callback, so welding can't begin while the torch
        // is still moving in.
        kit_.SlideObject(torch ? &torch->object() : nullptr, kWelderIn, [this] {
            kit_.InputOn(ToolStepN[4].Get());
            StepKit::SetActive(weldingSparks.Get(), true);
        });
    });
}

void Level31::Step4Done() {
    if (isStep4Done) return;
    isStep4Done = true;
    StepKit::SetActive(weldingSparks.Get(), false);
    BasicDrag* torch = ToolStepN[4].Get();
    kit_.InputOff(torch);
    kit_.SlideObject(torch ? &torch->object() : nullptr, kWelderOut);
    // The weld sprite's object is made active before its fade to 1, or the fade would not be seen.
    // StartStep5 is scheduled 2 s after this half-second wait, about 2.5 s from the call, which
    // leaves room for the 1.7 s and 1.5 s fades.
    kit_.After(0.5f, [this] {
        StepKit::Fade(HornFireSR, 0, 1.7f);
        if (eng::SpriteRenderer* weld = HornWeldSR.Get()) StepKit::SetActive(&weld->object(), true);
        StepKit::Fade(HornWeldSR, 1, 1.5f);
        kit_.ScheduleNext("StartStep5", 2);
        kit_.StepEvent(4);
    });
}

// ---- k 5 and 6: paint and polish, input in the direct form ----

void Level31::StartStep5() {
    // These objects stay through the weld's fades and go only as painting starts.
    StepKit::SetActiveAll(DisableObjsOnComplete, false);
    kit_.StartTool(Step(5), In(0, 1));
}
void Level31::Step5Done() { kit_.EndTool(isStep5Done, Step(5), steps::OutLocal(10), "StartStep6"); }

void Level31::StartStep6() { kit_.StartTool(Step(6), In(0, 1)); }
void Level31::Step6Done() {
    // EndTool returns false when the step has already ended, so a repeated report can't schedule
    // the completion twice. The final framing comes 1 s later and the completion 1 s after that.
    if (!kit_.EndTool(isStep6Done, Step(6), steps::OutLocal(10), nullptr)) return;
    // The whole scooter at the orthographic size 5, whatever MainZoom's own size.
    kit_.After(1, [this] {
        kit_.FrameAt(MainZoom.CameraPos, 5);
        kit_.ScheduleLevelComplete(1);
    });
}

}  // namespace shine
