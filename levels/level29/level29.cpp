/*
 * Runs the bathtub level as a chain of paired methods: a Start method brings in the framing, the
 * tool and the pieces, and its Done method clears them away and has the kit start the next step by
 * name. Because of that, the strings in Reflect are part of the control flow. Steps 4 to 8 hand
 * the kit a description built by Step, while steps 1 and 2 have no such tool and do the same work
 * by hand. The tools with several kinds to choose from go through variants_, whose numbers are
 * given out in the constructor and used again in FirstFrame and Step. The isStepNDone flags keep a
 * repeated Done report from ending a step twice.
 */
#include "levels/level29/level29.h"

#include <string>

#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// Neither counter fills the bar by itself at its total: count / total is 1 there already.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Script();
    s.barFullAtTotal = false;
    return s;
}

// Per-slot homes, the hide 0.55 s after a press. The step's end also takes the popup out: left in view after
// its step it would offer picks that no longer do anything.
steps::VariantStyle Variants() {
    steps::VariantStyle v = steps::VariantStyle::Selection();
    v.hideOnClose = true;
    return v;
}

// Seconds before a tool of steps 4 to 8 starts sliding in; the dustbin of step 1 uses 0 instead.
constexpr float kSlideDelay = 1;
// The usual exit, in world units. The picker and the spray pass their own slide to -10 with a
// pull-back ease.
const steps::Slide kOutLeft = steps::OutWorld(-8);

}  // namespace

// The sets receive addresses of fields, not their values, so what the fields hold later is what
// gets used. The returned numbers must be kept: Attach and homes identify a set by them.
Level29::Level29() : kit_(*this, Style()), variants_(*this, Variants()) {
    // The spray is the one set with plain unlock data and collision triggers; the other three pass
    // scratch data.
    insect_ = variants_.Add({.kind = Tools::insectspray, .tool = &ToolStepN[4], .plain = &InsectUnlock4,
                             .zoom = &ZoomStepN[4], .triggers = &AllCockroachesActions});
    brush_ = variants_.Add({.kind = Tools::brush3, .tool = &ToolStepN[5], .scratch = &BrushUnlock5,
                            .zoom = &ZoomStepN[5], .particles = &Particles_5});
    foam_ = variants_.Add({.kind = Tools::foam1, .tool = &ToolStepN[6], .scratch = &FoamUnlock6, .zoom = &ZoomStepN[6]});
    shower_ = variants_.Add(
        {.kind = Tools::shower2, .tool = &ToolStepN[8], .scratch = &ShowerUnlock8, .zoom = &ZoomStepN[8]});
}

// ---- First frame ----

void Level29::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Everything that belongs to a later step is switched off after Begin and before the one-second
// wait, so nothing of it can react while the level opens. Step 1 is called directly; the steps
// after it are scheduled.
eng::Routine Level29::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    HookTrash();
    for (int n : {4, 5, 6, 7, 8}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    StepKit::SetActive(StepNCol[7].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_8, false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    variants_.Subscribe();
    // Each set's homes are copied into the matching DefPos field, so later changes to one list
    // don't reach the other.
    const std::pair<std::vector<eng::Vec3>*, int> homes[] = {
        {&InsectUnlock4_DefPos, insect_}, {&BrushUnlock5_DefPos, brush_}, {&FoamUnlock6_DefPos, foam_},
        {&ShowerUnlock8_DefPos, shower_}};
    for (auto [field, slot] : homes) {
        const auto& h = variants_.homes(slot);
        field->assign(h.begin(), h.end());
    }
}

// Every item off until step 1; the item's inner part hides while it is held and comes back at its release.
void Level29::HookTrash() {
    // The index i pairs an item with its inner part. An empty slot is skipped, and an item past
    // the end of AllTrashInner is still locked but gets no press and release handlers.
    for (size_t i = 0; i < AllTrash.size(); ++i) {
        BasicDrag* d = AllTrash[i].Get();
        if (!d) continue;
        d->canDrag = false;
        StepKit::SetEnabled(d->thisCollider.Get(), false);
        if (i >= AllTrashInner.size()) continue;  // named at load (AlignedWith)
        // The handlers run long after this loop, so they hold their own reference to the inner
        // part instead of one to the loop's variables.
        eng::Ref<eng::Object> inner = AllTrashInner[i];
        // The index keeps the handler keys apart, for example trash2.down and trash2.up for the
        // third item.
        const std::string tag = "trash" + std::to_string(i);
        d->OnMouseDownEvent.Add({this, tag + ".down"}, [inner] { StepKit::SetActive(inner.Get(), false); }, this);
        d->OnMouseUpEvent.Add({this, tag + ".up"}, [inner] { StepKit::SetActive(inner.Get(), true); }, this);
    }
}

// ---- The tool steps' pieces ----

ToolStep Level29::Step(int n) {
    // Built afresh at a step's start and again at its end, so the end works with whatever tool
    // ToolStepN holds by then.
    ToolStep s;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNCameraFollow[n];
    s.col = StepNCol[n];
    s.zoom = ZoomStepN[n];
    // Label 4 gives k 3 and label 8 gives k 7. The formula holds from label 4 on; label 2 is k 2
    // and must not come through here.
    s.k = n - 1;  // no step 3
    switch (n) {
    case 4:
        // The spray works on separate cockroaches, so this step alone lists pieces and outlines
        // for the kit to handle along with the tool.
        s.input = InputMode::Direct;
        s.pieces = AllCockroachCols;
        s.outlines = AllCockroachOutlines;
        variants_.Attach(s, insect_);
        break;
    case 5: variants_.Attach(s, brush_); break;
    case 6: variants_.Attach(s, foam_); break;
    case 8: variants_.Attach(s, shower_); break;
    default: break;
    }
    return s;
}

// ---- Step 1 (k 1): the rubbish into the dustbin ----

void Level29::StartStep1() {
    // Opens the items that HookTrash locked, all at once, so they can be thrown in any order.
    StepKit::Pulse(AllTrashOutlines, true);
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    kit_.SlideObject(Dustbin.Get(), steps::Slide{.x = 0, .delay = 0});
}

// Expects one call for each item thrown. The total is the length of AllTrash, so with five entries
// the fifth call ends the step.
void Level29::TrashThrownStep1() {
    // The items are in the bin already: the step ends with the last one.
    if (kit_.CountPiece(trashThrown, static_cast<int>(AllTrash.size()), trashDone)) Step1Done();
}

// The next step is scheduled on its own one-second timer and doesn't wait for the bin to finish
// leaving. The bin is hidden only when its slide completes.
void Level29::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    eng::Ref<eng::Object> bin = Dustbin;
    kit_.SlideObject(Dustbin.Get(), kOutLeft, [bin] { StepKit::SetActive(bin.Get(), false); });
    kit_.ScheduleNext("StartStep2", 1);
    kit_.StepEvent(1);
}

