/*
 * Plays the boot level in eight steps with one fixed tool each. Step gathers a step's numbered
 * fields into a ToolStep, StartTool slides that tool in, and the done methods hand the same
 * description to kit_.EndTool, which schedules the next start by name. Steps 6 and 7 end by hand
 * instead, since the patch has to stay and the cream arrives on a holder. The isStepNDone flags
 * make a repeated report harmless, and step 8 schedules the level's completion in place of another
 * step.
 */
#include "levels/level04/level4_updated.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::StepKit;
using steps::ToolStep;

namespace {
// Every tool (and the cream's holder) waits 1 s before it slides in.
const steps::Slide kIn = In(0, 1);

void ShowPulse(const eng::Ref<OutlinePulse>& p, bool shown) {
    if (OutlinePulse* o = p.Get()) StepKit::SetActive(&o->object(), shown);
}
}  // namespace

Level4Updated::Level4Updated() : kit_(*this, steps::StepStyle::Updated()) {}

void Level4Updated::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Sets the opening state once kit_.Begin is through: followers off, both outlines hidden, and the
// objects that steps 4 and 8 bring in switched off. The first step starts 1 s later.
eng::Routine Level4Updated::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(StepNCols[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[2].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[3].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_N[4], false);
    ShowPulse(GlueIndication, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    ShowPulse(TornPeiceIndication, false);
    // Follower 6 is passed over because step 6 has none.
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[8].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_N[8], false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Step n as its fields name it; its framing is also where its done method leaves the camera.
ToolStep Level4Updated::Step(int n) const {
    const int m = n >= 1 && n <= 7 ? n : 8;  // any other step is step 8
    ToolStep s;
    // The step number reported is n as given, even where the fields fall back to those of step 8.
    s.k = n;
    s.tool = ToolStepN[m];
    s.follow = ToolStepNCameraFollow[m];  // step 6 has none
    s.col = StepNCols[m];
    s.zoom = ZoomStepN[m];
    // The outlines belong to the two steps that have one; the other steps leave the list at its
    // default.
    if (m == 5) s.outlines = {GlueIndication};
    if (m == 6) s.outlines = {TornPeiceIndication};
    return s;
}

// Step 1 does not advance the HUD, as nothing has been finished before it.
void Level4Updated::StartTool(int n) { kit_.StartTool(Step(n), kIn, {.advanceHud = n > 1}); }

// ---- Steps 1 to 4: cleaning ----

void Level4Updated::StartStep1() { StartTool(1); }
// The flag, the exit and the next start are left to kit_.EndTool. The start names used in these
// done methods must match the Method entries in Reflect.
void Level4Updated::Step1Done() { kit_.EndTool(isStep1Done, Step(1), "StartStep2", {.reframe = true}); }

void Level4Updated::StartStep2() { StartTool(2); }
void Level4Updated::Step2Done() { kit_.EndTool(isStep2Done, Step(2), "StartStep3", {.reframe = true}); }

void Level4Updated::StartStep3() { StartTool(3); }
void Level4Updated::Step3Done() {
    // The fade is started only when this call really ended the step, so a second report does not
    // restart it.
    if (!kit_.EndTool(isStep3Done, Step(3), "StartStep4", {.reframe = true})) return;
    for (auto& sr : SRsToFade_3) StepKit::Fade(sr, 0, 2);
}

void Level4Updated::StartStep4() {
    StartTool(4);
    // The swap happens as the step begins, about 1 s before the tool starts to slide in, because
    // kIn delays the tool alone.
    StepKit::SetActiveAll(ObjsEnable_N[4], true);
    StepKit::SetActiveAll(ObjsDisable_N[4], false);
}
void Level4Updated::Step4Done() { kit_.EndTool(isStep4Done, Step(4), "StartStep5", {.reframe = true}); }

// ---- Step 5: the glue; the outline stays shown when it stops pulsing ----

void Level4Updated::StartStep5() {
    StartTool(5);
    ShowPulse(GlueIndication, true);
}
void Level4Updated::Step5Done() {
    ToolStep s = Step(5);
    // Only the animation is stopped; the object stays active, whereas ShowPulse(false) would
    // remove the outline altogether.
    s.onTeardown = [this] {
        if (OutlinePulse* p = GlueIndication.Get()) p->DisableAnim();
    };
    kit_.EndTool(isStep5Done, s, "StartStep6", {.reframe = true});
}

// ---- Step 6: the torn piece; the patch stays where it was placed, input and all ----

void Level4Updated::StartStep6() {
    StartTool(6);
    ShowPulse(TornPeiceIndication, true);
}
void Level4Updated::Step6Done() {
    if (isStep6Done) return;
    // The flag is set by hand because kit_.EndTool is not used: it would retire the tool, and here
    // the tool is the patch itself. The framing, next start and event that it would have handled
    // are therefore written out below.
    isStep6Done = true;
    ShowPulse(TornPeiceIndication, false);
    kit_.Frame(ZoomStepN[6]);
    kit_.ScheduleNext("StartStep7", 1);
    kit_.StepEvent(6);
}

// ---- Step 7: the cream comes in on its holder; the tool goes home before the holder leaves ----

void Level4Updated::StartStep7() {
    // The holder is what slides, not the tool, so kit_.StartTool does not fit. The HUD and camera
    // are handled here, and kit_.Arrive runs once the holder is in place.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[7]);
    ToolStep s = Step(7);
    // The step is copied into the callback because it must outlive this method.
    kit_.SlideObject(CreamHolder.Get(), kIn, [this, s] { kit_.Arrive(s); });
}
void Level4Updated::Step7Done() {
    if (isStep7Done) return;
    // Set before anything else, so that a report raised while the tool is being put back returns
    // at once.
    isStep7Done = true;
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    kit_.InputOff(ToolStepN[7].Get());
    // Ends a drag that may still be going on. It comes before the holder's exit, which waits 1 s,
    // so the tool has time to get back.
    if (BasicDrag* tool = ToolStepN[7].Get()) tool->OnDragEnd(true);
    kit_.SlideObject(CreamHolder.Get(), steps::Slide{.x = 10, .delay = 1, .ease = eng::tween::Ease::InBack});
    kit_.Frame(ZoomStepN[7]);
    // Step 8 begins after 1 s, just as the holder starts to leave; its own tool waits another
    // second in kIn, so the two do not cross at once.
    kit_.ScheduleNext("StartStep8", 1);
    kit_.StepEvent(7);
}

// ---- Step 8: the last buff, back to the whole boot ----

void Level4Updated::StartStep8() {
    StartTool(8);
    StepKit::SetActiveAll(ObjsEnable_N[8], true);
    StepKit::SetActiveAll(ObjsDisable_N[8], false);
}
void Level4Updated::Step8Done() {
    ToolStep s = Step(8);
    // Replaces the step's close framing, so that reframe takes the camera back to the whole boot.
    s.zoom = MainZoom;
    // There is no next step to name. Completion is scheduled only on the call that ended the step,
    // so it is asked for once.
    if (kit_.EndTool(isStep8Done, s, nullptr, {.reframe = true})) kit_.ScheduleLevelComplete(2);
}

void Level4Updated::Reflect(eng::TypeBuilder<Level4Updated>& t) {
    using L = Level4Updated;
    // The braces limit a family to the numbers that exist: followers skip 6, and the object lists
    // cover steps 4 and 8. The remaining entries of those arrays keep their empty defaults, which
    // Step copies without harm.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::NoFlags, {1, 2, 3, 4, 5, 7, 8})
        .Family("Step%dCols", &L::StepNCols, eng::NoFlags, {1, 3, 8})
        .Field(ENG_FIELD(L, SRsToFade_3))
        .Family("ObjsEnable_%d", &L::ObjsEnable_N, eng::NoFlags, {4, 8})
        .Family("ObjsDisable_%d", &L::ObjsDisable_N, eng::NoFlags, {4, 8})
        .Field(ENG_FIELD(L, GlueIndication))
        .Field(ENG_FIELD(L, TornPeiceIndication))
        .Field(ENG_FIELD(L, CreamHolder), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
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
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done);
}

}  // namespace shine
