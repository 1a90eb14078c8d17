/*
 * Runs the first build of level 7 as a chain of start and done methods. A start method fills a
 * ToolStep and gives it to the step kit; the matching done method passes the tool back with a
 * once-only flag and the name of the next start method. Those names are strings, so they have to
 * agree with the ones registered in Reflect. Step 1 is the exception: it counts pieces, lets the
 * player swap scrapers midway and needs two flags, one for the count and one for the end. Step 7
 * drives its bottle by hand instead of through StartTool.
 */
#include "levels/level07/level7.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "shell/audio_controller.h"
#include "shell/ui/ui_manager.h"
#include "shell/vibration_manager.h"

namespace shine {

using steps::In;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;

namespace {
// Input by hand: canDrag and the collider on at the arrival; at the end the tool is stopped and its drag
// component disabled. The mud count fills the bar at its total.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::ByHand();
    s.input = steps::InputMode::Direct;
    s.barFullAtTotal = true;
    return s;
}
}  // namespace

// One scraper slot: a swapped-out scraper moves straight to the stored place, the popup hides at once on a
// press, and the choice is offered whatever the saved and level switches hold.
Level7::Level7()
    : kit_(*this, Style()),
      variants_(*this, steps::VariantStyle{steps::VariantMove::Direct, steps::PopupHide::Immediate, false}) {
    // The slot holds addresses of this object's fields, not copies, so after a pick the step 1
    // methods find the new scraper in ToolStepN[1].
    steps::VariantSlot v;
    v.kind = Tools::scraper1;
    v.tool = &ToolStepN[1];
    v.plain = &ScrapperStep1;
    v.targetX = 0;
    v.zoom = &ZoomStepN[1];
    // A pick between the last piece and the release that ends the step: that release is the new scraper's.
    v.onSwap = [this](int) {
        // Example: with 12 of 12 pieces off and no release yet, the flags read true and false, and
        // the finish is hooked on the new scraper. Before the last piece, or once the step has
        // ended, a swap hooks nothing.
        if (isStep1Done && !step1Ended_) kit_.FinishAtRelease(ToolStepN[1].Get(), this, &Level7::Step1Done);
    };
    scraperSlot_ = variants_.Add(std::move(v));
}

// ---- First frame ----

void Level7::OnFirstFrame() {
    const std::string me = object().path() + " Level7: ";
    // Both checks only log, and the level starts regardless. The size test comes first so that
    // tool_list[0] is not read from an empty list.
    if (ScrapperStep1.tool_list.size() < 3)
        eng::log::Error(me + "ScrapperStep1.tool_list has " + std::to_string(ScrapperStep1.tool_list.size()) +
                        " scrapers, not 3");
    else if (ScrapperStep1.tool_list[0] != ToolStepN[1])
        eng::log::Error(me + "ScrapperStep1.tool_list[0] is not ToolStep1");
    eng::StartRoutine(this, FirstFrame());
}

eng::Routine Level7::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabledAll(AllCols_1, false);
    for (Vorn_CameraFollow* f : {ToolStepNFollow[1].Get(), ToolStepNFollow[2].Get(), ToolStepNFollow[3].Get(), ToolStepNFollow[5].Get()})
        StepKit::SetEnabled(f, false);
    // Each of these waits for its step: FoamBack appears when step 4's tool arrives, FoamMix when
    // that step ends, GlueCols7 once the cap is open.
    for (eng::Object* o : {ShowerCols.Get(), WetMudCols.Get(), FoamCols.Get(), FoamBack.Get(), FoamMix.Get(),
                           BrushCols.Get(), GlueFilling7.Get(), GlueCols7.Get(), GlueCol8.Get(), StainCols.Get()})
        StepKit::SetActive(o, false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    // The popup's reports from here on; the scraper's place is taken now, before its slide (0.5 s) begins.
    variants_.Subscribe();
    ScrapperStep1_DefPos = variants_.homes(scraperSlot_)[0];
}

