/*
 * Plays the boot level as a chain of steps: a start method brings a tool in, and the matching done
 * method retires it and schedules the next start by name. The first-frame routine sets the opening
 * state, records the tools' homes and then sets the chain going. Steps 1 to 4 and 11 pass through
 * StartTool and EndTool, which build a ToolStep and let variants_ add its popup and teardown.
 * Steps 7, 8 and 10 drive kit_ directly because their entrances or endings differ. The done flags
 * keep a repeated report from ending a step twice.
 */
#include "levels/level04/level4.h"

#include <string>

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The result can be null, so it is tested before use.
UI_Manager* Hud() { return UI_Manager::instance.Get(); }

void HidePopup() {
    if (UI_Manager* ui = Hud()) ui->ShowToolSelection(false);
}

Slide SlideIn(float delay) { return Slide{.x = 0, .delay = delay}; }

// Switches the whole object that carries the pulse, not just its animation; an unset reference is
// passed over.
void ShowPulse(const eng::Ref<OutlinePulse>& p, bool shown) {
    if (OutlinePulse* o = p.Get()) StepKit::SetActive(&o->object(), shown);
}

// The variant slots in step order.
enum Slot { kBrush3, kFoam2, kBrush2, kShower2, kCloth1 };

}  // namespace

// One home per step (the step tool's), the popup hides at once on a press.
Level4::Level4()
    : kit_(*this, steps::StepStyle::Updated()),
      variants_(*this, steps::VariantStyle{steps::VariantMove::SharedHome, steps::PopupHide::Immediate}) {
    // The slot holds pointers to this component's fields rather than copies, so template data
    // filled in after construction and a tool field changed by a pick are both seen through it.
    // The Add calls below must keep the order of the Slot enum, because Step hands those enum
    // values to Attach as slot numbers.
    auto add = [](Tools kind, eng::Ref<BasicDrag>* tool, const UnlockScratchToolData* set, const ZoomPos* zoom,
                  bool status) {
        steps::VariantSlot v;
        v.kind = kind;
        v.tool = tool;
        v.scratch = set;
        v.zoom = zoom;
        v.passStatus = status;
        return v;
    };
    steps::VariantSlot brush3 = add(Tools::brush3, &ToolStepN[1], &dusterUnlock, &ZoomStepN[1], true);
    // The list is still empty while the constructor runs, which is why its address is stored and
    // not its contents.
    brush3.particles = &FungusCollisionList;
    variants_.Add(std::move(brush3));
    variants_.Add(add(Tools::foam2, &ToolStepN[2], &foamUnlock, &ZoomStepN[2], true));
    steps::VariantSlot brush2 = add(Tools::brush2, &ToolStepN[3], &foamMixUnlock, &ZoomStepN[3], true);
    brush2.particles = &foamMixColList;
    variants_.Add(std::move(brush2));
    // The shower and the cloth have no zoom for a pick to frame and set passStatus to false,
    // unlike the three slots above.
    variants_.Add(add(Tools::shower2, &ToolStepN[4], &showerUnlock, nullptr, false));
    variants_.Add(add(Tools::cloth1, &ToolStepN[11], &clothUnlock, nullptr, false));
}

// ---- First frame ----

void Level4::OnFirstFrame() {
    // The dip walks four legs; a shorter list would stop the bottle step before its tool is armed.
    if (ToolStep10Targets.size() < 4)
        eng::log::Error(object().path() + " Level4: ToolStep10Targets has " + std::to_string(ToolStep10Targets.size()) +
                        " targets, the dip needs four; step 10's tool comes straight in");
    eng::StartRoutine(this, FirstFrame());
}

// Runs as a coroutine, so the lines after each co_await wait for it without blocking the frame.
// The colliders and layers of steps such as 3, 4, 10 and 11 start hidden here and are switched on
// when their step begins or its tool arrives.
eng::Routine Level4::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(FungusCols.Get(), false);
    StepKit::SetEnabled(ToolStepNFollower[1].Get(), false);
    StepKit::SetActive(FoamCols.Get(), false);
    StepKit::SetActive(MixE.Get(), false);
    StepKit::SetActive(FoamCols3.Get(), false);
    StepKit::SetEnabled(ToolStepNFollower[3].Get(), false);
    StepKit::SetActive(MudStep4.Get(), false);
    StepKit::SetEnabled(ToolStepNFollower[7].Get(), false);
    StepKit::SetActive(FoamLayer10.Get(), false);
    StepKit::SetActive(FoamCols10.Get(), false);
    StepKit::SetActive(FoamLayer11.Get(), false);
    StepKit::SetActive(FoamCols11.Get(), false);
    // The homes are taken before StartStep1 moves the first tool; taken later, they could record a
    // place halfway through a slide.
    variants_.StorePositions();
    eng::Vec3* homes[] = {&def_SPos_duster, &def_SPos_foam, &def_SPos_foamMix, &def_SPos_shower, &def_SPos_cloth};
    // homes[] follows the Slot order: with s = 1, def_SPos_foam receives the first home of slot
    // kFoam2. Reordering one list means reordering the other.
    for (int s = 0; s < 5; ++s) *homes[s] = variants_.homes(s)[0];
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    // Subscribing after StartStep1 is still early enough, because the first tool waits 0.5 s
    // before it slides and the popup block runs on arrival.
    variants_.Subscribe();
}

