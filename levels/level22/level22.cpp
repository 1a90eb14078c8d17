/*
 * Runs the level as a chain of steps: a StartStep method sets up camera, input and hints, the
 * objects report back to counting or done methods, and those schedule the next start by name.
 * Steps with a tool build a ToolStep through Step and hand it to kit_.StartTool and kit_.EndTool;
 * steps with loose pieces go through Count and Finish. variants_ joins in at steps 3, 6, 9 and 10.
 * Play order is 1 to 4, 4B, 5 to 10, 10B, then 11 to 15, so the number given to StepEvent runs
 * ahead of the step's name from 4B on.
 */
#include "levels/level22/level22.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Input by hand: on sets canDrag and the collider; off also clears the drag and the component.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;
    // Steps 5 to 10 end without naming a slide and leave by this one; steps 1 and 3 pass a
    // LeaveWorld slide instead.
    s.exit = Slide{.x = -10, .ease = tw::Ease::InBack};
    return s;
}

// Steps 5 to 15 bring their tool or tray in over 0.5 s after 1 s.
Slide Late(float x) { return Slide{.x = x, .delay = 1}; }
// Here x is a world coordinate, unlike in Style and Late, which leave world unset.
Slide LeaveWorld(float x) { return Slide{.x = x, .ease = tw::Ease::InBack, .world = true}; }

void InputOnAll(const StepKit& kit, const std::vector<eng::Ref<BasicDrag>>& drags) {
    for (auto& d : drags) kit.InputOn(d.Get());
}
}  // namespace

// The slots hold the addresses of the tool, zoom and unlock fields, so values filled in after
// construction are seen through them. The order of the four Add calls matters: FirstFrame reads
// homes(0) to homes(3) as blower, foam, grinder and paint.
Level22::Level22() : kit_(*this, Style()), variants_(*this, steps::VariantStyle::Protocol()) {
    // Defaults for the pieces to place in steps 4B and 11; Reflect limits each to the length of
    // its list of drags.
    totalParts_4B = 3;
    totalParts = 4;
    auto add = [this](Tools kind, int step, float x, const ZoomPos* zoom) {
        steps::VariantSlot v;
        v.kind = kind;
        v.tool = &ToolStepN[step];
        v.targetX = x;
        v.zoom = zoom;
        return v;
    };
    steps::VariantSlot blower = add(Tools::blower1, 3, 0, &ZoomStepN[3]);
    blower.plain = &BlowerUnlock3;
    blower_ = variants_.Add(std::move(blower));
    steps::VariantSlot foam = add(Tools::foam1, 6, 1.1f, &ZoomStepN[6]);
    foam.scratch = &FoamUnlock6;
    foam.particles = &Particles_6;
    foam_ = variants_.Add(std::move(foam));
    steps::VariantSlot grinder = add(Tools::grinder2, 9, 0, &ZoomStepN[9]);
    grinder.scratch = &GrinderUnlock9;
    grinder_ = variants_.Add(std::move(grinder));
    steps::VariantSlot paint = add(Tools::paint1, 10, 1.2f, &ZoomStepN[10]);
    paint.scratch = &PaintUnlock10;
    paint_ = variants_.Add(std::move(paint));
}

void Level22::OnFirstFrame() {
    // One flag per window and per sheet, whatever the lists hold.
    GlassStatus_4.assign(ItemCols_4.size(), false);
    Plastic2Status.assign(Plastic2Drags.size(), false);
    eng::StartRoutine(this, FirstFrame());
}

