/*
 * Takes the level through ten steps, each a StartStepN that brings a tool in and a StepNDone that
 * sends it out and, as a rule, frames the next view and has the next start called by name. Step,
 * StartTool and EndTool hold the shared form; the step methods add positions, views and the
 * objects to switch. Steps with a slot in slotOfStep_ also open the variant popup. Step5Done
 * departs from the pattern: it shows the whole sign, swaps its look under a covered screen and
 * leaves the start of step 6 to that swap.
 */
#include "levels/level09/level9.h"

#include <string>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/drag_clamps.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;

namespace {
constexpr float kExitX = -10;  // every tool of this level leaves to the left
}  // namespace

// Input by hand (canDrag and the collider) from step 4 on; steps 1 to 3 override it with ToolInputToggle.
// Each variant has its own home; a press hides the popup 0.55 s later.
Level9::Level9() : kit_(*this, steps::StepStyle::ByHand()), variants_(*this) {
    kit_.style().input = steps::InputMode::Direct;
    // EndTool passes no exit of its own, so this style setting serves all ten steps.
    kit_.style().exit = steps::OutLocal(kExitX);
    // This has to run before the add calls, because the array has no initializer and Step takes -1
    // to mean no variants. Index 0 stays unused, as steps count from 1.
    for (int& s : slotOfStep_) s = -1;
    // Files the variants of one step and remembers the slot number that Add returns. `current` is
    // left empty, since each tool kind occurs only once in this level.
    auto add = [this](int step, Tools kind, eng::Ref<BasicDrag>* tool, const UnlockScratchToolData* set, float x,
                      const ZoomPos* zoom, std::vector<eng::Ref<PlayParticlesOnCollision>>* particles) {
        steps::VariantSlot v;
        v.kind = kind;
        v.tool = tool;
        v.scratch = set;
        v.targetX = x;
        v.zoom = zoom;
        v.particles = particles;
        slotOfStep_[step] = variants_.Add(std::move(v));
    };
    // The calls run in slot order: steps 1, 2, 3, 6 and 7 take slots 0 to 4, and the homes list in
    // FirstFrame relies on that. Each x repeats the one the step's start gives to StartTool, such
    // as 0.26 for step 1 and 0.4 for step 6, so the two have to be changed together.
    add(1, Tools::brush5, &ToolStepN[1], &BrushStep1, 0.26f, &ZoomStepN[1], &dirtColList);
    add(2, Tools::foam2, &ToolStepN[2], &FoamUnlock, 0, &ZoomStepN[2], nullptr);
    add(3, Tools::shower2, &ToolStepN[3], &showerUnlock, 0.4f, &ZoomStepN[3], nullptr);
    add(6, Tools::cloth1, &ToolStepN[6], &clothUnlock, 0.4f, nullptr, &clothColList);
    add(7, Tools::paint1, &ToolStepN[7], &paintUnlock1, 0.5f, nullptr, nullptr);
}

// ---- First frame ----

void Level9::OnFirstFrame() {
    // Faults are only logged; the level starts either way.
    CheckVariantSets();
    eng::StartRoutine(this, FirstFrame());
}

void Level9::CheckVariantSets() const {
    const std::pair<const char*, const UnlockScratchToolData*> sets[] = {
        {"BrushStep1", &BrushStep1}, {"FoamUnlock", &FoamUnlock}, {"showerUnlock", &showerUnlock},
        {"clothUnlock", &clothUnlock}, {"paintUnlock1", &paintUnlock1}};
    for (const auto& [name, set] : sets) {
        const size_t n = set->tool_list.size();
        std::string fault;
        // The tool count is the measure for the other lists: with four tools, three tips are one
        // too few. The chain ends at the first fault, so a set gets at most one log line.
        if (n < 3) fault = "tool_list holds " + std::to_string(n) + " tools, not 3";
        else if (set->tool_tips.size() < n) fault = "tool_tips holds fewer entries than tool_list";
        else if (set->tool_Sprites.size() < n) fault = "tool_Sprites holds fewer entries than tool_list";
        // Each entry needs a brush size for every tool. The fault.empty() test keeps a fault found
        // earlier from being overwritten.
        for (const ScratchCardData& d : set->scratchManager)
            if (fault.empty() && d.brushSizes.size() < n) fault = "a scratchManager entry has fewer brushSizes than tools";
        if (!fault.empty()) eng::log::Error(object().path() + " Level9: " + name + ": " + fault);
    }
    if (ToolIcons.size() < 10)
        eng::log::Error(object().path() + " Level9: ToolIcons holds " + std::to_string(ToolIcons.size()) +
                        " icons, one per step (10) needed");
}

