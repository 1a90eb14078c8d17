/*
 * Runs the later build of the chair level in nine steps, with rubbish first and a tool in each
 * step after that. Most steps are a StartTool and EndTool pair fed by Step(n), and the done method
 * names the next start method as a string. After steps 2 and 6 a view swap between View1 and View2
 * takes over that hand-over. Steps 4 and 7 are written out by hand, because a cap or a scripted
 * dip comes between the tool's arrival and its use.
 */
#include "levels/level02/level2_updated.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::OutWorld;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

Level2Updated::Level2Updated() : kit_(*this, steps::StepStyle::Updated()) {}

void Level2Updated::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Prepares the scene, waits a second and starts step 1. The rubbish stays locked and its outlines
// stay still until then.
eng::Routine Level2Updated::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) d->canDrag = false;
    StepKit::Pulse(AllTrashOutlines, false);
    for (auto* o : {&StepNCol[2], &StepNCol[3], &StepNCol[5], &Step7Cols, &StepNCol[8]}) StepKit::SetActive(o->Get(), false);
    // Only the lists of objects to enable are switched off here. Their ObjsDisable_N partners keep
    // their scene state until step 6 starts or the view swap before step 7.
    StepKit::SetActiveAll(ObjsEnable_N[6], false);
    StepKit::SetActiveAll(ObjsEnable_N[7], false);
    for (auto* f : {&ToolStepNCameraFollow[2], &ToolStepNCameraFollow[3], &ToolStepNCameraFollow[4], &ToolStepNCameraFollow[5],
                    &ToolStepNCameraFollow[6], &ToolStepNCameraFollow[8], &ToolStepNCameraFollow[9]})
        StepKit::SetEnabled(f->Get(), false);
    co_await eng::WaitSeconds(1);
    StartStep1();
}

// The fields of tool step n, as the step table names them.
ToolStep Level2Updated::Step(int n) const {
    // Reads the fields at the time of the call. A number outside 2 to 9 returns a step with only k
    // set; Step(7) takes its follower and its collider object from the separately named fields,
    // and its tool and framing from the arrays.
    ToolStep s;
    s.k = n;
    if (n < 2 || n > 9) return s;
    s.tool = ToolStepN[n];
    s.follow = n == 7 ? ToolStepCameraFollow : ToolStepNCameraFollow[n];  // step 7's follower has a name of its own
    s.col = n == 7 ? Step7Cols : StepNCol[n];
    s.zoom = ZoomStepN[n];
    return s;
}

// ---- Step 1: rubbish into the bin; the shirt looks held while it is ----

void Level2Updated::StartStep1() {
    StepKit::Pulse(AllTrashOutlines, true);
    kit_.SlideObject(Dustbin.Get(), In(0.101f, 0));
    // The kit is built with the Updated style, so the Direct mode is passed explicitly for the
    // rubbish.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) kit_.SetInput(d, true, steps::InputMode::Direct);
    if (BasicDrag* s = Shirt.Get()) {
        // The handlers are added on every run of this method, so it must run once per level: a
        // second run would add both again.
        s->OnMouseDownEvent.Add(this, &Level2Updated::ShirtPicked);
        s->OnMouseUpEvent.Add(this, &Level2Updated::ShirtDropped);
    }
}

// Swaps in the held sprite and enlarges it to 1.7 on every axis. ShirtDropped undoes both, so a
// change to one method needs its match in the other.
void Level2Updated::ShirtPicked() {
    if (eng::SpriteRenderer* sr = ShirtSR.Get()) {
        sr->sprite = Shirt2;
        sr->object().transform().SetLocalScale({1.7f, 1.7f, 1.7f});
    }
}

void Level2Updated::ShirtDropped() {
    BasicDrag* s = Shirt.Get();
    // With the flag set at release, the shirt keeps its held sprite and size. An empty Shirt
    // reference falls through, and the look is reset.
    if (s && s->dontResetItIsInCollider) return;
    if (eng::SpriteRenderer* sr = ShirtSR.Get()) {
        sr->sprite = Shirt1;
        sr->object().transform().SetLocalScale({1, 1, 1});
    }
}

// The total is the length of AllTrash, so with four entries the fourth call ends the step. An
// empty reference in the list still counts towards that total.
void Level2Updated::TrashThrown_1() {
    if (kit_.CountPiece(trashThrown, static_cast<int>(AllTrash.size()), trashDone)) kit_.ScheduleNext("Step1Done", 0.5f);
}

