/*
 * Runs level 28 as a chain of steps. A StartStep method frames the view and brings its tool in,
 * play or a timer leads to the matching Done method, and that one sends the tool off, queues the
 * next start by name and reports the step's number k. The Done methods are guarded by flags
 * because they can be reached more than once. kit_ carries the shared slides, input and
 * scheduling, while variants_ handles the tools of steps 3, 4 and 6, which come in several kinds.
 */
#include "levels/level28/level28.h"

#include <string>

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/tool_addons.h"
#include "kit/vorn_progress.h"

namespace shine {

using steps::In;
using steps::InputMode;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// Everything leaves to the left.
const steps::Slide kOutLocal = steps::OutLocal(-8);
// Used by the tools of steps 3 to 6; the dustbin, the ladder and the picker leave by the local
// slide.
const steps::Slide kOutWorld = steps::OutWorld(-8);

// Per-slot homes and the delayed hide; the variant tools' followers are pool followers.
steps::VariantStyle Variants() {
    steps::VariantStyle v = steps::VariantStyle::Selection();
    v.follower = steps::VariantFollower::Pool;
    return v;
}

// Replaces the old contents, so the list holds exactly three homes however often it is stored.
void StoreHomes(std::vector<eng::Vec3>& to, const std::array<eng::Vec3, 3>& homes) { to.assign(homes.begin(), homes.end()); }

}  // namespace

Level28::Level28() : kit_(*this, steps::StepStyle::Script()), variants_(*this, Variants()) {
    // The returned numbers are the keys for Attach and homes later on. Both showers are registered
    // under the same kind, so each gets a test on stepNo to tell which one is in play; the foam is
    // alone in its kind and needs none. The entries hold addresses of this level's own members.
    shower3_ = variants_.Add({.kind = Tools::shower1, .tool = &ToolStepN[3], .scratch = &ShowerUnlock3,
                              .zoom = &ZoomStepN[3], .current = [this] { return stepNo == 3; }});
    foam4_ = variants_.Add({.kind = Tools::foam1, .tool = &ToolStepN[4], .scratch = &FoamUnlock4, .zoom = &ZoomStepN[4]});
    shower6_ = variants_.Add({.kind = Tools::shower1, .tool = &ToolStepN[6], .scratch = &ShowerUnlock6,
                              .zoom = &ZoomStepN[6], .current = [this] { return stepNo == 6; }});
}

void Level28::Reflect(eng::TypeBuilder<Level28>& t) {
    using L = Level28;
    // The names given to Method must match the strings passed to ScheduleNext, so renaming a step
    // means changing both. The follower family lists 3, 4 and 6 because step 5 has its own
    // tool5Cam, and step 7 has none.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashShadow), eng::Required)
        .AlignedWith("AllTrash")
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .AtMostLengthOf("AllTrash")
        .Above(0)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {2, 3, 4, 5, 6, 7})
        .Field(ENG_FIELD(L, ZoomStep2Sub))
        .Field(ENG_FIELD(L, ZoomStep2a))
        .Field(ENG_FIELD(L, ToolStep2), eng::Required)
        .Field(ENG_FIELD(L, ToolStep2Col), eng::Required)
        .Field(ENG_FIELD(L, waterPump), eng::Required)
        .Field(ENG_FIELD(L, waterPumpIndication), eng::Required)
        .Field(ENG_FIELD(L, waterDrity), eng::Required)
        .Field(ENG_FIELD(L, Ladder), eng::Required)
        .Field(ENG_FIELD(L, LadderOutline), eng::Required)
        .Field(ENG_FIELD(L, LadderNoShadow))
        .Field(ENG_FIELD(L, MetalCageOut))
        .Field(ENG_FIELD(L, Picker), eng::Required)
        .Field(ENG_FIELD(L, PickerActual), eng::Required)
        .Field(ENG_FIELD(L, GrapperPlaceSfx))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {3, 4, 5, 6, 7})
        .Family("tool%dCam", &L::toolNCam, eng::Required, {3, 4, 6})
        .Field(ENG_FIELD(L, tool5Cam), eng::Required)
        .Field(ENG_FIELD(L, ShowerUnlock3), eng::Required)
        .Field(ENG_FIELD(L, ShowerUnlock3_StartPos))
        .Field(ENG_FIELD(L, FoamUnlock4), eng::Required)
        .Field(ENG_FIELD(L, FoamUnlock4_StartPos))
        .Field(ENG_FIELD(L, FoamLayer), eng::Required)
        .Field(ENG_FIELD(L, FoamLayerE), eng::Required)
        .Field(ENG_FIELD(L, foamMix_E), eng::Required)
        .Field(ENG_FIELD(L, foamMix_R), eng::Required)
        .Field(ENG_FIELD(L, ShowerUnlock6), eng::Required)
        .Field(ENG_FIELD(L, ShowerUnlock6_StartPos))
        .Field(ENG_FIELD(L, ladderTarget), eng::Required)
        .Field(ENG_FIELD(L, waterClean), eng::Required)
        .Field(ENG_FIELD(L, ToolStep8), eng::Required)
        .Field(ENG_FIELD(L, Source_8), eng::Required)
        .Field(ENG_FIELD(L, WaterShower), eng::Required)
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("PumpPressed", &L::PumpPressed)
        .Method("WaterSucked_2", &L::WaterSucked_2)
        .Method("Step2aDone", &L::Step2aDone)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep2Sub", &L::StartStep2Sub)
        .Method("Step2SubDone", &L::Step2SubDone)
        .Method("StartStep2a", &L::StartStep2a)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done);
}

