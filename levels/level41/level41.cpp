/*
 * Runs the level as a chain of steps, each with a start method that fills a ToolStep for the kit
 * and a done method that closes it and names the next start method by string. Play order is 1, 4,
 * 5A, 5, 6, 7, 8, 9, 11, 10, 12, so the method labels do not give it; those strings do. The crack
 * and scrap steps count pieces first and end on the tool's release. Each done method is guarded by
 * a flag, so a repeated call does not schedule the next step twice.
 */
#include "levels/level41/level41.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// Slide-ins take 1 s before they start.
constexpr float kIn = 1;
// The scrap hint pulses only while this many pieces or fewer are left.
constexpr int kScrapHintLeft = 15;
}  // namespace

Level41::Level41() : kit_(*this, steps::StepStyle::Script()) {}

void Level41::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// The parts of later steps are switched off before the one second wait, so they cannot react while
// step 1 is still to come. Steps 7, 10 and 12 are absent from the list because Reflect binds no
// camera follow for them.
eng::Routine Level41::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabledAll(CrackCols_1, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[4].Get(), false);
    StepKit::SetActive(Step4Cols.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[k5A].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_5A, false);
    StepKit::SetEnabledAll(ScrapCols_5, false);
    for (int n : {5, 6, 8, 9, 11}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Gathers what the arrays hold for one label and adds its k, the position in play order: label 11
// gives 9 and label 10 gives 10. Colliders, pieces, outlines and arrival actions are not filled
// in, so callers add them. Label 12 relies on the default case, and a new label without its own
// case would get k 11 as well.
ToolStep Level41::Step(int method) const {
    ToolStep s;
    s.tool = ToolStepN[method];
    s.follow = ToolStepNCameraFollow[method];
    s.zoom = ZoomStepN[method];
    switch (method) {
    case 1: s.k = 1; break;
    case 4: s.k = 2; break;
    case k5A: s.k = 3; break;
    case 5: s.k = 4; break;
    case 6: s.k = 5; break;
    case 7: s.k = 6; break;
    case 8: s.k = 7; break;
    case 9: s.k = 8; break;
    case 11: s.k = 9; break;
    case 10: s.k = 10; break;
    default: s.k = 11; break;
    }
    return s;
}

// ---- k 1: the cracks ----

void Level41::StartStep1() {
    // The outlines are pulsed once by hand on arrival, because the hooked handlers act only when
    // the player uses the tool. Later they hide the hint during a drag and bring it back
    // afterwards.
    ToolStep s = Step(1);
    s.pieces = CrackCols_1;
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[1].Get(), this, &Level41::DisableCrackOutline_1, &Level41::EnableCrackOutline_1);
        EnableCrackOutline_1();
    };
    // This is the first step, so the HUD has no earlier icon to leave; the later tool steps keep
    // the default.
    kit_.StartTool(s, In(0.2f, kIn), {.advanceHud = false});
}

void Level41::EnableCrackOutline_1() {
    // Once the count has reached the number of cracks, a last release no longer lights the
    // outlines again.
    if (currentCrack_1 < static_cast<int>(CrackCols_1.size())) StepKit::Pulse(CrackOutlines_1, true);
}
void Level41::DisableCrackOutline_1() { StepKit::Pulse(CrackOutlines_1, false); }

// Expects one call per removed crack. When CountPiece reports the set complete, the ending is left
// to the tool's release, so the tool is not taken away in mid drag.
void Level41::CrackRemovedStep1() {
    if (kit_.CountPiece(currentCrack_1, static_cast<int>(CrackCols_1.size()), isStep1Done))
        kit_.FinishOnRelease(ToolStepN[1].Get(), this, &Level41::Step1Done);
}

// The guard here is step1Ended_, not isStep1Done: the latter belongs to the counting, which is
// already over when this runs.
void Level41::Step1Done() {
    kit_.EndTool(step1Ended_, Step(1), steps::OutLocal(10), "StartStep4", {.reframe = true, .delay = 0.5f});
}

// ---- k 2 and 3: the dust and the grime, then the view swap ----

void Level41::StartStep4() {
    ToolStep s = Step(4);
    s.col = Step4Cols;
    kit_.StartTool(s, In(1.15f, kIn));
}
void Level41::Step4Done() {
    // Step() leaves col empty, so Step4Cols has to be named again for the end to cover the same
    // object as the start.
    ToolStep s = Step(4);
    s.col = Step4Cols;
    kit_.EndTool(isStep4Done, s, "StartStep5A", {.reframe = true, .delay = 1});
}

