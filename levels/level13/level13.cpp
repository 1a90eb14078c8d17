/*
 * Drives level 13 as a chain of steps. A StartStep method brings in what the player needs;
 * template events, support components or hooked drag events later call the matching counting or
 * Done method. That one checks a flag so that it acts once, then has kit_ schedule the next start.
 * Next steps are given as strings, so a method scheduled this way must also be listed under that
 * name in Reflect. Where the view changes, kit_.ViewSwap runs a callback that cuts the camera,
 * switches the views and carries on from there.
 */
#include "levels/level13/level13.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/level13/vinegar.h"
#include "shell/audio_controller.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
UI_Manager* Hud() { return UI_Manager::instance.Get(); }

// Input by hand: on sets canDrag and the collider only.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;
    return s;
}

// Rust hints show once fewer than this many pieces are left (with one outline per piece).
constexpr int kRustHintLeft = 10;
}  // namespace

Level13::Level13() : kit_(*this, Style()) {}

void Level13::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Switches off colliders, pulses and layers that later steps turn on, whatever state the template
// left them in, so that they cannot be pressed or seen too early. Step 1 starts a second after
// that.
eng::Routine Level13::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabledAll(ItemColsStep1, false);
    StepKit::SetEnabledAll(NailColsStep2, false);
    StepKit::Pulse(NailPulse2, false);
    StepKit::SetActive(Step3Col.Get(), false);
    StepKit::SetEnabled(BottleCol.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    StepKit::SetActiveAll(EnableLayersStep5, false);
    for (auto* o : {&Wet, &Mix, &MixE, &Shine, &SprayLayer7, &LastLayer8}) StepKit::SetActive(o->Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[8].Get(), false);
    StepKit::SetActive(NailHolderTargets.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of the tool steps as the fields name them, by method number: methods 8 and 9 report steps 7 and 8,
// and any other method is method 9.
ToolStep Level13::Step(int method) const {
    // Step(8) gives k 7 with the tool and zoom of slot 8. Step(2) would fall through to 9 and give
    // k 8, so call this only with 1, 3, 5, 6, 8 or 9.
    const int m = method == 1 || method == 3 || method == 5 || method == 6 || method == 8 ? method : 9;
    ToolStep s;
    s.k = m >= 8 ? m - 1 : m;
    s.tool = ToolStepN[m];
    s.follow = ToolStepNCameraFollow[m];
    // Methods 3 and 9 come right after a view swap that has already framed them (Step2Done uses
    // MainZoom, Step8Done uses ZoomStepN[9]), so they carry no zoom of their own.
    if (m != 3 && m != 9) s.zoom = ZoomStepN[m];
    if (m == 1) s.pieces = ItemColsStep1;
    if (m == 3) s.col = Step3Col;
    if (m == 6) s.enable = {MixE, Shine}, s.disable = {Wet, Mix};
    if (m == 8) s.enable = {LastLayer8};
    return s;
}

// ---- Step 1: the rust pieces, counted; the step always ends at a release of the scrubber ----

void Level13::StartStep1() {
    // The outline handlers test currentItem themselves, so they can be hooked from the start and
    // stay quiet until the count is high enough.
    kit_.HookHints(ToolStepN[1].Get(), this, &Level13::OffRustoutline, &Level13::OnRustoutline);
    kit_.StartTool(Step(1), In(-0.6f, 0.5f), {.advanceHud = false});
}

void Level13::RustRemovedStep1() {
    // CountPiece is true for the piece that completes the count, so the end is hooked a single
    // time. The total is the number of colliders: an entry in ItemColsStep1 that never reports
    // would keep the step from ending.
    if (kit_.CountPiece(currentItem, static_cast<int>(ItemColsStep1.size()), isStep1Done))
        kit_.FinishAtRelease(ToolStepN[1].Get(), this, &Level13::Step1Done);
}

void Level13::OnRustoutline() {
    // With 30 outlines the test is currentItem > 20, so hints begin at 21 pieces removed, 9 left.
    // With fewer than 10 outlines the right side is negative and they show from the start. The
    // cast matters: in size_t that subtraction would wrap to a huge number.
    if (!outlineRust.empty() && currentItem > static_cast<int>(outlineRust.size()) - kRustHintLeft)
        StepKit::Pulse(outlineRust, true);
}
void Level13::OffRustoutline() {
    // The same test as in OnRustoutline. The count only grows during the step, so outlines that
    // were switched on also pass the test here and are switched off.
    if (!outlineRust.empty() && currentItem > static_cast<int>(outlineRust.size()) - kRustHintLeft)
        StepKit::Pulse(outlineRust, false);
}

void Level13::Step1Done() {
    // isStep1Done is already true by now, set with the last piece. Passing it as the guard would
    // make the step look ended and StartStep2 would not follow, hence step1Ended_. The pulses are
    // cleared without the count test.
    if (kit_.EndTool(step1Ended_, Step(1), "StartStep2", {.delay = 0.5f})) StepKit::Pulse(outlineRust, false);
}

// ---- Step 2: the old nails, then the old handle away; the view swaps to the jar ----

void Level13::StartStep2() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    // FirstFrame had these colliders off so that no nail could be pulled during the rust step.
    StepKit::SetEnabledAll(NailColsStep2, true);
    StepKit::Pulse(NailPulse2, true);
}

void Level13::NailRemovedStep2() {
    // Lvl13RemoveNail reports after its nail has flown out and been hidden, so the last nail is
    // gone before the handle starts to turn.
    if (kit_.CountPiece(currentNail, static_cast<int>(NailColsStep2.size()), isStep2Done))
        kit_.ScheduleNext("NailsDone", 1);
}

void Level13::NailsDone() {
    eng::Object* handle = Handle.Get();
    eng::Object* target = HandleTarget.Get();
    // Both objects must be set: only the end of the rotation below makes the handle draggable, and
    // its release is what leads to Step2Done.
    if (!handle || !target) return;
    tw::KillTweens(handle);
    // The collider and the drag come on when the rotation ends, so the tween and the finger do not
    // work on the handle at the same time.
    tw::Rotate(handle, target->transform().eulerAngles(), 0.5f).OnComplete([this] {
        if (eng::ParticleSystem* fx = handleEffect.Get()) fx->Play();
        StepKit::SetEnabled(HandleColStep2.Get(), true);
        if (BasicDrag* d = handleDrag.Get()) {
            d->OnMouseUpEvent.Add(this, &Level13::Step2Done);
            d->SetEnabled(true);
            d->canDrag = true;
        }
    });
}

// Runs at the first release of the handle, wherever it is let go: there is no distance check, the
// handle simply glides to HandleTarget. The guard is isStep2bDone because the nail count has
// already set isStep2Done.
void Level13::Step2Done() {
    if (isStep2bDone) return;
    isStep2bDone = true;
    if (BasicDrag* d = handleDrag.Get()) {
        d->isDragging = false;
        d->SetEnabled(false);
        d->canDrag = false;
    }
    if (eng::Object* handle = Handle.Get(); handle && HandleTarget) {
        tw::KillTweens(handle);
        tw::Move(handle, HandleTarget->transform().position(), 0.5f);
    }
    kit_.StepEvent(2);
    // The 1.5 s wait outlasts the 0.5 s glide, so the handle is in place before the view changes.
    // StartStep3 is scheduled inside the callback and so cannot run before View2 is on.
    kit_.ViewSwap([this] {
        kit_.Frame(MainZoom, 0.01f);
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
        kit_.ScheduleNext("StartStep3", 1);
    }, {.after = 1.5f});
}

// ---- Step 3: the bare blade into the jar (Lvl13AddKnife drops it) ----

void Level13::StartStep3() {
    kit_.AdvanceHud();
    ToolStep s = Step(3);
    s.onArrive = [this] { StepKit::SetActive(HandAnimStepN[3].Get(), true); };
    // AdvanceHud was called above, so StartTool is told not to do it again; otherwise the HUD
    // would move on twice for one step.
    kit_.StartTool(s, In(-1.25f, 0.5f), {.advanceHud = false});
}

void Level13::Step3Done() {
    if (isStep3Done) return;
    isStep3Done = true;
    // The dragged blade and the one in the jar are separate objects. From here on the level works
    // with KnifeInJar, so the two are exchanged in the same call.
    if (BasicDrag* blade = ToolStepN[3].Get()) blade->object().SetActive(false);
    StepKit::SetActive(KnifeInJar.Get(), true);
    kit_.ScheduleNext("StartStep4", 1);
    kit_.StepEvent(3);
}

// ---- Step 4: the vinegar bottle, the soak, the blade pulled out ----

void Level13::StartStep4() {
    kit_.AdvanceHud();
    // The bottle's collider comes on only when the slide has ended, so it cannot be pressed on its
    // way in; the cap follows 0.25 s later.
    kit_.SlideObject(Bottle.Get(), In(-1.2f, 0.5f), [this] {
        StepKit::SetEnabled(BottleCol.Get(), true);
        kit_.ScheduleNext("OpenCap", 0.25f);
    });
}

void Level13::OpenCap() {
    if (Lvl13AddVinegar* v = vinegarController.Get()) v->CapRemove();
}

// Starts the soak and sets its whole timeline from this one moment: at 0.25 s the bar fills and
// the yellow bubble shows, at 0.5 s the white one goes, at 5 s the blade rises. The guard keeps a
// second call from stacking a second set of timers.
void Level13::Step4Done() {
    if (isStep4Done) return;
    if (CameraController* cam = CameraController::Instance.Get()) cam->ResetCameraTween(-1);
    if (eng::AudioSource* s = acidSfx.Get()) s->Play();
    if (eng::ParticleSystem* p = acidParticles.Get()) {
        p->SetEmission(true);
        p->Play();
    }
    isStep4Done = true;
    kit_.After(0.25f, [this] {
        kit_.SetBar(1);
        StepKit::SetActive(yellowBubble.Get(), true);
    });
    kit_.After(0.5f, [this] { StepKit::SetActive(whiteBubble.Get(), false); });
    // Once the bottle has left, its hold collider goes off with it: nothing is left to press there.
    kit_.SlideObject(Bottle.Get(), OutLocal(10), [this] { StepKit::SetEnabled(BottleCol.Get(), false); });
    for (auto& sr : LayersToFadeIn)
        if (eng::SpriteRenderer* r = sr.Get()) {
            tw::KillTweens(r);
            steps::FadeAlpha(r, 1, 2, 1);
        }
    // This 5 and the delay of the After below belong together: change one alone and the blade no
    // longer rises as the clock runs out.
    if (UI_Manager* ui = Hud()) ui->ShowClockProgress(5);
    kit_.After(5, [this] {
        eng::Object* knife = KnifeInJar.Get();
        if (!knife) return;
        tw::LocalMoveY(knife, 1.75f, 0.5f).OnComplete([this] {
            if (BasicDrag* d = knifeOutVorn.Get()) {
                // Events, drag and collider are set up only after the 0.5 s rise, so a press
                // during it does nothing. Both handlers take themselves off again once they have
                // run.
                d->OnMouseUpEvent.Add(this, &Level13::MoveKnifeOut);
                d->OnMouseDownEvent.Add(this, &Level13::KnifePicked);
                d->canDrag = true;
            }
            StepKit::SetEnabled(knifeOutCol.Get(), true);
            if (OutlinePulse* o = knifeOutOutline.Get()) o->EnableAnim();
        });
    });
    // 5 s of soaking plus the 0.5 s rise: the acid stops emitting as the blade comes to rest.
    kit_.After(5.5f, [this] {
        if (eng::ParticleSystem* p = acidParticles.Get()) p->SetEmission(false);
    });
    kit_.StepEvent(4);
}

// Acts on the first press only, since it unhooks itself at the end: the droplets start, the blade
// is drawn further forward and the outline stops.
void Level13::KnifePicked() {
    if (isPutDown) return;
    if (eng::ParticleSystem* d = knifeDroplets.Get()) {
        d->object().SetActive(true);
        d->Play();
    }
    // The wet layer stays one above the body, so it keeps covering the blade; change the two
    // orders together.
    if (eng::SpriteRenderer* b = knifeOutBody.Get()) b->sortingOrder = 25;
    if (eng::SpriteRenderer* w = knifeOutWet.Get()) w->sortingOrder = 26;
    if (OutlinePulse* o = knifeOutOutline.Get()) o->DisableAnim();
    if (BasicDrag* d = knifeOutVorn.Get()) d->OnMouseDownEvent.Remove(this, &Level13::KnifePicked);
}

// Any release ends the pull-out, however far the blade was dragged. The drag and collider go off
// before the blade is sent away, so it cannot be caught again on the way.
void Level13::MoveKnifeOut() {
    if (isPutDown) return;
    if (eng::ParticleSystem* d = knifeDroplets.Get()) {
        d->Stop();
        d->object().SetActive(false);
    }
    if (BasicDrag* d = knifeOutVorn.Get()) {
        d->isDragging = false;
        d->canDrag = false;
    }
    StepKit::SetEnabled(knifeOutCol.Get(), false);
    isPutDown = true;
    if (eng::Object* knife = KnifeInJar.Get()) {
        tw::KillTweens(knife);
        // InBack first draws the blade back a little, then sends it to local x -4. This takes 0.5
        // s, well inside the 1 s before StartStep5.
        tw::LocalMoveX(knife, -4, 0.5f).SetEase(tw::Ease::InBack);
    }
    kit_.ScheduleNext("StartStep5", 1);
    if (BasicDrag* d = knifeOutVorn.Get()) d->OnMouseUpEvent.Remove(this, &Level13::MoveKnifeOut);
}

// ---- Steps 5 to 7 (methods 5, 6, 8): brush, rinse, polish; then the view swaps to the sharpener ----

void Level13::StartStep5() {
    if (eng::AudioSource* s = acidSfx.Get()) s->Stop();
    // The camera cut and the layer changes sit in the callback so that they happen while the
    // screen is dark. The brush slides in only after View1 is back.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View2.Get(), false);
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActiveAll(EnableLayersStep5, true);
        StepKit::SetActiveAll(DisableObjsStep5, false);
        kit_.AdvanceHud();
        kit_.Frame(ZoomStepN[5], 0.01f);
        ToolStep s = Step(5);
        s.zoom.reset();  // cut to already
        kit_.StartTool(s, In(-0.75f, 1.5f), {.advanceHud = false});
    }, {.after = 0});
}

