/*
 * Runs the ten steps of the chair level as a chain. From step 2 on, a start method slides a tool
 * in and hands it to the player on arrival, and the matching done method sends it away and passes
 * the next start method's name to the kit as a string. Step(n) gathers a step's tool, follower,
 * collider object and framing from the member fields at the moment of the call, so a variant
 * picked in between is seen. Steps 2, 3, 5 and 6 share one start and one end routine that also
 * open and close the variant popup.
 */
#include "levels/level02/level2.h"

#include "engine/core/log.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "shell/save_data.h"
#include "shell/statics.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::OutLocal;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
// The older levels switch a tool on by hand: canDrag and its collider.
steps::StepStyle OlderStyle() {
    // ByHand supplies the whole style and only the input mode is replaced, so a change to ByHand
    // also reaches this level.
    steps::StepStyle s = steps::StepStyle::ByHand();
    s.input = steps::InputMode::Direct;
    return s;
}
// Every variant comes in where the step's tool stood and goes home there; the popup hides 0.55 s into a press.
steps::VariantStyle Variants() {
    steps::VariantStyle v;
    v.move = steps::VariantMove::SharedHome;
    v.hide = steps::PopupHide::Delayed;
    v.cameraDuration = 0.4f;
    return v;
}
}  // namespace

// Each slot is given the addresses of this component's own fields, not copies, which is how
// ToolStepN[n] can come to hold the variant the player picked. The ids that Add returns are kept
// because SlotOf turns a step number back into its slot.
Level2::Level2() : kit_(*this, OlderStyle()), variants_(*this, Variants()) {
    // The duster is offered twice; stepNo says which of its steps is on.
    slot2_ = variants_.Add({Tools::duster2, &ToolStepN[2], &DusterStepN[2], nullptr, 0, &ZoomStepN[2], &Particles_2, nullptr,
                            false, [this] { return stepNo == 2; }, {}});
    // This slot has the same tool id as slot 2, so the id alone cannot tell them apart. With
    // stepNo at 3 the condition of slot 2 is false and only this one holds.
    slot3_ = variants_.Add({Tools::duster2, &ToolStepN[3], &DusterStepN[3], nullptr, 0, &ZoomStepN[1], &Particles_3, nullptr,
                            false, [this] { return stepNo == 3; }, {}});
    // The brush and the cloth each serve a single step, so these two slots need no condition on
    // stepNo.
    slot5_ = variants_.Add({Tools::brush1, &ToolStepN[5], &DusterStepN[5], nullptr, 0, &ZoomStepN[1], &Particles_5});
    slot6_ = variants_.Add({Tools::cloth1, &ToolStepN[6], &ClothStep6, nullptr, 0, nullptr, &Particles_6});
}

void Level2::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Brings the scene to its starting state, waits a second and starts step 1. Everything switched
// off here is switched on again by the step that needs it, so an object added to a later step
// belongs in these lists too.
eng::Routine Level2::FirstFrame() {
    co_await kit_.Begin(ZoomStepN[1]);
    // The rubbish cannot be dragged until StartStep1 allows it; empty references are skipped.
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) d->canDrag = false;
    StepKit::Pulse(AllTrashOutlines, false);
    // FoamE waits for StartStep5 and SolutionE for StartStep9. WebCols, DustCols and the collider
    // objects of steps 5 and 6 wait for their tool's arrival in StartVariantStep.
    for (auto* o : {&WebCols, &DustCols, &FoamE, &SolutionE, &ParticlesColsStepN[4], &ParticlesColsStepN[5],
                    &ParticlesColsStepN[6], &ParticlesColsStepN[7], &ParticlesColsStepN[8], &ParticlesColsStepN[9],
                    &ParticlesColsStepN[10]})
        StepKit::SetActive(o->Get(), false);
    // A follower left on while its tool is not held would block camera moves, so they all start
    // off.
    for (auto* f : {&ToolStepNCameraFollow[2], &ToolStepNCameraFollow[3], &ToolStepNCameraFollow[4], &ToolStepNCameraFollow[5],
                    &ToolStepNCameraFollow[6], &ToolStepNCameraFollow[7], &ToolStepNCameraFollow[8], &ToolStepNCameraFollow[9],
                    &ToolStepNCameraFollow[10]})
        StepKit::SetEnabled(f->Get(), false);
    co_await eng::WaitSeconds(1);
    StartStep1();
    // The variant steps' homes are taken here: the step tools have not moved yet.
    variants_.Subscribe();
    // The homes are read after Subscribe, which records them; entry 0 of each slot is copied into
    // the field that Reflect exposes.
    DusterStep2_DefPos = variants_.homes(slot2_)[0];
    DusterStep3_DefPos = variants_.homes(slot3_)[0];
    DusterStep5_DefPos = variants_.homes(slot5_)[0];
    ClothStep6_DefPos = variants_.homes(slot6_)[0];
}

