#include "levels/level12/level12.h"

#include <algorithm>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "shell/audio_controller.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kNext = 1;  // every step starts the next one 1 s after its end

steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = InputMode::Direct;  // on: canDrag and the collider; off: those, isDragging and the component
    s.barFullAtTotal = false;     // counters leave the bar at count / total
    return s;
}

Slide NoDelay(float x) { return Slide{.x = x, .delay = 0}; }
}  // namespace

Level12::Level12() : kit_(*this, Style()) {
    trashTotal = 5;
    cockroachesTotal = 9;
    patchTotal = 3;
}

void Level12::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level12::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(BrushCols.Get(), false);
    for (auto& t : AllTrash) {  // collider and canDrag only: the drag component stays on
        if (BasicDrag* d = t.Get()) {
            StepKit::SetEnabled(d->thisCollider.Get(), false);
            d->canDrag = false;
        }
    }
    StepKit::Pulse(AllTrashOutlines, false);
    StepKit::Pulse(AllCockroachesOutlines, false);
    StepKit::SetEnabledAll(AllCockroachesCols, false);
    StepKit::SetEnabledAll(CrumbCols, false);
    StepKit::SetEnabledAll(GlueCols5, false);
    StepKit::SetActiveAll(PatchCols6, false);
    StepKit::SetActiveAll(ObjsToEnableStepN[6], false);
    StepKit::SetActiveAll(ObjsToEnableStepN[8], false);
    StepKit::SetActive(PolishCols.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of step n as the fields name them; `zoom` is the framing its end leaves the camera at (steps 8 and 9
// end at step 7's; steps 2, 5 and 6 leave the camera where it is).
ToolStep Level12::Step(int n) const {
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = cam_stepN[n];
    if (n != 2 && n != 5 && n != 6) s.zoom = ZoomStepN[n == 8 || n == 9 ? 7 : n];
    if (n == 1) s.col = BrushCols;
    if (n == 11) s.col = PolishCols;
    if (n == 3) s.pieces = AllCockroachesCols;
    if (n == 4) s.pieces = CrumbCols;
    if (n == 5) s.pieces = GlueCols5;
    return s;
}

// ---- Step 1: the brush over the dust ----

void Level12::StartStep1() { kit_.StartTool(Step(1), In(0, 0.5f), {.advanceHud = false}); }
void Level12::Step1Done() { kit_.EndTool(isStep1Done, Step(1), "StartStep2", {.reframe = true, .delay = kNext}); }

// ---- Step 2: the rubbish into the bin; the last one ends the step at once ----

void Level12::StartStep2() {
    kit_.AdvanceHud();
    StepKit::Pulse(AllTrashOutlines, true);
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    kit_.SlideObject(Dustbin.Get(), NoDelay(0));
}

void Level12::TrashThrownStep2() {
    if (kit_.CountPiece(trashThrown, trashTotal, trashDone)) Step2Done();
}

void Level12::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    kit_.SlideObject(Dustbin.Get(), steps::OutLocal(6));
    kit_.ScheduleNext("StartStep3", kNext);
    kit_.StepEvent(2);
}

// ---- Step 3: the cockroaches walk from the step's start; the last one ends it at the release ----

void Level12::StartStep3() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[3]);
    StepKit::Pulse(AllCockroachesOutlines, true);
    for (auto& p : AllPaths)
        if (p) p->Play();
    ToolStep s = Step(3);
    s.zoom.reset();
    kit_.StartTool(s, In(0, 0.5f), {.advanceHud = false});
}

void Level12::CockroachRemovedStep3() {
    if (cockroachesDone) return;
    const bool last = kit_.CountPiece(cockroachesThrown, cockroachesTotal, cockroachesDone);
    if (!insectKillSfx.empty())
        if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(0, insectKillSfx, 0);
    if (last) kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level12::Step3Done);
}

// The seat close-up: zoomed in on the sofa under the fade, then cut to the seat.
void Level12::Step3Done() {
    ToolStep s = Step(3);
    s.zoom.reset();
    if (!kit_.EndTool(isStep3Done, s, nullptr)) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 1, .zoom = ZoomPos{{0, -0.85f, -10}, 4.2f}, .next = "StartStep4", .nextDelay = kNext,
        .onFade = [this] { kit_.FrameAt(MainZoom.CameraPos, 2); }});
}