// The flag is the once guard: a repeated event does not schedule StartStep6 again.
void Level13::Step5Done() { kit_.EndTool(isStep5Done, Step(5), "StartStep6", {.reframe = true, .delay = 0.5f}); }

// No view swap comes before methods 6 and 8, so StartTool does the framing and the HUD advance
// itself, and Step's zoom is kept.
void Level13::StartStep6() { kit_.StartTool(Step(6), In(-0.4f, 0.5f)); }
void Level13::Step6Done() { kit_.EndTool(isStep6Done, Step(6), "StartStep8", {.reframe = true, .delay = 0.5f}); }

void Level13::StartStep8() { kit_.StartTool(Step(8), In(-0.8f, 0.5f)); }
void Level13::Step8Done() {
    // No next step is named here because it has to wait for the swap; the callback schedules
    // StartStep9. A repeated call leaves before it can start a second swap.
    if (!kit_.EndTool(isStep8Done, Step(8), nullptr, {.reframe = true})) return;
    kit_.ViewSwap([this] {
        kit_.Frame(ZoomStepN[9], 0.01f);
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View3.Get(), true);
        kit_.ScheduleNext("StartStep9", 1);
    }, {.after = 1});
}

// ---- Step 8 (methods of 9): sharpening (Lvl13SharpKnife), then back to the knife ----

