/*
 * Runs the cleaning of a fish tank as a chain of steps, where a start method frames the view and
 * arms a tool or a set of pieces, and the matching done method puts them away and schedules the
 * next start by its registered name. FirstFrame begins the chain after switching off the input of
 * later steps, so nothing can be used before its turn. The isStep…Done flags make a repeated done
 * call harmless. Step families are indexed by slot, not by play order, and Step translates one
 * into the other. Two helpers, StartPump and EndPump, serve both water steps, and the last step
 * schedules the level's completion.
 */
#include "levels/level27/level27.h"

#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/rope/pipes.h"
#include "kit/tool_addons.h"
#include "kit/vorn_progress.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The script preset; tools that leave to the left name their own way out.
steps::StepStyle Style() { return steps::StepStyle::Script(); }

// One waiting place per step (the template's tool), the panel in at the first release and out at once at a
// press, the step's end taking it out too.
steps::VariantStyle Variants() {
    steps::VariantStyle v = steps::VariantStyle::Selection();
    v.move = steps::VariantMove::SharedHome;
    v.hide = steps::PopupHide::Immediate;
    v.show = steps::PanelShow::AtRelease;
    v.hideOnClose = true;
    return v;
}

// Local x is measured from the tool's parent and world x from the scene, so the two exits are not
// interchangeable under a parent that is moved or scaled.
const Slide kOutLeftLocal = steps::OutLocal(-10);
const Slide kOutLeftWorld = steps::OutWorld(-8);

// A clip on sound source 0, 1 or 2.
void PlayOnAnySource(const eng::AssetRef& clip) { kit::PlaySfx(eng::Random::Global().Range(0, 3), clip); }

}  // namespace

// The variant steps are given the addresses of the fields, not their values, because nothing has
// been loaded into the fields at construction. The indices that Add returns are kept for Step and
// FirstFrame, which name the spray and the foam by them.
Level27::Level27() : kit_(*this, Style()), variants_(*this, Variants()) {
    // The triggers are the same handlers whose number bounds the count in SpiderRemovedStep1.
    insect_ = variants_.Add({.kind = Tools::insectspray, .tool = &ToolStepN[1], .plain = &InsectUnlock1,
                             .zoom = &ZoomStepN[1], .triggers = &AllCockroachesActions});
    // The foam is registered through .scratch and the spray through .plain, as their unlock data
    // are of different types.
    foam_ = variants_.Add({.kind = Tools::foam1, .tool = &ToolStepN[6], .scratch = &FoamUnlock6, .zoom = &ZoomStepN[6]});
}

