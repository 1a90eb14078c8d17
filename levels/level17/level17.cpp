/*
 * Runs the fan cleaning level as a chain of steps, each started by a scheduled method name and
 * ended by a report from a tool, a piece or a tap. Most tool steps share one description, built
 * from the method number, for both their start and their end. A done flag per step turns away
 * repeated reports, and the ending call schedules the next start, directly or after a view change.
 * Steps that count pieces or move several parts do this by hand. Delayed callbacks hold handles to
 * tools and look them up again when they run.
 */
#include "levels/level17/level17.h"

#include <random>

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/level17/screw_tools.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

UI_Manager* Hud() { return UI_Manager::instance.Get(); }

steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::ByHand;
    return s;
}

// Every tool comes in to local x 0 with a small overshoot, at once, and leaves the same way out.
const Slide kIn{.x = 0, .delay = 0, .ease = tw::Ease::OutBack};
const Slide kOut{.x = 10, .delay = 0, .ease = tw::Ease::InBack};

// The step number k of each step method, in play order.
int KOf(int m) {
    // Method numbers do not follow play order. Step 14 is played between 5 and 6, so it takes k 6
    // and pushes 6 to 11 up by one: 6 gives 7 and 11 gives 12. Step 19 then follows as 13.
    switch (m) {
    case 14: return 6;
    case 6: case 7: case 8: case 9: case 10: case 11: return m + 1;
    case 19: return 13;
    case 20: return 14;
    case 21: return 15;
    case 22: return 16;
    case 17: return 17;
    default: return m;  // 1 to 5
    }
}

void Fade() {
    if (UI_Manager* ui = Hud()) ui->FadeAnim(1, 1);
}

void ResetCamera() {
    if (CameraController* cam = CameraController::Instance.Get()) cam->ResetCameraTween(-1);
}

void Play(const eng::Ref<eng::ParticleSystem>& p) {
    if (eng::ParticleSystem* s = p.Get()) s->Play();
}

// The pieces of a step's colliders on or off; with `pulse`, the hint outline on each one's object too.
void SwitchPieces(const std::vector<eng::Ref<eng::Collider2D>>& cols, bool on, bool pulse = false) {
    // Empty references are skipped. The outline is started whenever pulse is set, whatever the
    // value of on, so pass pulse only when switching pieces on.
    for (auto& c : cols)
        if (eng::Collider2D* col = c.Get()) {
            col->SetEnabled(on);
            if (pulse)
                if (auto* o = col->object().GetComponent<OutlinePulse>()) o->EnableAnim();
        }
}

}  // namespace

// Starting values only: FirstFrame replaces totalLeaves with the real length of leavesCols, while
// totalScrews keeps this value unless the level data sets another.
Level17::Level17() : kit_(*this, Style()) {
    totalScrews = 4;
    totalLeaves = 36;
}