void Level13::StartStep9() {
    kit_.AdvanceHud();
    ToolStep s = Step(9);
    s.onArrive = [this] { StepKit::SetActive(HandAnimStepN[9].Get(), true); };
    kit_.StartTool(s, In(-0.752f, 0.5f), {.advanceHud = false});
}

void Level13::Step9Done() {
    if (isStep9Done) return;
    isStep9Done = true;
    StepKit::SetActive(HandAnimStepN[9].Get(), false);
    // Leaving the sharpener the views swap 1.5 s into the fade, still while the screen is dark.
    kit_.ViewSwap([this] {
        kit_.Frame(ZoomStepN[10], 0.01f);
        StepKit::SetActive(View3.Get(), false);
        // Sharp goes on before View1 returns, so the change is made while that view is still
        // hidden.
        StepKit::SetActive(Sharp.Get(), true);
        StepKit::SetActive(View1.Get(), true);
        kit_.ScheduleNext("StartStep10", 1);
    }, {.after = 0, .swapAt = 1.5f});
    kit_.StepEvent(8);
}

// ---- Steps 9 and 10 (methods of 10 and 11): the new handle and its nails; the finale ----

void Level13::StartStep10() {
    kit_.AdvanceHud();
    StepKit::SetActive(HandleLast.Get(), true);
    StepKit::SetActive(HandleLastCol.Get(), true);
}