void Level27::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// What is switched off here belongs to steps that come later and turn it on themselves. A
// collider, follow or outline added to a later step needs its line here too, or it is live from
// the first step on.
eng::Routine Level27::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::Pulse(AllSpidersOutlines, false);
    StepKit::SetEnabledAll(AllSpidersCols, false);
    StepKit::SetActive(StepNCol[2].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[2].Get(), false);
    StepKit::SetEnabled(TubelightCol.Get(), false);
    if (OutlinePulse* o = TubelightOutline.Get()) o->DisableAnim();
    // A pump has two locks, its collider and canDrag. StartPump opens both on arrival and EndPump
    // closes both.
    for (int n : {3, 10}) {
        StepKit::SetEnabled(ToolStepNCol[n].Get(), false);
        if (Vorn_AnimControl* c = ToolStepNAnimControl[n].Get()) c->canDrag = false;
    }
    StepKit::SetActive(StepNCol[4].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetActive(StepNCol[7].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[8].Get(), false);
    StepKit::SetActive(StepNCol[k3A].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[k3A].Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
    // The variants of a step share one waiting place, so entry 0 stands for all of them.
    InsectUnlock1_DefPos = variants_.homes(insect_)[0];
    FoamUnlock6_DefPos = variants_.homes(foam_)[0];
}

// Gathers the parts of slot n into one value. It is built afresh for a start and again for its
// end, so the end works on the tool that ToolStepN[n] holds at that moment rather than on a copy
// from the start.
ToolStep Level27::Step(int n) {
    // Play order by slot: 0 is unused, 1 to 11 are the numbered steps, then come 2B, 3A, 9A and
    // 9B. Slot 3 gives 5, slot 9 gives 12 and 9B, in slot 15, gives 11. 9A gives 0 because it
    // reports no event of its own; 9B reports for both.
    static constexpr int kOf[] = {0, 1, 2, 5, 6, 7, 8, 9, 10, 12, 13, 14, 3, 4, 0, 11};
    ToolStep s;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNCameraFollow[n];
    s.col = StepNCol[n];
    s.zoom = ZoomStepN[n];
    s.k = kOf[n];
    // The spray, the foam, steps 7 to 9A and 9C switch their tool in the direct form.
    if (n == 1 || n == 6 || n == 7 || n == 8 || n == 9 || n == k9A) s.input = InputMode::Direct;
    // Besides its tool, the first step has targets of its own: the colliders and outlines that
    // FirstFrame switched off.
    if (n == 1) {
        s.pieces = AllSpidersCols;
        s.outlines = AllSpidersOutlines;
        s.onArrive = [this] {
            // On the template's spray only: a variant swapped in later has its own look.
            if (BasicDrag* d = ToolStepN[1].Get()) {
                // The tip shows just while the tool is held. The handlers are added on arrival, so
                // a press during the slide in does not show it.
                d->OnMouseDownEvent.Add({this, "tip.down"}, [this] { StepKit::SetActive(ToolStep1Tip.Get(), true); }, this);
                d->OnMouseUpEvent.Add({this, "tip.up"}, [this] { StepKit::SetActive(ToolStep1Tip.Get(), false); }, this);
            }
        };
        variants_.Attach(s, insect_);
    }
    if (n == 6) variants_.Attach(s, foam_);
    return s;
}

// ---- k 1: the spiders ----

void Level27::StartStep1() { kit_.StartTool(Step(1), In(0, 1), {.advanceHud = false}); }

// Counts one removal and returns until the last one. The total is worked out from spidersTotal and
// the number of handlers, since a count above the number of handlers could never be reached.
void Level27::SpiderRemovedStep1() {
    const int total = steps::ReachableTotal(spidersTotal, AllCockroachesActions.size());
    if (!kit_.CountPiece(spidersThrown, total, spidersDone)) return;
    // Must come before the wait for the release: the panel is set to come in at a release, and the
    // release that ends the step would otherwise be able to bring it back.
    variants_.StopShowing();
    // The last removal happens with the tool still in the hand, so the end waits until the player
    // lets go.
    kit_.FinishOnRelease(ToolStepN[1].Get(), this, &Level27::Step1Done);
}

void Level27::SpiderSfxPlay() { PlayOnAnySource(SpiderClip); }

// EndTool takes the flag by reference, tests and sets it, and so guards this method without a
// check of its own.
void Level27::Step1Done() {
    kit_.EndTool(isStep1Done, Step(1), kOutLeftLocal, "StartStep2", {.reframe = true, .delay = 1});
}

// ---- k 2: the hood ----

void Level27::StartStep2() { kit_.StartTool(Step(2), In(0, 1)); }
void Level27::Step2Done() {
    kit_.EndTool(isStep2Done, Step(2), kOutLeftWorld, "StartStep2B", {.reframe = true, .delay = 1});
}

// ---- k 3: the old tube light ----

void Level27::StartStep2B() {
    // Built by hand instead of through Step, because the target is a single collider and outline
    // that belong to no family, and the step has neither a camera follow nor a step collider.
    ToolStep s;
    s.tool = ToolStepN[k2B];
    s.zoom = ZoomStepN[k2B];
    s.pieces = {TubelightCol};
    s.outlines = {TubelightOutline};
    // Nothing is counted here: letting go of the tool is what ends the step.
    s.onArrive = [this] { kit_.FinishAtRelease(ToolStepN[k2B].Get(), this, &Level27::Step2BDone); };
    kit_.StartToolless(s, 1);
}

// Does by hand what EndTool does for the tool steps: guard, bar, next start and event.
void Level27::Step2BDone() {
    if (isStep2BDone) return;
    isStep2BDone = true;
    StepKit::SetEnabled(ToolStep2B_Source.Get(), false);
    kit_.SetBar(1);
    PlayOnAnySource(TapClip);
    if (eng::Object* light = Tubelight.Get()) {
        // An earlier tween on the light would go on pulling at its position against the new one.
        tw::KillTweens(light);
        // The light is gone after 1.2 s (0.2 s delay plus 1 s of movement), while the next start
        // comes after 1 s, so the two overlap by 0.2 s.
        tw::MoveY(light, 12, 1).SetDelay(0.2f);
    }
    // The light's collider is the tube's own: it goes with the light, which leaves the view with it.
    StepKit::SetEnabled(TubelightCol.Get(), false);
    if (OutlinePulse* o = TubelightOutline.Get()) o->DisableAnim();
    kit_.ScheduleNext("StartStep3A", 1);
    kit_.StepEvent(3);
}

// ---- k 4: the net ----

void Level27::StartStep3A() {
    // The net has two looks, one at rest and one in the hand. Press and release swap them as a
    // pair, so exactly one is switched on after either event.
    ToolStep s = Step(k3A);
    s.onArrive = [this] {
        BasicDrag* d = ToolStepN[k3A].Get();
        if (!d) return;
        d->OnMouseDownEvent.Add({this, "look.down"}, [this] {
            StepKit::SetActive(ToolStep3A_Simple.Get(), false);
            StepKit::SetActive(ToolStep3B_Picked.Get(), true);
        }, this);
        d->OnMouseUpEvent.Add({this, "look.up"}, [this] {
            StepKit::SetActive(ToolStep3A_Simple.Get(), true);
            StepKit::SetActive(ToolStep3B_Picked.Get(), false);
        }, this);
    };
    kit_.StartTool(s, In(0, 1));
}
void Level27::Step3ADone() {
    kit_.EndTool(isStep3ADone, Step(k3A), kOutLeftWorld, "StartStep3", {.reframe = true, .delay = 1});
}

// ---- k 5 and k 13: the pumps ----

void Level27::StartPump(int n) {
    // Shared by slots 3 and 10. The pump stays locked during the slide in, and the callback
    // unlocks it on arrival. n is captured by value because the callback runs long after this call
    // has returned.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[n]);
    if (n == 3)
        for (auto& o : Overlays_3) {
            // The object is activated before the fade, as a renderer on an inactive object draws
            // nothing.
            StepKit::SetActive(o.Get() ? &o.Get()->object() : nullptr, true);
            StepKit::Fade(o, 1, 1);
        }
    // Slot 10 raises its wipe frame at once; slot 3 raises its own when the pipes have arrived.
    if (n == 10) StepKit::SetActive(FrameTopForWipe_10.Get(), true);
    kit_.SlideObject(PipeHolderN[n].Get(), Slide{.x = 0, .delay = 1}, [this, n] {
        StepKit::SetActive(HandAnim_N[n].Get(), true);
        if (n == 3) StepKit::SetActive(FrameTopForWipe.Get(), true);
        StepKit::SetEnabled(ToolStepNCol[n].Get(), true);
        if (Vorn_AnimControl* c = ToolStepNAnimControl[n].Get()) c->canDrag = true;
        StepKit::SetEnabled(boneMatcher_N[n].Get(), true);
    });
}

// Undoes StartPump and stops the motor. Callers set their own flag first, since this method has no
// guard and a second run would start the reverse animation and the slide again.
void Level27::EndPump(int n) {
    StepKit::SetEnabled(boneMatcher_N[n].Get(), false);
    if (eng::Object* m = Motor_N[n].Get()) tw::KillTweens(m);  // the shaking stops where it is
    if (eng::SpriteRenderer* h = Motor_NHandle[n].Get()) h->flipY = true;
    StepKit::SetEnabled(Motor_NHandleToggle[n].Get(), false);
    if (eng::AudioSource* s = Motor_NHandleSource[n].Get()) {
        tw::KillTweens(s);
        // The source is switched off after the 0.5 s fade, because disabling it at once would cut
        // the sound short. The callback keeps a reference and looks it up again instead of holding
        // the raw pointer, as the source may be gone by then.
        FadeVolume(s, 0, 0.5f).OnComplete([src = Motor_NHandleSource[n]] { StepKit::SetEnabled(src.Get(), false); });
    }
    StepKit::SetEnabled(ToolStepNCol[n].Get(), false);
    if (Vorn_AnimControl* c = ToolStepNAnimControl[n].Get()) {
        c->canDrag = false;
        c->PlayReverse();
    }
    // The 1.5 s delay gives the reversed animation time to play before the pipes leave. After slot
    // 3 the next start comes at 1 s, so the glass step begins 0.5 s before the pipes move.
    kit_.SlideObject(PipeHolderN[n].Get(), Slide{.x = -8, .delay = 1.5f, .ease = tw::Ease::InBack, .world = true});
    if (n == 3)
        for (auto& o : Overlays_3) StepKit::Fade(o, 0, 1);
}

void Level27::StartStep3() { StartPump(3); }
void Level27::MotorOn_3() { StepKit::SetActive(HandAnim_N[3].Get(), false); }
// Event 5, not 3: events count in play order, and slot 3 is played fifth.
void Level27::Step3Done() {
    if (isStep3Done) return;
    isStep3Done = true;
    EndPump(3);
    kit_.ScheduleNext("StartStep4", 1);
    kit_.StepEvent(5);
}

// ---- k 6: the glass, then the inside view ----

void Level27::StartStep4() {
    // Already on from the first pump's arrival in the normal order, since Step3Done leaves it on;
    // Step4Done is what turns it off.
    StepKit::SetActive(FrameTopForWipe.Get(), true);
    // Its release turns it back upright from this rotation, not the template's.
    if (BasicDrag* d = ToolStepN[4].Get()) d->startRot = {0, 0, 0};
    ToolStep s = Step(4);
    s.follow = {};
    kit_.StartTool(s, In(0, 1));
}

// Written out instead of using EndTool, because this tool first turns and goes back to its start
// place and leaves the view from there.
void Level27::Step4Done() {
    if (isStep4Done) return;
    isStep4Done = true;
    StepKit::SetActive(StepNCol[4].Get(), false);
    BasicDrag* tool = ToolStepN[4].Get();
    kit_.InputOff(tool);
    kit_.SetBar(1);
    if (tool) {
        eng::Object* o = &tool->object();
        // A tween left over from dragging or releasing would compete with the return that follows.
        tw::KillTweens(o);
        tw::LocalRotate(o, {0, 0, -90}, 0.5f);
        // Turn and return both take 0.5 s, so they finish together. The wipe frame goes off and
        // the slide out begins at that point, not earlier.
        tw::Move(o, tool->startPos, 0.5f).OnComplete([this, t = ToolStepN[4]] {
            StepKit::SetActive(FrameTopForWipe.Get(), false);
            if (BasicDrag* d = t.Get()) kit_.SlideObject(&d->object(), kOutLeftWorld);
        });
    }
    // The views change after 2 s. The tool is home at 0.5 s, which leaves 1.5 s for its way out
    // before the outside view disappears.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 2, .zoom = ZoomStepN[5], .next = "StartStep5", .nextDelay = 1});
    kit_.StepEvent(6);
}

// ---- k 7: the rubbish ----

void Level27::StartStep5() {
    kit_.AdvanceHud();
    // The pieces ride in with their holder and stay locked until it stands at x 0.7, so none can
    // be picked up while it moves.
    kit_.SlideObject(TrashHolder.Get(), Slide{.x = 0.7f, .delay = 1, .ease = tw::Ease::OutBack}, [this] {
        for (auto& t : AllTrash)
            if (BasicDrag* d = t.Get()) {
                d->canDrag = true;
                StepKit::SetEnabled(d->thisCollider.Get(), true);
            }
        StepKit::Pulse(AllTrashOutlines, true);
    });
}

void Level27::TrashThrownStep5() {
    // The total is the length of the list itself, so adding a piece to AllTrash raises the target
    // with no other field to change.
    if (!kit_.CountPiece(trashThrown, static_cast<int>(AllTrash.size()), trashDone)) return;
    // Whatever is held: the step does not wait for a release.
    kit_.ScheduleNext("Step5Done", 1);
}

// The holder leaves as a whole, with no tool to end. The foam step starts 0.5 s later.
void Level27::Step5Done() {
    if (isStep5Done) return;
    isStep5Done = true;
    kit_.SlideObject(TrashHolder.Get(), steps::OutWorld(-10));
    kit_.ScheduleNext("StartStep6", 0.5f);
    kit_.StepEvent(7);
}

// ---- k 8 to 10: foam, scrub, rinse ----

void Level27::StartStep6() { kit_.StartTool(Step(6), In(0, 1)); }
// The tool that leaves is whatever ToolStepN[6] holds now, which may be another variant than the
// one that slid in.
void Level27::Step6Done() {
    kit_.EndTool(isStep6Done, Step(6), kOutLeftLocal, "StartStep7", {.reframe = true, .delay = 1});
}

void Level27::StartStep7() { kit_.StartTool(Step(7), In(0, 1)); }
void Level27::Step7Done() {
    kit_.EndTool(isStep7Done, Step(7), kOutLeftLocal, "StartStep8", {.reframe = true, .delay = 1});
}

void Level27::StartStep8() { kit_.StartTool(Step(8), In(0, 1)); }
void Level27::Step8Done() {
    // No next step is named here, because the view swap below schedules it. A repeated call gets
    // false and leaves before it can start the fade and the swap twice.
    if (!kit_.EndTool(isStep8Done, Step(8), kOutLeftLocal, nullptr)) return;
    if (eng::SpriteRenderer* sr = CleanLayerSR.Get()) StepKit::SetActive(&sr->object(), true);
    kit_.FrameAt({0.1f, -0.5f, -10}, ZoomStepN[8].CameraFOV);
    // The clean layer is active from the start but fades in from 1.5 s to 2.5 s, which is over 0.5
    // s before the views swap at 3 s.
    kit_.After(1.5f, [this] { StepKit::Fade(CleanLayerSR, 1, 1); });
    // Goes back to the outside view, where the clean state now replaces the dirty one. Both
    // changes share one callback, so the old state is not seen on return.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActive(CLEAN.Get(), true);
        StepKit::SetActive(DIRTY.Get(), false);
    }, {.after = 3, .zoom = ZoomStepN[9], .next = "StartStep9A", .nextDelay = 1});
}