// This step has no EndTool guard, so its own flag stops a second call from sending the bin out and
// scheduling step 2 again.
void Level2Updated::Step1Done() {
    if (step1Sent_) return;
    step1Sent_ = true;
    kit_.SlideObject(Dustbin.Get(), steps::Slide{.x = 6, .delay = 0, .ease = tw::Ease::InBack});
    kit_.ScheduleNext("StartStep2", 0.5f);
    kit_.StepEvent(1);
}

// ---- Steps 2 and 3: the duster, front then back ----

void Level2Updated::StartStep2() { kit_.StartTool(Step(2), In(0, 0.5f)); }
void Level2Updated::Step2Done() {
    // EndTool gets no next step, since the view swap below starts step 3; naming it in both places
    // would start it twice. A repeated call returns before the swap.
    if (!kit_.EndTool(isStep2Done, Step(2), OutWorld(8), nullptr, {.reframe = true})) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 1, .zoom = ZoomStepN[3], .next = "StartStep3"});
}

void Level2Updated::StartStep3() {
    // Step returns a fresh value, so clearing the zoom affects this start only, and Step3Done
    // still gets the framing of step 3.
    ToolStep s = Step(3);
    s.zoom.reset();  // the view swap framed it
    kit_.StartTool(s, In(0, 0.5f));
}
void Level2Updated::Step3Done() { kit_.EndTool(isStep3Done, Step(3), OutWorld(8), "StartStep4", {.reframe = true}); }

// ---- Step 4: the spray bottle opens its cap on arrival ----

void Level2Updated::StartStep4() {
    // Counted from arrival, the sound plays at 0 s, input and follower go on at 0.5 s, and the cap
    // object is hidden at 1 s. If the tool is empty, the HUD and camera have already moved but
    // nothing slides.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[4]);
    StepKit::SetActive(ToolStep4Cap.Get(), true);
    if (!ToolStepN[4]) return;
    kit_.SlideObject(&ToolStepN[4]->object(), In(0, 0), [this] {
        kit::PlaySfx(2, CapOpen, 0);
        kit_.After(0.5f, [this] {
            kit_.InputOn(ToolStepN[4].Get());
            StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), true);
        });
        kit_.After(1, [this] { StepKit::SetActive(ToolStep4Cap.Get(), false); });
    });
}
void Level2Updated::Step4Done() { kit_.EndTool(isStep4Done, Step(4), OutLocal(10), "StartStep5", {.reframe = true}); }

// ---- Steps 5 and 6: scrub, then wipe; back to the front after step 6 ----

void Level2Updated::StartStep5() { kit_.StartTool(Step(5), In(0, 0.5f)); }
void Level2Updated::Step5Done() { kit_.EndTool(isStep5Done, Step(5), OutWorld(8), "StartStep6", {.reframe = true}); }

// The object lists change as soon as the step starts, without waiting for the cloth, whose slide
// is delayed by 0.5 s.
void Level2Updated::StartStep6() {
    kit_.StartTool(Step(6), In(0, 0.5f));
    StepKit::SetActiveAll(ObjsEnable_N[6], true);
    StepKit::SetActiveAll(ObjsDisable_N[6], false);
}
void Level2Updated::Step6Done() {
    if (!kit_.EndTool(isStep6Done, Step(6), OutWorld(8), nullptr, {.reframe = true})) return;
    // The objects for step 7 change inside the swap callback together with the views, so they do
    // not change while View2 is still shown.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActiveAll(ObjsEnable_N[7], true);
        StepKit::SetActiveAll(ObjsDisable_N[7], false);
    }, {.after = 1, .zoom = ZoomStepN[7], .next = "StartStep7"});
}

// ---- Step 7: the brush dips into the solution along a scripted path, then scrubs ----

void Level2Updated::StartStep7() {
    // The jar slides to x 0 and the brush to x 0.5 without delay. Only the brush's arrival starts
    // the dip, so an empty brush reference leaves the step without one.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[7]);
    StepKit::SetActive(SolutionCap.Get(), true);
    kit_.SlideObject(Solution.Get(), In(0, 0));
    if (!ToolStepN[7]) return;
    kit_.SlideObject(&ToolStepN[7]->object(), In(0.5f, 0), [this] { Dip(); });
}