// What later steps switch on is switched off here, before the pause of a second, so that leaves,
// windows and tyres do not react while an earlier step is played.
eng::Routine Level22::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabled(ToolStepNCameraFollow[3].Get(), false);
    StepKit::SetEnabledAll(ItemsCols_3, false);
    StepKit::Pulse(Outlines_3, false);
    StepKit::SetEnabledAll(ItemCols_4, false);
    for (int n : {5, 6, 7}) StepKit::SetActive(StepNCol[n].Get(), false);
    for (int n : {5, 6, 7, 8, 9, 10}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    StepKit::Pulse(TyreOutlines13, false);
    StepKit::SetEnabledAll(ItemCols_13, false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
    // Copies the positions kept by variants_ into the reflected DefPos fields. The order of this
    // array must match the order in which the constructor added the slots.
    std::vector<eng::Vec3>* homes[] = {&BlowerUnlock3_DefPos, &FoamUnlock6_DefPos, &GrinderUnlock9_DefPos,
                                       &PaintUnlock10_DefPos};
    for (int s = 0; s < 4; ++s) {
        const auto& h = variants_.homes(s);
        homes[s]->assign(h.begin(), h.end());
    }
}

// The tool steps as the fields name them (1, 3, 5 to 10 and 12); k is the step's place in play order.
ToolStep Level22::Step(int n) const {
    ToolStep s;
    // The index is capped at 12, the last step that has a tool.
    s.tool = ToolStepN[n <= 12 ? n : 12];
    if (n == 12) {
        s.zoom = ZoomStepN[12];
        s.k = 14;
        return s;
    }
    s.zoom = ZoomStepN[n];
    // Step 4B sits between 4 and 5, so step 5 is at place 6 and step 10 at place 11. With 10B and
    // 11 following, step 12 above is at place 14.
    s.k = n <= 3 ? n : n + 1;
    // These ranges match the step numbers that Reflect registers for the two families.
    if (n >= 3 && n <= 10) s.follow = ToolStepNCameraFollow[n];
    if (n >= 5 && n <= 7) s.col = StepNCol[n];
    return s;
}

// A counted piece: the bar and, at the total, the done flag; true then.
bool Level22::Count(int& count, int total, bool& done) const { return kit_.CountPiece(count, total, done); }

// A step without a tool of its own ends: once, its event, the next start by name.
void Level22::Finish(bool& guard, int k, const char* next, float delay) {
    // The guard has to be a flag of its own, not the done flag given to Count: that one is already
    // set when Finish runs, and with it the step would never move on.
    if (guard) return;
    guard = true;
    kit_.StepEvent(k);
    kit_.ScheduleNext(next, delay);
}

// ---- Step 1: saw the fallen branch off (Lvl22AnimPlayer drives the bar and ends the step) ----

void Level22::StartStep1() {
    ToolStep s = Step(1);
    // The handlers are added once the saw has arrived, so a touch during the slide does not bring
    // the teeth out through them.
    s.onArrive = [this] {
        if (BasicDrag* saw = ToolStepN[1].Get()) {
            saw->OnMouseDownEvent.Add(this, &Level22::EnableTip1);
            saw->OnMouseUpEvent.Add(this, &Level22::DisableTip1);
        }
        StepKit::SetActive(ToolStep1Indication.Get(), true);
    };
    // The later steps move the HUD on as they start; the first one leaves it where it stands.
    kit_.StartTool(s, steps::In(0.5f, 0.5f), {.advanceHud = false});
}

// The saw's teeth exist only while it is held: the cut runs only while the player saws.
void Level22::EnableTip1() { StepKit::SetActive(ToolStep1Tip.Get(), true); }
void Level22::DisableTip1() { StepKit::SetActive(ToolStep1Tip.Get(), false); }

void Level22::Step1Done() {
    // The teeth go off when EndTool accepts the end, so they are not left on while the saw slides
    // away.
    if (kit_.EndTool(isStep1Done, Step(1), LeaveWorld(-10), "StartStep2", {.delay = 0.5f}))
        DisableTip1();
}

// ---- Step 2: the logs, each draggable once the one before is gone ----

void Level22::StartStep2() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    if (!ToolsStep2.empty()) kit_.InputOn(ToolsStep2[0].Get());
    if (!ToolOutlinesStep2.empty())
        if (OutlinePulse* o = ToolOutlinesStep2[0].Get()) o->EnableAnim();
}

// currentLog is both the number of logs removed and the index of the next one: after the first
// removal it is 1, so ToolsStep2[1] is opened. With three logs the third removal reaches the total
// and ends the step.
void Level22::LogRemovedStep2() {
    const int total = static_cast<int>(ToolsStep2.size());
    if (!Count(currentLog, total, isStep2Done)) {
        // A report that comes after the end stops here; otherwise currentLog would index past the
        // end of ToolsStep2.
        if (isStep2Done || currentLog >= total) return;
        const auto next = static_cast<size_t>(currentLog);
        kit_.InputOn(ToolsStep2[next].Get());
        if (next < ToolOutlinesStep2.size())
            if (OutlinePulse* o = ToolOutlinesStep2[next].Get()) o->EnableAnim();
        return;
    }
    Step2Done();
}