// ---- The variant steps' form ----

ToolStep Level4::Step(int n) {
    const int f = n >= 1 && n <= 4 ? n : 11;  // the cloth's fields are number 11; its step reports 8
    // The step is built afresh on every call, so EndTool reads the tool field again and acts on a
    // variant picked since StartTool ran.
    ToolStep s;
    s.tool = ToolStepN[f];
    s.follow = ToolStepNFollower[f];
    s.k = f == 11 ? 8 : n;
    // Maps a step number to its slot: step 3 reads slot[2], which is kBrush2, and step 11 takes
    // kCloth1. The number must be 1 to 4 or 11, since 0 or less would index before the array.
    const int slot[] = {kBrush3, kFoam2, kBrush2, kShower2};
    variants_.Attach(s, n <= 4 ? slot[n - 1] : kCloth1);
    return s;
}

// Slide-in to local x 0 after `delay`; on arrival input (by hand, step 3 through ToolInputToggle), follower,
// `arrive`, then the popup block.
void Level4::StartTool(int n, float delay, std::function<void()> arrive) {
    ToolStep s = Step(n);
    if (n != 3) s.input = InputMode::ByHand;
    if (arrive) {
        // The handler left by Attach is moved into popup before the wrapper takes its place in
        // onArrive. It is called without an empty check, and an empty std::function throws, so
        // this path depends on Attach having set it.
        s.onArrive = [arrive = std::move(arrive), popup = std::move(s.onArrive)] {
            arrive();
            popup();
        };
    }
    // Step 1 leaves the HUD where it is; steps 2, 3, 4 and 11 advance it as they start.
    kit_.StartTool(s, SlideIn(delay), {.advanceHud = n > 1});
}

// Follower off, input off through ToolInputToggle, `teardown`, the variant teardown, the exit, the next
// step by name after `delay`, the step's event.
bool Level4::EndTool(int n, bool& guard, const char* next, float delay, std::function<void()> teardown) {
    // The guard comes in by reference so that ending the step can mark it. Callers take a false
    // result as a report that came too late and skip their own effects.
    ToolStep s = Step(n);
    if (teardown) s.onTeardown = [teardown = std::move(teardown), close = std::move(s.onTeardown)] {
        close();
        teardown();
    };
    return kit_.EndTool(guard, s, next, {.delay = delay});
}

// ---- Steps 1 to 4: scrubbing ----

void Level4::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    // The colliders go on in the arrival handler, so they stay off through the 0.5 s delay and the
    // slide.
    StartTool(1, 0.5f, [this] { StepKit::SetActive(FungusCols.Get(), true); });
}

void Level4::Step1Done() {
    if (!EndTool(1, isStep1Done, "StartStep2")) return;
    StepKit::SetActive(FungusCols.Get(), false);
    kit_.Frame(MainZoom);
}

void Level4::StartStep2() {
    kit_.Frame(ZoomStepN[2]);
    StartTool(2, 0);
}

void Level4::Step2Done() {
    // The guard is tested here as well because FoamCols is switched off before EndTool gets to
    // look at it.
    if (isStep2Done) return;
    StepKit::SetActive(FoamCols.Get(), false);
    // Step 3 follows after 2 s instead of the default 1, and the popup is hidden as part of the
    // teardown.
    EndTool(2, isStep2Done, "StartStep3", 2, HidePopup);
}

// Framed by ZoomStep1 as it begins; a pick during the step frames ZoomStep3.
void Level4::StartStep3() {
    kit_.Frame(ZoomStepN[1]);
    StartTool(3, 0.5f, [this] { StepKit::SetActive(FoamCols3.Get(), true); });
}

