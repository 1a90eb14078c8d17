/*
 * Runs the second build of level 7 in six steps, with one tool for each and no variant popup.
 * Step(n) describes a step once, and both its start and its done method use that description, so
 * the two cannot drift apart. Around the kit's calls the methods swap the helmet's layers through
 * the ObjsEnable and ObjsDisable lists and fade the wet sprites. The delays before steps 3 and 6
 * are tied to those fades.
 */
#include "levels/level07/level7_updated.h"

#include "engine/tween/object_tweens.h"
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

namespace {
// Wet layers dry off: 2 s, starting 1 s after the step that left them.
void DryOff(const eng::Ref<eng::SpriteRenderer>& sr) {
    if (eng::SpriteRenderer* r = sr.Get()) {
        // Older tweens go first, so none of them keeps writing to the sprite during the fade. The
        // layer is gone 3 s after the call: 1 s of waiting and 2 s of fading.
        eng::tween::KillTweens(r);
        steps::FadeAlpha(r, 0, 2, 1);
    }
}
const eng::Vec3 kEndFraming{-0.15f, 0, -10};  // the last framing: MainZoom's size at this fixed place
}  // namespace

Level7Updated::Level7Updated() : kit_(*this, steps::StepStyle::Updated()) {}

void Level7Updated::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level7Updated::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabledAll(MudCols_1, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetActive(ShowerCols.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[2].Get(), false);
    // Only the ObjsEnable lists are hidden here. Their ObjsDisable partners stay as the template
    // has them until the step swaps the two.
    StepKit::SetActiveAll(ObjsEnable_N[2], false);
    StepKit::SetEnabled(ToolStepNCameraFollow[3].Get(), false);
    StepKit::SetActive(Step4Col.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_N[4], false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_N[5], false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_N[6], false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of step n as the fields name them; each done method frames the step's own view again.
ToolStep Level7Updated::Step(int n) const {
    // Keeps the array index within 1 to 6 while k still carries the number asked for: Step(3) uses
    // fields 3, and Step(9) would report k 9 with step 6's tool.
    const int m = n >= 1 && n <= 5 ? n : 6;  // any other step is step 6
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[m];
    s.follow = ToolStepNCameraFollow[m];
    s.zoom = ZoomStepN[m];
    // Step 1 works on separate pieces and steps 2 and 4 on one collider object; the others leave
    // both empty.
    if (m == 1) s.pieces = MudCols_1;
    if (m == 2) s.col = ShowerCols;
    if (m == 4) s.col = Step4Col;
    return s;
}

// ---- Step 1: the mud pieces, counted against MudCols_1; always ends at a release ----

void Level7Updated::StartStep1() {
    ToolStep s = Step(1);
    // The hint handlers are hooked only once the tool has arrived, so the outlines do not react
    // during the one-second slide.
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[1].Get(), this, &Level7Updated::DisableMudOutline, &Level7Updated::EnableMudOutline);
    };
    kit_.StartTool(s, In(0, 1), {.advanceHud = false});
}

void Level7Updated::MudRemovedStep1() {
    // The count sets isStep1Done at the last piece, but the tool stays in play until its release
    // calls Step1Done.
    if (kit_.CountPiece(currentMud_1, static_cast<int>(MudCols_1.size()), isStep1Done))
        kit_.FinishAtRelease(ToolStepN[1].Get(), this, &Level7Updated::Step1Done);
}

void Level7Updated::DisableMudOutline() { StepKit::Pulse(MudOutlines_1, false); }
void Level7Updated::EnableMudOutline() {
    StepKit::PulseIfHalfDone(MudOutlines_1, currentMud_1, static_cast<int>(MudCols_1.size()));
}

// Guarded by step1Ended_, because the count has already set isStep1Done and EndTool would take the
// step for finished.
void Level7Updated::Step1Done() { kit_.EndTool(step1Ended_, Step(1), OutLocal(10), "StartStep2", {.reframe = true}); }

// ---- Step 2: the shower; the muddy water runs off and dries ----