// ---- 9A, k 11 and k 12: the sand, the rake, the decorations ----

void Level27::StartStep9A() {
    ToolStep s = Step(k9A);
    s.onArrive = [this] {
        // The hint appears with the tool's arrival and goes at a press. Unlike the hint of 9B, it
        // does not come back at the release.
        StepKit::SetActive(Indication_9A.Get(), true);
        if (BasicDrag* d = ToolStepN[k9A].Get())
            d->OnMouseDownEvent.Add({this, "hint9A"}, [this] { StepKit::SetActive(Indication_9A.Get(), false); }, this);
    };
    kit_.StartTool(s, In(0.3f, 1));
}

// First half of the eleventh step in play order: it raises no event and leaves its tool in place.
// After a second for the camera to move, 9B is begun by a direct call, which is why BeginStep9B
// has no entry in Reflect.
void Level27::Step9ADone() {
    if (isStep9ADone) return;
    isStep9ADone = true;
    kit_.Frame(ZoomStepN[k9B]);
    kit_.After(1, [this] { BeginStep9B(); });
}

// Arms the tool where it stands, without a slide in or a HUD advance, since 9A and 9B count as one
// step.
void Level27::BeginStep9B() {
    BasicDrag* d = ToolStepN[k9B].Get();
    kit_.InputOn(d);
    kit_.FollowWhenFramed(ToolStepNCameraFollow[k9B]);
    if (d) {
        d->OnMouseDownEvent.Add({this, "hint9B.down"}, [this] { StepKit::SetActive(Indication_9B.Get(), false); }, this);
        d->OnMouseUpEvent.Add({this, "hint9B.up"}, [this] {
            // The release that follows the end of the step also lands here; without the test it
            // would bring the hint back after the work is done.
            if (!isStep9BDone) StepKit::SetActive(Indication_9B.Get(), true);
        }, this);
    }
    StepKit::SetActive(Indication_9B.Get(), true);
    StepKit::SetActive(FrameTopForWipe_10.Get(), true);
}

