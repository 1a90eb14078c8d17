/*
 * Runs the level as a chain in which each StartStepN slides a tool in and each StepNDone takes it
 * out and names the next start, the last one naming LevelComplete. Step builds the description
 * both halves use, reading ToolStepN at the time of the call so that it follows a variant swap.
 * kit_ does the moves and delays, variants_ the choice of tool, and the level wraps their arrival
 * and teardown callbacks to add its own object switches. FirstFrame has to hide the later steps'
 * objects and store the tool homes before StartStep1 runs.
 */
#include "levels/level08/level8.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "shell/statics.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kWiperX = 0.09f;  // the wipers and the floor scrubber stop a little right of the middle
}  // namespace

// Each variant has its own home (movement B), a press hides the popup only after 0.55 s; every swap frames
// its step again. Slots 0-5 are steps 1-6.
Level8::Level8() : kit_(*this, steps::StepStyle::ByHand()), variants_(*this) {
    struct Spec {
        Tools kind;
        eng::Ref<BasicDrag>* tool;
        UnlockScratchToolData* set;
        ZoomPos* zoom;
        std::vector<eng::Ref<PlayParticlesOnCollision>>* particles;
        std::function<bool()> current;
    };
    // Row order fixes the slot numbers: Step attaches slot n - 1 and FirstFrame copies the homes
    // in the same order, so rows can't be moved alone. The pointers lead to this object's own
    // fields. shower1 and wiper1 each stand in two rows and `current` tells these apart: with
    // showerIndex 1, slot 0 answers false and slot 4 true. foam2 and floorscrubber1 occur once and
    // need no such test.
    const Spec specs[] = {
        {Tools::shower1, &ToolStepN[1], &showerUnlock1, &ZoomStepN[1], &showerColList, [this] { return showerIndex == 0; }},
        {Tools::wiper1, &ToolStepN[2], &wiperUnlock, &ZoomStepN[2], &wiperColList, [this] { return wiperIndex == 0; }},
        {Tools::foam2, &ToolStepN[3], &foamUnlock, &ZoomStepN[3], &foamColList, {}},
        {Tools::floorscrubber1, &ToolStepN[4], &floorScruberUnlock, &ZoomStepN[4], &FoamMixCols, {}},
        {Tools::shower1, &ToolStepN[5], &showerUnlock2, &ZoomStepN[5], nullptr, [this] { return showerIndex == 1; }},
        {Tools::wiper1, &ToolStepN[6], &wiperUnlock2, &ZoomStepN[6], nullptr, [this] { return wiperIndex == 1; }},
    };
    for (const Spec& s : specs) {
        steps::VariantSlot v;
        v.kind = s.kind;
        v.tool = s.tool;
        v.scratch = s.set;
        v.zoom = s.zoom;
        v.particles = s.particles;
        v.current = s.current;
        variants_.Add(std::move(v));
    }
}

// ---- First frame ----

void Level8::OnFirstFrame() {
    // A set short of tools or tips would leave a pick with nothing to swap in or aim the surfaces at.
    const std::pair<const char*, const UnlockScratchToolData*> sets[] = {
        {"showerUnlock1", &showerUnlock1}, {"wiperUnlock", &wiperUnlock},   {"foamUnlock", &foamUnlock},
        {"floorScruberUnlock", &floorScruberUnlock}, {"showerUnlock2", &showerUnlock2}, {"wiperUnlock2", &wiperUnlock2}};
    // A short set is only logged and the level still starts. Three tools with two tips already
    // count as short.
    for (const auto& [name, set] : sets)
        if (set->tool_list.size() < 3 || set->tool_tips.size() < 3)
            eng::log::Error(object().path() + " Level8: " + name + " needs three tools and three tool_tips (has " +
                            std::to_string(set->tool_list.size()) + " and " + std::to_string(set->tool_tips.size()) +
                            ")");
    eng::StartRoutine(this, FirstFrame());
}