void Level7Updated::StartStep2() { kit_.StartTool(Step(2), In(0, 1)); }
void Level7Updated::Step2Done() {
    // StartStep3 is due after 2.5 s and the fades below end at 3 s, so the last half second of
    // drying overlaps the next tool's slide.
    if (!kit_.EndTool(isStep2Done, Step(2), OutLocal(10), "StartStep3", {.reframe = true, .delay = 2.5f})) return;
    // Enabling comes before disabling here and in the later steps, so an object that stands in
    // both lists ends up off.
    StepKit::SetActiveAll(ObjsEnable_N[2], true);
    StepKit::SetActiveAll(ObjsDisable_N[2], false);
    DryOff(DustWet);
    DryOff(DustWet2);
}

// ---- Steps 3 to 6 ----

void Level7Updated::StartStep3() { kit_.StartTool(Step(3), In(0, 1)); }
void Level7Updated::Step3Done() { kit_.EndTool(isStep3Done, Step(3), OutWorld(8), "StartStep4", {.reframe = true}); }

// The layers are swapped before the tool slides in, as in steps 5 and 6; step 2 swaps its own when
// it ends.
void Level7Updated::StartStep4() {
    StepKit::SetActiveAll(ObjsEnable_N[4], true);
    StepKit::SetActiveAll(ObjsDisable_N[4], false);
    kit_.StartTool(Step(4), In(0.1f, 0.5f));
}
void Level7Updated::Step4Done() { kit_.EndTool(isStep4Done, Step(4), OutWorld(8), "StartStep5", {.reframe = true}); }

void Level7Updated::StartStep5() {
    StepKit::SetActiveAll(ObjsEnable_N[5], true);
    StepKit::SetActiveAll(ObjsDisable_N[5], false);
    kit_.StartTool(Step(5), In(0.1f, 0.5f));
}
void Level7Updated::Step5Done() {
    // The 3 s delay matches the fade, 1 s of waiting plus 2 s, so WetWater has dried by the time
    // step 6 starts. Change the two together.
    if (kit_.EndTool(isStep5Done, Step(5), OutWorld(8), "StartStep6", {.reframe = true, .delay = 3})) DryOff(WetWater);
}

void Level7Updated::StartStep6() {
    StepKit::SetActiveAll(ObjsEnable_N[6], true);
    StepKit::SetActiveAll(ObjsDisable_N[6], false);
    kit_.StartTool(Step(6), In(0.1f, 0.5f));
}
void Level7Updated::Step6Done() {
    // With no next step and no reframe, the camera is left to the FrameAt call below, which uses a
    // fixed place instead of a step's zoom. A repeated call stops here and cannot schedule
    // completion again.
    if (!kit_.EndTool(isStep6Done, Step(6), OutWorld(8), nullptr)) return;
    kit_.FrameAt(kEndFraming, MainZoom.CameraFOV);
    kit_.ScheduleLevelComplete(2);
}

// The start methods must stay registered under these exact names, since EndTool is given the next
// one as a string. The layer lists have names for steps 2, 4, 5 and 6 only.
void Level7Updated::Reflect(eng::TypeBuilder<Level7Updated>& t) {
    using L = Level7Updated;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required)
        .Field(ENG_FIELD(L, MudCols_1), eng::Required)
        .MinCount(1)  // without pieces the mud step would never end
        .Field(ENG_FIELD(L, MudOutlines_1))
        .Field(ENG_FIELD(L, currentMud_1))
        .Field(ENG_FIELD(L, ShowerCols), eng::Required)
        .Field(ENG_FIELD(L, DustWet), eng::Required)
        .Field(ENG_FIELD(L, DustWet2), eng::Required)
        .Family("ObjsEnable_%d", &L::ObjsEnable_N, eng::NoFlags, {2, 4, 5, 6})
        .Family("ObjsDisable_%d", &L::ObjsDisable_N, eng::NoFlags, {2, 4, 5, 6})
        .Field(ENG_FIELD(L, Step4Col), eng::Required)
        .Field(ENG_FIELD(L, WetWater), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("MudRemovedStep1", &L::MudRemovedStep1)
        .Method("DisableMudOutline", &L::DisableMudOutline)
        .Method("EnableMudOutline", &L::EnableMudOutline)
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
        .Method("Step6Done", &L::Step6Done);
}

}  // namespace shine