void Level41::StartStep5A() { kit_.StartTool(Step(k5A), In(1.15f, kIn)); }
void Level41::Step5ADone() {
    // No next step is named here, because the view swap schedules StartStep5 itself. Returning
    // when EndTool refuses keeps a second call from starting another swap.
    if (!kit_.EndTool(isStep5ADone, Step(k5A), nullptr, {.reframe = true})) return;
    kit_.ViewSwap([this] {
        StepKit::SetActiveAll(ObjsEnable_5A, true);
        StepKit::SetActiveAll(ObjsDisable_5A, false);
    }, {.after = 1, .zoom = ZoomStepN[5], .next = "StartStep5", .nextDelay = 1});
}

// ---- k 4: the scrap ----

void Level41::StartStep5() {
    ToolStep s = Step(5);
    s.zoom.reset();  // the view swap has framed it
    s.pieces = ScrapCols_5;
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[5].Get(), this, &Level41::DisableCrackOutline_5, &Level41::EnableCrackOutline_5);
        EnableCrackOutline_5();
    };
    kit_.StartTool(s, In(0.2f, kIn));
}

void Level41::EnableCrackOutline_5() {
    const int total = static_cast<int>(ScrapCols_5.size());
    // The comparison is strict: with 40 pieces the hint stays dark at 25 removed and first pulses
    // at 26, with 14 left. A set of 14 or fewer pulses from the start, and an emptied set never
    // does.
    if (currentScrap_5 < total && currentScrap_5 > total - kScrapHintLeft) StepKit::Pulse(ScrapOutlines_5, true);
}
void Level41::DisableCrackOutline_5() { StepKit::Pulse(ScrapOutlines_5, false); }

void Level41::ScrapRemovedStep5() {
    if (kit_.CountPiece(currentScrap_5, static_cast<int>(ScrapCols_5.size()), isStep5Done))
        kit_.FinishOnRelease(ToolStepN[5].Get(), this, &Level41::Step5Done);
}

// As with the cracks, a separate flag guards the ending, since isStep5Done is used by the counting
// in ScrapRemovedStep5.
void Level41::Step5Done() {
    kit_.EndTool(step5Ended_, Step(5), steps::OutLocal(10), "StartStep6", {.reframe = true, .delay = 0.5f});
}

// ---- k 5: the grinder ----

void Level41::StartStep6() { kit_.StartTool(Step(6), In(1, kIn)); }
void Level41::Step6Done() { kit_.EndTool(isStep6Done, Step(6), "StartStep7", {.reframe = true, .delay = 1}); }

// ---- k 6 and 11: a part dropped onto its place ----

void Level41::HookIndication(BasicDrag* tool, const eng::Ref<eng::Object>& hint) {
    if (!tool) return;
    // The handlers outlive this call, so they hold their own copies of both references; capturing
    // the hint parameter by reference would leave it dangling.
    eng::Ref<eng::Object> h = hint;
    eng::Ref<BasicDrag> t(tool);
    // The tool's name goes into the keys, and the suffixes keep the press and release handlers of
    // one tool apart.
    const std::string tag = "indication." + tool->object().name();
    tool->OnMouseDownEvent.Add({this, tag + ".down"}, [h] { StepKit::SetActive(h.Get(), false); }, this);
    tool->OnMouseUpEvent.Add({this, tag + ".up"}, [h, t] {
        BasicDrag* d = t.Get();
        // The hint stays hidden after a release only while the tool has dontResetItIsInCollider
        // set; any other release shows it again for the next try.
        if (!d || !d->dontResetItIsInCollider) StepKit::SetActive(h.Get(), true);
    }, this);
}

void Level41::StartStep7() {
    ToolStep s = Step(7);
    s.onArrive = [this] {
        StepKit::SetActive(ToolStep7Indication.Get(), true);
        HookIndication(ToolStepN[7].Get(), ToolStep7Indication);
    };
    kit_.StartTool(s, In(0, kIn));
}

// The part's placement locks it: no input change, no slide-out, no camera move.
void Level41::Step7Done() {
    // This end bypasses EndTool, so the guard, the full bar, the next step and the report are all
    // done by hand. The 6 passed to StepEvent is the k that Step() gives label 7, and the two have
    // to stay equal.
    if (isStep7Done) return;
    isStep7Done = true;
    StepKit::SetActive(ToolStep7Indication.Get(), false);
    kit_.SetBar(1, 0.25f);
    kit_.ScheduleNext("StartStep8", 0.5f);
    kit_.StepEvent(6);
}