void Level17::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level17::FirstFrame() {
    auto wait = kit_.Begin(MainZoom);
    // Done before the first wait, so that no leaf, dust, web or bubble can be touched ahead of its
    // step. The leaves and dust come on when tool 4 arrives, and the webs and bubbles are handed
    // to the kit with steps 14 and 7.
    for (auto* list : {&leavesCols, &dustCols4, &webCols, &bubblesCols}) SwitchPieces(*list, false);
    totalLeaves = static_cast<int>(leavesCols.size());
    co_await wait;
    StepKit::SetActive(foamGrill_E.Get(), false);
    StepKit::SetActive(foamCover_E.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Built anew at each call and used for both StartTool and EndTool, so the two ends of a step agree
// on tool, camera and k. The same m indexes all the arrays, so it has to be a step that has a tool
// there.
ToolStep Level17::Step(int m) const {
    ToolStep s{.tool = ToolStepN[m], .follow = camN[m], .k = KOf(m)};
    // Steps 1 to 3 frame the camera themselves in their start methods, so they get no zoom here.
    if (m != 1 && m != 2 && m != 3) s.zoom = ZoomStepN[m];
    // The leaves also pulse as a hint; the dust is only switched on. Waiting for the arrival keeps
    // both untouchable while the tool is still sliding in.
    if (m == 4) s.onArrive = [this] {
        SwitchPieces(leavesCols, true, true);
        SwitchPieces(dustCols4, true);
    };
    if (m == 7) s.pieces = bubblesCols;
    if (m == 14) s.pieces = webCols;
    return s;
}

void Level17::StartToolStep(int m) {
    // Tool 8 waits one more second before it slides in. With the 0.5 s that Step7Done asks for, it
    // sets off about 1.5 s after step 7 ends.
    if (m == 8) {
        Slide in = kIn;
        in.delay = 1;
        kit_.StartTool(Step(m), in);
        return;
    }
    kit_.StartTool(Step(m), kIn);
}

// Guard is the step's own done flag: once it is set, a repeated report leaves the bar and the tool
// alone. True comes back only when the step really ended, so callers hang their follow-up on it. A
// null next means that the caller arranges the next step itself.
bool Level17::EndToolStep(int m, bool& guard, const char* next, float delay) {
    if (guard) return false;
    kit_.SetBar(1);
    if (!kit_.EndTool(guard, Step(m), kOut, next, {.delay = delay})) return false;
    Leave(ToolStepN[m].Get());
    return true;
}

// Out to local x 10 at once (as EndTool started it), hidden once there.
void Level17::Leave(BasicDrag* tool) {
    if (!tool) return;
    eng::Ref<eng::Object> obj(&tool->object());
    kit_.SlideObject(obj.Get(), kOut, [obj] { StepKit::SetActive(obj.Get(), false); });
}

// A part of the bench view along local x over 0.5 s (OutQuad), its running motions stopped first.
void Level17::SlideParent(const eng::Ref<eng::Object>& part, float x, std::function<void()> arrived) {
    kit_.SlideObject(part.Get(), Slide{.x = x, .delay = 0, .ease = tw::Ease::OutQuad}, std::move(arrived));
}

// ---- k 1: the four cover screws out (Lvl17PlaceItem reports each one) ----

void Level17::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    BasicDrag* tool = ToolStepN[1].Get();
    eng::Ref<BasicDrag> h(tool);
    // The screwdriver can be dragged only once it has arrived, so a press during the slide does
    // not fight the tween.
    if (tool) kit_.SlideObject(&tool->object(), kIn, [h] {
        if (BasicDrag* d = h.Get()) d->canDrag = true;
    });
}

// The screwdriver's screws, but never more than the template's total (a total past them reads as all of them).
int Level17::ScrewsToRemove() const {
    // Without a tool or a place component below it there is nothing to count, and the plain
    // totalScrews is used.
    BasicDrag* tool = ToolStepN[1].Get();
    auto* place = tool ? tool->GetComponentInChildren<Lvl17PlaceItem>(true) : nullptr;
    return place ? steps::ReachableTotal(totalScrews, place->Targets.size()) : totalScrews;
}

// The last screw does not count: it ends the step, turns the cover loose and raises the dust.
void Level17::ScrewRemoved() {
    if (isStep1Done) return;
    // With four screws, the first three calls raise screw_removed to 1, 2 and 3 and the bar to
    // 0.25, 0.5 and 0.75. The fourth finds 3, which is not below 3, and falls through to the end
    // of the step.
    if (screw_removed < ScrewsToRemove() - 1) {
        ++screw_removed;
        kit_.SetBar(static_cast<float>(screw_removed) / static_cast<float>(totalScrews));
        if (BasicDrag* tool = ToolStepN[1].Get()) {
            tool->object().SetActive(true);
            eng::Ref<BasicDrag> h(tool);
            // The tool is made ready for the next screw after a short pause. The step may have
            // ended in that time, so the flag is tested again; otherwise a finished tool would
            // take input once more.
            kit_.After(0.1f, [this, h] {
                BasicDrag* d = h.Get();
                if (isStep1Done || !d) return;
                StepKit::SetEnabled(d, true);
                StepKit::SetEnabled(d->thisCollider.Get(), true);
                d->canDrag = true;
            });
        }
        return;
    }
    // Step1Done can also be called by its registered name. The cover's turn, the dust and the
    // sound belong to this path only, so such a call ends the step without them.
    Step1Done();
    if (BasicDrag* cover = ToolStepN[2].Get()) {
        tw::KillTweens(&cover->object());
        tw::LocalRotate(&cover->object(), {0, 0, -5.5f}, 0.25f).SetEase(tw::Ease::OutBack);
    }
    Play(dustParticles);
    kit::PlaySfx(3, CoverRotateSfx);
}

void Level17::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    BasicDrag* tool = ToolStepN[1].Get();
    kit_.InputOff(tool);
    if (tool) {
        eng::Ref<eng::Object> obj(&tool->object());
        kit_.SlideObject(obj.Get(), Slide{.x = 10, .delay = 0, .duration = 1, .ease = tw::Ease::OutBounce},
                         [obj] { StepKit::SetActive(obj.Get(), false); });
    }
    kit_.SetBar(1);
    // The slide out takes 1 s but the next step is due after 0.5 s, so step 2 begins while the
    // screwdriver is still leaving.
    kit_.ScheduleNext("StartStep2", 0.5f);
    kit_.StepEvent(1);
}