void Level27::Step9BDone() {
    if (!kit_.EndTool(isStep9BDone, Step(k9B), kOutLeftLocal, "StartStep9C", {.delay = 1})) return;
    StepKit::SetActive(FrameTopForWipe_10.Get(), false);
    // Hides the hint shortly after the end. From then on the release handler leaves it hidden,
    // because EndTool has set isStep9BDone.
    kit_.After(0.1f, [this] { StepKit::SetActive(Indication_9B.Get(), false); });
}

void Level27::StartStep9C() {
    // The tool of 9B has had its 1 s to leave by now and is switched off. The step itself uses
    // slot 9, as 9C has no slot of its own.
    if (BasicDrag* d = ToolStepN[k9B].Get()) d->object().SetActive(false);
    kit_.StartTool(Step(9), In(0, 1));
}

// Takes nothing away: this method just schedules the second pump and reports event 12.
void Level27::Step9CDone() {
    if (isStep9CDone) return;
    isStep9CDone = true;
    kit_.ScheduleNext("StartStep10", 1);
    kit_.StepEvent(12);
}

// ---- k 13: clean water ----

void Level27::StartStep10() { StartPump(10); }
void Level27::MotorOn_10() { StepKit::SetActive(HandAnim_N[10].Get(), false); }
void Level27::Step10Done() {
    if (isStep10Done) return;
    isStep10Done = true;
    // Turned off here, while the first pump leaves its wipe frame on for the glass step.
    // StartStep11 turns this one on again.
    StepKit::SetActive(FrameTopForWipe_10.Get(), false);
    EndPump(10);
    StepKit::SetActiveAll(ObjsEnable, true);
    StepKit::SetActiveAll(ObjsDisable, false);
    // 1.5 s is also the delay in EndPump, so the next step starts just as the pipes begin to
    // leave.
    kit_.ScheduleNext("StartStep11", 1.5f);
    kit_.StepEvent(13);
}