void Level22::Step2Done() { Finish(step2Ended_, 2, "StartStep3", 1); }

// ---- Step 3: blow the leaves off (blower variants) ----

void Level22::StartStep3() {
    ToolStep s = Step(3);
    // FirstFrame turned the leaves' colliders and outlines off, and no line here turns them on
    // again; they go in with the step, so that is left to StartTool.
    s.pieces = ItemsCols_3;
    s.outlines = Outlines_3;
    variants_.Attach(s, blower_);
    kit_.StartTool(s, steps::In(0, 0.5f));
}

void Level22::LeafRemoved_3() {
    // The total is the number of outlines, so Outlines_3 has to be as long as ItemsCols_3; Reflect
    // ties the two together.
    if (!Count(currentItem_3, static_cast<int>(Outlines_3.size()), isStep3Done)) return;
    variants_.StopShowing();
    // The last leaf goes while the blower is still in the hand, so the end waits for the release
    // and the tool is not pulled from under the finger.
    kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level22::Step3Done);
}

void Level22::Step3Done() {
    // Step builds a fresh ToolStep that knows nothing of the variants, so they are attached again
    // before the end. Steps 6, 9 and 10 do the same.
    ToolStep s = Step(3);
    variants_.Attach(s, blower_);
    kit_.EndTool(step3Ended_, s, LeaveWorld(-11), "StartStep4", {.delay = 1});
}

// ---- Step 4: smash the old windows (each window's Lvl22GlassDestroy reports its number) ----

void Level22::StartStep4() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[4]);
    // The outlines' objects are switched on at once and pulsed 0.15 s later, together with the
    // colliders, so the windows take taps from the moment the hints run.
    for (auto& o : Outlines_4)
        if (OutlinePulse* p = o.Get()) p->object().SetActive(true);
    kit_.After(0.15f, [this] {
        StepKit::Pulse(Outlines_4, true);
        StepKit::SetEnabledAll(ItemCols_4, true);
    });
    if (!GlassIndication_4.empty()) StepKit::SetActive(GlassIndication_4[0].Get(), true);
}

// glassNo counts from 1 and the lists from 0: window 2 clears hint 1 and shows hint 2, if there is
// one and window 3 still stands. The step ends by the count alone, so the windows may be smashed
// out of order.
void Level22::GlassDestroy_4(int glassNo) {
    if (isStep4Done) return;
    const int n = static_cast<int>(ItemCols_4.size());
    // A number outside the list is logged and not counted; if it were counted, the step could end
    // with a window still standing.
    if (glassNo < 1 || glassNo > n) {
        eng::log::Error(object().path() + " Level22: GlassDestroy_4(" + std::to_string(glassNo) +
                        ") names no window of ItemCols_4 (" + std::to_string(n) + ")");
        return;
    }
    const auto i = static_cast<size_t>(glassNo - 1);
    if (i < GlassStatus_4.size()) {
        if (GlassStatus_4[i]) return;  // a window counts once
        GlassStatus_4[i] = true;
    }
    if (i < GlassIndication_4.size()) StepKit::SetActive(GlassIndication_4[i].Get(), false);
    // The hint moves on to the next window, unless that one is already smashed.
    const size_t next = i + 1;
    if (next < GlassIndication_4.size() && !(next < GlassStatus_4.size() && GlassStatus_4[next]))
        StepKit::SetActive(GlassIndication_4[next].Get(), true);
    if (Count(currentItem_4, n, isStep4Done)) Step4Done();
}

void Level22::Step4Done() { Finish(step4Ended_, 4, "StartStep4B", 1); }

// ---- Step 4B: plastic sheets over the openings ----