eng::Routine Level9::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // BeforeFoamLayer, AfterRust and StandWithNoPaint aren't touched here. They keep the
    // template's state until StartStep3, Step5Done and Step10Done turn them off.
    for (eng::Object* o : {BrushCols.Get(), FoamLayer.Get(), FoamLayer3.Get(), ClothCols.Get(), GrinderCols.Get()})
        StepKit::SetActive(o, false);
    StepKit::SetEnabled(ToolStepNFollow[4].Get(), false);
    // Both rotations go off here, or the grinder and the roller could turn while they wait for
    // StartStep4 and StartStep5 to enable them.
    StepKit::SetEnabled(ToolStepNRotate[4].Get(), false);
    StepKit::SetEnabled(ToolStepNRotate[5].Get(), false);
    for (eng::Object* o : {PaintApplyLayer.Get(), AfterPaint.Get(), Stand.Get(), ClothCols6.Get(),
                           WhiteBgToPaint.Get(), RedBorder.Get(), Sign.Get(), StandToPaint.Get()})
        StepKit::SetActive(o, false);
    if (RedBorderOutline) RedBorderOutline->object().SetActive(false);
    if (SignOutline) SignOutline->object().SetActive(false);
    // The homes of every variant, and the handler of the popup's reports (no report can come before step 1's
    // popup opens, so it may go on here rather than after StartStep1).
    variants_.Subscribe();
    // Listed in slot order, not by step number: homes[3] is the cloth of step 6 and homes[4] the
    // paint of step 7.
    std::vector<eng::Vec3>* homes[] = {&BrushStep1_DefPos, &FoamStep2_DefPos, &ShowerStep2_DefPos,
                                       &ClothStep6_DefPos, &PaintStep7_DefPos};
    for (int s = 0; s < 5; ++s) {
        const auto& h = variants_.homes(s);
        *homes[s] = {h.begin(), h.end()};
    }
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// ---- The step form ----

ToolStep Level9::Step(int n) {
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNFollow[n];
    if (n <= 3) s.input = steps::InputMode::LevelToggle;
    // The test keeps -1 away from Attach. Steps 4, 5, 8, 9 and 10 therefore get no variant
    // callbacks, which StartTool and EndTool allow for. No collider object is set in this form;
    // the step methods switch theirs in their own callbacks.
    if (slotOfStep_[n] >= 0) variants_.Attach(s, slotOfStep_[n]);
    return s;
}

void Level9::StartTool(int n, float x, std::function<void()> arrive) {
    ToolStep s = Step(n);
    if (arrive)
        s.onArrive = [arrive = std::move(arrive), popup = std::move(s.onArrive)] {
            arrive();
            // Steps without variants have no popup callback, and calling an empty std::function
            // would throw.
            if (popup) popup();
        };
    kit_.StartTool(s, Slide{.x = x}, {.advanceHud = n > 1});
}

bool Level9::EndTool(int n, bool& guard, const ZoomPos* next, const char* nextStep, std::function<void()> teardown) {
    ToolStep s = Step(n);
    // The step's own teardown runs before the variants' one. With no `teardown` given, the variant
    // callback stays in place unwrapped.
    if (teardown)
        s.onTeardown = [teardown = std::move(teardown), close = std::move(s.onTeardown)] {
            teardown();
            if (close) close();
        };
    // False means the step was already ended. Returning here keeps a repeated done call from
    // moving the camera again and lets Step5Done skip its view swap.
    if (!kit_.EndTool(guard, s, nextStep, {.delay = kNextStep})) return false;
    if (next) kit_.Frame(*next);
    return true;
}

// ---- Steps 1 to 3: brush, foam, shower (variants; input through ToolInputToggle) ----

void Level9::StartStep1() {
    // No done method comes before step 1, so it frames its own view. StartStep6 is the only other
    // start that does.
    kit_.Frame(ZoomStepN[1]);
    StartTool(1, 0.26f, [this] { StepKit::SetActive(BrushCols.Get(), true); });
}

void Level9::Step1Done() {
    EndTool(1, isStep1Done, &ZoomStepN[2], "StartStep2", [this] { StepKit::SetActive(BrushCols.Get(), false); });
}

void Level9::StartStep2() {
    StartTool(2, 0, [this] { StepKit::SetActive(FoamLayer.Get(), true); });
}