eng::Routine Level8::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // ToolStep3Follow stays as the template has it.
    for (auto* f : {&ToolStepNFollow[1], &ToolStepNFollow[2], &ToolStepNFollow[4], &ToolStepNFollow[5], &ToolStepNFollow[6]})
        StepKit::SetEnabled(f->Get(), false);
    // Step 5 has no entry in StepNCols, so ShowerCols takes its place in this list. Each object
    // here comes back when the tool of its step arrives.
    for (eng::Object* o : {StepNCols[1].Get(), StepNCols[2].Get(), FoamLayer.Get(), StepNCols[3].Get(), StepNCols[4].Get(),
                           ShowerCols.Get(), LayerStepN[5].Get(), StepNCols[6].Get()})
        StepKit::SetActive(o, false);
    for (auto* sr : {&MudUnderStepN[1], &MudUnderStepN[2], &WaterUnderStep6})
        if (eng::SpriteRenderer* r = sr->Get()) r->object().SetActive(false);
    // These two stay on until the shower of step 5 arrives and StartStep5 turns them off.
    StepKit::SetActive(LayerStepN[4].Get(), true);
    StepKit::SetActive(LayerBlueSoap.Get(), true);
    variants_.StorePositions();
    // Listed in slot order, so homes[4] belongs to step 5's shower. The loop copies the homes into
    // the reflected def_SPos fields, which is why StorePositions has to come first.
    std::vector<eng::Vec3>* homes[] = {&def_SPos_Shower1, &def_SPos_wiper, &def_SPos_foam,
                                       &def_SPos_floorScrub, &def_SPos_Shower2, &def_SPos_wiper2};
    for (int s = 0; s < 6; ++s) {
        const auto& h = variants_.homes(s);
        *homes[s] = {h.begin(), h.end()};
    }
    co_await eng::WaitSeconds(1.0f);
    // The handler of the popup's reports, whatever the switches hold (the homes are taken again: unmoved).
    variants_.Subscribe();
    StartStep1();
}

// ---- The step form ----

ToolStep Level8::Step(int n) {
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNFollow[n];
    s.col = StepNCols[n];
    // Slots count from 0 and steps from 1: step 5 gets slot 4. Attach supplies the popup callbacks
    // that StartTool and EndTool then wrap.
    variants_.Attach(s, n - 1);
    return s;
}

void Level8::StartTool(int n, float x, std::function<void()> arrive) {
    ToolStep s = Step(n);
    // `popup` is the callback Attach left in onArrive. It runs after `arrive`, so the step's
    // objects are on before the variants are offered. It is called untested because all six steps
    // have a slot; an empty std::function would throw. Without an `arrive` the popup callback
    // simply stays in place.
    if (arrive)
        s.onArrive = [arrive = std::move(arrive), popup = std::move(s.onArrive)] {
            arrive();
            popup();
        };
    kit_.StartTool(s, steps::In(x, 0.5f), {.advanceHud = n > 1});
}

bool Level8::EndTool(int n, bool& guard, const ZoomPos& nextZoom, const char* next, float delay,
                     std::function<void()> teardown) {
    ToolStep s = Step(n);
    // The variants' own teardown runs first, then the step's, then the camera moves. nextZoom is
    // captured by value, so the lambda doesn't depend on the caller's reference.
    s.onTeardown = [this, nextZoom, teardown = std::move(teardown), close = std::move(s.onTeardown)] {
        close();
        if (teardown) teardown();
        kit_.Frame(nextZoom);
    };
    return kit_.EndTool(guard, s, kit_.style().exit, next, {.delay = delay});
}

void Level8::FadeOut(const eng::Ref<eng::SpriteRenderer>& sr) {
    eng::SpriteRenderer* r = sr.Get();
    if (!r) return;
    // An older tween on this renderer would go on writing alpha against the new one, so it is
    // killed first. The callback tests its Ref because the sprite may be gone by the time the fade
    // ends.
    tw::KillTweens(r);
    eng::Ref<eng::SpriteRenderer> h(r);
    steps::FadeAlpha(r, 0, 1, 1).OnComplete([h] {
        if (h) h->object().SetActive(false);
    });
}

// ---- Steps ----

void Level8::StartStep1() {
    // With showerIndex at 0, slot 0 is the current one for shower picks before its popup can open.
    // This start also frames its own view, since no done method has run before it.
    showerIndex = 0;
    variants_.lastIndex = -1;
    kit_.Frame(ZoomStepN[1]);
    StartTool(1, 0, [this] {
        if (eng::SpriteRenderer* r = MudUnderStepN[1].Get()) r->object().SetActive(true);
    });
}

void Level8::Step1Done() {
    // showerIndex goes to 1 in the teardown, so shower picks belong to slot 4 well before step 5
    // offers them. StartStep2 is due after 1 s, just as the mud begins to fade; the mud is hidden
    // at 2 s.
    EndTool(1, isStep1Done, ZoomStepN[2], "StartStep2", 1, [this] {
        showerIndex = 1;
        FadeOut(MudUnderStepN[1]);
    });
}

void Level8::StartStep2() {
    wiperIndex = 0;
    StartTool(2, kWiperX, [this] {
        if (eng::SpriteRenderer* r = MudUnderStepN[2].Get()) r->object().SetActive(true);
    });
}

void Level8::Step2Done() {
    // The same handover for the wiper: from here on slot 5, step 6's, is the current one for wiper
    // picks.
    EndTool(2, isStep2Done, ZoomStepN[3], "StartStep3", 1, [this] {
        wiperIndex = 1;
        FadeOut(MudUnderStepN[2]);
    });
}