// This step has no ToolStep and so no EndTool: the flag, the full bar, the next start and the
// report are all done by hand.
void Level13::Step10Done() {
    if (isStep10Done) return;
    isStep10Done = true;
    kit_.SetBar(1);
    kit_.ScheduleNext("StartStep11", 0.5f);
    kit_.StepEvent(9);
}

void Level13::StartStep11() {
    kit_.AdvanceHud();
    if (eng::Object* tray = NailHolder.Get()) {
        tw::KillTweens(tray);
        tw::LocalMoveX(tray, 1, 0.5f).SetEase(tw::Ease::OutQuad);
    }
    // Pulses and targets come on at once, without waiting for the tray's 0.5 s slide; a level
    // without a tray only loses the slide.
    StepKit::Pulse(NailPulse11, true);
    StepKit::SetActive(NailHolderTargets.Get(), true);
}

void Level13::NailPlacedStep11() {
    // The total is the number of outlines, so NailPulse11 needs one entry for each nail to place.
    // A surplus entry would leave the count short and the finale would not start.
    if (kit_.CountPiece(currentNailStep11, static_cast<int>(NailPulse11.size()), isStep11Done))
        kit_.ScheduleNext("Step11Done", 1);
}

// CountPiece has already set isStep11Done, so this method keeps its own flag; without it a second
// call would schedule the level's completion twice.
void Level13::Step11Done() {
    if (step11Ended_) return;
    step11Ended_ = true;
    kit_.Frame(LastZoom);
    kit_.StepEvent(10);
    // The camera gets a second to move to LastZoom before the shine, and completion is scheduled
    // only once the shine has begun.
    kit_.After(1, [this] {
        StepKit::SetActive(LastShine.Get(), true);
        kit::PlaySfx(0, shineSfx);
        kit_.ScheduleLevelComplete(1);
    });
}