void Level22::StartStep4B() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep4B);
    StepKit::SetActive(PartsHolder_4B.Get(), true);
    StepKit::SetActive(PartsTarget_4B.Get(), true);
    // Input and outlines come on when the slide is over, because the holder is moving until then.
    kit_.SlideObject(PartsHolder_4B.Get(), Slide{.x = 1.2f, .delay = 1}, [this] {
        InputOnAll(kit_, PartDrags4B);
        StepKit::Pulse(PartOutlines4B, true);
    });
}

void Level22::PlasticPlaced4B() {
    // The total comes from totalParts_4B and the number of drags by way of ReachableTotal.
    // Step4BDone follows half a second after the last piece, and Finish adds another half before
    // step 5.
    if (Count(currentPart_4B, steps::ReachableTotal(totalParts_4B, PartDrags4B.size()), isStep4BDone))
        kit_.ScheduleNext("Step4BDone", 0.5f);
}

void Level22::Step4BDone() { Finish(step4BEnded_, 5, "StartStep5", 0.5f); }

// ---- Steps 5 to 10: the six tools over the body ----

void Level22::StartStep5() {
    ToolStep s = Step(5);
    // The glasses disappear when the tool has arrived, not when it sets out.
    s.onArrive = [this] { StepKit::SetActive(Glasses.Get(), false); };
    kit_.StartTool(s, Late(1.2f));
}
// No counter comes before the end of a tool step, so isStep5Done itself can be the guard that
// EndTool takes. The ends of steps 6 to 10 work the same way.
void Level22::Step5Done() { kit_.EndTool(isStep5Done, Step(5), "StartStep6", {.delay = 1}); }

void Level22::StartStep6() {
    ToolStep s = Step(6);
    variants_.Attach(s, foam_);
    kit_.StartTool(s, Late(1.1f));
}
void Level22::Step6Done() {
    ToolStep s = Step(6);
    variants_.Attach(s, foam_);
    kit_.EndTool(isStep6Done, s, "StartStep7", {.delay = 1});
}

// Steps 7 and 8 have no variants and nothing to do on arrival, so the result of Step goes in
// unchanged.
void Level22::StartStep7() { kit_.StartTool(Step(7), Late(1.2f)); }
void Level22::Step7Done() { kit_.EndTool(isStep7Done, Step(7), "StartStep8", {.delay = 1}); }

void Level22::StartStep8() { kit_.StartTool(Step(8), Late(1.2f)); }
void Level22::Step8Done() { kit_.EndTool(isStep8Done, Step(8), "StartStep9", {.delay = 1}); }

void Level22::StartStep9() {
    ToolStep s = Step(9);
    variants_.Attach(s, grinder_);
    // The x repeats the targetX that the constructor gave the grinder's slot, as 1.1 does for the
    // foam and 1.2 for the paint. Change both together, or a chosen variant and the first tool
    // would have different places.
    kit_.StartTool(s, Late(0));
}
void Level22::Step9Done() {
    ToolStep s = Step(9);
    variants_.Attach(s, grinder_);
    kit_.EndTool(isStep9Done, s, "StartStep10", {.delay = 1});
}

void Level22::StartStep10() {
    ToolStep s = Step(10);
    variants_.Attach(s, paint_);
    kit_.StartTool(s, Late(1.2f));
}
void Level22::Step10Done() {
    ToolStep s = Step(10);
    variants_.Attach(s, paint_);
    kit_.EndTool(isStep10Done, s, "StartStep10B", {.delay = 1});
}

// ---- Step 10B: pull the sheets off; a release of a sheet anywhere takes it away ----

void Level22::StartStep10B() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep10B);
    // Plastic1 gives way to Plastic2, whose sheets come off one by one.
    StepKit::SetActive(Plastic1.Get(), false);
    StepKit::SetActive(Plastic2.Get(), true);
    kit_.After(0.15f, [this] {
        StepKit::Pulse(Plastic2Outlines, true);
        // The index is captured by value, so a release reports its own sheet. The sheet and the
        // method's name together form the key of the subscription.
        for (size_t i = 0; i < Plastic2Drags.size(); ++i)
            if (BasicDrag* d = Plastic2Drags[i].Get())
                d->OnMouseUpEvent.Add({d, "PlasticRemoved_10B"}, [this, i] { PlasticRemoved_10B(static_cast<int>(i)); },
                                      this);
    });
}