// ---- k 2 and 3: the cover and the fan lifted away, each on its first release ----

void Level17::StartStep2() {
    kit_.Frame(ZoomStepN[2]);
    kit_.AdvanceHud();
    if (OutlinePulse* o = outCoverPluse.Get()) o->EnableAnim();
    if (BasicDrag* cover = ToolStepN[2].Get()) {
        // Both listeners are in place before input is switched on, so the very first press and
        // release are heard. The press raises the dust and the release ends the step.
        cover->OnMouseDownEvent.Add(this, &Level17::PlayDustParticles);
        cover->OnMouseUpEvent.Add(this, &Level17::Step2Done);
        kit_.InputOn(cover);
    }
}

void Level17::PlayDustParticles() {
    // The flag matters as well as the unsubscribing below, because this method can also be called
    // by name.
    if (dustPar_played) return;
    dustPar_played = true;
    Play(dustParticles);
    if (BasicDrag* cover = ToolStepN[2].Get()) cover->OnMouseDownEvent.Remove(this, &Level17::PlayDustParticles);
}

void Level17::Step2Done() {
    // The flag is only tested here, never set: EndToolStep gets it as its guard and would return
    // at once if it were already true, leaving the step without an end. Step3Done follows the same
    // rule.
    if (isStep2Done) return;
    if (BasicDrag* cover = ToolStepN[2].Get()) cover->OnMouseUpEvent.Remove(this, &Level17::Step2Done);
    if (OutlinePulse* o = outCoverPluse.Get()) o->DisableAnim();
    kit::PlaySfx(0, WhooshSfx);
    EndToolStep(2, isStep2Done, "StartStep3", 1);
}

void Level17::StartStep3() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[3]);
    // The camera moves at once, but the fan gets its listeners, hint and input a second later, so
    // it cannot be lifted before then.
    kit_.After(1, [this] {
        BasicDrag* fan = ToolStepN[3].Get();
        if (!fan) return;
        fan->OnMouseUpEvent.Add(this, &Level17::Step3Done);
        fan->OnMouseDownEvent.Add(this, &Level17::OnPickFan);
        if (OutlinePulse* o = fanDirtPluse.Get()) o->EnableAnim();
        kit_.InputOn(fan);
    });
}

void Level17::OnPickFan() {
    if (leavesParticle) return;
    leavesParticle = true;
    Play(leavesParticles);
    BasicDrag* fan = ToolStepN[3].Get();
    if (!fan) return;
    // A higher sorting order draws the lifted fan in front of sprites with lower ones. Step3Done
    // sets the same value, so it also holds when the step ends without this pick.
    if (eng::SpriteRenderer* r = fan->thisSR.Get()) r->sortingOrder = 25;
    fan->OnMouseDownEvent.Remove(this, &Level17::OnPickFan);
}

void Level17::Step3Done() {
    if (isStep3Done) return;
    BasicDrag* fan = ToolStepN[3].Get();
    if (fan) {
        fan->OnMouseUpEvent.Remove(this, &Level17::Step3Done);
        if (eng::SpriteRenderer* r = fan->thisSR.Get()) r->sortingOrder = 25;
    }
    if (OutlinePulse* o = fanDirtPluse.Get()) o->DisableAnim();
    kit::PlaySfx(2, WhooshSfx);
    EndToolStep(3, isStep3Done, "StartStep4", 1);
}