// ---- k 7: the weld ----

void Level41::StartStep8() {
    // The outline's object is activated before the kit receives it, since an inactive object would
    // not show a pulse.
    if (OutlinePulse* o = Indication_8.Get()) StepKit::SetActive(&o->object(), true);
    ToolStep s = Step(8);
    s.outlines = {Indication_8};
    kit_.StartTool(s, In(-0.3f, kIn));
}

void Level41::Step8Done() {
    // The ToolStep passed here carries no outlines, so the hint object is switched off separately.
    // The return above the remaining lines keeps a repeated call from restarting the weld's fade.
    if (!kit_.EndTool(isStep8Done, Step(8), "StartStep9", {.reframe = true, .delay = 1})) return;
    if (OutlinePulse* o = Indication_8.Get()) StepKit::SetActive(&o->object(), false);
    if (eng::SpriteRenderer* w = WeldedSR.Get()) {
        // The object is activated before its fade to full alpha, or the fade would not be seen.
        // The fade takes longer than the delay to the next step, so the two may overlap.
        StepKit::SetActive(&w->object(), true);
        StepKit::Fade(WeldedSR, 1, 3);
    }
}

// ---- k 8: the soot ----

void Level41::StartStep9() {
    if (OutlinePulse* o = Indication_9.Get()) StepKit::SetActive(&o->object(), true);
    ToolStep s = Step(9);
    s.outlines = {Indication_9};
    kit_.StartTool(s, In(0, kIn));
}

void Level41::Step9Done() {
    // Label 11, the paint, follows here and label 10 comes after it, matching their k of 9 and 10.
    if (!kit_.EndTool(isStep9Done, Step(9), "StartStep11", {.reframe = true, .delay = 1})) return;
    if (OutlinePulse* o = Indication_9.Get()) StepKit::SetActive(&o->object(), false);
}

// ---- k 9: the paint ----

void Level41::StartStep11() { kit_.StartTool(Step(11), In(1, kIn)); }

// Sprays and sources are paired by index. A spray whose source is empty or beyond the end of the
// list keeps its present colour. Both ends of the start colour are copied, so a source with a
// colour range passes on the whole range.
void Level41::PaintFrom(const std::vector<eng::Ref<eng::ParticleSystem>>& from) {
    for (size_t i = 0; i < PaintParticles_11.size(); ++i) {
        eng::ParticleSystem* spray = PaintParticles_11[i].Get();
        eng::ParticleSystem* source = i < from.size() ? from[i].Get() : nullptr;
        if (!spray || !source) continue;
        spray->startColor = source->startColor;
        spray->startColorMax = source->startColorMax;
    }
}

// The names are crossed: "white" takes the orange sources and "orange" the white ones; the template binds
// each to the panel whose colour it gives.
void Level41::SetColorToWhite_11() { PaintFrom(ColorOrange_11); }
void Level41::SetColorToOrange_11() { PaintFrom(ColorWhite_11); }

void Level41::Step11Done() {
    if (!kit_.EndTool(isStep11Done, Step(11), "StartStep10", {.reframe = true, .delay = 1})) return;
    // Reached only on the first call, so the ground layer fades out once, when the painting is
    // finished.
    StepKit::Fade(GrindSr, 0, 1);
}

// ---- k 10: the glass ----

void Level41::StartStep10() {
    for (auto& o : Outlines_10)
        if (OutlinePulse* p = o.Get()) StepKit::SetActive(&p->object(), true);
    StepKit::SetActive(GlassIndication_10.Get(), true);
    // Only the zoom and k of this slot are wanted, so tool and follow are cleared for the toolless
    // start. The item's collider waits for the arrival, which keeps early touches from counting.
    ToolStep s = Step(10);
    s.tool = {};
    s.follow = {};
    s.onArrive = [this] { StepKit::SetEnabled(ItemCols_10.Get(), true); };
    kit_.StartToolless(s, 0.15f);
}

// With no tool to put away, the ending is done by hand as in Step7Done; the 10 reported is the k
// of this label.
void Level41::Step10Done() {
    if (isStep10Done) return;
    isStep10Done = true;
    StepKit::SetActive(GlassIndication_10.Get(), false);
    kit_.SetBar(1, 0.25f);
    kit_.ScheduleNext("StartStep12", 1);
    kit_.StepEvent(10);
}

// ---- k 11: the last part, and the ending ----