// The index counts from 0 here, unlike the window numbers of step 4. The status list makes a sheet
// count once, since the same sheet can be released again.
void Level22::PlasticRemoved_10B(int index) {
    if (isStep10BDone || index < 0 || index >= static_cast<int>(Plastic2Drags.size())) return;
    const auto i = static_cast<size_t>(index);
    if (i < Plastic2Status.size()) {
        if (Plastic2Status[i]) return;
        Plastic2Status[i] = true;
    }
    RemovePlastic(index);
    // The total is taken from the outlines while the range test above uses the drags, so the two
    // lists have to be equally long.
    if (Count(currentPlastic_10B, static_cast<int>(Plastic2Outlines.size()), isStep10BDone))
        kit_.ScheduleNext("Step10BDone", 0.5f);
}

void Level22::RemovePlastic(int index) {
    const auto i = static_cast<size_t>(index);
    // Input goes off before the tween starts, so a drag cannot pull against the slide.
    if (i < Plastic2Drags.size()) kit_.InputOff(Plastic2Drags[i].Get());
    if (i < Plastic2Outlines.size())
        if (OutlinePulse* o = Plastic2Outlines[i].Get()) {
            // A tween still running on the object would compete with the slide to x 7.5, so it is
            // ended first.
            tw::KillTweens(&o->object());
            tw::MoveX(&o->object(), 7.5f, 0.5f);
            o->DisableAnim();
        }
    kit::PlaySfx(3, WhooshClip);
}

void Level22::Step10BDone() { Finish(step10BEnded_, 12, "StartStep11", 1); }

// ---- Step 11: the four new glasses ----

void Level22::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[11]);
    StepKit::SetActive(PartsHolder_11.Get(), true);
    StepKit::SetActive(PartsTarget_11.Get(), true);
    kit_.SlideObject(PartsHolder_11.Get(), Late(1.2f), [this] { InputOnAll(kit_, PartDrags11); });
}

// Works like step 4B. The fields without a number in their names, currentPart and totalParts,
// belong to this step.
void Level22::GlassPlaced11() {
    if (Count(currentPart, steps::ReachableTotal(totalParts, PartDrags11.size()), isStep11Done))
        kit_.ScheduleNext("Step11Done", 0.5f);
}

void Level22::Step11Done() { Finish(step11Ended_, 13, "StartStep12", 0.5f); }

// ---- Step 12: the jack in, under the car, cranked up (its crank ends the step) ----

void Level22::StartStep12() {
    ToolStep s = Step(12);
    // The hand is shown while the jack is not held: a press hides it and a release brings it back.
    // It is shown once directly, because no release has happened yet when the jack arrives.
    s.onArrive = [this] {
        if (BasicDrag* jack = ToolStepN[12].Get()) {
            jack->OnMouseDownEvent.Add(this, &Level22::DisableHand12);
            jack->OnMouseUpEvent.Add(this, &Level22::EnableHand12);
        }
        EnableHand12();
        StepKit::SetActive(ToolDetect12.Get(), true);
    };
    kit_.StartTool(s, Late(1.84f));
}

void Level22::DisableHand12() { StepKit::SetActive(HandIndication12.Get(), false); }
void Level22::EnableHand12() {
    // The release handler stays on the jack, so the flag keeps the hand from coming back after the
    // step.
    if (!isStep12Done) StepKit::SetActive(HandIndication12.Get(), true);
}

void Level22::MoveInJackStep12() {
    DisableHand12();
    kit_.Frame(ZoomStep12B);
    eng::Object* jack = Jack12.Get();
    eng::Object* target = Jack12Target.Get();
    // If either object is missing, the camera has moved already but the hints on the handle stay
    // off.
    if (!jack || !target) return;
    tw::KillTweens(jack);
    tw::Move(jack, target->transform().position(), 0.5f).OnComplete([this] {
        // The handle is pointed out once the jack stands in its place, half a second after the
        // move began.
        if (OutlinePulse* o = JackHandleOutline_12.Get()) o->EnableAnim();
        StepKit::SetActive(handIndication.Get(), true);
    });
}