// FoamLayer is left on, because the foam has to stay until the shower of step 3 arrives.
void Level9::Step2Done() { EndTool(2, isStep2Done, &ZoomStepN[3], "StartStep3"); }

void Level9::StartStep3() {
    StartTool(3, 0.4f, [this] {
        // FoamLayer gives way to FoamLayer3 within one callback, so the foam isn't missing in
        // between. ClothCols belongs to this shower step; the cloth of step 6 uses ClothCols6.
        StepKit::SetActive(BeforeFoamLayer.Get(), false);
        StepKit::SetActive(FoamLayer.Get(), false);
        StepKit::SetActive(ClothCols.Get(), true);
        StepKit::SetActive(FoamLayer3.Get(), true);
    });
}

void Level9::Step3Done() {
    EndTool(3, isStep3Done, &ZoomStepN[4], "StartStep4", [this] {
        StepKit::SetActive(ClothCols.Get(), false);
        StepKit::SetActive(FoamLayer3.Get(), false);
    });
}

// ---- Steps 4 and 5: the rotating grinder and roller (their rotation on from the step's start) ----

void Level9::StartStep4() {
    // Step carries only the follow component, so the rotation is enabled by hand and Step4Done has
    // to disable it again. It comes before StartTool, so the grinder already turns as it slides
    // in, while GrinderCols waits for the arrival.
    StepKit::SetEnabled(ToolStepNRotate[4].Get(), true);
    StartTool(4, 0.25f, [this] { StepKit::SetActive(GrinderCols.Get(), true); });
}

void Level9::Step4Done() {
    EndTool(4, isStep4Done, &ZoomStepN[5], "StartStep5", [this] {
        StepKit::SetEnabled(ToolStepNRotate[4].Get(), false);
        StepKit::SetActive(GrinderCols.Get(), false);
    });
}

void Level9::StartStep5() {
    StepKit::SetEnabled(ToolStepNRotate[5].Get(), true);
    StartTool(5, 0.6f, [this] { StepKit::SetActive(PaintApplyLayer.Get(), true); });
}

// The whole sign, then the swap to the primed look while the screen is covered; step 6 after 5.1 s in all.
void Level9::Step5Done() {
    // The null step name keeps EndTool from scheduling a start, as the view swap below names
    // StartStep6. Returning on false prevents a second swap and a second start of step 6.
    if (!EndTool(5, isStep5Done, &MainZoom, nullptr, [this] { StepKit::SetEnabled(ToolStepNRotate[5].Get(), false); }))
        return;
    kit_.After(kReframeAgain, [this] { kit_.Frame(MainZoom); });
    // Each time counts from the one before: the fade at 1.5 s, the swap 2.6 - 1.5 = 1.1 s later,
    // step 6 another 2.5 s later, 5.1 s together. Changing kFadeAt alone moves neither the swap
    // nor the start of step 6, but it has to stay below kPaintSwapAt.
    kit_.ViewSwap([this] {
        StepKit::SetActive(PaintApplyLayer.Get(), false);
        StepKit::SetActive(AfterRust.Get(), false);
        StepKit::SetActive(AfterPaint.Get(), true);
    }, {.after = kFadeAt, .swapAt = kPaintSwapAt - kFadeAt, .next = "StartStep6", .nextDelay = kStep6After});
}

// ---- Steps 6 to 10: cloth, then the paint ----

void Level9::StartStep6() {
    // Step5Done left the camera at MainZoom, so this step has to frame its own view.
    kit_.Frame(ZoomStepN[6]);
    StartTool(6, 0.4f, [this] {
        // The swap in Step5Done has already turned AfterPaint on; setting it again makes this
        // start correct without that swap too.
        StepKit::SetActive(AfterPaint.Get(), true);
        StepKit::SetActive(Stand.Get(), true);
        StepKit::SetActive(ClothCols6.Get(), true);
    });
}

void Level9::Step6Done() {
    EndTool(6, isStep6Done, &ZoomStepN[7], "StartStep7", [this] { StepKit::SetActive(ClothCols6.Get(), false); });
}

void Level9::StartStep7() {
    StartTool(7, 0.5f, [this] { StepKit::SetActive(WhiteBgToPaint.Get(), true); });
}

// No teardown is passed, so WhiteBgToPaint stays on as the finished face under the later steps.
void Level9::Step7Done() { EndTool(7, isStep7Done, &ZoomStepN[8], "StartStep8"); }