// The setup has to wait partway through, so it runs as a routine.
void Level28::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level28::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // A held item casts no shadow.
    for (size_t i = 0; i < AllTrash.size(); ++i) {
        BasicDrag* d = AllTrash[i].Get();
        if (!d) continue;
        // The rubbish stays locked through the opening wait; StartStep1 turns its input on.
        d->canDrag = false;
        if (eng::Collider2D* c = d->thisCollider.Get()) c->SetEnabled(false);
        eng::SpriteRenderer* shadow = i < AllTrashShadow.size() ? AllTrashShadow[i].Get() : nullptr;
        if (!shadow) continue;
        // The handlers hold a weak reference, so a shadow destroyed in the meantime is met as
        // null.
        eng::Ref<eng::SpriteRenderer> s(shadow);
        // The index keeps the handler keys apart: the first item uses shadow0.down and shadow0.up.
        const std::string tag = "shadow" + std::to_string(i);
        d->OnMouseDownEvent.Add({this, tag + ".down"}, [s] { StepKit::SetEnabled(s.Get(), false); }, this);
        d->OnMouseUpEvent.Add({this, tag + ".up"}, [s] { StepKit::SetEnabled(s.Get(), true); }, this);
    }
    // These two looks belong to later steps: FoamLayerE appears at step 5 and foamMix_E at step 6.
    if (eng::SpriteRenderer* e = foamMix_E.Get()) StepKit::SetActive(&e->object(), false);
    StepKit::SetActive(FoamLayerE.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
    // Step 1 uses no variant tool, so the variants can be hooked up after it has started.
    variants_.Subscribe();
    StoreHomes(ShowerUnlock3_StartPos, variants_.homes(shower3_));
    StoreHomes(FoamUnlock4_StartPos, variants_.homes(foam4_));
    StoreHomes(ShowerUnlock6_StartPos, variants_.homes(shower6_));
}

// Called afresh at both the start and the end of a step, so it must describe the same tool each
// time and keep nothing between calls. k runs two ahead of n because the pump, ladder and leaf
// steps take k 2 to 4: step 3 is k 5 and step 7 is k 9.
ToolStep Level28::Step(int n) {
    ToolStep s{.tool = ToolStepN[n], .zoom = ZoomStepN[n], .k = n + 2};
    if (n == 5) s.follow = tool5Cam;
    // Attach has to come before the wrapping below, which takes over the hooks found in s and
    // calls them from its own.
    if (n == 3) variants_.Attach(s, shower3_);
    if (n == 4) variants_.Attach(s, foam4_);
    if (n == 6) variants_.Attach(s, shower6_);
    if (n == 3 || n == 4 || n == 6) {
        // The pool follower comes on after the popup block: its first pick reframes the camera.
        s.onArrive = [this, n, arrive = std::move(s.onArrive)] {
            if (arrive) arrive();
            PoolFollowOn(n);
        };
        s.onTeardown = [this, n, teardown = std::move(s.onTeardown)] {
            // The follower goes off before the wrapped teardown runs, so it is no longer following
            // when the rest is taken down.
            StepKit::SetEnabled(toolNCam[n].Get(), false);
            if (teardown) teardown();
        };
    }
    return s;
}