// ---- Step 2 (k 2): the picker pulls the clog out ----

void Level29::StartStep2() {
    kit_.Frame(ZoomStepN[2]);
    kit_.AdvanceHud();
    eng::Object* picker = Picker.Get();
    StepKit::SetActive(picker, true);
    // The clog's own tween is stopped before the picker comes down on it.
    if (tw::TweenComponent* idle = Clog.Get()) idle->Kill();
    if (picker) {
        tw::KillTweens(picker);
        // The moving picker travels to where the placed one stands, so the swap at the end shows
        // no jump. Without a placed picker the target is its current position.
        const eng::Vec3 to = PickerPlaced ? PickerPlaced->transform().position() : picker->transform().position();
        eng::Ref<eng::Object> placed = PickerPlaced, moving = Picker;
        eng::Ref<LevelData> lvl(this);
        // The swap comes 1.5 s after the step starts: 1 s of delay and 0.5 s of travel. The tween
        // may outlast the level, hence the check of lvl first.
        tw::Move(picker, to, 0.5f).SetDelay(1).OnComplete([lvl, placed, moving] {
            if (!lvl) return;
            StepKit::SetActive(placed.Get(), true);
            StepKit::SetActive(moving.Get(), false);
        });
    }
    kit::PlaySfx(1, GrapperPlaceSfx, 1.4f);
}

// Does by hand what EndTool does for the later steps, including filling the bar. It is the placed
// picker that leaves, since the moving one was hidden by the swap.
void Level29::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    kit_.SetBar(1);
    kit_.SlideObject(PickerPlaced.Get(), steps::Slide{.x = -10, .delay = 0.25f, .ease = tw::Ease::InBack});
    kit_.ScheduleNext("StartStep4", 1);
    StepKit::SetEnabled(DirtyWaterAnimator.Get(), true);
    // The cockroaches run out about a second after the spray's step has started.
    kit_.After(2, [this] {
        for (auto& p : AllCockroachesPaths)
            if (tw::PathAnimation* path = p.Get()) path->Play();
    });
    kit_.StepEvent(2);
}

// ---- Step 4 (k 3): the cockroaches sprayed ----

void Level29::StartStep4() { kit_.StartTool(Step(4), In(0, kSlideDelay)); }

// The last hit doesn't end the step at once: the spray is still held, so Step4Done waits for its
// release. The popup is stopped here so that this release doesn't bring it up again.
void Level29::CockroachRemovedStep4() {
    // A cockroach list longer than its handlers is named at load; the step still ends with the last handler.
    const int total = steps::ReachableTotal(static_cast<int>(AllCockroachCols.size()), AllCockroachesActions.size());
    if (!kit_.CountPiece(cockroachThrown, total, cockroachDone)) return;
    kit_.FinishOnRelease(ToolStepN[4].Get(), this, &Level29::Step4Done);
    variants_.StopShowing();
}

void Level29::CockroachSfxPlay() { kit::PlaySfx(eng::Random::Global().Range(0, 3), CockroachClip, 0); }

// The flag goes to EndTool, which reports whether this call really ended the step.
void Level29::Step4Done() {
    kit_.EndTool(isStep4Done, Step(4), steps::Slide{.x = -10, .ease = tw::Ease::InBack}, "StartStep5", {.delay = 1});
}