// Builds the step afresh on each call. A number outside 2 to 10 gives a step with only k set and
// no tool, which callers can test for.
ToolStep Level2::Step(int n) const {
    ToolStep s;
    s.k = n;
    if (n < 2 || n > 10) return s;
    s.tool = ToolStepN[n];
    s.follow = ToolStepNCameraFollow[n];
    // Step(6), for example, gets ParticlesColsStepN[6] and the framing ZoomStepN[3], while Step(9)
    // gets ZoomStepN[9]. ZoomStepN is declared with 9 entries, so the test for step 10 below also
    // keeps the index in range.
    s.col = n == 2 ? WebCols : n == 3 ? DustCols : ParticlesColsStepN[n];
    // Steps 4 to 7 keep step 3's framing; step 10 leaves the camera where it is.
    if (n != 10) s.zoom = ZoomStepN[n >= 4 && n <= 7 ? 3 : n];
    return s;
}

// ---- Step 1: rubbish into the bin; the throw that reaches the total ends the step 0.5 s later ----

void Level2::StartStep1() {
    StepKit::Pulse(AllTrashOutlines, true);
    kit_.SlideObject(Dustbin.Get(), In(0.101f, 0));
    for (auto& t : AllTrash)
        if (BasicDrag* d = t.Get()) d->canDrag = true;
}

// Counts one piece per call. With the default trashTotal of 5, the fifth call schedules Step1Done.
// The total is a field of its own and does not follow the size of AllTrash, so adding a piece
// means changing both.
void Level2::TrashThrown() {
    if (kit_.CountPiece(trashThrown, trashTotal, trashDone)) kit_.ScheduleNext("Step1Done", 0.5f);
}

// Step 1 has no tool and so no EndTool call to hold a guard; step1Sent_ does that job. Without it
// a second call would slide the bin again, schedule StartStep2 twice and report the step twice.
void Level2::Step1Done() {
    if (step1Sent_) return;
    step1Sent_ = true;
    kit_.SlideObject(Dustbin.Get(), steps::Slide{.x = 6, .delay = 0, .ease = tw::Ease::InBack});
    kit_.ScheduleNext("StartStep2", 0.5f);
    kit_.StepEvent(1);
}

// ---- Steps 2, 3, 5, 6: the variant slots ----

int Level2::SlotOf(int n) const { return n == 2 ? slot2_ : n == 3 ? slot3_ : n == 5 ? slot5_ : slot6_; }

// The HUD and the camera move first and do not depend on the tool. If the tool reference is empty
// the method stops there: nothing slides in, and neither input nor popup is switched on.
void Level2::StartVariantStep(int n, const ZoomPos& zoom) {
    kit_.AdvanceHud();
    kit_.Frame(zoom);
    ToolStep step = Step(n);
    if (!step.tool) return;
    kit_.SlideObject(&step.tool->object(), In(0, 0), [this, n] {
        // The step is built again because the slide takes time. The copy made before it could name
        // a tool that has since been swapped out, and input would go to the wrong one.
        ToolStep s = Step(n);  // the template's tool, or a variant already picked
        kit_.InputOn(s.tool.Get());
        // The two tests on n exclude each other, so the collider object and the follower are
        // switched on once, before the popup opens in step 6 and after it in steps 2, 3 and 5.
        if (n == 6) {
            StepKit::SetActive(s.col.Get(), true);
            StepKit::SetEnabled(s.follow.Get(), true);
        }
        variants_.Open(SlotOf(n));
        if (n != 6) {
            StepKit::SetActive(s.col.Get(), true);
            StepKit::SetEnabled(s.follow.Get(), true);
        }
    });
}