void Level28::PoolFollowOn(int n) {
    steps::AfterFraming(this, [this, n] {
        // The step may end while the framing is still under way. The flags are therefore read when
        // the callback runs; without that, a follower could come on after its teardown and keep
        // steering the camera.
        const bool ended = (n == 3 && isStep3Done) || (n == 4 && isStep4Done) || (n == 6 && isStep6Done);
        if (!ended) StepKit::SetEnabled(toolNCam[n].Get(), true);
    });
}

// ---- k 1: the rubbish into the dustbin ----

void Level28::StartStep1() {
    StepKit::Pulse(AllTrashOutlines, true);
    // Undoes the lock that FirstFrame put on each piece.
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    kit_.SlideObject(Dustbin.Get(), steps::Slide{.x = 0, .delay = 0});
}

void Level28::TrashThrownStep1() {
    // trashThrown and trashDone carry the count from call to call. The list's length goes in with
    // trashTotal, so the goal is worked out from the pieces there are.
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone)) Step1Done();
}

void Level28::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    // The callback keeps its own reference to the bin, which is hidden when its slide ends and not
    // before.
    eng::Ref<eng::Object> bin = Dustbin;
    kit_.SlideObject(bin.Get(), kOutLocal).OnComplete([bin] { StepKit::SetActive(bin.Get(), false); });
    kit_.ScheduleNext("StartStep2", 1);
    kit_.StepEvent(1);
}

// ---- k 2: the dirty water pumped out ----

void Level28::StartStep2() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    // The handle's collider and drag come on at arrival, so it cannot be worked while the pump is
    // still sliding in.
    kit_.SlideObject(waterPump.Get(), In(0, 1), [this] {
        StepKit::SetEnabled(ToolStep2Col.Get(), true);
        if (Vorn_AnimControl* handle = ToolStep2.Get()) handle->canDrag = true;
        StepKit::SetActive(waterPumpIndication.Get(), true);
    });
}

void Level28::PumpPressed() {
    // A second call would restart the 4 s drain and end the step a second time: the drain runs once.
    if (waterMoving_) return;
    waterMoving_ = true;
    eng::SpriteRenderer* water = waterDrity.Get();
    if (!water) return;
    eng::Object* obj = &water->object();
    tw::KillTweens(obj);
    eng::Ref<Level28> self(this);
    // The lowering ends at 4 s and ends the step. The fade starts at 2 s and lasts 3 s, so it
    // finishes at 5 s, about when the ladder step begins.
    tw::LocalMoveY(obj, -1.7f, 4).OnComplete([self] {
        Level28* l = self.Get();
        // The other route may have closed the step while the water was falling; then the bar must
        // be left alone, as it may already belong to the next step.
        if (!l || l->step2Ended_) return;
        l->kit_.SetBar(1);
        l->Step2Done();
    });
    StepKit::Fade(waterDrity, 0, 3).SetDelay(2);
}

// The second way to end the pumping. It switches the handle off at once and leaves the closing to
// Step2Done a second later; if the drain gets there first, the queued call finds step2Ended_ set
// and does nothing.
void Level28::WaterSucked_2() {
    if (isStep2Done) return;
    isStep2Done = true;
    StepKit::SetEnabled(ToolStep2Col.Get(), false);
    kit_.SetBar(1);
    if (Vorn_AnimControl* handle = ToolStep2.Get()) ToolInputToggle(&handle->object(), false);
    kit_.ScheduleNext("Step2Done", 1);
}

void Level28::Step2Done() {
    // Both entries may lead here (and WaterSucked_2 has set isStep2Done already): its own flag.
    if (step2Ended_) return;
    step2Ended_ = true;
    kit_.SlideObject(waterPump.Get(), steps::Slide{.x = -8, .delay = 0, .ease = tw::Ease::InBack});
    kit_.ScheduleNext("StartStep2Sub", 1);
    kit_.StepEvent(2);
}

