/*
 * Runs a level of eight tool steps as a chain. FirstFrame switches off what later steps bring in
 * and starts step 1; Start(n) slides in the tool that Step(n) describes, and Done(n) sends it out
 * and gives kit_ the name of the next start method. Step 6 leaves the common path, because its
 * tool goes through Dip before the player gets it. Each step's end has its own isStepNDone flag,
 * and a step with gum spots ends through the shared gumSpots_ counter.
 */
#include "levels/level18/level18.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "levels/level18/gum_remover.h"

namespace shine {

using steps::In;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kInDelay = 1;
constexpr float kBodyFade = 0.5f;
constexpr eng::Vec3 kBrushRest{0.07f, 0.05f, 0};
}  // namespace

Level18::Level18() : kit_(*this, steps::StepStyle::Chain()) {}

void Level18::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level18::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // Much of what is switched off from here on is switched on again by a step's arrival, through
    // Step(n) or Dip; a layer left out here could show before its step.
    for (int n : {1, 2}) StepKit::SetActive(StepNCol[n].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[2].Get(), false);
    StepKit::SetActive(StepNCol[3].Get(), false);
    for (int n : {3, 4}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    StepKit::SetActive(WetLayerE.Get(), false);
    StepKit::SetActiveAll(ObjsEnable_5, false);
    StepKit::SetActive(StepNCol[6].Get(), false);
    StepKit::SetActive(FillingLayer.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[6].Get(), false);
    StepKit::SetActive(StepNCol[7].Get(), false);
    StepKit::SetActive(FixLayer.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[7].Get(), false);
    StepKit::SetActive(FinalLayer.Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[8].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_8, false);
    // With kInDelay added, the first tool starts to move 2 s after the set-up above.
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The step table: tool, follower, collider object, framing, k and what arrival switches.
ToolStep Level18::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .col = StepNCol[n], .k = n};
    // Steps 6 and 8 get no zoom here because the end of the step before has already framed them:
    // Done(5) uses ZoomStepN[6] and Done(7) uses ZoomStepN[8].
    if (n != 6 && n != 8) s.zoom = ZoomStepN[n];
    if (n == 4) s.enable = {WetLayerE}, s.disable = {WetLayer};
    if (n == 5) s.enable = ObjsEnable_5, s.disable = ObjsDisable_5;
    if (n == 7) s.enable = {FixLayer};
    if (n == 8) {
        // The list is copied into s before FinalLayer joins it, so ObjsEnable_8 stays as it was
        // however often Step(8) is called.
        s.enable = ObjsEnable_8;
        s.enable.push_back(FinalLayer);
        s.disable = ObjsDisable_8;
    }
    return s;
}

// Brings in step n, from 1 to 8. The gum counter is reset before the tool moves, so its total is
// already right when the first spot reports.
void Level18::Start(int n) {
    // A step whose tool scrapes gum ends once each of its spots is off.
    if (BasicDrag* tool = ToolStepN[n].Get())
        if (auto* remover = tool->GetComponent<Lvl18GumRemover>())
            gumSpots_.Reset(static_cast<int>(remover->Detect.size()), [this, n] { Done(n); });
    // Step 6 does not go through StartTool, so it advances the HUD itself, and the end of the
    // tool's slide leads to Dip instead of to the player's input.
    if (n == 6) {
        kit_.AdvanceHud();
        kit_.SlideObject(ToolStepN[6].Get() ? &ToolStepN[6]->object() : nullptr, In(0.835f, kInDelay, tw::Ease::OutBack),
                         [this] { Dip(); });
        kit_.SlideObject(Solution.Get(), In(0, 0.5f));
        return;
    }
    // Step 1 stops its tool at x 1.2 where the others use 0, and leaves the HUD alone because no
    // step has been finished before it.
    const float x = n == 1 ? 1.2f : 0;
    kit_.StartTool(Step(n), Slide{.x = x, .delay = kInDelay}, {.advanceHud = n != 1});
}

// Tool 6 is dipped in the solution before the player may use it; its input comes on once it is back upright.
void Level18::Dip() {
    steps::DipPath p;
    if (BasicDrag* tool = ToolStepN[6].Get()) p.brush = &tool->object();
    p.target1 = ToolStep6Target1;
    p.target2 = ToolStep6Target2;
    p.jar = Solution;
    p.rest = kBrushRest;
    p.soak = ToolStep6Soultion;
    p.clip = DipClip;
    p.onLift = [this] { kit_.Frame(ZoomStep6B); };
    // Completes the arrival that StartTool looks after in the other steps. FillingLayer is added
    // here because Step(6) lists nothing to enable.
    p.onRest = [this] {
        ToolStep s = Step(6);
        s.enable = {FillingLayer};
        kit_.Arrive(s);
    };
    kit_.Dip(p);
}