// Returns what EndTool returns, so a caller can skip its own follow-up when the step had already
// ended. The zoom argument replaces the framing Step chose: step 2 is played on ZoomStepN[2] but
// ends on ZoomStepN[1].
bool Level2::EndVariantStep(int n, bool& guard, const ZoomPos& zoom, const char* next, float delay) {
    ToolStep step = Step(n);  // the tool field holds the variant in hand
    step.zoom = zoom;
    // EndTool switches the step's follow off, offered choice or not (the variants' teardown does it only while
    // the choice is offered): an enabled follower whose tool is not held stops every later camera move.
    step.onTeardown = [this, n] { variants_.Close(SlotOf(n)); };
    return kit_.EndTool(guard, step, OutLocal(10), next, {.reframe = true, .delay = delay});
}

void Level2::StartStep2() {
    // Set before the slide begins, so that slot 2's condition already holds when the popup opens
    // on arrival.
    stepNo = 2;
    StartVariantStep(2, ZoomStepN[2]);
}

void Level2::Step2Done() {
    // The chair must turn once, so a repeated call stops here. The swap comes 1 + 0.7 = 1.7 s
    // later, inside the 2 s delay given for StartStep3.
    if (!EndVariantStep(2, isStep2Done, ZoomStepN[1], "StartStep3", 2)) return;
    TurnChair(false);
}

// The chair turns round under a short fade: 1 s after the step, covered 0.7 s after that.
void Level2::TurnChair(bool front) {
    // The inner wait starts when the outer one ends, so the two add up. If there is no UI manager
    // the fade is skipped, but the chair still turns.
    kit_.After(1, [this, front] {
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->FadeAnim(0.5f, 0.3f);
        kit_.After(0.7f, [this, front] {
            // The Dusts objects go off only on the turn back to the front, after the dryer step;
            // the first turn leaves them alone.
            if (front) StepKit::SetActiveAll(Dusts, false);
            // The two pairs get opposite values, so one background and its chair are shown and the
            // other pair is hidden.
            StepKit::SetActive(BG1.Get(), front);
            StepKit::SetActive(Chair1.Get(), front);
            StepKit::SetActive(BG2.Get(), !front);
            StepKit::SetActive(Chair2.Get(), !front);
        });
    });
}

// From here the duster belongs to slot 3. stepNo then stays at 3 for the rest of the level.
void Level2::StartStep3() {
    stepNo = 3;
    StartVariantStep(3, ZoomStepN[3]);
}
// The result can be dropped, since nothing beyond the teardown has to happen once.
void Level2::Step3Done() { EndVariantStep(3, isStep3Done, ZoomStepN[3], "StartStep4", 1); }

// The layers change at once, not on arrival, so FoamE is already in place when the brush comes in.
void Level2::StartStep5() {
    for (auto* o : {&Dust1, &Dust2, &FoamR}) StepKit::SetActive(o->Get(), false);
    StepKit::SetActive(FoamE.Get(), true);
    StartVariantStep(5, ZoomStepN[3]);
}
void Level2::Step5Done() { EndVariantStep(5, isStep5Done, ZoomStepN[3], "StartStep6", 1); }

void Level2::StartStep6() { StartVariantStep(6, ZoomStepN[3]); }
void Level2::Step6Done() { EndVariantStep(6, isStep6Done, ZoomStepN[3], "StartStep7", 1); }

// ---- Step 4: the spray bottle opens its cap on arrival ----

