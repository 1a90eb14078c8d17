#include "levels/level14/level14.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Input by hand: on sets canDrag and the collider only. The rubbish count is its own bar: at the fifth piece it
// already reads 1.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;
    s.barFullAtTotal = false;
    return s;
}

// Every tool comes in with a little overshoot.
steps::Slide InBack(float x) { return In(x, 0.5f, tw::Ease::OutBack); }
}  // namespace

Level14::Level14() : kit_(*this, Style()) { trashTotal = 5; }

void Level14::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level14::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (auto& t : AllTrash) {  // collider and canDrag only: the drag component stays on
        if (BasicDrag* d = t.Get()) {
            StepKit::SetEnabled(d->thisCollider.Get() ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>(),
                                false);
            d->canDrag = false;
        }
    }
    StepKit::Pulse(AllTrashOutlines, false);
    StepKit::SetActive(ColStepN[4].Get(), false);
    StepKit::SetActive(ColStepN[6].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetActive(ColStepN[9].Get(), false);
    StepKit::SetActive(ColStepN[10].Get(), false);
    StepKit::SetActiveAll(ObjsToEnable11, false);
    StepKit::SetActive(ColStepN[13].Get(), false);
    StepKit::SetActive(ColStepN[14].Get(), false);
    StepKit::SetActive(yellowLayerTop.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1a();
}

// The pieces of the tool steps as the fields name them, by method number; k runs 3 to 12 over methods 3, 4, 6
// and 8 to 14. The powder, fifth-step and wiper colliders stay on after their steps: only the others go off.
ToolStep Level14::Step(int method) const {
    static constexpr int kOf[] = {0, 0, 0, 3, 4, 0, 5, 0, 6, 7, 8, 9, 10, 11, 12};
    const int m = method >= 3 && method <= 14 && kOf[method] ? method : 14;
    ToolStep s;
    s.k = kOf[m];
    s.tool = ToolStepN[m];
    s.follow = ToolStepNCameraFollow[m];
    if (m == 3 || m == 8 || m == 9 || m == 11 || m == 12) s.zoom = ZoomStepN[m];
    if (m == 9 || m == 10 || m == 13) s.col = ColStepN[m];
    if (m == 4 || m == 6 || m == 14) s.onArrive = [this, m] { StepKit::SetActive(ColStepN[m].Get(), true); };
    if (m == 11) {
        s.enable = ObjsToEnable11;
        s.onArrive = [this] { FadeOutObjs11(); };
    }
    return s;
}

// ---- Step 1 (methods 1a): the plug ----

void Level14::StartStep1a() {
    StepKit::SetEnabled(sinkCap_Col.Get(), true);
    if (OutlinePulse* p = sinkCap_pulse.Get()) p->EnableAnim();
    StepKit::SetActive(handIndication.Get(), true);
}

void Level14::Step1aDone() {
    // The tap collider goes off at once; the guard only keeps a template event firing twice from starting the
    // rubbish step twice.
    if (step1aEnded_) return;
    step1aEnded_ = true;
    StepKit::SetActive(handIndication.Get(), false);
    kit::PlaySfx(0, popedSfx);
    if (eng::Collider2D* col = sinkCap_Col.Get())
        if (auto* sr = col->object().GetComponent<eng::SpriteRenderer>()) sr->sortingOrder = 5;
    StepKit::SetEnabled(sinkCap_Col.Get(), false);
    if (OutlinePulse* p = sinkCap_pulse.Get()) p->DisableAnim();
    if (eng::tween::TweenComponent* a = bottleAnim.Get()) a->Kill();
    PullPlug();
    kit_.SetBar(1);
    kit_.ScheduleNext("StartStep1", 1.5f);
    kit_.StepEvent(1);
}

void Level14::PullPlug() {
    eng::Collider2D* col = sinkCap_Col.Get();
    if (!col) return;
    eng::Object* plug = &col->object();
    tw::KillTweens(plug);
    eng::Ref<eng::Object> water = sinkWater;
    eng::AssetRef drain = waterDrainSfx;
    tw::MoveY(plug, plug->transform().position().y + 0.5f, 0.25f).OnComplete([plug, water, drain] {
        tw::MoveX(plug, 10, 0.5f);
        kit::PlaySfx(0, drain);
        if (eng::Object* w = water.Get())
            tw::Scale(w, 0, 3).OnComplete([water] { StepKit::SetActive(water.Get(), false); });
    });
}

// ---- Step 2 (methods 1): the rubbish into the bin, counted; it ends at the last piece, held or not ----

void Level14::StartStep1() {
    kit_.AdvanceHud();
    kit_.SlideObject(Dustbin.Get(), {.x = 0, .delay = 0});
    StepKit::Pulse(AllTrashOutlines, true);
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, steps::InputMode::Direct);
}