// ---- k 4: the leaves (each one's kit component reports it) ----

void Level17::StartStep4() { StartToolStep(4); }

// The test comes before the count: the call that finds all but one cleared ends the step (at the release
// while the tool is held), and is counted after.
void Level17::LeaveRemoved() {
    if (isStep4Done) return;
    // With 36 leaves, the 36th call finds 35 and asks for the finish, then counts to 36. The bar
    // below therefore still reads 1 when Step4Done has already run inside this call.
    if (leaves_removed >= totalLeaves - 1) kit_.FinishOnRelease(ToolStepN[4].Get(), this, &Level17::Step4Done);
    ++leaves_removed;
    kit_.SetBar(totalLeaves > 0 ? static_cast<float>(leaves_removed) / static_cast<float>(totalLeaves) : 1.0f);
}

void Level17::PlayLeafSfx() {
    // The fixed seed gives the same order of picks, 0 to 3, in each run of the program. Being
    // static, the generator goes on from where it was when the level is played again.
    static std::minstd_rand rng{17};
    kit::PlaySfx(static_cast<int>(rng() % 4), LeafSfx);
}

void Level17::Step4Done() { EndToolStep(4, isStep4Done, "StartStep5", 0.5f); }

// ---- k 5: the casing; then the parts on the bench ----

void Level17::StartStep5() { StartToolStep(5); }

void Level17::Step5Done() {
    // ViewSwap carries the name of the next step, so none is given here. The early return keeps a
    // repeated report from starting a second swap.
    if (!EndToolStep(5, isStep5Done, nullptr, 0)) return;
    kit_.ViewSwap([this] {
        // Borrows only the camera position of step 2's zoom; the other framing values are given
        // here.
        const ZoomPos& z = ZoomStepN[2];
        kit_.FrameAt(z.CameraPos, 3.5f, 1);
        StepKit::SetActive(view1.Get(), false);
        StepKit::SetActive(view2.Get(), true);
    }, {.after = 1, .swapAt = 1.1f, .next = "StartStep14", .nextDelay = 0.5f});
}

// ---- k 6: the cobwebs; the grill comes in while the screen is dark ----

void Level17::StartStep14() { StartToolStep(14); }

void Level17::Step14Done() {
    if (!EndToolStep(14, isStep14Done, nullptr, 0)) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(grill_parent.Get(), true);
        // ViewSwap gets no next step here: step 6 is scheduled by the grill's arrival, so its tool
        // never starts before the grill is in place.
        SlideParent(grill_parent, 0, [this] { kit_.ScheduleNext("StartStep6", 0.5f); });
    }, {.after = 1, .swapAt = 1});
}

// ---- k 7 to 10: grill and cover ----

void Level17::StartStep6() { StartToolStep(6); }
void Level17::Step6Done() { EndToolStep(6, isStep6Done, "StartStep7", 0.5f); }

void Level17::StartStep7() { StartToolStep(7); }
void Level17::Step7Done() { EndToolStep(7, isStep7Done, "StartStep8", 0.5f); }

void Level17::StartStep8() { StartToolStep(8); }
void Level17::Step8Done() { EndToolStep(8, isStep8Done, "StartStep9", 0.5f); }

void Level17::StartStep9() { StartToolStep(9); }