void Level22::Step12Done() {
    // Written out instead of calling Finish: no counter sets isStep12Done here, and EnableHand12
    // reads it, so it must be set before the rest.
    if (isStep12Done) return;
    isStep12Done = true;
    DisableHand12();
    if (OutlinePulse* o = JackHandleOutline_12.Get()) o->DisableAnim();
    kit_.ScheduleNext("StartStep13", 1);
    kit_.StepEvent(14);
    // The handle ends at z -30 after three seconds. StartStep15 copies its rotation to the second
    // jack, so the exchange of the jacks does not show as a jump of the handle.
    if (eng::Object* h = Jack1Handle.Get()) tw::LocalRotate(h, {0, 0, -30}, 3);
}

// ---- Step 13: the old tyres off, a tap each ----

void Level22::StartStep13() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[13]);
    // FirstFrame turned the outlines and colliders off, so the old tyres take taps from here on.
    StepKit::Pulse(TyreOutlines13, true);
    StepKit::SetEnabledAll(ItemCols_13, true);
}

void Level22::TyreRemove13() {
    // currentTyre counts the old tyres taken off; the new ones of step 14 have their own count in
    // currentTyre14.
    if (Count(currentTyre, static_cast<int>(TyreOutlines13.size()), isStep13Done))
        kit_.ScheduleNext("Step13Done", 0.5f);
}

void Level22::Step13Done() {
    // Tested here as well as in Finish, so a repeated call does not touch the holder either.
    if (step13Ended_) return;
    StepKit::SetActive(TyreHolder.Get(), false);
    Finish(step13Ended_, 15, "StartStep14", 0.5f);
}

// ---- Step 14: the new tyres on ----

void Level22::StartStep14() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[14]);
    StepKit::SetActive(TyreHolder_14.Get(), true);
    StepKit::SetActive(TyreTarget_14.Get(), true);
    // With a second of delay and half a second of travel, the new tyres take input about 1.5 s
    // after the step starts.
    kit_.SlideObject(TyreHolder_14.Get(), Late(1.6f), [this] {
        InputOnAll(kit_, TyreDrags14);
        StepKit::Pulse(TyreOutlines14, true);
    });
}

void Level22::TyrePlaced14() {
    if (Count(currentTyre14, static_cast<int>(TyreDrags14.size()), isStep14Done))
        kit_.ScheduleNext("Step14Done", 0.5f);
}

void Level22::Step14Done() {
    if (step14Ended_) return;
    // The camera goes to its place for step 15 here, half a second before StartStep15, which for
    // that reason frames nothing itself.
    kit_.Frame(ZoomStepN[15]);
    Finish(step14Ended_, 16, "StartStep15", 0.5f);
}

// ---- Step 15: the second jack's crank lets the car down; then it starts ----

void Level22::StartStep15() {
    kit_.AdvanceHud();
    // The rotation is copied before the jacks are exchanged, so the second handle appears at the
    // angle where the first one stands.
    if (eng::Object* h2 = Jack2Handle.Get())
        if (eng::Object* h1 = Jack1Handle.Get()) h2->transform().SetRotation(h1->transform().rotation());
    StepKit::SetActive(Jack1.Get(), false);
    StepKit::SetActive(Jack2.Get(), true);
    kit_.After(0.1f, [this] {
        if (OutlinePulse* o = JackHandleOutline_15.Get()) o->EnableAnim();
    });
}

void Level22::Step15Done() {
    if (isStep15Done) return;
    isStep15Done = true;
    kit_.Frame(LastZoom);
    if (OutlinePulse* o = JackHandleOutline_15.Get()) o->DisableAnim();
    if (eng::Object* jack = Jack2.Get()) {
        tw::KillTweens(jack);
        tw::LocalMoveX(jack, 7, 1);
    }
    // The wait of 1.2 s is longer than the jack's slide of one second, so the car starts when the
    // jack is out of the way.
    kit_.After(1.2f, [this] { StartTheCar(); });
    // The fifteen numbered steps together with 4B and 10B make 17 places.
    kit_.StepEvent(17);
}

