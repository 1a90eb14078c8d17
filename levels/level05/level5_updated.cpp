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
    StepKit::SetActive(Step1Col.Get(), false);
    StepKit::SetEnabled(ToolStep1CameraFollow.Get(), false);
    StepKit::SetEnabledAll(MudCols_2, false);
    StepKit::SetEnabled(ToolStep2CameraFollow.Get(), false);
    StepKit::SetActive(Step3Cols.Get(), false);
    StepKit::SetEnabled(ToolStep3CameraFollow.Get(), false);
    StepKit::SetEnabled(ToolStep4CameraFollow.Get(), false);
    StepKit::SetActiveAll(ObjsEnable_4, false);
    StepKit::SetActive(Step5Cols.Get(), false);
    StepKit::SetEnabled(ToolStep5CameraFollow.Get(), false);
    StepKit::SetEnabled(ToolStep6CameraFollow.Get(), false);
    StepKit::SetActiveAll(ObjsEnable_6, false);
    for (auto& sr : SR_FadeIn_6) {
        if (!sr) continue;
        sr->object().SetActive(false);
        StepKit::Fade(sr, 0, 0.1f);
    }
    StepKit::SetEnabled(ToolStep7CameraFollow.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of step n as the fields name them; the step's framing is where its done method leaves the camera.
ToolStep Level5Updated::Step(int n) const {
    ToolStep s;
    s.k = n;
    switch (n) {
    case 1: s.tool = ToolStep1, s.follow = ToolStep1CameraFollow, s.col = Step1Col, s.zoom = ZoomStep1; break;
    case 2: s.tool = ToolStep2, s.follow = ToolStep2CameraFollow, s.zoom = ZoomStep2, s.pieces = MudCols_2; break;
    case 3: s.tool = ToolStep3, s.follow = ToolStep3CameraFollow, s.col = Step3Cols, s.zoom = ZoomStep3; break;
    case 4: s.tool = ToolStep4, s.follow = ToolStep4CameraFollow, s.zoom = ZoomStep4; break;
    case 5: s.tool = ToolStep5, s.follow = ToolStep5CameraFollow, s.col = Step5Cols, s.zoom = ZoomStep5; break;
    case 6: s.tool = ToolStep6, s.follow = ToolStep6CameraFollow, s.zoom = ZoomStep6; break;
    default: s.tool = ToolStep7, s.follow = ToolStep7CameraFollow, s.zoom = ZoomStep7; break;
    }
    return s;
}

// ---- Step 1: the duster over the cobwebs ----

void Level5Updated::StartStep1() { kit_.StartTool(Step(1), In(0.5f, 0.5f), {.advanceHud = false}); }
void Level5Updated::Step1Done() { kit_.EndTool(isStep1Done, Step(1), OutWorld(8), "StartStep2", {.reframe = true}); }

// ---- Step 2: the mud pieces, counted against MudCols_2; always ends at a release ----

void Level5Updated::StartStep2() {
    ToolStep s = Step(2);
    s.onArrive = [this] {
        kit_.HookHints(ToolStep2.Get(), this, &Level5Updated::DisableMudOutline_2, &Level5Updated::EnableMudOutline_2);
    };
    kit_.StartTool(s, In(1, 1));
}

void Level5Updated::MudRemovedStep2() {
    if (kit_.CountPiece(currentMud_2, static_cast<int>(MudCols_2.size()), isStep2Done))
        kit_.FinishAtRelease(ToolStep2.Get(), this, &Level5Updated::Step2Done);
}

void Level5Updated::DisableMudOutline_2() { StepKit::Pulse(MudOutlines_2, false); }
void Level5Updated::EnableMudOutline_2() {
    StepKit::PulseIfHalfDone(MudOutlines_2, currentMud_2, static_cast<int>(MudCols_2.size()));
}

void Level5Updated::Step2Done() { kit_.EndTool(step2Ended_, Step(2), OutLocal(10), "StartStep3", {.reframe = true}); }

// ---- Steps 3 to 7 ----

void Level5Updated::StartStep3() { kit_.StartTool(Step(3), In(0.7f, 1)); }
void Level5Updated::Step3Done() {
    if (kit_.EndTool(isStep3Done, Step(3), OutWorld(8), "StartStep4", {.reframe = true}))
        StepKit::Fade(WetDustGround, 1, 1);
}

void Level5Updated::StartStep4() {
    StepKit::SetActiveAll(ObjsEnable_4, true);
    StepKit::SetActiveAll(ObjsDisable_4, false);
    kit_.StartTool(Step(4), In(0, 1));
}
void Level5Updated::Step4Done() { kit_.EndTool(isStep4Done, Step(4), OutWorld(8), "StartStep5", {.reframe = true}); }

void Level5Updated::StartStep5() { kit_.StartTool(Step(5), In(0, 1)); }
void Level5Updated::Step5Done() {
    if (kit_.EndTool(isStep5Done, Step(5), OutWorld(8), "StartStep6", {.reframe = true})) StepKit::Fade(FoamSR, 0, 1);
}

void Level5Updated::StartStep6() {
    StepKit::SetActiveAll(ObjsEnable_6, true);
    StepKit::SetActiveAll(ObjsDisable_6, false);
    for (auto& sr : SR_FadeIn_6) {
        if (!sr) continue;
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
    if (!kit_.EndTool(isStep7Done, s, OutWorld(8), nullptr, {.reframe = true})) return;
    StepKit::SetActive(StarParticles.Get(), true);
    kit_.ScheduleLevelComplete(2);
}

void Level5Updated::Reflect(eng::TypeBuilder<Level5Updated>& t) {
    using L = Level5Updated;
    t.Field("MainZoom", &L::MainZoom)
        .Field("ZoomStep1", &L::ZoomStep1)
        .Field("ToolStep1", &L::ToolStep1, eng::Required)
        .Field("ToolStep1CameraFollow", &L::ToolStep1CameraFollow, eng::Required)
        .Field("Step1Col", &L::Step1Col, eng::Required)
        .Field("ZoomStep2", &L::ZoomStep2)
        .Field("ToolStep2", &L::ToolStep2, eng::Required)
        .Field("ToolStep2CameraFollow", &L::ToolStep2CameraFollow, eng::Required)
        .Field("MudCols_2", &L::MudCols_2, eng::Required)
        .Field("MudOutlines_2", &L::MudOutlines_2)
        .Field("currentMud_2", &L::currentMud_2)
        .Field("ZoomStep3", &L::ZoomStep3)
        .Field("ToolStep3", &L::ToolStep3, eng::Required)
        .Field("ToolStep3CameraFollow", &L::ToolStep3CameraFollow, eng::Required)
        .Field("Step3Cols", &L::Step3Cols, eng::Required)
        .Field("WetDustGround", &L::WetDustGround, eng::Required)
        .Field("ZoomStep4", &L::ZoomStep4)
        .Field("ToolStep4", &L::ToolStep4, eng::Required)
        .Field("ToolStep4CameraFollow", &L::ToolStep4CameraFollow, eng::Required)
        .Field("ObjsEnable_4", &L::ObjsEnable_4)
        .Field("ObjsDisable_4", &L::ObjsDisable_4)
        .Field("ZoomStep5", &L::ZoomStep5)
        .Field("ToolStep5", &L::ToolStep5, eng::Required)
        .Field("ToolStep5CameraFollow", &L::ToolStep5CameraFollow, eng::Required)
        .Field("Step5Cols", &L::Step5Cols, eng::Required)
        .Field("FoamSR", &L::FoamSR, eng::Required)
        .Field("ZoomStep6", &L::ZoomStep6)
        .Field("ToolStep6", &L::ToolStep6, eng::Required)
        .Field("ToolStep6CameraFollow", &L::ToolStep6CameraFollow, eng::Required)
        .Field("ObjsEnable_6", &L::ObjsEnable_6)
        .Field("ObjsDisable_6", &L::ObjsDisable_6)
        .Field("SR_FadeIn_6", &L::SR_FadeIn_6)
        .Field("ZoomStep7", &L::ZoomStep7)
        .Field("ToolStep7", &L::ToolStep7, eng::Required)
        .Field("ToolStep7CameraFollow", &L::ToolStep7CameraFollow, eng::Required)
        .Field("StarParticles", &L::StarParticles, eng::Required)
        .Field("isStep1Done", &L::isStep1Done)
        .Field("isStep2Done", &L::isStep2Done)
        .Field("isStep3Done", &L::isStep3Done)
        .Field("isStep4Done", &L::isStep4Done)
        .Field("isStep5Done", &L::isStep5Done)
        .Field("isStep6Done", &L::isStep6Done)
        .Field("isStep7Done", &L::isStep7Done)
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