// The shine, the camera back to its default framing; once the tool is out the grill and the cover leave and
// the fan comes in.
void Level17::Step9Done() {
    // Ends by hand what EndToolStep does for other steps, because the next step must wait for a
    // chain of slides. The flag is set here directly, and the step event goes out at once, before
    // those slides finish.
    if (isStep9Done) return;
    kit_.FollowOff(camN[9]);
    Play(starParticles);
    ResetCamera();
    kit_.SetBar(1);
    isStep9Done = true;
    BasicDrag* tool = ToolStepN[9].Get();
    kit_.InputOff(tool);
    if (tool) {
        eng::Ref<eng::Object> obj(&tool->object());
        kit_.SlideObject(obj.Get(), kOut, [this, obj] {
            if (eng::ParticleSystem* p = starParticles.Get()) p->Stop();
            StepKit::SetActive(obj.Get(), false);
            StepKit::SetActive(fan_parent.Get(), true);
            // One second after the tool is out, the grill and the cover start to leave together.
            // When the grill is gone after 0.5 s, the fan starts in and step 10 is scheduled 0.5 s
            // later, which is also how long the fan's slide takes.
            kit_.After(1, [this] {
                SlideParent(grill_parent, 10, [this] {
                    StepKit::SetActive(grill_parent.Get(), false);
                    SlideParent(fan_parent, 0);
                    kit_.ScheduleNext("StartStep10", 0.5f);
                });
                SlideParent(cover_parent, 10, [this] { StepKit::SetActive(cover_parent.Get(), false); });
            });
        });
    }
    kit_.StepEvent(KOf(9));
}

// ---- k 11 and 12: the fan; then back to the unit ----

void Level17::StartStep10() { StartToolStep(10); }
void Level17::Step10Done() { EndToolStep(10, isStep10Done, "StartStep11", 0.5f); }

void Level17::StartStep11() { StartToolStep(11); }
void Level17::Step11Done() {
    if (!EndToolStep(11, isStep11Done, nullptr, 0)) return;
    kit_.ViewSwap([this] {
        StepKit::SetActive(view1.Get(), true);
        StepKit::SetActive(view2.Get(), false);
    }, {.after = 1, .swapAt = 1.1f, .next = "StartStep19", .nextDelay = 0.5f});
}

// ---- k 13: the sparking spot; k 14: the wires (view3) ----

void Level17::StartStep19() {
    // This step has no tool: the hand hint and the collider of the spot are switched on instead,
    // and Step19Done ends it.
    Play(electicVFX);
    kit_.Frame(ZoomStepN[19]);
    kit_.AdvanceHud();
    StepKit::SetActive(handTapObj.Get(), true);
    StepKit::SetEnabled(tapCol19.Get(), true);
    if (eng::AudioSource* s = ElectricSparkSfx.Get()) s->Play();
}

void Level17::Step19Done() {
    if (isStep19Done) return;
    // Only the spark particles stop here. The spark sound plays on through the wires and is
    // stopped in Step20Done.
    if (eng::ParticleSystem* p = electicVFX.Get()) p->Stop();
    isStep19Done = true;
    Fade();
    StepKit::SetActive(handTapObj.Get(), false);
    // The views change a second after the fade begins. No next step is scheduled, since step 20
    // has no start method: showing view3 is what opens it.
    kit_.After(1, [this] {
        StepKit::SetActive(view1.Get(), false);
        StepKit::SetActive(view3.Get(), true);
    });
    kit_.StepEvent(KOf(19));
    kit::PlaySfx(2, TapSfx);
}

void Level17::Step20Done() {
    if (isStep20Done) return;
    isStep20Done = true;
    kit_.SetBar(1);
    // Counted from the report: at 0.5 s the fade, the camera move and the frame change begin, and
    // at 1.5 s view1 replaces view3. The tools' slide has a delay of 1 s, so it also sets off at
    // about 1.5 s, together with the view.
    kit_.After(0.5f, [this] {
        Fade();
        kit_.After(1, [this] {
            StepKit::SetActive(view1.Get(), true);
            StepKit::SetActive(view3.Get(), false);
            kit_.AdvanceHud();
        });
        kit_.Frame(ZoomStepN[20]);
        kit_.SlideObject(toolsLevel21.Get(), Slide{.x = 0, .delay = 1, .ease = tw::Ease::OutQuad}, [this] {
            // The three targets open only when the parts have arrived, so none can be put back
            // while they are still sliding in.
            for (auto* c : {&grillTarget_Col, &fanTarget_Col, &coverTarget_Col}) StepKit::SetEnabled(c->Get(), true);
            StepKit::SetActive(handInidcation.Get(), true);
        });
        StepKit::SetActive(cleanFrame.Get(), false);
        StepKit::SetActive(cleanFrameWires.Get(), true);
        if (eng::AudioSource* s = ElectricSparkSfx.Get()) s->Stop();
        kit_.StepEvent(KOf(20));
    });
}

