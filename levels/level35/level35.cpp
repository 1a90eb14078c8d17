/*
 * Runs the bench level as a chain of start and done methods over one StepKit. A start method
 * slides its tool in and gives it input on arrival; the matching done method, raised by the
 * template's events or by a counter, closes the step and schedules the next start by its name as a
 * string. Each done method has its own flag, so an event that comes twice ends its step once.
 * Layers hidden on the first frame come back one by one as their steps open, and callbacks look up
 * their objects again when they run, since these may be gone by then.
 */
#include "levels/level35/level35.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Tools of steps 3, 4, 5 and 8 leave to local x 10 at once; those of steps 6 and 7 to local x -10.
constexpr Slide kOutRight{.x = 10, .delay = 0, .ease = tw::Ease::InBack};
// Given to the exit slides of steps 6 and 7, whose tools wait this half second before they move;
// the other tools leave with a delay of 0.
constexpr float kOutLeftDelay = 0.5f;
}  // namespace

Level35::Level35() : kit_(*this, steps::StepStyle::Script()) {}

void Level35::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Puts the scene in its opening state once the kit's Begin has finished, then holds for one second
// before the first step. It runs as a routine so that these waits don't block the frame.
eng::Routine Level35::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (auto& t : AllTrash) {
        BasicDrag* d = t.Get();
        if (!d) continue;
        // Each piece is locked twice, by its drag flag and by its collider, until the bin has
        // arrived; StartStep1 gives the input back. An empty entry in the list is skipped.
        d->canDrag = false;
        if (eng::Collider2D* c = d->thisCollider.Get()) c->SetEnabled(false);
    }
    StepKit::Pulse(AllTrashOutlines, false);
    // The three layers belong to later steps: polishedLayer returns in StartStep6, finalLayer in
    // StartStep7 and mudLayer in StartStep8. Left on, they would show their results from the
    // beginning.
    StepKit::SetActive(polishedLayer.Get(), false);
    StepKit::SetActive(finalLayer.Get(), false);
    StepKit::SetActive(mudLayer.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Gathers what the kit needs to run tool step n, read afresh on every call so that the start and
// the end of a step work from the same data. It is meant for the numbers that have a tool, 2 to 8.
// Only steps 3 and 4 carry an extra object in col, and only 6 and 7 use direct input.
ToolStep Level35::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = camFollowN[n], .zoom = ZoomStepN[n], .k = n};
    if (n == 3) s.col = moseCol;
    if (n == 4) s.col = paintRemopveCol;
    if (n == 6 || n == 7) s.input = InputMode::Direct;
    return s;
}

// ---- k 1: the rubbish into the bin ----

void Level35::StartStep1() {
    // The bin comes in first, and the pieces get their outlines and input only in the arrival
    // callback, so nothing can be dragged before there is a bin to take it. The HUD is not
    // advanced, this being the first step.
    kit_.Frame(ZoomStepN[1]);
    kit_.SlideObject(ToolStep1.Get(), steps::In(0.95f, 0.25f), [this] {
        ToolInputToggle(ToolStep1.Get(), true);
        StepKit::Pulse(AllTrashOutlines, true);
        for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    });
}

// The count ends the step at once, whatever is held; a total past the list is named at load, and the
// step still ends when every piece there is has gone in.
void Level35::TrashThrownStep1() {
    // Once the total is reached, later throws are dropped before they can count, so the bar can't
    // pass full.
    if (trashDone) return;
    ++trashThrown;
    const int total = steps::ReachableTotal(trashTotal, AllTrash.size());
    // With a reachable total of 5, the third piece sets the bar to 3 / 5 = 0.6. A total of 0 would
    // divide by zero, so the bar is set full instead and the step ends on this same call.
    kit_.SetBar(total > 0 ? static_cast<float>(trashThrown) / static_cast<float>(total) : 1);
    if (trashThrown < total) return;
    trashDone = true;
    Step1Done();
}