void Level2::StartStep4() {
    // The times count from the bottle's arrival: the sound at 0 s, the tool handed over at 0.5 s,
    // and the cap object hidden at 1 s.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[3]);
    StepKit::SetActive(ToolStep4Cap.Get(), true);
    if (!ToolStepN[4]) return;
    kit_.SlideObject(&ToolStepN[4]->object(), In(0, 0), [this] {
        kit::PlaySfx(2, CapOpen, 0);
        kit_.After(0.5f, [this] { kit_.Arrive(Step(4)); });
        kit_.After(1, [this] { StepKit::SetActive(ToolStep4Cap.Get(), false); });
    });
}
void Level2::Step4Done() { kit_.EndTool(isStep4Done, Step(4), OutLocal(10), "StartStep5", {.reframe = true}); }

// ---- Step 7: the dryer dries the wet layer (Lvl2Dryer reports), then the chair turns back ----

void Level2::StartStep7() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[3]);
    if (!ToolStepN[7]) return;
    kit_.SlideObject(&ToolStepN[7]->object(), In(0, 0), [this] { kit_.Arrive(Step(7)); });
}
void Level2::Step7Done() {
    // The delay is 2.5 s because the chair turns again: the swap at 1.7 s leaves 0.8 s before
    // StartStep8. The early return keeps a repeated report from starting a second turn.
    if (!kit_.EndTool(isStep7Done, Step(7), OutLocal(10), "StartStep8", {.reframe = true, .delay = 2.5f})) return;
    TurnChair(true);
}

// ---- Step 8: the brush dips into the solution along a scripted path, then paints ----

void Level2::StartStep8() {
    // The camera does not move here; Dip frames the step when the brush lifts. The jar goes to x 0
    // and the brush to x 1.6, both without delay, and the dip waits for the brush's arrival.
    kit_.AdvanceHud();
    StepKit::SetActive(SolutionCap.Get(), true);
    kit_.SlideObject(Solution.Get(), In(0, 0));
    if (!ToolStepN[8]) return;
    kit_.SlideObject(&ToolStepN[8]->object(), In(1.6f, 0), [this] { Dip(); });
}

// Describes the path and leaves the motion to the kit. The tool is handed over in onRest, not
// before, so the player does not get it in the middle of the scripted path.
void Level2::Dip() {
    kit::PlaySfx(3, CapOpen, 0);
    steps::DipPath p;
    // The reference is tested again because it is read after the slide, some time after the check
    // in StartStep8.
    p.brush = ToolStepN[8] ? &ToolStepN[8]->object() : nullptr;
    p.target1 = ToolStep8Target1;
    p.target2 = ToolStep8Target2;
    p.jar = Solution;
    p.rest = {0.07f, 0.05f, 0};
    p.soak = ToolStep8Soultion;
    p.clip = DipClip;
    p.onLift = [this] {
        StepKit::SetActive(pointers.Get(), true);
        kit_.Frame(ZoomStepN[8]);
    };
    p.onRest = [this] { kit_.Arrive(Step(8)); };
    kit_.Dip(p);
}

void Level2::Step8Done() {
    ToolStep s = Step(8);
    // The pointers appeared during the dip, and hiding them in the teardown ties it to the step's
    // end.
    s.onTeardown = [this] { StepKit::SetActive(pointers.Get(), false); };
    kit_.EndTool(isStep8Done, s, OutLocal(10), "StartStep9", {.reframe = true});
}

// ---- Steps 9 and 10: wipe the solution, the old layers fade; the last polish ends the level ----

void Level2::StartStep9() {
    kit_.Frame(ZoomStepN[9]);
    kit_.AdvanceHud();
    // SolutionE shows at once, while the pointers wait until the wiping tool has arrived.
    StepKit::SetActive(SolutionE.Get(), true);
    if (!ToolStepN[9]) return;
    kit_.SlideObject(&ToolStepN[9]->object(), In(0, 0), [this] {
        kit_.Arrive(Step(9));
        StepKit::SetActive(pointers.Get(), true);
    });
}
void Level2::Step9Done() {
    ToolStep s = Step(9);
    s.onTeardown = [this] { StepKit::SetActive(pointers.Get(), false); };
    // No reframe is asked for, because the next line sets the framing itself. Step 10 has none of
    // its own, so the view of ZoomStepN[1] stays until the level ends.
    if (!kit_.EndTool(isStep9Done, s, OutLocal(10), "StartStep10", {.delay = 1.5f})) return;
    kit_.Frame(ZoomStepN[1]);
    for (auto& sr : LayersToFadeStep9) steps::FadeAlpha(sr.Get(), 0, 0.5f, 0.5f);
}