void Level41::StartStep12() {
    ToolStep s = Step(12);
    s.onArrive = [this] {
        StepKit::SetActive(Indication_12.Get(), true);
        HookIndication(ToolStepN[12].Get(), Indication_12);
    };
    kit_.StartTool(s, In(0.14f, kIn));
}

void Level41::Step12Done() {
    ToolStep s = Step(12);
    // With the step's own zoom removed, the closing camera move is the one to MainZoom below. No
    // next step is named, as the level's completion is scheduled instead.
    s.zoom.reset();
    if (!kit_.EndTool(isStep12Done, s, nullptr)) return;
    StepKit::SetActive(Indication_12.Get(), false);
    kit_.SetBar(1, 0.25f);
    kit_.Frame(MainZoom);
    kit_.ScheduleLevelComplete(1);
}

void Level41::Reflect(eng::TypeBuilder<Level41>& t) {
    using L = Level41;
    // Family names bind by position, the first to slot 1; an empty string leaves its slot unbound,
    // and the 5A entry comes thirteenth, after the twelve numbered ones. Inserting or dropping a
    // name would shift all that follow. The start methods registered below are the ones named by
    // string in the done methods, so a rename has to be made in both places. The two colour lists
    // are aligned with PaintParticles_11 because PaintFrom pairs them by index.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family({"ZoomStep1", "", "", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7", "ZoomStep8", "ZoomStep9",
                 "ZoomStep10", "ZoomStep11", "ZoomStep12", "ZoomStep5A"},
                &L::ZoomStepN)
        .Family({"ToolStep1", "", "", "ToolStep4", "ToolStep5", "ToolStep6", "ToolStep7", "ToolStep8", "ToolStep9",
                 "", "ToolStep11", "ToolStep12", "ToolStep5A"},
                &L::ToolStepN, eng::Required)
        .Family({"ToolStep1CameraFollow", "", "", "ToolStep4CameraFollow", "ToolStep5CameraFollow",
                 "ToolStep6CameraFollow", "", "ToolStep8CameraFollow", "ToolStep9CameraFollow", "",
                 "ToolStep11CameraFollow", "", "ToolStep5ACameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Field(ENG_FIELD(L, CrackCols_1), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, CrackOutlines_1))
        .Field(ENG_FIELD(L, currentCrack_1))
        .Field(ENG_FIELD(L, Step4Cols), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable_5A))
        .Field(ENG_FIELD(L, ObjsDisable_5A))
        .Field(ENG_FIELD(L, ScrapCols_5), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, ScrapOutlines_5))
        .Field(ENG_FIELD(L, currentScrap_5))
        .Field(ENG_FIELD(L, ToolStep7Indication), eng::Required)
        .Field(ENG_FIELD(L, Indication_8), eng::Required)
        .Field(ENG_FIELD(L, WeldedSR), eng::Required)
        .Field(ENG_FIELD(L, Indication_9), eng::Required)
        .Field(ENG_FIELD(L, ItemCols_10), eng::Required)
        .Field(ENG_FIELD(L, Outlines_10))
        .Field(ENG_FIELD(L, GlassIndication_10), eng::Required)
        .Field(ENG_FIELD(L, currentItem_10))
        .Field(ENG_FIELD(L, PaintParticles_11))
        .Field(ENG_FIELD(L, ColorWhite_11))
        .AlignedWith("PaintParticles_11")
        .Field(ENG_FIELD(L, ColorOrange_11))
        .AlignedWith("PaintParticles_11")
        .Field(ENG_FIELD(L, GrindSr), eng::Required)
        .Field(ENG_FIELD(L, Indication_12), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5A", &L::StartStep5A)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep11", &L::StartStep11)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep12", &L::StartStep12)
        .Method("CrackRemovedStep1", &L::CrackRemovedStep1)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5ADone", &L::Step5ADone)
        .Method("ScrapRemovedStep5", &L::ScrapRemovedStep5)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("SetColorToWhite_11", &L::SetColorToWhite_11)
        .Method("SetColorToOrange_11", &L::SetColorToOrange_11)
        .Method("Step11Done", &L::Step11Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("Step12Done", &L::Step12Done)
        .Method("EnableCrackOutline_1", &L::EnableCrackOutline_1)
        .Method("DisableCrackOutline_1", &L::DisableCrackOutline_1)
        .Method("EnableCrackOutline_5", &L::EnableCrackOutline_5)
        .Method("DisableCrackOutline_5", &L::DisableCrackOutline_5);
}

}  // namespace shine