// Has a guard of its own beside trashDone, because it is also registered by name and can be
// reached without the counter.
void Level35::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    ToolInputToggle(ToolStep1.Get(), false);
    // The bin is seen closed for a moment before it goes: the swap comes after 1 s and the slide
    // starts after 1.5 s, which leaves half a second between them. Changing one delay means
    // checking the other.
    kit_.After(1, [this] {
        StepKit::SetActive(binClose.Get(), true);
        StepKit::SetActive(trashHolder.Get(), false);
    });
    kit_.SlideObject(ToolStep1.Get(), Slide{.x = 8, .delay = 1.5f, .ease = tw::Ease::InBack, .world = true});
    kit_.Frame(ZoomStepN[1]);
    kit_.ScheduleNext("StartStep2", 1);
    kit_.StepEvent(1);
}

// ---- k 2: the blower on its carrier ----

void Level35::StartStep2() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    // It is the carrier that slides, but the drag input goes to the blower itself, and only on
    // arrival. The null test comes before object() is taken, as an empty reference can't be
    // followed.
    kit_.SlideObject(ToolStep2_parent.Get(), steps::In(0, 1), [this] {
        ToolInputToggle(ToolStepN[2].Get() ? &ToolStepN[2]->object() : nullptr, true);
        StepKit::Pulse(AllLeavesPulse, true);
    });
}

void Level35::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    BasicDrag* tool = ToolStepN[2].Get();
    if (tool) ToolInputToggle(&tool->object(), false);
    // The hose is moved under the blower before the carrier's slide begins, so that it travels
    // along instead of staying behind.
    if (eng::Object* pipe = linerend_pipe.Get(); pipe && tool) pipe->SetParent(&tool->object(), true);
    // The callback keeps its own reference to the carrier, so it acts on the object that was sent
    // away and does not depend on the level still being there.
    eng::Ref<eng::Object> carrier = ToolStep2_parent;
    kit_.SlideObject(carrier.Get(), Slide{.x = 8, .world = true}, [carrier] { StepKit::SetActive(carrier.Get(), false); });
    kit_.Frame(ZoomStepN[2]);
    kit_.ScheduleNext("StartStep3", 1);
    kit_.StepEvent(2);
}

// ---- k 3 to 5: moss, old paint, grime ----

void Level35::EndAndHide(bool& guard, int n, const char* next) {
    // EndTool gives false when the guard was already set, and the return then keeps a repeated
    // event from starting a second slide. The guard is passed by reference, so each step hands in
    // its own flag.
    if (!kit_.EndTool(guard, Step(n), kOutRight, next, {.reframe = true})) return;
    if (BasicDrag* d = ToolStepN[n].Get()) {
        eng::Ref<BasicDrag> tool(d);
        // Asks for the same exit slide again, this time with a callback that switches the tool off
        // at the end of the way. Both calls use kOutRight, so the movement is the same whichever
        // of them drives it.
        kit_.SlideObject(&d->object(), kOutRight, [tool] {
            if (BasicDrag* t = tool.Get()) StepKit::SetActive(&t->object(), false);
        });
    }
}

void Level35::StartStep3() { kit_.StartTool(Step(3), steps::In(0, 0.5f)); }
void Level35::Step3Done() { EndAndHide(isStep3Done, 3, "StartStep4"); }

// The scraper's slide takes 0.3 as the first value of In where steps 3 and 5 take 0; the rest of
// the start is the same.
void Level35::StartStep4() { kit_.StartTool(Step(4), steps::In(0.3f, 0.5f)); }
void Level35::Step4Done() { EndAndHide(isStep4Done, 4, "StartStep5"); }

void Level35::StartStep5() { kit_.StartTool(Step(5), steps::In(0, 0.5f)); }
void Level35::Step5Done() { EndAndHide(isStep5Done, 5, "StartStep6"); }

// ---- k 6: the varnish, its bottle beside the cloth ----

void Level35::StartStep6() {
    // The polished layer is switched on before the cloth arrives, so it is already in the scene
    // when the polishing begins.
    StepKit::SetActive(polishedLayer.Get(), true);
    kit_.SlideObject(Solution.Get(), Slide{.x = 0.94f, .delay = 0});
    ToolStep s = Step(6);
    // The press handler is added on arrival, not at the start, so a press during the slide can't
    // send the bottle off early.
    s.onArrive = [this] {
        if (BasicDrag* d = ToolStepN[6].Get()) d->OnMouseDownEvent.Add(this, &Level35::HideSol);
    };
    kit_.StartTool(s, Slide{.x = 0.94f, .delay = 0});
}