void Level22::StartTheCar() {
    for (auto& l : Lights)
        if (eng::SpriteRenderer* sr = l.Get()) {
            sr->object().SetActive(true);
            tw::KillTweens(sr);
            // Sixteen passes of 0.1 s would take 1.6 s, but the call at 1.2 s below cuts the
            // flicker short and brings the lights up to full.
            steps::FadeAlpha(sr, 0.5f, 0.1f).SetLoops(16, tw::LoopType::Yoyo);
        }
    if (eng::Object* car = Car.Get()) {
        tw::KillTweens(car);
        // An even number of yoyo passes brings the car back to the height it started from.
        tw::LocalMoveY(car, 0.02f, 0.1f).SetLoops(16, tw::LoopType::Yoyo);
    }
    kit_.After(1.2f, [this] {
        for (auto& l : Lights)
            if (eng::SpriteRenderer* sr = l.Get()) {
                // The flicker has to end first, or two tweens would write the same alpha.
                tw::KillTweens(sr);
                steps::FadeAlpha(sr, 1, 0.3f);
            }
    });
    // By 2.5 s the shaking, 1.6 s long, and the lights' last fade, done at 1.5 s, are both over,
    // so the camera pulls back on a quiet picture.
    kit_.After(2.5f, [this] {
        kit_.Frame(MainZoom);
        kit_.ScheduleLevelComplete(1);
    });
    StepKit::SetActive(CarSfx.Get(), true);
}

// ---- The variant popup ----

void Level22::ToolUnlocked(int slot) { variants_.ToolUnlocked(slot); }