// Nulls and repeats are dropped, so each scraper is hooked once. With A, B, C in the list and A in
// play the result is A, B, C; after a pick of B it is B, A, C.
std::vector<BasicDrag*> Level7::Scrapers() const {
    std::vector<BasicDrag*> out;
    auto add = [&out](BasicDrag* d) {
        if (d && std::find(out.begin(), out.end(), d) == out.end()) out.push_back(d);
    };
    add(ToolStepN[1].Get());
    for (auto& t : ScrapperStep1.tool_list) add(t.Get());
    return out;
}

// ---- Step 1: the scrapers knock the mud pieces off; counted, ends at the next release ----

void Level7::StartStep1() {
    // All the scrapers get the hint handlers, not just the one in play, because the popup can
    // bring in another during the step. Step1Done takes them off the same set.
    for (BasicDrag* s : Scrapers()) kit_.HookHints(s, this, &Level7::DisableMudOutline, &Level7::EnableMudOutline);
    ToolStep s;
    s.k = 1;
    s.tool = ToolStepN[1];
    s.follow = ToolStepNFollow[1];
    s.zoom = ZoomStepN[1];
    s.pieces = AllCols_1;
    variants_.Attach(s, scraperSlot_);
    // Only this start turns advanceHud off; the later StartTool calls leave it at its default, and
    // step 7 advances the HUD itself.
    kit_.StartTool(s, In(0, 0.5f), {.advanceHud = false});
}

// CountPiece lets the method go on only at the finishing piece. The step still does not end here:
// Step1Done waits for the release of whichever scraper ToolStepN[1] holds by then.
void Level7::MudRemovedStep1() {
    if (!kit_.CountPiece(currentMud, static_cast<int>(AllCols_1.size()), isStep1Done)) return;
    canShowSelection(false);
    kit_.FinishAtRelease(ToolStepN[1].Get(), this, &Level7::Step1Done);
}

// Hooked as a pair on every scraper. This one stops the outlines outright; the other passes the
// count and the total, so the kit decides whether they pulse again.
void Level7::DisableMudOutline() { StepKit::Pulse(AllPulse_1, false); }
void Level7::EnableMudOutline() {
    StepKit::PulseIfHalfDone(AllPulse_1, currentMud, static_cast<int>(AllCols_1.size()));
}

// The guard is step1Ended_, since isStep1Done is already true by now and would make EndTool
// refuse. The zoom is step 2's, so the camera is in place before that tool comes in.
void Level7::Step1Done() {
    ToolStep s;
    s.k = 1;
    s.tool = ToolStepN[1];
    s.follow = ToolStepNFollow[1];
    s.zoom = ZoomStepN[2];
    variants_.Attach(s, scraperSlot_);
    if (!kit_.EndTool(step1Ended_, s, "StartStep2", {.reframe = true, .delay = 0.5f})) return;
    for (BasicDrag* t : Scrapers()) kit_.UnhookHints(t, this, &Level7::DisableMudOutline, &Level7::EnableMudOutline);
}

// ---- Steps 2 to 6: each tool slides in, works, leaves; the done method frames the next step ----

void Level7::StartStep2() {
    ToolStep s;
    s.tool = ToolStepN[2], s.follow = ToolStepNFollow[2], s.col = ShowerCols;
    kit_.StartTool(s, In(0, 0.5f));
}
// Names the same tool, follow and collider object as StartStep2, so what the start put to work is
// also put away. A change to one method's fields belongs in the other too; the same holds for the
// pairs below.
void Level7::Step2Done() {
    ToolStep s;
    s.k = 2, s.tool = ToolStepN[2], s.follow = ToolStepNFollow[2], s.col = ShowerCols, s.zoom = ZoomStepN[3];
    kit_.EndTool(isStep2Done, s, "StartStep3", {.reframe = true});
}