// ---- k 15: grill, fan and cover back in place, counted once each ----

void Level17::Step21Done(int part) {
    // The counter is set up by the first report, when its total is still 0. The function given
    // here is its finish and runs when all three parts are back.
    if (!partsBack_.total()) partsBack_.Reset(3, [this] {
        StepKit::SetActive(handInidcation.Get(), false);
        kit_.SetBar(1);
        kit_.ScheduleNext("StartStep21", 0.5f);
        kit_.StepEvent(KOf(21));
    });
    if (part < 0 || part >= partsBack_.total()) return;  // no such part: counts for nothing
    // A part reported twice leaves the count unchanged, so comparing it with the old value keeps
    // the bar still. The first two different parts give 1/3 and 2/3; the third runs the finish
    // above, which sets the bar to 1.
    const int before = partsBack_.count();
    if (!partsBack_.Report(part) && partsBack_.count() > before)
        kit_.SetBar(static_cast<float>(partsBack_.count()) / static_cast<float>(partsBack_.total()));
}

// ---- k 16: the screws back in (Level17_ScrewIn reports each one) ----

void Level17::StartStep21() {
    // In spite of its number this starts the step that Step22Done ends, and it uses tool 22.
    // Step21Done belongs to the parts step before it.
    kit_.AdvanceHud();
    BasicDrag* tool = ToolStepN[22].Get();
    if (!tool) return;
    tool->object().SetActive(true);
    eng::Ref<BasicDrag> h(tool);
    kit_.SlideObject(&tool->object(), kIn, [this, h] {
        kit_.InputOn(h.Get());
        // The screws to drive in appear only when the tool is there and takes input.
        StepKit::SetActiveAll(screwIn, true);
    });
}

// Called once for each screw, not once for the step. With four screws the first three calls only
// count and move the bar, and the fourth ends the step. Fewer entries in screwIn than totalScrews
// lower the number needed.
void Level17::Step22Done() {
    if (isStep22Done) return;
    const int total = steps::ReachableTotal(totalScrews, screwIn.size());
    if (screw_Inserted < total - 1) {
        ++screw_Inserted;
        kit_.SetBar(static_cast<float>(screw_Inserted) / static_cast<float>(totalScrews));
        return;
    }
    isStep22Done = true;
    kit_.SetBar(1);
    BasicDrag* tool = ToolStepN[22].Get();
    kit_.InputOff(tool);
    // Here x 10 is a world position, unlike the local one in kOut, and no arrival callback hides
    // the tool.
    if (tool) kit_.SlideObject(&tool->object(), Slide{.x = 10, .delay = 0, .ease = tw::Ease::InBack, .world = true});
    kit_.StepEvent(KOf(22));
    kit_.ScheduleNext("StartStep17", 1);
}

// ---- k 17: the last polish; the clean fan spins ----

void Level17::StartStep17() {
    kit_.Frame(ZoomStepN[17]);
    kit_.AdvanceHud();
    // The HUD was already advanced on the line above, so StartTool is told not to do it again;
    // otherwise it would move two steps on.
    kit_.StartTool(Step(17), kIn, {.advanceHud = false});
}

void Level17::Step17Done() {
    if (!EndToolStep(17, isStep17Done, nullptr, 0)) return;
    ResetCamera();
    if (eng::Object* fan = fanClean.Get()) {
        // Any earlier motion is stopped first, as it would fight the endless spin. Each loop adds
        // 180 degrees in 0.5 s, one full turn a second, and the incremental loop goes on from the
        // last angle instead of jumping back.
        tw::KillTweens(fan);
        tw::LocalRotate(fan, {0, 0, 180}, 0.5f, tw::TweenManager::RotateMode::Relative)
            .SetEase(tw::Ease::Linear)
            .SetLoops(-1, tw::LoopType::Incremental);
    }
    StepKit::SetActive(FanOn.Get(), true);
    // The last step has no next one: the level is completed 2 s later, which leaves time to see
    // the fan run.
    kit_.ScheduleLevelComplete(2);
}