void Level2::StartStep10() {
    kit_.AdvanceHud();
    if (!ToolStepN[10]) return;
    kit_.SlideObject(&ToolStepN[10]->object(), In(0, 0), [this] { kit_.Arrive(Step(10)); });
}
// No next step is named. The result of EndTool gates the completion, so a repeated call does not
// schedule it twice.
void Level2::Step10Done() {
    if (kit_.EndTool(isStep10Done, Step(10), OutLocal(10), nullptr)) kit_.ScheduleLevelComplete(2);
}

// The method names registered here are the strings used with ScheduleNext and EndTool, such as
// "StartStep2". Renaming a method means changing both places.
void Level2::Reflect(eng::TypeBuilder<Level2>& t) {
    using L = Level2;
    // The list gives the numbers put into the name pattern, here ZoomStep1, 2, 3, 8 and 9. Steps 4
    // to 7 have no entry because Step gives them number 3.
    t.Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 8, 9})
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {2, 3, 4, 5, 6, 7, 8, 9, 10})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::NoFlags, {2, 3, 4, 5, 6, 7, 8, 9, 10})
        .Field(ENG_FIELD(L, WebCols))
        .Field(ENG_FIELD(L, Particles_2))
        .Field(ENG_FIELD(L, BG1), eng::Required)
        .Field(ENG_FIELD(L, BG2), eng::Required)
        .Field(ENG_FIELD(L, Chair1), eng::Required)
        .Field(ENG_FIELD(L, Chair2), eng::Required)
        .Family("DusterStep%d", &L::DusterStepN, eng::NoFlags, {2, 3, 5})
        .Field(ENG_FIELD(L, DusterStep2_DefPos))
        .Field(ENG_FIELD(L, DustCols))
        .Field(ENG_FIELD(L, Particles_3))
        .Field(ENG_FIELD(L, DusterStep3_DefPos))
        .Field(ENG_FIELD(L, ToolStep4Cap))
        .Family("ParticlesColsStep%d", &L::ParticlesColsStepN, eng::NoFlags, {4, 5, 6, 7, 8, 9, 10})
        .Field(ENG_FIELD(L, CapOpen))
        .Field(ENG_FIELD(L, Dust1))
        .Field(ENG_FIELD(L, Dust2))
        .Field(ENG_FIELD(L, FoamR))
        .Field(ENG_FIELD(L, FoamE))
        .Field(ENG_FIELD(L, Particles_5))
        .Field(ENG_FIELD(L, DusterStep5_DefPos))
        .Field(ENG_FIELD(L, Particles_6))
        .Field(ENG_FIELD(L, ClothStep6))
        .Field(ENG_FIELD(L, ClothStep6_DefPos))
        .Field(ENG_FIELD(L, Dusts))
        .Field(ENG_FIELD(L, ToolStep8Target1), eng::Required)
        .Field(ENG_FIELD(L, ToolStep8Target2), eng::Required)
        .Field(ENG_FIELD(L, Solution), eng::Required)
        .Field(ENG_FIELD(L, SolutionCap))
        .Field(ENG_FIELD(L, ToolStep8Soultion))
        .Field(ENG_FIELD(L, DipClip))
        .Field(ENG_FIELD(L, SolutionE))
        .Field(ENG_FIELD(L, pointers))
        .Field(ENG_FIELD(L, LayersToFadeStep9))
        .Field(ENG_FIELD(L, stepNo))
        .Method("StartStep1", &L::StartStep1)
        .Method("TrashThrown", &L::TrashThrown)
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