void Level35::HideSol() {
    kit_.SlideObject(Solution.Get(), Slide{.x = -10, .delay = 0, .duration = 1});
    // The handler takes itself off after its first call. Otherwise each later press of the cloth
    // would start the bottle's slide again.
    if (BasicDrag* d = ToolStepN[6].Get()) d->OnMouseDownEvent.Remove(this, &Level35::HideSol);
}

void Level35::Step6Done() {
    kit_.EndTool(isStep6Done, Step(6), Slide{.x = -10, .delay = kOutLeftDelay, .ease = tw::Ease::InBack}, "StartStep7",
                 {.reframe = true});
}

// ---- k 7: the fresh paint ----

void Level35::StartStep7() {
    StepKit::SetActive(finalLayer.Get(), true);
    ToolStep s = Step(7);
    s.onArrive = [this] {
        // The hints are hooked in the order off, then on: a press stops the outline and a release
        // starts it again. The pulse is also started by hand here, since the brush arrives without
        // having been released.
        kit_.HookHints(ToolStepN[7].Get(), this, &Level35::DisableOutline, &Level35::EnableOutline);
        if (OutlinePulse* o = paintOutline.Get()) o->EnableAnim();
    };
    kit_.StartTool(s, Slide{.x = 0, .delay = 0, .duration = 1});
}

void Level35::DisableOutline() {
    if (OutlinePulse* o = paintOutline.Get()) o->DisableAnim();
}
void Level35::EnableOutline() {
    if (OutlinePulse* o = paintOutline.Get()) o->EnableAnim();
}

void Level35::Step7Done() {
    // The guard is tested here as well as in EndTool, because the calls around EndTool don't look
    // at its result and would run again on a repeated event. The flag itself is left for EndTool
    // to set; setting it first would make EndTool turn the step away.
    if (isStep7Done) return;
    DisableOutline();
    kit_.EndTool(isStep7Done, Step(7), Slide{.x = -10, .delay = kOutLeftDelay, .ease = tw::Ease::InBack}, "StartStep8");
    // Keeps step 7's camera position but takes kEndSize, 4.7, as the size. That is why the EndTool
    // call above does not ask for a reframe.
    kit_.FrameAt(ZoomStepN[7].CameraPos, kEndSize);
    kit_.UnhookHints(ToolStepN[7].Get(), this, &Level35::DisableOutline, &Level35::EnableOutline);
}

// ---- k 8: the bench set aside under a fade, the mud washed ----

void Level35::StartStep8() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[8]);
    // The scene changes are made inside ViewSwap's callback so that the fade covers them: the dust
    // goes, the mud appears and the bench jumps aside.
    kit_.ViewSwap([this] {
        StepKit::SetActive(shadowDust.Get(), false);
        StepKit::SetActive(mudLayer.Get(), true);
        eng::Object* s = slide.Get();
        if (!s) return;
        // A tween still running on the bench would go on writing its position and could undo the
        // jump to 10.
        tw::KillTweens(s);
        eng::Ref<LevelData> self(this);
        // The move takes no time; its completion serves to start the tool only when the bench is
        // out of the way. The reference to the level is tested before any member is touched, since
        // the level may have been destroyed meanwhile.
        tw::LocalMoveX(s, 10, 0).OnComplete([this, self] {
            if (!self) return;
            BasicDrag* d = ToolStepN[8].Get();
            if (!d) return;
            ToolStep step = Step(8);
            step.enable = {mudHandTut};
            step.onArrive = [this] {
                if (BasicDrag* t = ToolStepN[8].Get()) t->OnMouseDownEvent.Add(this, &Level35::HideMudHideTut);
            };
            // The step is captured by value because the local one is gone when the slide ends.
            // Arrive then opens it with the hand hint in its enable list; StartTool isn't used, as
            // the HUD and the framing were done above.
            kit_.SlideObject(&d->object(), Slide{.x = 0, .delay = 0}, [this, step] { kit_.Arrive(step); });
        });
    });
}