void Level7::StartStep3() {
    ToolStep s;
    s.tool = ToolStepN[3], s.follow = ToolStepNFollow[3], s.col = WetMudCols;
    // In takes the resting x and the slide time: this tool stops at 0.35 after half a second,
    // where step 2's stops at 0.
    kit_.StartTool(s, In(0.35f, 0.5f));
}
void Level7::Step3Done() {
    ToolStep s;
    s.k = 3, s.tool = ToolStepN[3], s.follow = ToolStepNFollow[3], s.col = WetMudCols, s.zoom = ZoomStepN[4];
    kit_.EndTool(isStep3Done, s, "StartStep4", {.reframe = true});
}

void Level7::StartStep4() {
    ToolStep s;
    s.tool = ToolStepN[4], s.col = FoamCols;
    // Shown at the arrival rather than at the start, so the foam backing is not seen while the
    // tool is still sliding in.
    s.onArrive = [this] { StepKit::SetActive(FoamBack.Get(), true); };
    kit_.StartTool(s, In(0, 0.5f));
}
void Level7::Step4Done() {
    ToolStep s;
    s.k = 4, s.tool = ToolStepN[4], s.col = FoamCols, s.zoom = ZoomStepN[5];
    // Tied to EndTool's result, so a second call of Step4Done cannot switch FoamMix on again
    // during a later step.
    if (kit_.EndTool(isStep4Done, s, "StartStep5", {.reframe = true})) StepKit::SetActive(FoamMix.Get(), true);
}

void Level7::StartStep5() {
    ToolStep s;
    s.tool = ToolStepN[5], s.follow = ToolStepNFollow[5], s.col = BrushCols;
    kit_.StartTool(s, In(0.18f, 0.5f));
}
void Level7::Step5Done() {
    ToolStep s;
    s.k = 5, s.tool = ToolStepN[5], s.follow = ToolStepNFollow[5], s.col = BrushCols, s.zoom = ZoomStepN[6];
    kit_.EndTool(isStep5Done, s, "StartStep6", {.reframe = true});
}

// Step 6 has no follow and no collider object among the level's fields, so the kit gets the tool
// alone.
void Level7::StartStep6() {
    ToolStep s;
    s.tool = ToolStepN[6];
    kit_.StartTool(s, In(0, 0.5f));
}
void Level7::Step6Done() {
    ToolStep s;
    s.k = 6, s.tool = ToolStepN[6], s.zoom = ZoomStepN[7];
    kit_.EndTool(isStep6Done, s, "StartStep7", {.reframe = true});
}

// ---- Step 7: the glue bottle comes in capped; the glue component ends the step ----

void Level7::StartStep7() {
    StepKit::SetActive(ToolStep7Cap.Get(), true);
    // StartTool is not used here, so the HUD, the slide and the input are each handled in this
    // method.
    kit_.AdvanceHud();
    BasicDrag* bottle = ToolStepN[7].Get();
    if (!bottle) return;
    // The bottle takes no input on arrival. The cap sound plays first, and half a second later the
    // drag and the glue colliders come on together, so no glue can be laid while the cap is still
    // opening.
    kit_.SlideObject(&bottle->object(), Slide{.x = -0.6f, .delay = 0}, [this] {
        if (AudioController* a = AudioController::instance.Get()) a->PlayAnySfx(1, CapOpen, 0);
        kit_.After(0.5f, [this] {
            kit_.InputOn(ToolStepN[7].Get());
            StepKit::SetActive(GlueCols7.Get(), true);
        });
    });
    // Counted from the start of the step, not from the bottle's arrival, so a change to the
    // slide's length shifts the cap's disappearance relative to the sound.
    kit_.After(1.2f, [this] { StepKit::SetActive(ToolStep7Cap.Get(), false); });
}