// ---- k 14: the fish, then the new tube light ----

void Level27::StartStep11() {
    // Composed from the kit's parts instead of StartTool, with the follow and the step collider
    // cleared so that Arrive gets neither.
    StepKit::SetActive(FrameTopForWipe_10.Get(), true);
    ToolStep s = Step(11);
    s.follow = {};
    s.col = {};
    kit_.Frame(ZoomStepN[11]);
    kit_.AdvanceHud();
    // The step is copied into the callback, because the local s no longer exists when the slide
    // ends.
    kit_.SlideObject(s.tool.Get() ? &s.tool.Get()->object() : nullptr, In(0, 1, tw::Ease::OutBack),
                     [this, s] { kit_.Arrive(s); });
}

void Level27::Step11Done() {
    if (isStep11Done) return;
    isStep11Done = true;
    kit_.InputOff(ToolStepN[11].Get());
    StepKit::SetActive(FrameTopForWipe_10.Get(), false);
    StepKit::SetEnabled(WaterDropAnimator.Get(), false);
    if (eng::Object* bowl = Bowl.Get()) {
        tw::KillTweens(bowl);
        tw::MoveX(bowl, -10, 0.5f).SetEase(tw::Ease::InBack);
    }
    // The closing shot reuses the framing of step 10.
    kit_.Frame(ZoomStepN[10]);
    kit_.StepEvent(14);
    // The new light is shown 2 s after the end and takes 1 s to reach local y 6. Completion is
    // scheduled for the same moment, 3 s in all, and sits outside the test so that the level
    // completes even without a light.
    kit_.After(2, [this] {
        if (eng::Object* light = TubelightFixed.Get()) {
            light->SetActive(true);
            tw::KillTweens(light);
            tw::LocalMoveY(light, 6, 1);
        }
        kit_.ScheduleLevelComplete(1);
    });
}