void Level4::Step3Done() {
    if (!EndTool(3, isStep3Done, "StartStep4")) return;
    kit_.After(1, HidePopup);  // as the exit ends (0.5 s wait, 0.5 s slide)
    StepKit::SetActive(FoamCols3.Get(), false);
    // The foam fades over 1 s, the same time that EndTool's default delay leaves before StartStep4
    // swaps Mix for MixE.
    StepKit::Fade(Foam, 0, 1);
    kit_.Frame(MainZoom);
}

void Level4::StartStep4() {
    StartTool(4, 0);
    // The swap to MixE and the fade of the layers start with the step and do not wait for the
    // shower to arrive.
    StepKit::SetActive(Mix.Get(), false);
    StepKit::SetActive(MixE.Get(), true);
    StepKit::SetActive(MudStep4.Get(), true);
    for (auto& sr : LayersToFade4) StepKit::Fade(sr, 0, 0.5f);
}

// The chain jumps from method 4 to method 7. The string has to match a name registered in Reflect,
// so renaming a start method means changing both.
void Level4::Step4Done() { EndTool(4, isStep4Done, "StartStep7"); }

// ---- Step 7 (fifth): the tube's cap comes off, a hand points until the first press ----

void Level4::StartStep7() {
    // The HUD is advanced by hand because this step does not go through kit_.StartTool.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[5]);
    // The tool and its cap wait 1 s after the camera is framed. The cap is hidden 1.2 s after
    // that, so about 2.2 s into the step.
    kit_.After(1, [this] {
        StepKit::SetActive(ToolStep7Cap.Get(), true);
        ToolStep s;
        s.tool = ToolStepN[7];
        s.follow = ToolStepNFollower[7];
        s.input = InputMode::ByHand;
        s.onArrive = [this] {
            kit::PlaySfx(1, CapOpen, 0);
            ShowPulse(ToolStep7Indication, true);
            if (OutlinePulse* p = ToolStep7Indication.Get()) p->EnableAnim();
            StepKit::SetActive(Hand8.Get(), true);
            // Bound on arrival, so a press before the hand is shown does not count. HideHand takes
            // the binding off again at the first press.
            if (BasicDrag* tool = ToolStepN[7].Get()) tool->OnMouseDownEvent.Add(this, &Level4::HideHand);
        };
        // The step is captured by value because the slide ends long after this lambda has
        // returned, and a reference to the local would dangle.
        if (BasicDrag* tool = ToolStepN[7].Get()) kit_.SlideObject(&tool->object(), SlideIn(0), [this, s] { kit_.Arrive(s); });
        kit_.After(1.2f, [this] { StepKit::SetActive(ToolStep7Cap.Get(), false); });
    });
}

void Level4::HideHand() {
    StepKit::SetActive(Hand8.Get(), false);
    // The key is made from the same object and method as the Add in StartStep7, which is what
    // identifies the binding to remove.
    if (BasicDrag* tool = ToolStepN[7].Get()) tool->OnMouseDownEvent.Remove(eng::HandlerKey::Of(this, &Level4::HideHand));
}

void Level4::Step7Done() {
    ToolStep s;
    s.tool = ToolStepN[7];
    s.follow = ToolStepNFollower[7];
    // The event number follows the order of play, so method 7 reports as step 5.
    s.k = 5;
    s.onTeardown = [this] { ShowPulse(ToolStep7Indication, false); };
    kit_.EndTool(isStep7Done, s, "StartStep8", {.delay = 1});
}

// ---- Step 8 (sixth): the heel piece pressed on; the hand shows while it is away from its place ----

void Level4::StartStep8() {
    // Advanced here, and advanceHud is false in the StartTool call below, so the HUD moves on
    // once.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[8]);
    ToolStep s;
    s.tool = ToolStepN[8];
    s.input = InputMode::ByHand;
    s.outlines = {Indication8};
    s.onArrive = [this] {
        if (BasicDrag* tool = ToolStepN[8].Get()) {
            // Unlike HideHand, these two handlers do not unbind at the first press, because the
            // hand has to come back whenever the piece is let go away from its place.
            tool->OnMouseDownEvent.Add(this, &Level4::HandPress);
            tool->OnMouseUpEvent.Add(this, &Level4::HandRelease);
        }
        StepKit::SetActive(Hand8.Get(), true);
    };
    kit_.StartTool(s, SlideIn(0), {.advanceHud = false});
}

void Level4::HandPress() { StepKit::SetActive(Hand8.Get(), false); }