void Level35::HideMudHideTut() {
    StepKit::SetActive(mudHandTut.Get(), false);
    if (BasicDrag* d = ToolStepN[8].Get()) d->OnMouseDownEvent.Remove(this, &Level35::HideMudHideTut);
}

void Level35::Step8Done() { EndAndHide(isStep8Done, 8, "StartStep9"); }

// ---- k 9: the tap on the seed bag, and the ending ----

void Level35::StartStep9() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[9]);
    // The collider goes on only when the bag has arrived, so a tap on the way in does nothing.
    kit_.SlideObject(ToolStep9.Get(), Slide{.x = 0, .delay = 0, .duration = 1}, [this] {
        StepKit::SetEnabled(tool9_Col.Get(), true);
        StepKit::SetActive(handTapIndication.Get(), true);
    });
}

// No guard: its collider goes off at once, so no second tap reaches it.
void Level35::GrassClicked() {
    kit::PlaySfx(0, grassTapSfx);
    StepKit::SetEnabled(tool9_Col.Get(), false);
    // The lawn appears and the step ends in the same callback, so the bench's return to its place
    // is hidden by the fade too.
    kit_.ViewSwap([this] {
        StepKit::SetActive(grass.Get(), true);
        Step9Done();
    });
}

void Level35::Step9Done() {
    if (isStep9Done) return;
    isStep9Done = true;
    StepKit::SetActive(handTapIndication.Get(), false);
    if (eng::Object* s = slide.Get()) {
        tw::KillTweens(s);
        // Undoes the jump of step 8: the bench went to local x 10 there and comes back to 0 here,
        // again in no time and after older tweens are stopped.
        tw::LocalMoveX(s, 0, 0);
    }
    StepKit::SetActive(ToolStep9.Get(), false);
    kit_.FrameAt(ZoomStepN[9].CameraPos, kEndSize);
    kit_.ScheduleLevelComplete(2);
    kit_.StepEvent(9);
}

void Level35::Reflect(eng::TypeBuilder<Level35>& t) {
    using L = Level35;
    // Ties members and methods to the names used by the template and by ScheduleNext. A start
    // method renamed in the code must keep its string here, or the string in the step before must
    // change with it. The limits chained after a field apply to that field, as Above(0) does to
    // trashTotal. The camera followers are listed one by one because their names follow no single
    // pattern.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Field(ENG_FIELD(L, ToolStep1), eng::Required)
        .Field(ENG_FIELD(L, binClose), eng::Required)
        .Field(ENG_FIELD(L, trashHolder), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Above(0)
        .Field(ENG_FIELD(L, ToolStep2_parent), eng::Required)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {2, 3, 4, 5, 6, 7, 8})
        .Field(ENG_FIELD(L, linerend_pipe))
        .Field(ENG_FIELD(L, AllLeavesPulse))
        .Family({"", "", "step3CamFollow", "step4CamFollow", "step5CamFollow", "ToolStep6CameraFollow",
                 "ToolStep7CameraFollow", "step8CamFollow"},
                &L::camFollowN, eng::Required)
        .Field(ENG_FIELD(L, moseCol), eng::Required)
        .Field(ENG_FIELD(L, paintRemopveCol), eng::Required)
        .Field(ENG_FIELD(L, Solution), eng::Required)
        .Field(ENG_FIELD(L, polishedLayer), eng::Required)
        .Field(ENG_FIELD(L, finalLayer), eng::Required)
        .Field(ENG_FIELD(L, paintOutline), eng::Required)
        .Field(ENG_FIELD(L, mudLayer), eng::Required)
        .Field(ENG_FIELD(L, mudHandTut), eng::Required)
        .Field(ENG_FIELD(L, ToolStep9), eng::Required)
        .Field(ENG_FIELD(L, tool9_Col), eng::Required)
        .Field(ENG_FIELD(L, grass), eng::Required)
        .Field(ENG_FIELD(L, slide), eng::Required)
        .Field(ENG_FIELD(L, shadowDust), eng::Required)
        .Field(ENG_FIELD(L, handTapIndication), eng::Required)
        .Field(ENG_FIELD(L, grassTapSfx))
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("GrassClicked", &L::GrassClicked)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9);
}

}  // namespace shine