void Level14::TrashThrownStep1() {
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone)) Step1Done();
}

void Level14::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    kit_.SlideObject(Dustbin.Get(), OutLocal(6));
    kit_.ScheduleNext("StartStep3", 1);
    kit_.StepEvent(2);
}

// ---- Step 3: the first tool, then the fade to the basin ----

void Level14::StartStep3() { kit_.StartTool(Step(3), InBack(0)); }

void Level14::Step3Done() {
    if (!kit_.EndTool(isStep3Done, Step(3), nullptr)) return;
    kit_.Frame(MainZoom);
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 1, .zoom = ZoomStepN[4], .next = "StartStep4"});
}

// ---- Step 4: the powder packet (Lvl14PlaceSurf calls Step4Done); the camera stays where the swap left it ----

void Level14::StartStep4() { kit_.StartTool(Step(4), InBack(0.89f)); }

void Level14::TurnUpright(int method) const {
    if (BasicDrag* tool = ToolStepN[method].Get())
        tw::LocalRotate(&tool->object(), {0, 0, 0}, 0.5f).SetEase(tw::Ease::InBack);
}

void Level14::Step4Done() {
    if (!kit_.EndTool(isStep4Done, Step(4), "StartStep6")) return;
    TurnUpright(4);  // after the slide-out has stopped the shake
    kit_.Frame(MainZoom);
}

// ---- Steps 5 and 6 (methods 6 and 8): scrub the powder in, wipe it off ----

void Level14::StartStep6() { kit_.StartTool(Step(6), InBack(0)); }

void Level14::Step6Done() {
    if (!kit_.EndTool(isStep6Done, Step(6), "StartStep8")) return;
    TurnUpright(6);
    StepKit::SetActive(yellowLayerTop.Get(), true);
}

void Level14::StartStep8() { kit_.StartTool(Step(8), InBack(0)); }

void Level14::Step8Done() {
    if (!kit_.EndTool(isStep8Done, Step(8), OutLocal(15), "StartStep9")) return;
    for (auto& sr : LayersToFadeStepN[8]) StepKit::Fade(sr, 0, 1);
}

// ---- Step 7 (methods 9): the cleaner bottle; the template's event ends it as the bottle leaves ----

void Level14::StartStep9() { kit_.StartTool(Step(9), InBack(0)); }
void Level14::Step9Done() { kit_.EndTool(isStep9Done, Step(9), "StartStep10"); }

// ---- Steps 8 and 9 (methods 10 and 11): scrub again, rinse; then the fade back to the whole sink ----

void Level14::StartStep10() { kit_.StartTool(Step(10), InBack(0)); }

void Level14::Step10Done() {
    if (!kit_.EndTool(isStep10Done, Step(10), "StartStep11")) return;
    for (auto& sr : LayersToFadeStepN[10]) StepKit::Fade(sr, 0, 1);
}

void Level14::StartStep11() { kit_.StartTool(Step(11), InBack(0)); }