// ---- Steps 5 to 7 (k 4 to 6): brush, foam, the taps ----

void Level29::StartStep5() { kit_.StartTool(Step(5), In(0, kSlideDelay)); }
void Level29::Step5Done() { kit_.EndTool(isStep5Done, Step(5), kOutLeft, "StartStep6", {.reframe = true}); }

void Level29::StartStep6() { kit_.StartTool(Step(6), In(0, kSlideDelay)); }
void Level29::Step6Done() { kit_.EndTool(isStep6Done, Step(6), kOutLeft, "StartStep7", {.reframe = true}); }

// The taps have a single tool, so Step adds no variants here. The collision object that FirstFrame
// switched off goes along in the description.
void Level29::StartStep7() { kit_.StartTool(Step(7), In(0, kSlideDelay)); }
void Level29::Step7Done() { kit_.EndTool(isStep7Done, Step(7), kOutLeft, "StartStep8", {.reframe = true}); }

// ---- Step 8 (k 7): the rinse, and the end ----

void Level29::StartStep8() {
    // The scene is swapped before the tool is started, so the shower arrives over the objects it
    // is meant to work on.
    StepKit::SetActiveAll(ObjsEnable_8, true);
    StepKit::SetActiveAll(ObjsDisable_8, false);
    kit_.StartTool(Step(8), In(0, kSlideDelay));
}

void Level29::Step8Done() {
    // A repeated report stops here, otherwise the ending below would be scheduled twice. No next
    // step is named.
    if (!kit_.EndTool(isStep8Done, Step(8), kOutLeft, nullptr)) return;
    kit_.Frame(MainZoom);
    for (auto& sr : LayersToFadeComplete_8) StepKit::Fade(sr, 0, 1);
    // Counted from the end of the rinse: the final objects appear at 1 s, the first of them is
    // hidden again at 1 + 3.5 = 4.5 s, and the level completes at 1 + 4 = 5 s.
    kit_.After(1, [this] {
        StepKit::SetActiveAll(ObjsEnable_8_Complete, true);
        // front() on an empty list is undefined, so the timed hide is set up only when there is an
        // object.
        if (!ObjsEnable_8_Complete.empty()) {
            eng::Ref<eng::Object> first = ObjsEnable_8_Complete.front();
            kit_.After(3.5f, [first] { StepKit::SetActive(first.Get(), false); });
        }
        kit_.ScheduleLevelComplete(4);
    });
}

void Level29::Reflect(eng::TypeBuilder<Level29>& t) {
    using L = Level29;
    // Renaming a Start method means changing its string here and in the call that schedules it.
    // The label lists leave out 3, and label 2 has a framing but no tool, follower or collision
    // object. AlignedWith ties lists that are read by the same index.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashInner), eng::Required)
        .AlignedWith("AllTrash")
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {2, 4, 5, 6, 7, 8})
        .Field(ENG_FIELD(L, Picker), eng::Required)
        .Field(ENG_FIELD(L, PickerPlaced), eng::Required)
        .Field(ENG_FIELD(L, Clog))
        .Field(ENG_FIELD(L, DirtyWaterAnimator))
        .Field(ENG_FIELD(L, AllCockroachesPaths))
        .AlignedWith("AllCockroachCols")
        .Field(ENG_FIELD(L, GrapperPlaceSfx))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {4, 5, 6, 7, 8})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {4, 5, 6, 7, 8})
        .Family("Step%dCol", &L::StepNCol, eng::Required, {5, 7})
        .Field(ENG_FIELD(L, CockroachClip))
        .Field(ENG_FIELD(L, AllCockroachCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllCockroachOutlines))
        .Field(ENG_FIELD(L, AllCockroachesActions), eng::Required)
        .AlignedWith("AllCockroachCols")
        .Field(ENG_FIELD(L, cockroachDone))
        .Field(ENG_FIELD(L, cockroachThrown))
        .Field(ENG_FIELD(L, InsectUnlock4), eng::Required)
        .Field(ENG_FIELD(L, InsectUnlock4_DefPos))
        .Field(ENG_FIELD(L, Particles_5))
        .Field(ENG_FIELD(L, BrushUnlock5), eng::Required)
        .Field(ENG_FIELD(L, BrushUnlock5_DefPos))
        .Field(ENG_FIELD(L, FoamUnlock6), eng::Required)
        .Field(ENG_FIELD(L, FoamUnlock6_DefPos))
        .Field(ENG_FIELD(L, ObjsEnable_8))
        .Field(ENG_FIELD(L, ObjsDisable_8))
        .Field(ENG_FIELD(L, ObjsEnable_8_Complete))
        .Field(ENG_FIELD(L, LayersToFadeComplete_8))
        .Field(ENG_FIELD(L, ShowerUnlock8), eng::Required)
        .Field(ENG_FIELD(L, ShowerUnlock8_DefPos))
        .Method("StartStep1", &L::StartStep1)
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("CockroachRemovedStep4", &L::CockroachRemovedStep4)
        .Method("CockroachSfxPlay", &L::CockroachSfxPlay)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