void Level13::Reflect(eng::TypeBuilder<Level13>& t) {
    using L = Level13;
    // The three lists with MinCount(1) are those whose sizes serve as totals for CountPiece. In
    // the camera-follow list the position picks the slot: the fifth string fills slot 5, the sixth
    // slot 6, and an empty string leaves its slot without a field.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, vinegarController))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 5, 6, 8, 9, 10})
        .Family("ToolStep%d", &L::ToolStepN, eng::NoFlags, {1, 3, 5, 6, 8, 9})
        .Field(ENG_FIELD(L, ItemColsStep1), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, outlineRust))
        .Field(ENG_FIELD(L, currentItem))
        .Field(ENG_FIELD(L, NailColsStep2), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, NailPulse2))
        .Field(ENG_FIELD(L, currentNail))
        .Field(ENG_FIELD(L, Handle))
        .Field(ENG_FIELD(L, HandleTarget))
        .Field(ENG_FIELD(L, HandleColStep2))
        .Field(ENG_FIELD(L, handleDrag))
        .Field(ENG_FIELD(L, handleEffect))
        .Field(ENG_FIELD(L, View1))
        .Field(ENG_FIELD(L, View2))
        .Family("HandAnimStep%d", &L::HandAnimStepN, eng::NoFlags, {3, 9})
        .Field(ENG_FIELD(L, Step3Col))
        .Field(ENG_FIELD(L, KnifeInJar))
        .Field(ENG_FIELD(L, Bottle))
        .Field(ENG_FIELD(L, BottleCol))
        .Field(ENG_FIELD(L, acidParticles))
        .Field(ENG_FIELD(L, acidSfx))
        .Field(ENG_FIELD(L, knifeOutVorn))
        .Field(ENG_FIELD(L, knifeOutCol))
        .Field(ENG_FIELD(L, knifeDroplets))
        .Field(ENG_FIELD(L, knifeOutOutline))
        .Field(ENG_FIELD(L, knifeOutBody))
        .Field(ENG_FIELD(L, knifeOutWet))
        .Field(ENG_FIELD(L, LayersToFadeIn))
        .Field(ENG_FIELD(L, whiteBubble))
        .Field(ENG_FIELD(L, yellowBubble))
        .Family({"", "", "", "", "ToolStep5CameraFollow", "vorn_cam_6", "", "ToolStep8CameraFollow"},
                &L::ToolStepNCameraFollow)
        .Field(ENG_FIELD(L, EnableLayersStep5))
        .Field(ENG_FIELD(L, DisableObjsStep5))
        .Field(ENG_FIELD(L, Wet))
        .Field(ENG_FIELD(L, Mix))
        .Field(ENG_FIELD(L, MixE))
        .Field(ENG_FIELD(L, Shine))
        .Field(ENG_FIELD(L, SprayLayer7))
        .Field(ENG_FIELD(L, LastLayer8))
        .Field(ENG_FIELD(L, View3))
        .Field(ENG_FIELD(L, Sharp))
        .Field(ENG_FIELD(L, Shine_step9))
        .Field(ENG_FIELD(L, HandleLast))
        .Field(ENG_FIELD(L, HandleLastCol))
        .Field(ENG_FIELD(L, LastZoom))
        .Field(ENG_FIELD(L, NailHolder))
        .Field(ENG_FIELD(L, NailHolderTargets))
        .Field(ENG_FIELD(L, shineSfx))
        .Field(ENG_FIELD(L, NailPulse11), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, currentNailStep11))
        .Field(ENG_FIELD(L, LastShine))
        .Field(ENG_FIELD(L, isPutDown))
        .Method("RustRemovedStep1", &L::RustRemovedStep1)
        .Method("NailRemovedStep2", &L::NailRemovedStep2)
        .Method("NailsDone", &L::NailsDone)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("NailPlacedStep11", &L::NailPlacedStep11)
        .Method("StartStep1", &L::StartStep1)
        .Method("OnRustoutline", &L::OnRustoutline)
        .Method("OffRustoutline", &L::OffRustoutline)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("OpenCap", &L::OpenCap)
        .Method("KnifePicked", &L::KnifePicked)
        .Method("MoveKnifeOut", &L::MoveKnifeOut)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done);
}

}  // namespace shine