// The bottle stays where the glue component hid it.
void Level7::Step7Done() {
    ToolStep s;
    // No tool is set, so the kit has nothing to slide out. The zoom and the next name jump to 9
    // because there is no step 8.
    s.k = 7, s.zoom = ZoomStepN[9];
    if (!kit_.EndTool(isStep7Done, s, "StartStep9", {.reframe = true})) return;
    // Reached on the first call only; a repeated report from the glue leaves the later steps'
    // vibration alone.
    StepKit::SetActive(GlueCol8.Get(), false);
    if (VibrationManager* v = VibrationManager::instance.Get()) v->StopVibration();
}

// ---- Steps 9 and 10 (k 8 and 9) ----

void Level7::StartStep9() {
    ToolStep s;
    s.tool = ToolStepN[9], s.col = StainCols;
    kit_.StartTool(s, In(0.15f, 0.5f));
}
// Neither a zoom nor a reframe is passed: StartStep10 brings its own framing, unlike the starts of
// steps 2 to 6.
void Level7::Step9Done() {
    ToolStep s;
    s.k = 8, s.tool = ToolStepN[9], s.col = StainCols;
    kit_.EndTool(isStep9Done, s, "StartStep10");
}

void Level7::StartStep10() {
    ToolStep s;
    s.tool = ToolStepN[10], s.follow = ToolStepNFollow[10], s.zoom = ZoomStepN[10];
    kit_.StartTool(s, In(0.15f, 0.5f));
}
void Level7::Step10Done() {
    ToolStep s;
    s.k = 9, s.tool = ToolStepN[10], s.follow = ToolStepNFollow[10], s.zoom = MainZoom;
    // A null next name ends the chain. Completion is scheduled only when the guard lets the call
    // through, so it cannot be queued twice.
    if (kit_.EndTool(isStep10Done, s, nullptr, {.reframe = true})) kit_.ScheduleLevelComplete(2);
}

// ---- Variant selection ----

void Level7::ToolUnlocked(int i) { variants_.ToolUnlocked(i); }

// The index lists decide which array slots have a name: 8 is left out of the zooms and tools, and
// only steps 1, 2, 3, 5 and 10 have a follow. The done flags are not registered.
void Level7::Reflect(eng::TypeBuilder<Level7>& t) {
    using L = Level7;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 4, 5, 6, 7, 9, 10})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 3, 4, 5, 6, 7, 9, 10})
        .Family("ToolStep%dFollow", &L::ToolStepNFollow, eng::Required, {1, 2, 3, 5, 10})
        .Field(ENG_FIELD(L, AllPulse_1))
        .Field(ENG_FIELD(L, AllCols_1), eng::Required)
        .MinCount(1)  // without pieces the mud step would never end
        .Field(ENG_FIELD(L, currentMud))
        .Field(ENG_FIELD(L, ScrapperStep1))
        .Field(ENG_FIELD(L, ScrapperStep1_DefPos))
        .Field(ENG_FIELD(L, ShowerCols), eng::Required)
        .Field(ENG_FIELD(L, WetMudCols), eng::Required)
        .Field(ENG_FIELD(L, FoamCols), eng::Required)
        .Field(ENG_FIELD(L, FoamBack), eng::Required)
        .Field(ENG_FIELD(L, FoamMix), eng::Required)
        .Field(ENG_FIELD(L, BrushCols), eng::Required)
        .Field(ENG_FIELD(L, ToolStep7Cap), eng::Required)
        .Field(ENG_FIELD(L, GlueFilling7), eng::Required)
        .Field(ENG_FIELD(L, GlueCols7), eng::Required)
        .Field(ENG_FIELD(L, CapOpen), eng::Required)
        .Field(ENG_FIELD(L, GlueCol8), eng::Required)
        .Field(ENG_FIELD(L, StainCols), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("MudRemovedStep1", &L::MudRemovedStep1)
        .Method("DisableMudOutline", &L::DisableMudOutline)
        .Method("EnableMudOutline", &L::EnableMudOutline)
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
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