// ---- Step 4: the crumbs; the last one hands the end to the release ----

void Level12::StartStep4() { kit_.StartTool(Step(4), In(0, 0.5f)); }

void Level12::Step4DoneHelper() {
    if (isStep4Done) return;
    isStep4Done = true;
    kit_.FinishOnRelease(ToolStepN[4].Get(), this, &Level12::Step4Done);
}

void Level12::Step4Done() { kit_.EndTool(step4Ended_, Step(4), "StartStep5", {.reframe = true, .delay = kNext}); }

// ---- Step 5: the glue points, the camera visiting each in turn ----

void Level12::StartStep5() {
    ToolStep s = Step(5);
    if (!ZoomStep5.empty()) s.zoom = ZoomStep5.front();
    s.onArrive = [this] {
        for (size_t i = 0; i < GlueCols5.size() && i < pointersStep5.size(); ++i)
            StepKit::SetActive(pointersStep5[i].Get(), true);
        if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(1, CapOpen, 0);
    };
    StepKit::SetActive(ToolStep5Cap.Get(), true);
    kit_.After(1.2f, [this] { StepKit::SetActive(ToolStep5Cap.Get(), false); });
    kit_.StartTool(s, NoDelay(0));
}

void Level12::Step5NextCam() {
    ++currentIndex;
    // A template with fewer framings than glue points keeps the last one.
    if (!ZoomStep5.empty())
        kit_.Frame(ZoomStep5[std::min(static_cast<size_t>(currentIndex), ZoomStep5.size() - 1)]);
}

void Level12::Step5Done() { kit_.EndTool(isStep5Done, Step(5), "StartStep6", {.delay = kNext}); }

// ---- Step 6: the patches; the last one ends the step at once, then back to the whole sofa ----

void Level12::StartStep6() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[6]);
    eng::Object* holder = ToolStep6.Get();
    if (!holder) return;
    tw::KillTweens(holder);
    eng::Ref<Level12> self(this);
    tw::LocalMoveY(holder, -2.775f, 0.5f).SetDelay(0.5f).OnComplete([self] {
        if (!self) return;
        for (auto& p : self->ToolStep6Patches) self->kit_.SetInput(p.Get(), true, InputMode::Direct);
        StepKit::SetActiveAll(self->PatchCols6, true);
    });
}

void Level12::PatchAddStep6() {
    if (kit_.CountPiece(patchPlaced, patchTotal, patchDone)) Step6Done();
}

void Level12::Step6Done() {
    if (step6Ended_) return;
    step6Ended_ = true;
    kit_.StepEvent(6);
    // The whole sofa under the fade; 2 s into it the camera moves on to step 7's framing.
    kit_.ViewSwap([this] {
        kit_.FrameAt({0, 0, -10}, 2, 0.01f);
        StepKit::SetActive(Ripped.Get(), false);
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActiveAll(ObjsToEnableStepN[6], true);
        StepKit::SetActiveAll(ObjsToDisableStepN[6], false);
    }, {.after = 1, .onFade = [this] {
        kit_.After(2, [this] {
            kit_.Frame(ZoomStepN[7], 0.5f);
            kit_.ScheduleNext("StartStep7", 1);
        });
    }});
}

// ---- Steps 7 to 10: four cleaning tools over the whole sofa ----

void Level12::StartWipe(int n) {
    ToolStep s = Step(n);
    if (n != 10) s.zoom.reset();  // steps 7 to 9 keep the camera where step 6 left it
    kit_.StartTool(s, In(n == 10 ? 0.125f : 0, 0.5f));
}

void Level12::EndWipe(bool& flag, int n, const ZoomPos& zoom, const char* next) {
    ToolStep s = Step(n);
    s.zoom = zoom;
    if (n == 8)
        s.onTeardown = [this] {
            StepKit::SetActiveAll(ObjsToEnableStepN[8], true);
            StepKit::SetActiveAll(ObjsToDisableStepN[8], false);
        };
    kit_.EndTool(flag, s, next, {.reframe = true, .delay = kNext});
}

