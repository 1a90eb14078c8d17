/*
 * Runs the level as a chain in which each step names the next by its method: 1, 4, 3, 5, 6, 7, 7B,
 * 9, so the fourth method is played before the third. Steps 1, 4 and 9 work on lists of loose
 * pieces and end by counting them; the others build their tool through Step and pass it to
 * StartTool and EndTool. Foam, brush and shower also have a variant slot, added in the constructor
 * and attached in Step. Step 9 has no successor and completes the level.
 */
#include "levels/level25/level25.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// Input by hand; slide-ins and exits with the tweening library's default ease; tools leave to local x -8;
// the counters leave the bar at count / total.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = InputMode::Direct;
    s.inEase.reset();
    s.exit = steps::Slide{.x = -8};
    s.barFullAtTotal = false;
    return s;
}

// One home per step (the template's tool for it): a variant swapped out slides to its mirror and jumps
// home. The framing after a pick takes the camera's own second, and the filled popup comes in at the tool's
// first release.
steps::VariantStyle Variants() {
    steps::VariantStyle v = steps::VariantStyle::Protocol();
    v.move = steps::VariantMove::SharedHome;
    v.cameraDuration = -1;
    v.show = steps::PanelShow::AtRelease;
    return v;
}

// The targets of step 9 that the level shows; the template holds at least this many.
constexpr size_t kPartTargets = 5;
// Where each pair of step 9's parts waits in the holder (local x, the first of the pair on the right).
constexpr float kPairX[] = {0.5f, 0.8f};

}  // namespace

// The slots point at the level's fields, which are filled only after construction, so they see the
// loaded values. Step later uses the returned numbers to attach each slot to its tool.
Level25::Level25() : kit_(*this, Style()), variants_(*this, Variants()) {
    foam_ = variants_.Add({.kind = Tools::foam1, .tool = &ToolStepN[5], .scratch = &FoamUnlock5, .zoom = &ZoomStepN[5]});
    brush_ = variants_.Add({.kind = Tools::brush6, .tool = &ToolStepN[6], .scratch = &BrushUnlock6,
                            .zoom = &ZoomStepN[6], .particles = &Particles_6});
    shower_ = variants_.Add(
        {.kind = Tools::shower1, .tool = &ToolStepN[7], .scratch = &ShowerUnlock7, .zoom = &ZoomStepN[7]});
}