// ---- k 3: the ladder lifted out ----

void Level28::StartStep2Sub() {
    // The ladder is not in the ToolStepN family, so its step is described by hand and not through
    // Step.
    ToolStep s{.tool = Ladder, .zoom = ZoomStep2Sub, .k = 3};
    // The press and release handlers are added on arrival, so a release before that cannot end the
    // step.
    s.onArrive = [this] {
        if (OutlinePulse* o = LadderOutline.Get()) o->EnableAnim();
        BasicDrag* ladder = Ladder.Get();
        if (!ladder) return;
        ladder->OnMouseDownEvent.Add({this, "ladder.down"}, [this] {
            if (OutlinePulse* o = LadderOutline.Get()) o->DisableAnim();
            if (BasicDrag* l = Ladder.Get())
                if (eng::SpriteRenderer* sr = l->thisSR.Get(); sr && !LadderNoShadow.path.empty())
                    sr->sprite = LadderNoShadow;
        }, this);
        // The first release ends the step wherever the ladder is let go, as no drop zone is
        // checked.
        ladder->OnMouseUpEvent.Add(this, &Level28::Step2SubDone);
    };
    kit_.StartToolless(s, 1);
}

void Level28::Step2SubDone() {
    // EndTool answers false when the step was already ended, so later releases of the ladder do
    // not repeat the bar and the sound.
    if (!kit_.EndTool(isStep2SubDone, ToolStep{.tool = Ladder, .k = 3}, kOutLocal, "StartStep2a",
                      {.delay = 1}))
        return;
    if (OutlinePulse* o = LadderOutline.Get()) o->DisableAnim();
    kit_.SetBar(1);
    kit::PlaySfx(1, MetalCageOut);
}

// ---- k 4: the leaves picked off the floor ----

void Level28::StartStep2a() {
    kit_.Frame(ZoomStep2a);
    kit_.AdvanceHud();
    kit::PlaySfx(1, GrapperPlaceSfx, 1.4f);
    // Picker is just the look that slides in. On arrival it is hidden and PickerActual, the one
    // Step2aDone later sends away, takes over.
    kit_.SlideObject(Picker.Get(), In(0, 1), [this] {
        StepKit::SetActive(Picker.Get(), false);
        StepKit::SetActive(PickerActual.Get(), true);
    });
}

void Level28::Step2aDone() {
    if (isStep2aDone) return;
    isStep2aDone = true;
    kit_.SetBar(1);
    // The working picker leaves with its input off: left on, it would stay armed off screen to the end.
    if (eng::Object* picker = PickerActual.Get()) kit_.SetInput(picker->GetComponent<BasicDrag>(), false, InputMode::Direct);
    kit_.SlideObject(PickerActual.Get(), kOutLocal);
    kit_.ScheduleNext("StartStep3", 1);
    kit_.StepEvent(4);
}

// ---- k 5 to 8: shower, foam, scrub, shower ----

void Level28::StartStep3() {
    // Set before the tool starts, because the shower variants' tests read stepNo to find the step
    // in play.
    stepNo = 3;
    kit_.StartTool(Step(3), In(0, 1));
}
void Level28::Step3Done() { kit_.EndTool(isStep3Done, Step(3), kOutWorld, "StartStep4", {.reframe = true, .delay = 1}); }

void Level28::StartStep4() { kit_.StartTool(Step(4), In(0, 1)); }
void Level28::Step4Done() {
    // The view moves to step 5's framing while the foam tool leaves, using the 1 s gap. It hangs
    // on EndTool's answer, so a repeated call cannot pull the camera back later.
    if (kit_.EndTool(isStep4Done, Step(4), kOutWorld, "StartStep5", {.delay = 1})) kit_.Frame(ZoomStepN[5]);
}