// Each old layer fades out over 2 s and is then switched off.
void Level14::FadeOutObjs11() const {
    for (auto& o : ObjsToDisable11) {
        eng::Object* obj = o.Get();
        if (!obj) continue;
        eng::SpriteRenderer* sr = obj->GetComponent<eng::SpriteRenderer>();
        if (!sr) {
            obj->SetActive(false);
            continue;
        }
        tw::KillTweens(sr);
        eng::Ref<eng::Object> ref = o;
        steps::FadeAlpha(sr, 0, 2).OnComplete([ref] { StepKit::SetActive(ref.Get(), false); });
    }
}

void Level14::Step11Done() {
    if (!kit_.EndTool(isStep11Done, Step(11), nullptr)) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActiveAll(ObjsToDisableMainView, false);
    }, {.after = 1, .zoom = MainZoom, .next = "StartStep12"});
}

// ---- Steps 10 to 12 (methods 12 to 14): the finishing tools; the wiper has no camera follow ----

void Level14::StartStep12() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[12], 0.01f);
    ToolStep s = Step(12);
    s.zoom.reset();  // taken above, as a cut
    kit_.StartTool(s, InBack(0.45f), {.advanceHud = false});
}

void Level14::Step12Done() { kit_.EndTool(isStep12Done, Step(12), "StartStep13", {.reframe = true}); }

void Level14::StartStep13() { kit_.StartTool(Step(13), InBack(0.65f)); }
void Level14::Step13Done() { kit_.EndTool(isStep13Done, Step(13), "StartStep14"); }

void Level14::StartStep14() { kit_.StartTool(Step(14), InBack(0.28f)); }

void Level14::Step14Done() {
    if (!kit_.EndTool(isStep14Done, Step(14), nullptr)) return;
    kit_.After(1, [this] {
        kit_.Frame(MainZoom, 1);
        kit_.ScheduleLevelComplete(2);
    });
}

void Level14::Reflect(eng::TypeBuilder<Level14>& t) {
    using L = Level14;
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1))
        .Field(ENG_FIELD(L, View2))
        .Field(ENG_FIELD(L, sinkCap_Col), eng::Required)
        .Field(ENG_FIELD(L, sinkCap_pulse))
        .Field(ENG_FIELD(L, sinkWater))
        .Field(ENG_FIELD(L, handIndication))
        .Field(ENG_FIELD(L, Dustbin))
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, bottleAnim))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Field(ENG_FIELD(L, yellowLayerTop))
        .Field(ENG_FIELD(L, popedSfx))
        .Field(ENG_FIELD(L, waterDrainSfx))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {3, 4, 8, 9, 11, 12})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {3, 4, 6, 8, 9, 10, 11, 12, 13, 14})
        .Family({"", "", "cameraFollow3", "ToolStep4CameraFollow", "", "ToolStep6CameraFollow", "",
                 "ToolStep8CameraFollow", "ToolStep9CameraFollow", "ToolStep10CameraFollow", "ToolStep11CameraFollow",
                 "ToolStep12CameraFollow", "ToolStep13CameraFollow"},
                &L::ToolStepNCameraFollow)
        .Family({"", "", "", "SurfCol", "", "BrushColStep6", "", "", "HarpicColStep9", "BrushColStep10", "", "",
                 "BrushColStep13", "WiperColStep14"},
                &L::ColStepN)
        .Family("LayersToFadeStep%d", &L::LayersToFadeStepN, eng::NoFlags, {8, 10})
        .Field(ENG_FIELD(L, ObjsToEnable11))
        .Field(ENG_FIELD(L, ObjsToDisable11))
        .Field(ENG_FIELD(L, ObjsToDisableMainView))
        .Method("Step1aDone", &L::Step1aDone)
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("Step11Done", &L::Step11Done)
        .Method("Step12Done", &L::Step12Done)
        .Method("Step13Done", &L::Step13Done)
        .Method("Step14Done", &L::Step14Done)
        .Method("StartStep1a", &L::StartStep1a)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep11", &L::StartStep11)
        .Method("StartStep12", &L::StartStep12)
        .Method("StartStep13", &L::StartStep13)
        .Method("StartStep14", &L::StartStep14);
}

}  // namespace shine