void Level4::HandRelease() {
    const BasicDrag* tool = ToolStepN[8].Get();
    // With dontResetItIsInCollider set the piece is taken as placed and the hand stays hidden. A
    // missing tool leaves the hand as it was.
    if (tool && !tool->dontResetItIsInCollider) StepKit::SetActive(Hand8.Get(), true);
}

// The placement reports once, but a template may bind the report twice: the step ends once.
void Level4::Step8Done() {
    if (step8Ended_) return;
    // The step ends without kit_.EndTool, so no exit is asked for here and the heel piece can stay
    // on the boot.
    step8Ended_ = true;
    StepKit::SetActive(Hand8.Get(), false);
    ShowPulse(Indication8, false);
    kit_.ScheduleNext("StartStep10", 1);
    kit_.StepEvent(6);
}

// ---- Step 10 (seventh): the dauber dips into the polish bottle, then polishes the fresh layer ----

void Level4::StartStep10() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[10]);
    // The bottle slides in first; the tool's own move waits 0.75 s so that it follows the bottle.
    if (eng::Object* bottle = Tool10Bottle.Get()) {
        bottle->SetActive(true);
        kit_.SlideObject(bottle, SlideIn(0), [this] { kit::PlaySfx(2, LidOpen, 0); });
    }
    BasicDrag* tool = ToolStepN[10].Get();
    if (!tool) return;
    eng::Object* obj = &tool->object();
    tw::KillTweens(obj);
    // Target 0 is tested for null because it is dereferenced just below. A null among the later
    // targets is handled in DipLeg, which then moves to the local origin.
    if (ToolStep10Targets.size() < 4 || !ToolStep10Targets[0]) {
        kit_.SlideObject(obj, SlideIn(0.75f), [this] { DipLeg(4); });
        return;
    }
    // The whole dip takes 0.75 s of delay, 0.5 s to target 0, 0.2 s into the bottle, 8 x 0.2 = 1.6
    // s of dabbing and 0.5 s out, so the tool is armed after about 3.55 s.
    tw::MoveLocal(obj, ToolStep10Targets[0]->transform().localPosition(), 0.5f).SetDelay(0.75f).OnComplete([this] {
        DipLeg(1);
    });
}

// Leg 1: the rub sound and into the bottle; 2: four times down and up; 3: out while the bottle leaves;
// 4: the tool is armed over the fresh layer.
void Level4::DipLeg(int leg) {
    // Time passes between legs, so the tool is looked up anew in each one; if it is gone, the
    // chain simply stops.
    BasicDrag* tool = ToolStepN[10].Get();
    if (!tool) return;
    eng::Object* obj = &tool->object();
    auto local = [this](size_t i) {
        eng::Object* t = i < ToolStep10Targets.size() ? ToolStep10Targets[i].Get() : nullptr;
        return t ? t->transform().localPosition() : eng::Vec3{};
    };
    // A leftover tween would pull the tool against the move that this leg starts.
    tw::KillTweens(obj);
    switch (leg) {
    case 1:
        kit::PlaySfx(3, ToolRub, 0);
        tw::MoveLocal(obj, local(1), 0.2f).OnComplete([this] { DipLeg(2); });
        return;
    case 2:
        // Yoyo turns round on each loop, so 8 loops make 4 trips there and back. The even count
        // brings the tool back to target 1, from where leg 3 leaves; an odd count would end it at
        // target 2.
        tw::MoveLocal(obj, local(2), 0.2f).SetLoops(8, tw::LoopType::Yoyo).OnComplete([this] { DipLeg(3); });
        return;
    case 3:
        if (eng::Object* bottle = Tool10Bottle.Get()) kit_.SlideObject(bottle, Slide{.x = -20, .delay = 0});
        tw::MoveLocal(obj, local(3), 0.5f).OnComplete([this] { DipLeg(4); });
        return;
    // Reached from leg 3, or straight from StartStep10 when the targets do not suffice, so it must
    // not rely on anything an earlier leg did.
    default: {
        ToolStep s;
        s.tool = ToolStepN[10];
        s.follow = ToolStepNFollower[10];
        s.input = InputMode::ByHand;
        s.onArrive = [this] {
            StepKit::SetActive(FoamLayer10.Get(), true);
            StepKit::SetActive(FoamCols10.Get(), true);
        };
        kit_.Arrive(s);
        return;
    }
    }
}