// Ties names to fields and methods. ScheduleNext gives its target as text, so a step method that
// is renamed needs its entry here and the text at the call changed with it. Family puts the step
// number in place of %d, so step 3 of ToolStep%d is ToolStep3, and the braces list the numbers
// that exist. AlignedWith marks lists that belong together by index, on which the counting methods
// above rely.
void Level22::Reflect(eng::TypeBuilder<Level22>& t) {
    using L = Level22;
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, WhooshClip))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 3, 5, 6, 7, 8, 9, 10, 12})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::NoFlags, {3, 5, 6, 7, 8, 9, 10})
        .Family("Step%dCol", &L::StepNCol, eng::NoFlags, {5, 6, 7})
        .Field(ENG_FIELD(L, ToolStep1Indication))
        .Field(ENG_FIELD(L, ToolStep1Tip), eng::Required)
        .Field(ENG_FIELD(L, ToolsStep2), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, ToolOutlinesStep2))
        .AlignedWith("ToolsStep2")
        .Field(ENG_FIELD(L, currentLog))
        .Field(ENG_FIELD(L, ItemsCols_3), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, Outlines_3), eng::Required)
        .AlignedWith("ItemsCols_3")
        .Field(ENG_FIELD(L, currentItem_3))
        .Field(ENG_FIELD(L, Glasses))
        .Field(ENG_FIELD(L, BlowerUnlock3))
        .Field(ENG_FIELD(L, BlowerUnlock3_DefPos))
        .Field(ENG_FIELD(L, ItemCols_4), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, Outlines_4))
        .AlignedWith("ItemCols_4")
        .Field(ENG_FIELD(L, GlassIndication_4))
        .AlignedWith("ItemCols_4")
        .Field(ENG_FIELD(L, currentItem_4))
        .Field(ENG_FIELD(L, ZoomStep4B))
        .Field(ENG_FIELD(L, PartsHolder_4B), eng::Required)
        .Field(ENG_FIELD(L, PartsTarget_4B))
        .Field(ENG_FIELD(L, PartDrags4B), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, PartOutlines4B))
        .AlignedWith("PartDrags4B")
        .Field(ENG_FIELD(L, currentPart_4B))
        .Field(ENG_FIELD(L, totalParts_4B))
        .AtMostLengthOf("PartDrags4B")
        .Field(ENG_FIELD(L, Particles_6))
        .Field(ENG_FIELD(L, FoamUnlock6))
        .Field(ENG_FIELD(L, FoamUnlock6_DefPos))
        .Field(ENG_FIELD(L, GrinderUnlock9))
        .Field(ENG_FIELD(L, GrinderUnlock9_DefPos))
        .Field(ENG_FIELD(L, PaintUnlock10))
        .Field(ENG_FIELD(L, PaintUnlock10_DefPos))
        .Field(ENG_FIELD(L, ZoomStep10B))
        .Field(ENG_FIELD(L, Plastic1))
        .Field(ENG_FIELD(L, Plastic2), eng::Required)
        .Field(ENG_FIELD(L, Plastic2Drags), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, Plastic2Outlines), eng::Required)
        .AlignedWith("Plastic2Drags")
        .Field(ENG_FIELD(L, currentPlastic_10B))
        .Field(ENG_FIELD(L, PartsHolder_11), eng::Required)
        .Field(ENG_FIELD(L, PartsTarget_11))
        .Field(ENG_FIELD(L, PartDrags11), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, PartOutlines11))
        .Field(ENG_FIELD(L, currentPart))
        .Field(ENG_FIELD(L, totalParts))
        .AtMostLengthOf("PartDrags11")
        .Field(ENG_FIELD(L, ZoomStep12B))
        .Field(ENG_FIELD(L, ToolDetect12))
        .Field(ENG_FIELD(L, Jack12), eng::Required)
        .Field(ENG_FIELD(L, Jack12Target), eng::Required)
        .Field(ENG_FIELD(L, HandIndication12))
        .Field(ENG_FIELD(L, JackHandleOutline_12))
        .Field(ENG_FIELD(L, ItemCols_13), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, TyreOutlines13), eng::Required)
        .AlignedWith("ItemCols_13")
        .Field(ENG_FIELD(L, TyreHolder))
        .Field(ENG_FIELD(L, currentTyre))
        .Field(ENG_FIELD(L, TyreHolder_14), eng::Required)
        .Field(ENG_FIELD(L, TyreTarget_14))
        .Field(ENG_FIELD(L, TyreDrags14), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, TyreOutlines14))
        .AlignedWith("TyreDrags14")
        .Field(ENG_FIELD(L, currentTyre14))
        .Field(ENG_FIELD(L, Jack1), eng::Required)
        .Field(ENG_FIELD(L, Jack1Handle), eng::Required)
        .Field(ENG_FIELD(L, Jack2), eng::Required)
        .Field(ENG_FIELD(L, Jack2Handle), eng::Required)
        .Field(ENG_FIELD(L, JackHandleOutline_15))
        .Field(ENG_FIELD(L, handIndication))
        .Field(ENG_FIELD(L, LastZoom))
        .Field(ENG_FIELD(L, Car), eng::Required)
        .Field(ENG_FIELD(L, CarSfx))
        .Field(ENG_FIELD(L, Lights))
        .Method("Step1Done", &L::Step1Done)
        .Method("EnableTip1", &L::EnableTip1)
        .Method("DisableTip1", &L::DisableTip1)
        .Method("LogRemovedStep2", &L::LogRemovedStep2)
        .Method("LeafRemoved_3", &L::LeafRemoved_3)
        .Method("GlassDestroy_4", &L::GlassDestroy_4)
        .Method("PlasticPlaced4B", &L::PlasticPlaced4B)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("PlasticRemoved_10B", &L::PlasticRemoved_10B)
        .Method("GlassPlaced11", &L::GlassPlaced11)
        .Method("MoveInJackStep12", &L::MoveInJackStep12)
        .Method("Step12Done", &L::Step12Done)
        .Method("DisableHand12", &L::DisableHand12)
        .Method("EnableHand12", &L::EnableHand12)
        .Method("TyreRemove13", &L::TyreRemove13)
        .Method("TyrePlaced14", &L::TyrePlaced14)
        .Method("Step15Done", &L::Step15Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("HideSelection", &L::HideSelection)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep4B", &L::StartStep4B)
        .Method("Step4BDone", &L::Step4BDone)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep10B", &L::StartStep10B)
        .Method("Step10BDone", &L::Step10BDone)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done)
        .Method("StartStep12", &L::StartStep12)
        .Method("StartStep13", &L::StartStep13)
        .Method("Step13Done", &L::Step13Done)
        .Method("StartStep14", &L::StartStep14)
        .Method("Step14Done", &L::Step14Done)
        .Method("StartStep15", &L::StartStep15)
        .Method("StartTheCar", &L::StartTheCar);
}

}  // namespace shine