// Ends step n through its flag, then does the extras of steps 3, 5, 7 and 8. Both tables are
// indexed by step number with slot 0 unused: n = 3 takes isStep3Done and "StartStep4", while n = 8
// takes a null name because nothing follows.
void Level18::Done(int n) {
    static constexpr bool Level18::*kGuards[] = {nullptr, &Level18::isStep1Done, &Level18::isStep2Done,
                                                 &Level18::isStep3Done, &Level18::isStep4Done, &Level18::isStep5Done,
                                                 &Level18::isStep6Done, &Level18::isStep7Done, &Level18::isStep8Done};
    static const char* const kNext[] = {nullptr,      "StartStep2", "StartStep3", "StartStep4", "StartStep5",
                                        "StartStep6", "StartStep7", "StartStep8", nullptr};
    // Must come before the tables are read: they hold slots 0 to 8, and slot 0 is a null member
    // pointer.
    if (n < 1 || n > 8) return;
    Slide out = kit_.style().exit;
    if (n == 1) out = Slide{.x = 8};
    if (n == 5 || n == 6 || n == 7) out.delay = 1;
    // True for steps 1, 2, 4 and 6. The others move the camera in the switch below: 3 resets it, 5
    // and 7 frame the next step, and 8 goes back to MainZoom.
    const bool reframe = n != 3 && n != 5 && n != 7 && n != 8;
    // EndTool gets the step's flag and tells whether this call ended the step; on false the extras
    // below are skipped.
    if (!kit_.EndTool(this->*kGuards[n], Step(n), out, kNext[n], {.reframe = reframe, .delay = n == 6 ? 1.55f : 1}))
        return;
    switch (n) {
    case 3:
        if (eng::SpriteRenderer* body = BodyLayer.Get()) {
            // The callback runs after the 0.5 s fade, so it holds a Ref and looks the object up
            // again instead of keeping a raw pointer.
            eng::Ref<eng::Object> obj(&body->object());
            StepKit::Fade(BodyLayer, 0, kBodyFade).OnComplete([obj] { StepKit::SetActive(obj.Get(), false); });
        }
        if (CameraController* cam = CameraController::Instance.Get()) cam->ResetCameraTween(-1);
        break;
    case 5: kit_.Frame(ZoomStepN[6]); break;
    case 7: kit_.Frame(ZoomStepN[8]); break;
    case 8:
        StepKit::SetActive(StarParticles.Get(), true);
        kit_.Frame(MainZoom);
        kit_.ScheduleLevelComplete(2);
        break;
    default: break;
    }
}

// Entry points for C++ callers. The names the chain uses are bound in Reflect straight to Start
// and Done, so a change made in one of these wrappers would not reach a call by name.
void Level18::StartStep1() { Start(1); }
void Level18::StartStep2() { Start(2); }
void Level18::StartStep3() { Start(3); }
void Level18::StartStep4() { Start(4); }
void Level18::StartStep5() { Start(5); }
void Level18::StartStep6() { Start(6); }
void Level18::StartStep7() { Start(7); }
void Level18::StartStep8() { Start(8); }
void Level18::Step1Done() { Done(1); }
void Level18::Step2Done() { Done(2); }
void Level18::Step3Done() { Done(3); }
void Level18::Step4Done() { Done(4); }
void Level18::Step5Done() { Done(5); }
void Level18::Step6Done() { Done(6); }
void Level18::Step7Done() { Done(7); }
void Level18::Step8Done() { Done(8); }

// A spot number the running step does not have (a template slip, or no gum step running) counts for nothing.
void Level18::GumSpotDone(int spot) {
    // Spots count from 0: with a total of 4, spots 0 to 3 are accepted and 4 is dropped.
    if (spot >= 0 && spot < gumSpots_.total()) gumSpots_.Report(spot);
}

void Level18::Reflect(eng::TypeBuilder<Level18>& t) {
    using L = Level18;
    // The %d patterns stand for step numbers, and the Step%dCol list leaves out 4, 5 and 8.
    // StepMethods makes "StartStep3" call Start(3); these are the names that kNext in Done hands
    // to kit_, so the two must stay in agreement.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required)
        .Family("Step%dCol", &L::StepNCol, eng::Required, {1, 2, 3, 6, 7})
        .Field(ENG_FIELD(L, BodyLayer), eng::Required)
        .Field(ENG_FIELD(L, WetLayer), eng::Required)
        .Field(ENG_FIELD(L, WetLayerE), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable_5))
        .Field(ENG_FIELD(L, ObjsDisable_5))
        .Field(ENG_FIELD(L, ZoomStep6B))
        .Field(ENG_FIELD(L, ToolStep6Target1), eng::Required)
        .Field(ENG_FIELD(L, ToolStep6Target2), eng::Required)
        .Field(ENG_FIELD(L, Solution), eng::Required)
        .Field(ENG_FIELD(L, ToolStep6Soultion), eng::Required)
        .Field(ENG_FIELD(L, FillingLayer), eng::Required)
        .Field(ENG_FIELD(L, DipClip))
        .Field(ENG_FIELD(L, FixLayer), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable_8))
        .Field(ENG_FIELD(L, ObjsDisable_8))
        .Field(ENG_FIELD(L, FinalLayer), eng::Required)
        .Field(ENG_FIELD(L, StarParticles), eng::Required)
        .StepMethods("StartStep%d", &L::Start, {1, 2, 3, 4, 5, 6, 7, 8})
        .StepMethods("Step%dDone", &L::Done, {1, 2, 3, 4, 5, 6, 7, 8})
        .Method("GumSpotDone", &L::GumSpotDone);
}

}  // namespace shine