void Level12::Step7Done() { EndWipe(isStep7Done, 7, ZoomStepN[7], "StartStep8"); }
void Level12::Step8Done() { EndWipe(isStep8Done, 8, ZoomStepN[7], "StartStep9"); }
void Level12::Step9Done() { EndWipe(isStep9Done, 9, ZoomStepN[7], "StartStep10"); }
void Level12::Step10Done() { EndWipe(isStep10Done, 10, ZoomStepN[10], "StartStep11"); }

// ---- Step 11: the polish comes in on its holder; at the end the cloth goes home and the holder leaves ----

void Level12::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[11]);
    kit_.SlideObject(PolishHolder.Get(), In(0, 0.5f), [this] { kit_.Arrive(Step(11)); });
}

void Level12::Step11Done() {
    ToolStep s = Step(11);
    s.tool = {};  // the holder slides, not the cloth
    s.zoom = MainZoom;
    s.onTeardown = [this] {
        if (BasicDrag* cloth = ToolStepN[11].Get()) {
            kit_.InputOff(cloth);
            cloth->OnDragEnd(true);
        }
        kit_.SlideObject(PolishHolder.Get(), Slide{.x = 10, .delay = 1, .ease = tw::Ease::InBack});
    };
    if (kit_.EndTool(isStep11Done, s, nullptr, {.reframe = true})) kit_.ScheduleLevelComplete(2);
}

void Level12::Reflect(eng::TypeBuilder<Level12>& t) {
    using L = Level12;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 3, 4, 6, 7, 10, 11})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 3, 4, 5, 7, 8, 9, 10, 11})
        .Family("cam_step%d", &L::cam_stepN, eng::NoFlags, {1, 4, 7, 8, 9, 10, 11})
        .Field(ENG_FIELD(L, BrushCols), eng::Required)
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash)).MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .Field(ENG_FIELD(L, AllPaths))
        .Field(ENG_FIELD(L, AllCockroachesCols)).MinCount(1)
        .Field(ENG_FIELD(L, AllCockroachesOutlines))
        .Field(ENG_FIELD(L, cockroachesDone))
        .Field(ENG_FIELD(L, cockroachesThrown))
        .Field(ENG_FIELD(L, cockroachesTotal))
        .Field(ENG_FIELD(L, insectKillSfx))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, CrumbCols))
        .Field(ENG_FIELD(L, ZoomStep5)).MinCount(1)
        .Field(ENG_FIELD(L, ToolStep5Cap))
        .Field(ENG_FIELD(L, GlueCols5)).MinCount(1)
        .Field(ENG_FIELD(L, pointersStep5)).AlignedWith("GlueCols5")
        .Field(ENG_FIELD(L, CapOpen))
        .Field(ENG_FIELD(L, ToolStep6), eng::Required)
        .Field(ENG_FIELD(L, ToolStep6Patches)).MinCount(1)
        .Field(ENG_FIELD(L, PatchCols6))
        .Family("ObjsToEnableStep%d", &L::ObjsToEnableStepN, eng::NoFlags, {6, 8})
        .Family("ObjsToDisableStep%d", &L::ObjsToDisableStepN, eng::NoFlags, {6, 8})
        .Field(ENG_FIELD(L, patchDone))
        .Field(ENG_FIELD(L, patchPlaced))
        .Field(ENG_FIELD(L, patchTotal))
        .Field(ENG_FIELD(L, Ripped))
        .Field(ENG_FIELD(L, PolishHolder), eng::Required)
        .Field(ENG_FIELD(L, PolishCols), eng::Required)
        .Field(ENG_FIELD(L, currentIndex))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("TrashThrownStep2", &L::TrashThrownStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("CockroachRemovedStep3", &L::CockroachRemovedStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4DoneHelper", &L::Step4DoneHelper)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5NextCam", &L::Step5NextCam)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("PatchAddStep6", &L::PatchAddStep6)
        .Method("Step6Done", &L::Step6Done)
        .StepMethods("StartStep%d", &L::StartWipe, {7, 8, 9, 10})
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done);
}

}  // namespace shine