void Level4::Step10Done() {
    ToolStep s;
    s.tool = ToolStepN[10];
    s.follow = ToolStepNFollower[10];
    s.k = 7;
    // FoamLayer10 stays visible after this step; it is hidden when the cloth of step 11 arrives.
    if (kit_.EndTool(isStep10Done, s, "StartStep11", {.delay = 1})) StepKit::SetActive(FoamCols10.Get(), false);
}

// ---- Step 11 (eighth): the cloth buffs the polish to a shine ----

void Level4::StartStep11() {
    // The polish layer gives way to the buffing layer in the arrival handler, so the boot keeps
    // its polished look until the cloth is there.
    StartTool(11, 0, [this] {
        StepKit::SetActive(FoamLayer10.Get(), false);
        StepKit::SetActive(FoamLayer11.Get(), true);
        StepKit::SetActive(FoamCols11.Get(), true);
        StepKit::SetActiveAll(LayerDisable11, false);
        StepKit::SetActive(LayerEnable11.Get(), true);
    });
}

void Level4::Step11Done() {
    ToolStep s = Step(11);
    s.input = InputMode::ByHand;
    // The null name means that no further step is scheduled; the level's completion is scheduled
    // below instead, 1.5 s later, while the stars show.
    if (!kit_.EndTool(isStep11Done, s, nullptr)) return;
    StepKit::SetActive(StarParticles.Get(), true);
    StepKit::SetActive(FoamCols11.Get(), false);
    kit_.ScheduleLevelComplete(1.5f);
}

void Level4::ToolUnlocked(int i) { variants_.ToolUnlocked(i); }

void Level4::Reflect(eng::TypeBuilder<Level4>& t) {
    using L = Level4;
    // The numbers in braces say which members of a family get a template name: ZoomStep4, for one,
    // has none. A step method started by name needs a Method entry, while HandPress, HandRelease
    // and DipLeg are reached from code and have none. MinCount(4) states the same minimum that
    // OnFirstFrame checks.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 5, 8, 10})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 3, 4, 7, 8, 10, 11})
        .Family("ToolStep%dFollower", &L::ToolStepNFollower, eng::NoFlags, {1, 2, 3, 4, 7, 10, 11})
        .Field(ENG_FIELD(L, FungusCols))
        .Field(ENG_FIELD(L, FungusCollisionList))
        .Field(ENG_FIELD(L, FoamCols))
        .Field(ENG_FIELD(L, Foam))
        .Field(ENG_FIELD(L, Mix))
        .Field(ENG_FIELD(L, MixE))
        .Field(ENG_FIELD(L, FoamCols3))
        .Field(ENG_FIELD(L, foamMixColList))
        .Field(ENG_FIELD(L, MudStep4))
        .Field(ENG_FIELD(L, LayersToFade4))
        .Field(ENG_FIELD(L, ToolStep7Cap))
        .Field(ENG_FIELD(L, ToolStep7Indication))
        .Field(ENG_FIELD(L, CapOpen))
        .Field(ENG_FIELD(L, Indication8))
        .Field(ENG_FIELD(L, Hand8))
        .Field(ENG_FIELD(L, ToolStep10Targets)).MinCount(4)
        .Field(ENG_FIELD(L, Tool10Bottle))
        .Field(ENG_FIELD(L, FoamLayer10))
        .Field(ENG_FIELD(L, FoamCols10))
        .Field(ENG_FIELD(L, LidOpen))
        .Field(ENG_FIELD(L, ToolRub))
        .Field(ENG_FIELD(L, FoamLayer11))
        .Field(ENG_FIELD(L, FoamCols11))
        .Field(ENG_FIELD(L, LayerDisable11))
        .Field(ENG_FIELD(L, LayerEnable11))
        .Field(ENG_FIELD(L, StarParticles))
        .Field(ENG_FIELD(L, dusterUnlock))
        .Field(ENG_FIELD(L, def_SPos_duster))
        .Field(ENG_FIELD(L, foamUnlock))
        .Field(ENG_FIELD(L, def_SPos_foam))
        .Field(ENG_FIELD(L, foamMixUnlock))
        .Field(ENG_FIELD(L, def_SPos_foamMix))
        .Field(ENG_FIELD(L, showerUnlock))
        .Field(ENG_FIELD(L, def_SPos_shower))
        .Field(ENG_FIELD(L, clothUnlock))
        .Field(ENG_FIELD(L, def_SPos_cloth))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("HideHand", &L::HideHand)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done)
        .Method("ToolUnlocked", &L::ToolUnlocked)
        .Method("ShowSelection", &L::ShowSelection)
        .Method("HideSelection", &L::HideSelection);
}

}  // namespace shine