// Hands the path to the kit. ToolStep7ToolRotate goes on at the lift, while the tool itself is
// handed over only once the brush rests.
void Level2Updated::Dip() {
    kit::PlaySfx(3, CapOpen, 0);
    steps::DipPath p;
    // The brush reference is read again after the slide, so it is tested again before use.
    p.brush = ToolStepN[7] ? &ToolStepN[7]->object() : nullptr;
    p.target1 = ToolStep7Target1;
    p.target2 = ToolStep7Target2;
    p.jar = Solution;
    p.rest = {0, 1.35f, 0};
    p.soak = ToolStep7Soultion;
    p.clip = DipClip;
    p.onLift = [this] { StepKit::SetEnabled(ToolStep7ToolRotate.Get(), true); };
    p.onRest = [this] { kit_.Arrive(Step(7)); };
    kit_.Dip(p);
}

void Level2Updated::Step7Done() {
    // Step(7) already carries ToolStepCameraFollow for EndTool. ToolStep7ToolRotate is not part of
    // the step, so the hook has to switch it off.
    ToolStep s = Step(7);
    // Both step-7 followers go off here: an enabled follower whose tool is not held stops every later camera move.
    s.onTeardown = [this] { StepKit::SetEnabled(ToolStep7ToolRotate.Get(), false); };
    kit_.EndTool(isStep7Done, s, OutLocal(10), "StartStep8", {.reframe = true});
}

// ---- Steps 8 and 9: wipe, polish; the dust film fades and the level ends ----

void Level2Updated::StartStep8() { kit_.StartTool(Step(8), In(0, 0.5f)); }
void Level2Updated::Step8Done() { kit_.EndTool(isStep8Done, Step(8), OutWorld(8), "StartStep9", {.reframe = true}); }

void Level2Updated::StartStep9() { kit_.StartTool(Step(9), In(0, 0.5f)); }
void Level2Updated::Step9Done() {
    // The last step names no successor, and the guard keeps the fade and the level's completion
    // from running twice.
    if (!kit_.EndTool(isStep9Done, Step(9), OutWorld(8), nullptr)) return;
    kit_.Frame(MainZoom);
    if (eng::SpriteRenderer* sr = DustSR.Get()) {
        // Tweens already running on the sprite are stopped first, so that none of them competes
        // with the fade to zero alpha.
        tw::KillTweens(sr);
        steps::FadeAlpha(sr, 0, 1);
    }
    kit_.ScheduleLevelComplete(2);
}

// The names registered here must match the strings passed to ScheduleNext, EndTool and ViewSwap.
// The number lists have gaps where a step lacks a field: there is no follower 7, because that one
// is registered as ToolStepCameraFollow, and no Step4Col, Step7Col or Step9Col.
void Level2Updated::Reflect(eng::TypeBuilder<Level2Updated>& t) {
    using L = Level2Updated;
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, Shirt))
        .Field(ENG_FIELD(L, ShirtSR))
        .Field(ENG_FIELD(L, Shirt1))
        .Field(ENG_FIELD(L, Shirt2))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {2, 3, 4, 5, 6, 7, 8, 9})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {2, 3, 4, 5, 6, 7, 8, 9})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::NoFlags, {2, 3, 4, 5, 6, 8, 9})
        .Family("Step%dCol", &L::StepNCol, eng::NoFlags, {2, 3, 5, 6, 8})
        .Field(ENG_FIELD(L, ToolStep4Cap))
        .Field(ENG_FIELD(L, CapOpen))
        .Family("ObjsEnable_%d", &L::ObjsEnable_N, eng::NoFlags, {6, 7})
        .Family("ObjsDisable_%d", &L::ObjsDisable_N, eng::NoFlags, {6, 7})
        .Field(ENG_FIELD(L, ToolStepCameraFollow))
        .Field(ENG_FIELD(L, ToolStep7ToolRotate))
        .Field(ENG_FIELD(L, Step7Cols))
        .Field(ENG_FIELD(L, ToolStep7Target1), eng::Required)
        .Field(ENG_FIELD(L, ToolStep7Target2), eng::Required)
        .Field(ENG_FIELD(L, Solution), eng::Required)
        .Field(ENG_FIELD(L, SolutionCap))
        .Field(ENG_FIELD(L, ToolStep7Soultion))
        .Field(ENG_FIELD(L, DipClip))
        .Field(ENG_FIELD(L, DustSR))
        .Method("StartStep1", &L::StartStep1)
        .Method("TrashThrown_1", &L::TrashThrown_1)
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
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done);
}

}  // namespace shine