// Binds the fields and methods to their names. In a listed family the position is the slot,
// counted from 1, so Step3ACol in thirteenth place fills slot 13; moving an entry shifts the ones
// after it. A "%d" family fills just the slots given, so Motor_%dHandle with {3, 10} binds
// Motor_3Handle and Motor_10Handle. The method names are the strings passed as next steps, so a
// start method must be renamed in both places.
void Level27::Reflect(eng::TypeBuilder<Level27>& t) {
    using L = Level27;
    // Steps by their place in the families: 1 to 11, then 2B, 3A, 9A, 9B.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, CLEAN), eng::Required)
        .Field(ENG_FIELD(L, DIRTY), eng::Required)
        .Family({"ZoomStep1", "ZoomStep2", "ZoomStep3", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7",
                 "ZoomStep8", "ZoomStep9", "ZoomStep10", "ZoomStep11", "ZoomStep2B", "ZoomStep3A", "ZoomStep9A",
                 "ZoomStep9B"},
                &L::ZoomStepN)
        .Family({"ToolStep1", "ToolStep2", "", "ToolStep4", "", "ToolStep6", "ToolStep7", "ToolStep8", "ToolStep9",
                 "", "ToolStep11", "ToolStep2B", "ToolStep3A", "ToolStep9A", "ToolStep9B"},
                &L::ToolStepN, eng::Required)
        .Family({"", "ToolStep2CameraFollow", "", "", "", "ToolStep6CameraFollow", "ToolStep7CameraFollow",
                 "ToolStep8CameraFollow", "", "", "", "", "ToolStep3ACameraFollow", "", "ToolStep9BCameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family({"", "Step2Col", "", "Step4Col", "", "", "Step7Col", "", "", "", "", "", "Step3ACol"}, &L::StepNCol,
                eng::Required)
        .Field(ENG_FIELD(L, ToolStep1Tip), eng::Required)
        .Field(ENG_FIELD(L, SpiderClip))
        .Field(ENG_FIELD(L, AllSpidersCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllSpidersOutlines))
        .Field(ENG_FIELD(L, AllCockroachesActions), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, spidersDone))
        .Field(ENG_FIELD(L, spidersThrown))
        .Field(ENG_FIELD(L, spidersTotal))
        .AtMostLengthOf("AllCockroachesActions")
        .Field(ENG_FIELD(L, InsectUnlock1), eng::Required)
        .Field(ENG_FIELD(L, InsectUnlock1_DefPos))
        .Field(ENG_FIELD(L, ToolStep2B_Source), eng::Required)
        .Field(ENG_FIELD(L, Tubelight), eng::Required)
        .Field(ENG_FIELD(L, TubelightCol), eng::Required)
        .Field(ENG_FIELD(L, TubelightOutline), eng::Required)
        .Field(ENG_FIELD(L, TapClip))
        .Field(ENG_FIELD(L, ToolStep3A_Simple), eng::Required)
        .Field(ENG_FIELD(L, ToolStep3B_Picked), eng::Required)
        .Family({"", "", "PipeHolder", "", "", "", "", "", "", "PipeHolder_10"}, &L::PipeHolderN, eng::Required)
        .Family("ToolStep%dAnimControl", &L::ToolStepNAnimControl, eng::Required, {3, 10})
        .Family("ToolStep%dCol", &L::ToolStepNCol, eng::Required, {3, 10})
        .Family("boneMatcher_%d", &L::boneMatcher_N, eng::Required, {3, 10})
        .Family("Motor_%d", &L::Motor_N, eng::Required, {3, 10})
        .Family("HandAnim_%d", &L::HandAnim_N, eng::Required, {3, 10})
        .Family("Motor_%dHandle", &L::Motor_NHandle, eng::Required, {3, 10})
        .Family("Motor_%dHandleToggle", &L::Motor_NHandleToggle, eng::Required, {3, 10})
        .Family("Motor_%dHandleSource", &L::Motor_NHandleSource, eng::Required, {3, 10})
        .Field(ENG_FIELD(L, Overlays_3))
        .Field(ENG_FIELD(L, FrameTopForWipe), eng::Required)
        .Field(ENG_FIELD(L, TrashHolder), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, FoamUnlock6), eng::Required)
        .Field(ENG_FIELD(L, FoamUnlock6_DefPos))
        .Field(ENG_FIELD(L, CleanLayerSR), eng::Required)
        .Field(ENG_FIELD(L, Indication_9A), eng::Required)
        .Field(ENG_FIELD(L, Indication_9B), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable))
        .Field(ENG_FIELD(L, ObjsDisable))
        .Field(ENG_FIELD(L, FrameTopForWipe_10), eng::Required)
        .Field(ENG_FIELD(L, WaterDropAnimator), eng::Required)
        .Field(ENG_FIELD(L, Bowl), eng::Required)
        .Field(ENG_FIELD(L, TubelightFixed), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep2B", &L::StartStep2B)
        .Method("StartStep3A", &L::StartStep3A)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9A", &L::StartStep9A)
        .Method("StartStep9C", &L::StartStep9C)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep11", &L::StartStep11)
        .Method("SpiderRemovedStep1", &L::SpiderRemovedStep1)
        .Method("SpiderSfxPlay", &L::SpiderSfxPlay)
        .Method("TrashThrownStep5", &L::TrashThrownStep5)
        .Method("MotorOn_3", &L::MotorOn_3)
        .Method("MotorOn_10", &L::MotorOn_10)
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step2BDone", &L::Step2BDone)
        .Method("Step3ADone", &L::Step3ADone)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9ADone", &L::Step9ADone)
        .Method("Step9BDone", &L::Step9BDone)
        .Method("Step9CDone", &L::Step9CDone)
        .Method("Step10Done", &L::Step10Done)
        .Method("Step11Done", &L::Step11Done);
}

}  // namespace shine