void Level25::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level25::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // The trash stays locked until the dustbin has arrived in StartStep1.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) {
            d->canDrag = false;
            if (eng::Collider2D* c = d->thisCollider.Get()) c->SetEnabled(false);
        }
    StepKit::Pulse(AllTrashOutlines, false);
    StepKit::SetActive(StepNCol[3].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[3].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    StepKit::SetActive(StepNCol[6].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    // These objects stay hidden until StartStep6 shows them, and the list for step 7 likewise
    // until StartStep7. The matching ObjsDisable lists are left alone here, as they are to be seen
    // until then.
    StepKit::SetActiveAll(ObjsEnable_6, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_7, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[k7B].Get(), false);
    StepKit::SetActive(StepNCol[k7B].Get(), false);
    // A status list of another length is named at load; each part still gets its own entry, so every part
    // counts once and the step ends.
    AllPartsStatus_4.resize(AllParts_4.size(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
    // Under the shared-home rule set in Variants a step has a single home, so the first entry is
    // all that is kept.
    FoamUnlock5_DefPos = variants_.homes(foam_)[0];
    BrushUnlock6_DefPos = variants_.homes(brush_)[0];
    ShowerUnlock7_DefPos = variants_.homes(shower_)[0];
}

// The argument is the method's number, not k: it indexes the field families directly, with 7B at
// index 8. Passing withCol as false leaves the collider object out of the description, so the call
// that receives it does not touch that object.
ToolStep Level25::Step(int method, bool withCol) {
    ToolStep s;
    s.tool = ToolStepN[method];
    s.follow = ToolStepNCameraFollow[method];
    if (withCol) s.col = StepNCol[method];
    s.zoom = ZoomStepN[method];
    s.k = method == 3 ? 4 : method;  // 3 reports k 4; 7B (at 8) reports k 8
    s.nextDelay = 1;
    if (method == 5) variants_.Attach(s, foam_);
    if (method == 6) variants_.Attach(s, brush_);
    if (method == 7) variants_.Attach(s, shower_);
    return s;
}

// ---- k 1: the rubbish into the dustbin ----

void Level25::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    // Outlines and input come on in the slide's callback, undoing the lock from FirstFrame once
    // the bin is in place.
    kit_.SlideObject(Dustbin.Get(), steps::Slide{.x = 0, .delay = 0, .ease = tw::Ease::OutBack}, [this] {
        StepKit::Pulse(AllTrashOutlines, true);
        for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    });
}

void Level25::TrashThrownStep1() {
    // The total is the length of the list itself, and the last piece ends the step within the same
    // call, with no wait before it.
    if (kit_.CountPiece(trashThrown, static_cast<int>(AllTrash.size()), trashDone)) Step1Done();
}

void Level25::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    kit_.SlideObject(Dustbin.Get(), steps::OutLocal(-7));
    // Method 4 comes second in play; method 3 follows it.
    kit_.ScheduleNext("StartStep4", 1);
    kit_.StepEvent(1);
}

// ---- k 3: the loose parts pulled away ----

void Level25::StartStep4() {
    // Only the framing and the arrival callback are filled in, since this step has no tool: the
    // player drags the parts themselves.
    ToolStep s;
    s.zoom = ZoomStepN[4];
    s.onArrive = [this] {
        for (size_t i = 0; i < AllParts_4.size(); ++i) {
            BasicDrag* d = AllParts_4[i].Get();
            if (!d) continue;
            kit_.SetInput(d, true, InputMode::Direct);
            // The index is copied into each pair of handlers, so a part reports its own number.
            // For i = 2 the tags are "part2.down" and "part2.up", and the handlers call
            // DisableAnim(2) and PartRemoved_4(2).
            const int n = static_cast<int>(i);
            const std::string tag = "part" + std::to_string(i);
            d->OnMouseDownEvent.Add({this, tag + ".down"}, [this, n] { DisableAnim(n); }, this);
            d->OnMouseUpEvent.Add({this, tag + ".up"}, [this, n] { PartRemoved_4(n); }, this);
        }
        StepKit::Pulse(AllPartsOutlines_4, true);
    };
    kit_.StartToolless(s, 0.5f);
}

void Level25::DisableAnim(int i) {
    // The outline list is not tied to the length of the parts list, so an index past its end, or
    // an empty entry, simply does nothing.
    if (i >= 0 && static_cast<size_t>(i) < AllPartsOutlines_4.size())
        if (OutlinePulse* o = AllPartsOutlines_4[static_cast<size_t>(i)].Get()) o->DisableAnim();
}

void Level25::PartRemoved_4(int i) {
    // The sign is tested before the cast below, because a negative number would turn into a huge
    // index.
    if (isStep4Done || i < 0) return;
    const auto n = static_cast<size_t>(i);
    // The status entry makes a part count once, however often it is released.
    if (n >= AllParts_4.size() || n >= AllPartsStatus_4.size() || AllPartsStatus_4[n]) return;
    AllPartsStatus_4[n] = true;
    ++partRemoved_4;
    if (BasicDrag* d = AllParts_4[n].Get()) {
        // Locked first and freed of old tweens, so that neither the finger nor an earlier movement
        // holds the part back on its way to x 7.
        kit::LockPlacedItem(d);
        eng::Object* o = &d->object();
        tw::KillTweens(o);
        tw::MoveX(o, 7, 1);
    }
    const int total = static_cast<int>(AllParts_4.size());
    // Two of four parts gives 0.5. The total is at least 1 here, since the index check above has
    // already failed for an empty list.
    kit_.SetBar(static_cast<float>(partRemoved_4) / static_cast<float>(total));
    if (partRemoved_4 >= total) {
        // Set before Step4Done is called, which is why that method has to keep a separate flag:
        // testing isStep4Done there would stop the chain on the first call.
        isStep4Done = true;
        Step4Done();
    }
    kit::PlaySfx(3, WhooshSfx);
}

void Level25::Step4Done() {
    if (step4Ended_) return;
    step4Ended_ = true;
    kit_.ScheduleNext("StartStep3", 1);
    // Reported as 3, its place in play order.
    kit_.StepEvent(3);
}

// ---- k 4 to 8: the tools ----

void Level25::StartStep3() { kit_.StartTool(Step(3), In(-0.35f, 0.5f)); }
// Goes on to 5, as method 4 has already been played.
void Level25::Step3Done() { kit_.EndTool(isStep3Done, Step(3), "StartStep5"); }

void Level25::StartStep5() { kit_.StartTool(Step(5), In(0, 0.5f)); }
void Level25::Step5Done() { kit_.EndTool(isStep5Done, Step(5), "StartStep6"); }

void Level25::StartStep6() {
    // The objects are exchanged before the brush slides in, so it arrives over the ones it is
    // meant for.
    StepKit::SetActiveAll(ObjsEnable_6, true);
    StepKit::SetActiveAll(ObjsDisable_6, false);
    kit_.StartTool(Step(6), In(0, 0.5f));
}
void Level25::Step6Done() { kit_.EndTool(isStep6Done, Step(6), "StartStep7"); }

void Level25::StartStep7() {
    StepKit::SetActiveAll(ObjsEnable_7, true);
    StepKit::SetActiveAll(ObjsDisable_7, false);
    kit_.StartTool(Step(7), In(0, 0.5f));
}
void Level25::Step7Done() { kit_.EndTool(isStep7Done, Step(7), "StartStep7B", {.reframe = true}); }

void Level25::StartStep7B() { kit_.StartTool(Step(k7B), In(0, 0.5f)); }
// Its collider object stays on.
void Level25::Step7BDone() { kit_.EndTool(isStep7BDone, Step(k7B, false), "StartStep9"); }

// ---- k 9: the parts placed back, two by two ----

void Level25::StartStep9() {
    // Without a StartTool call the HUD and the framing are set by hand.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[9]);
    StepKit::SetActive(PartHolder_9.Get(), true);
    // Stops at five targets or at the end of the list, whichever comes first; any further targets
    // keep the state they have.
    for (size_t i = 0; i < kPartTargets && i < PartTargets_9.size(); ++i) StepKit::SetActive(PartTargets_9[i].Get(), true);
    ShowPair(0);
}

// Brings in the parts at first and first + 2 - 1. ShowPair(0) sends part 0 to x 0.5 and part 1 to
// -0.5; ShowPair(2) uses 0.8 and -0.8, as does any later pair. With five parts, ShowPair(4) finds
// only part 4 and brings it alone.
void Level25::ShowPair(size_t first) {
    const float x = kPairX[first == 0 ? 0 : 1];
    for (size_t i = first; i < first + 2 && i < AllParts_9.size(); ++i)
        if (BasicDrag* d = AllParts_9[i].Get())
            kit_.SlideObject(&d->object(), steps::Slide{.x = i == first ? x : -x, .delay = 0});
    // Input and outlines wait a fixed 0.5 s from the start of the slides, not for their end. If
    // the slide's timing changes, this number has to be looked at too.
    kit_.After(0.5f, [this, first] {
        for (size_t i = first; i < first + 2 && i < AllParts_9.size(); ++i) {
            kit_.SetInput(AllParts_9[i].Get(), true, InputMode::Direct);
            if (i < AllPartsOutlines_9.size())
                if (OutlinePulse* o = AllPartsOutlines_9[i].Get()) o->EnableAnim();
        }
    });
}

void Level25::PartPlaced_9() {
    // Placements that arrive after the last one are ignored, so the count does not run past the
    // total.
    if (isStep9Done) return;
    ++partPlaced_9;
    const int total = static_cast<int>(AllParts_9.size());
    // Each finished pair brings the next one (the list is walked to its end, whatever its length).
    if (partPlaced_9 % 2 == 0 && partPlaced_9 < total) ShowPair(static_cast<size_t>(partPlaced_9));
    // With four parts the second placement calls ShowPair(2) and sets the bar to 0.5; the fourth
    // brings no new pair, because 4 < 4 is false, and ends the step. The max keeps an empty list
    // from dividing by zero.
    kit_.SetBar(static_cast<float>(partPlaced_9) / static_cast<float>(std::max(total, 1)));
    if (partPlaced_9 >= total) {
        isStep9Done = true;
        Step9Done();
    }
}

void Level25::Step9Done() {
    // Has its own flag because PartPlaced_9 sets isStep9Done just before calling here.
    if (step9Ended_) return;
    step9Ended_ = true;
    kit_.Frame(MainZoom);
    kit_.ScheduleLevelComplete(2);
    kit_.StepEvent(9);
}

void Level25::Reflect(eng::TypeBuilder<Level25>& t) {
    using L = Level25;
    // The families are indexed by method number, with 7B in the eighth place, and an empty name
    // holds the place of a method without that field. The list checks back up the counting code:
    // the status list runs parallel to the parts of step 4, and the outlines of step 9 to its
    // parts. The methods registered at the end include every name that the steps pass on as a
    // string.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, WhooshSfx))
        .Family({"ZoomStep1", "", "ZoomStep3", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7", "ZoomStep7B",
                 "ZoomStep9"},
                &L::ZoomStepN)
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Family({"", "", "ToolStep3", "", "ToolStep5", "ToolStep6", "ToolStep7", "ToolStep7B"}, &L::ToolStepN,
                eng::Required)
        .Family({"", "", "ToolStep3CameraFollow", "", "ToolStep5CameraFollow", "ToolStep6CameraFollow",
                 "ToolStep7CameraFollow", "ToolStep7BCameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family({"", "", "Step3Col", "", "", "Step6Col", "", "Step7BCol"}, &L::StepNCol, eng::Required)
        .Field(ENG_FIELD(L, AllParts_4), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllPartsOutlines_4))
        .Field(ENG_FIELD(L, AllPartsStatus_4))
        .AlignedWith("AllParts_4")
        .Field(ENG_FIELD(L, partRemoved_4))
        .Field(ENG_FIELD(L, FoamUnlock5), eng::Required)
        .Field(ENG_FIELD(L, Particles_6))
        .Field(ENG_FIELD(L, ObjsEnable_6))
        .Field(ENG_FIELD(L, ObjsDisable_6))
        .Field(ENG_FIELD(L, BrushUnlock6), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable_7))
        .Field(ENG_FIELD(L, ObjsDisable_7))
        .Field(ENG_FIELD(L, ShowerUnlock7), eng::Required)
        .Field(ENG_FIELD(L, PartHolder_9), eng::Required)
        .Field(ENG_FIELD(L, PartTargets_9), eng::Required)
        .MinCount(kPartTargets)
        .Field(ENG_FIELD(L, AllParts_9), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllPartsOutlines_9))
        .AlignedWith("AllParts_9")
        .Field(ENG_FIELD(L, partPlaced_9))
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("PartPlaced_9", &L::PartPlaced_9)
        .Method("Step1Done", &L::Step1Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step7BDone", &L::Step7BDone)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep7B", &L::StartStep7B)
        .Method("StartStep9", &L::StartStep9);
}

}  // namespace shine