void Level8::StartStep3() {
    StartTool(3, 0, [this] { StepKit::SetActive(FoamLayer.Get(), true); });
}

void Level8::Step3Done() {
    // Step 4 waits 3 s instead of the 1 s used after steps 1 and 2. The view swap starts at 1 s,
    // which leaves it 2 s before the scrubber is called in.
    EndTool(3, isStep3Done, ZoomStepN[4], "StartStep4", 3, [this] {
        // The screen is covered from 1 s on; the close view comes in while it is.
        kit_.ViewSwap([this] {
            StepKit::SetActive(View1.Get(), false);
            StepKit::SetActive(View2.Get(), true);
        }, {.after = 1});
    });
}

// No `arrive` is needed: StepNCols[4], passed along by Step, is the one object this step switches
// on.
void Level8::StartStep4() { StartTool(4, kWiperX); }

void Level8::Step4Done() { EndTool(4, isStep4Done, ZoomStepN[5], "StartStep5", 1); }

void Level8::StartStep5() {
    StartTool(5, 0, [this] {
        // The layers change only on arrival, so the soaped floor stays in view while the shower
        // slides in. ShowerCols is switched on by hand because Step has no collider object to pass
        // for step 5.
        StepKit::SetActive(LayerStepN[4].Get(), false);
        StepKit::SetActive(LayerStepN[5].Get(), true);
        StepKit::SetActive(LayerBlueSoap.Get(), false);
        StepKit::SetActive(ShowerCols.Get(), true);
    });
}

void Level8::Step5Done() { EndTool(5, isStep5Done, ZoomStepN[6], "StartStep6", 1); }

void Level8::StartStep6() {
    StartTool(6, kWiperX, [this] {
        if (eng::SpriteRenderer* r = WaterUnderStep6.Get()) r->object().SetActive(true);
    });
}

void Level8::Step6Done() {
    // The end is timed so that the view is clear first: the water is hidden at 2 s (1 s wait plus
    // 1 s fade), the popup closes at 2 s, and LevelComplete follows at 2.5 s.
    EndTool(6, isStep6Done, MainZoom, "LevelComplete", 2.5f, [this] {
        FadeOut(WaterUnderStep6);
        // The popup goes even if the player never touched it.
        kit_.After(2, [this] { HideSelection(); });
    });
}

void Level8::Reflect(eng::TypeBuilder<Level8>& t) {
    using L = Level8;
    // The strings are the names templates and by-name calls use, so "StartStep2" here has to match
    // the text Step1Done passes. The empty name leaves index 5 of StepNCols unbound, and {4, 5}
    // limits LayerStepN to those two indexes. The variant sets aren't marked Required;
    // OnFirstFrame checks their sizes instead.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family({"ToolStep1Follow", "Tool2Step1Follow", "ToolStep3Follow", "ToolStep4Follow", "ToolStep5Follow",
                 "ToolStep6Follow"},
                &L::ToolStepNFollow, eng::Required)
        .Family({"ShowerCols1", "WiperCols", "FoamCols", "MachineCols", "", "WiperCols6"}, &L::StepNCols, eng::Required)
        .Family("MudUnderStep%d", &L::MudUnderStepN, eng::Required)
        .Field(ENG_FIELD(L, showerColList), eng::Required)
        .Field(ENG_FIELD(L, wiperColList), eng::Required)
        .Field(ENG_FIELD(L, FoamLayer), eng::Required)
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, foamColList), eng::Required)
        .Field(ENG_FIELD(L, FoamMixCols), eng::Required)
        .Family("LayerStep%d", &L::LayerStepN, eng::Required, {4, 5})
        .Field(ENG_FIELD(L, LayerBlueSoap), eng::Required)
        .Field(ENG_FIELD(L, ShowerCols), eng::Required)
        .Field(ENG_FIELD(L, WaterUnderStep6), eng::Required)
        .Field(ENG_FIELD(L, showerUnlock1))
        .Field(ENG_FIELD(L, def_SPos_Shower1))
        .Field(ENG_FIELD(L, wiperUnlock))
        .Field(ENG_FIELD(L, def_SPos_wiper))
        .Field(ENG_FIELD(L, foamUnlock))
        .Field(ENG_FIELD(L, def_SPos_foam))
        .Field(ENG_FIELD(L, floorScruberUnlock))
        .Field(ENG_FIELD(L, def_SPos_floorScrub))
        .Field(ENG_FIELD(L, showerUnlock2))
        .Field(ENG_FIELD(L, def_SPos_Shower2))
        .Field(ENG_FIELD(L, wiperUnlock2))
        .Field(ENG_FIELD(L, def_SPos_wiper2))
        .Field(ENG_FIELD(L, showerIndex))
        .Field(ENG_FIELD(L, wiperIndex))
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
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