void Level28::StartStep5() {
    // The foam layers are swapped before the scrubbing tool comes in, so it meets FoamLayerE from
    // its first touch.
    StepKit::SetActive(FoamLayer.Get(), false);
    StepKit::SetActive(FoamLayerE.Get(), true);
    kit_.StartTool(Step(5), In(0, 0.5f));
}
void Level28::Step5Done() {
    if (kit_.EndTool(isStep5Done, Step(5), kOutWorld, "StartStep6", {.delay = 1.5f})) kit_.Frame(MainZoom);
}

void Level28::StartStep6() {
    // The scrubbed foam changes from foamMix_R to foamMix_E before the second shower arrives.
    if (eng::SpriteRenderer* r = foamMix_R.Get()) StepKit::SetActive(&r->object(), false);
    if (eng::SpriteRenderer* e = foamMix_E.Get()) StepKit::SetActive(&e->object(), true);
    stepNo = 6;
    kit_.StartTool(Step(6), In(0, 1));
}
void Level28::Step6Done() {
    if (kit_.EndTool(isStep6Done, Step(6), kOutWorld, "StartStep7", {.delay = 1})) kit_.Frame(MainZoom);
}

// ---- k 9: the ladder put back ----

void Level28::StartStep7() {
    // The place for the ladder is shown before the ladder slides in, so there is something to aim
    // at.
    StepKit::SetActive(ladderTarget.Get(), true);
    kit_.StartTool(Step(7), In(0, 1));
}

// Does not go through EndTool: the ladder has to stay where it was put, so its input is turned off
// and no slide out is started.
void Level28::Step7Done() {
    if (isStep7Done) return;
    isStep7Done = true;
    kit_.SetBar(1);
    kit_.Frame(MainZoom);
    kit_.InputOff(ToolStepN[7].Get());
    kit_.ScheduleNext("StartStep8", 1);
    kit_.StepEvent(9);
}

// ---- k 10: the refill, by itself ----

void Level28::StartStep8() {
    // The player has nothing to do here; the filler slides in and the timer calls Step8Done 1.5 s
    // later.
    kit_.AdvanceHud();
    kit_.FrameAt({-0.25f, -1, -10}, 4.5f);
    kit_.SlideObject(ToolStep8.Get(), steps::Slide{.x = -2.4f});
    kit_.ScheduleNext("Step8Done", 1.5f);
}

void Level28::Step8Done() {
    if (isStep8Done) return;
    isStep8Done = true;
    kit_.SetBar(1);
    // Times from here: the water fades in from 0.4 s to 2.4 s, then moves to its final height
    // until 6.4 s. The shower stops at 6 s, the sound starts fading and the filler leaves at 7 s,
    // and the level completes at 8 s. Lengthening one stage means checking the others.
    if (eng::SpriteRenderer* water = waterClean.Get()) {
        StepKit::SetActive(&water->object(), true);
        eng::Ref<eng::SpriteRenderer> w = waterClean;
        StepKit::Fade(waterClean, 1, 2).SetDelay(0.4f).OnComplete([w] {
            if (eng::SpriteRenderer* sr = w.Get()) {
                tw::KillTweens(&sr->object());
                tw::LocalMoveY(&sr->object(), -0.9f, 4).SetEase(tw::Ease::Linear);
            }
        });
    }
    if (eng::ParticleSystem* p = WaterShower.Get()) p->Play();
    if (eng::AudioSource* s = Source_8.Get()) {
        s->Play();
        // An earlier volume fade still running would pull against this one, so it is killed first.
        tw::KillTweens(s);
        FadeVolume(s, 1, 0.5f);
    }
    // Every pointer is looked up again inside the delayed calls, since the objects may be gone by
    // then.
    kit_.After(6, [this] {
        if (eng::ParticleSystem* p = WaterShower.Get()) p->Stop();
    });
    kit_.After(7, [this] {
        if (eng::ParticleSystem* p = WaterShower.Get()) p->Stop();
        if (eng::AudioSource* s = Source_8.Get()) {
            tw::KillTweens(s);
            FadeVolume(s, 0, 0.5f);
        }
        if (eng::Object* filler = ToolStep8.Get()) {
            tw::KillTweens(filler);
            tw::LocalMoveX(filler, -8.27f, 1);
        }
        kit_.ScheduleLevelComplete(1);
    });
    kit_.StepEvent(10);
}

}  // namespace shine