void Level9::StartStep8() {
    StartTool(8, 0.5f, [this] {
        // RedBorder stays on after the step, while its outline shows only from the arrival to
        // Step8Done.
        StepKit::SetActive(RedBorder.Get(), true);
        if (RedBorderOutline) RedBorderOutline->object().SetActive(true);
    });
}

void Level9::Step8Done() {
    EndTool(8, isStep8Done, &ZoomStepN[9], "StartStep9", [this] {
        if (RedBorderOutline) RedBorderOutline->object().SetActive(false);
    });
}

void Level9::StartStep9() {
    StartTool(9, 1, [this] {
        // The symbol follows the border's pattern: Sign stays, and SignOutline goes in Step9Done.
        StepKit::SetActive(Sign.Get(), true);
        if (SignOutline) SignOutline->object().SetActive(true);
    });
}

void Level9::Step9Done() {
    EndTool(9, isStep9Done, &ZoomStepN[10], "StartStep10", [this] {
        if (SignOutline) SignOutline->object().SetActive(false);
    });
}

void Level9::StartStep10() {
    // StandWithNoPaint is still active during this step, so the stand isn't missing while
    // StandToPaint is being painted.
    StartTool(10, 1, [this] { StepKit::SetActive(StandToPaint.Get(), true); });
}

// No camera move at the end.
void Level9::Step10Done() {
    // The unpainted stand goes only now that the painted one is done. The null zoom makes EndTool
    // skip its framing, and LevelComplete is due kNextStep, 1 s, later.
    EndTool(10, isStep10Done, nullptr, "LevelComplete", [this] { StepKit::SetActive(StandWithNoPaint.Get(), false); });
}

void Level9::Reflect(eng::TypeBuilder<Level9>& t) {
    using L = Level9;
    // EndTool and ViewSwap name the next start as text, so a renamed StartStepN has to change here
    // and in the done method before it. {4, 5} limits the rotation family to the two rotating
    // tools. The variant sets aren't marked Required; CheckVariantSets looks at their contents
    // instead.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("ToolStep%dFollow", &L::ToolStepNFollow, eng::Required)
        .Field(ENG_FIELD(L, BrushCols), eng::Required)
        .Field(ENG_FIELD(L, dirtColList), eng::Required)
        .Field(ENG_FIELD(L, BrushStep1))
        .Field(ENG_FIELD(L, BrushStep1_DefPos))
        .Field(ENG_FIELD(L, FoamLayer), eng::Required)
        .Field(ENG_FIELD(L, FoamUnlock))
        .Field(ENG_FIELD(L, FoamStep2_DefPos))
        .Field(ENG_FIELD(L, ClothCols), eng::Required)
        .Field(ENG_FIELD(L, BeforeFoamLayer), eng::Required)
        .Field(ENG_FIELD(L, FoamLayer3), eng::Required)
        .Field(ENG_FIELD(L, showerUnlock))
        .Field(ENG_FIELD(L, ShowerStep2_DefPos))
        .Family("ToolStep%dRotate", &L::ToolStepNRotate, eng::Required, {4, 5})
        .Field(ENG_FIELD(L, GrinderCols), eng::Required)
        .Field(ENG_FIELD(L, PaintApplyLayer), eng::Required)
        .Field(ENG_FIELD(L, AfterRust), eng::Required)
        .Field(ENG_FIELD(L, AfterPaint), eng::Required)
        .Field(ENG_FIELD(L, Stand), eng::Required)
        .Field(ENG_FIELD(L, ClothCols6), eng::Required)
        .Field(ENG_FIELD(L, clothColList), eng::Required)
        .Field(ENG_FIELD(L, clothUnlock))
        .Field(ENG_FIELD(L, ClothStep6_DefPos))
        .Field(ENG_FIELD(L, WhiteBgToPaint), eng::Required)
        .Field(ENG_FIELD(L, paintUnlock1))
        .Field(ENG_FIELD(L, PaintStep7_DefPos))
        .Field(ENG_FIELD(L, RedBorder), eng::Required)
        .Field(ENG_FIELD(L, RedBorderOutline), eng::Required)
        .Field(ENG_FIELD(L, Sign), eng::Required)
        .Field(ENG_FIELD(L, SignOutline), eng::Required)
        .Field(ENG_FIELD(L, StandToPaint), eng::Required)
        .Field(ENG_FIELD(L, StandWithNoPaint), eng::Required)
        .Method("StartStep1", &L::StartStep1)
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
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