void Level17::Reflect(eng::TypeBuilder<Level17>& t) {
    using L = Level17;
    // The start methods' names below must match the strings passed as next steps, so rename both
    // together. The number lists have gaps: 19 and 20 have a zoom but no tool, 22 a tool but no
    // zoom. In the camera list a name's place, counted from 1, is its step number, so camStep4 is
    // fourth and camFollow_17 seventeenth. The blanks hold places, and removing one would shift
    // the later cameras to wrong steps.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, TapSfx))
        .Field(ENG_FIELD(L, view1), eng::Required)
        .Field(ENG_FIELD(L, view2), eng::Required)
        .Field(ENG_FIELD(L, view3), eng::Required)
        .Field(ENG_FIELD(L, starParticles))
        .Field(ENG_FIELD(L, dustParticles))
        .Field(ENG_FIELD(L, leavesParticles))
        .Field(ENG_FIELD(L, grill_parent), eng::Required)
        .Field(ENG_FIELD(L, fan_parent), eng::Required)
        .Field(ENG_FIELD(L, cover_parent), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 17, 19, 20})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 14, 17, 22})
        .Family({"", "", "", "camStep4", "camStep5", "camFollow_6", "camFollow_7", "camStep8", "camFollow_9",
                 "camStep10", "camStep11", "", "", "camStep14", "", "", "camFollow_17"},
                &L::camN, eng::Required)
        .Field(ENG_FIELD(L, outCoverPluse))
        .Field(ENG_FIELD(L, WhooshSfx))
        .Field(ENG_FIELD(L, CoverRotateSfx))
        .Field(ENG_FIELD(L, LeafSfx))
        .Field(ENG_FIELD(L, fanDirtPluse))
        .Field(ENG_FIELD(L, leavesCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, dustCols4))
        .Field(ENG_FIELD(L, bubblesCols))
        .Field(ENG_FIELD(L, foamGrill_E))
        .Field(ENG_FIELD(L, webCols))
        .Field(ENG_FIELD(L, foamCover_E))
        .Field(ENG_FIELD(L, handTapObj))
        .Field(ENG_FIELD(L, tapCol19), eng::Required)
        .Field(ENG_FIELD(L, electicVFX))
        .Field(ENG_FIELD(L, ElectricSparkSfx))
        .Field(ENG_FIELD(L, cleanFrame))
        .Field(ENG_FIELD(L, cleanFrameWires))
        .Field(ENG_FIELD(L, toolsLevel21), eng::Required)
        .Field(ENG_FIELD(L, grillTarget_Col), eng::Required)
        .Field(ENG_FIELD(L, fanTarget_Col), eng::Required)
        .Field(ENG_FIELD(L, coverTarget_Col), eng::Required)
        .Field(ENG_FIELD(L, handInidcation))
        .Field(ENG_FIELD(L, screwIn), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, fanClean))
        .Field(ENG_FIELD(L, FanOn))
        .Field(ENG_FIELD(L, screw_removed))
        .Field(ENG_FIELD(L, totalScrews))
        .Above(0)
        .AtMostLengthOf("screwIn")
        .Field(ENG_FIELD(L, leaves_removed))
        .Field(ENG_FIELD(L, totalLeaves))
        .Field(ENG_FIELD(L, screw_Inserted))
        .Method("ScrewRemoved", &L::ScrewRemoved)
        .Method("LeaveRemoved", &L::LeaveRemoved)
        .Method("PlayLeafSfx", &L::PlayLeafSfx)
        .Method("PlayDustParticles", &L::PlayDustParticles)
        .Method("OnPickFan", &L::OnPickFan)
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step14Done", &L::Step14Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done)
        .Method("Step11Done", &L::Step11Done)
        .Method("Step19Done", &L::Step19Done)
        .Method("Step20Done", &L::Step20Done)
        .Method("Step21Done", &L::Step21Done)
        .Method("Step22Done", &L::Step22Done)
        .Method("Step17Done", &L::Step17Done)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep14", &L::StartStep14)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep10", &L::StartStep10)
        .Method("StartStep11", &L::StartStep11)
        .Method("StartStep19", &L::StartStep19)
        .Method("StartStep21", &L::StartStep21)
        .Method("StartStep17", &L::StartStep17);
}

}  // namespace shine
