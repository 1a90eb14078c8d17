/*
 * Plays the robot level as a chain of steps, each a Start method that sets the scene and a Done
 * method that closes it and schedules the next by name. The tool steps share StartToolStep and
 * EndToolStep, which hand the pieces gathered by Step to the kit; the glass, wiring and placement
 * steps drive the kit themselves. The Done methods are not called from the Start methods but are
 * registered by name in Reflect. Method numbers are not play order: step 10 runs between 5 and 6.
 */
#include "levels/level37/level37.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;

Level37::Level37() : kit_(*this, steps::StepStyle::Script()) {}

// ---- First frame ----

void Level37::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level37::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(StepNCol[1].Get(), false);
    StepKit::SetActive(StepNCol[3].Get(), false);
    // Step 8 has a tool as well but no follower, so it is absent from this list.
    for (int n : {1, 2, 3, 4, 5, 10}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_3, false);
    StepKit::SetActiveAll(ObjsEnable_4, false);
    // The collider alone is disabled and its object stays active. StartStep6 enables it again, so
    // the old glass cannot be tapped during the cleaning steps.
    StepKit::SetEnabled(GlassCol_6.Get(), false);
    StepKit::SetActive(GlassIndication_6.Get(), false);
    StepKit::SetActive(ActionCol_7.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

ToolStep Level37::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .col = StepNCol[n], .zoom = ZoomStepN[n]};
    // k is the place in play order: step 10 is played sixth, so Step(10) carries k 6, while 1 to 5
    // keep their own number.
    s.k = n == 10 ? 6 : n;
    // Only steps 3 and 4 bring objects to switch on and off; for the other steps both lists stay
    // empty.
    if (n == 3) s.enable = ObjsEnable_3, s.disable = ObjsDisable_3;
    if (n == 4) s.enable = ObjsEnable_4, s.disable = ObjsDisable_4;
    return s;
}

void Level37::StartToolStep(int n, float x, float delay) {
    // Step 1 leaves the HUD where it is, later tools advance it. StartStep1 thus gives x 0, delay
    // 0.5 and no advance; StartStep2 gives x -0.5, the default delay 1 and an advance.
    kit_.StartTool(Step(n), In(x, delay), {.advanceHud = n != 1});
}

void Level37::EndToolStep(bool& guard, int n, const char* next) {
    // guard is the step's own isStepNDone field, passed by reference so that the kit can mark the
    // step closed and turn away a repeated call.
    kit_.EndTool(guard, Step(n), next, {.reframe = true, .delay = 1});
}

// ---- k 1 to 6: the tools ----

void Level37::StartStep1() { StartToolStep(1, 0, 0.5f); }
void Level37::Step1Done() { EndToolStep(isStep1Done, 1, "StartStep2"); }

void Level37::StartStep2() { StartToolStep(2, -0.5f); }
void Level37::Step2Done() { EndToolStep(isStep2Done, 2, "StartStep3"); }

void Level37::StartStep3() { StartToolStep(3, 0); }
void Level37::Step3Done() { EndToolStep(isStep3Done, 3, "StartStep4"); }

void Level37::StartStep4() { StartToolStep(4, -0.5f); }
void Level37::Step4Done() { EndToolStep(isStep4Done, 4, "StartStep5"); }

void Level37::StartStep5() { StartToolStep(5, 0); }
void Level37::Step5Done() { EndToolStep(isStep5Done, 5, "StartStep10"); }

void Level37::StartStep10() { StartToolStep(10, 0); }
void Level37::Step10Done() { EndToolStep(isStep10Done, 10, "StartStep6"); }

// ---- k 7: the old glass broken out ----

void Level37::StartStep6() {
    // There is no tool in this step, so the HUD and the framing that StartTool would see to are
    // called for directly.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[6]);
    StepKit::SetActive(GlassIndication_6.Get(), true);
    // The hint shows at once, but the glass takes a tap only half a second later, when the camera
    // has had time to move.
    kit_.After(0.5f, [this] { StepKit::SetEnabled(GlassCol_6.Get(), true); });
}

void Level37::Step6Done() {
    // EndTool is not used here, so the method keeps its own guard; a second call would schedule
    // StartStep7 twice.
    if (isStep6Done) return;
    isStep6Done = true;
    // Sparks and sound stay on past this step, through the wiring, until Step7Done puts them out.
    StepKit::SetActive(Sparks.Get(), true);
    StepKit::SetActive(ElectricSfx.Get(), true);
    kit_.Frame(ZoomStepN[6]);
    kit_.ScheduleNext("StartStep7", 1);
    // The event carries k, not the method number: step 6 sends 7, step 7 sends 8 and step 8 sends
    // 9.
    kit_.StepEvent(7);
}

// ---- k 8: the wiring, in the second view ----

void Level37::StartStep7() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[7]);
    kit_.After(0.5f, [this] {
        StepKit::SetActive(ActionCol_7.Get(), true);
        StepKit::SetActive(HandTapAnim.Get(), true);
    });
}

void Level37::ShowView(bool first) {
    StepKit::SetActive(View1.Get(), first);
    StepKit::SetActive(View2.Get(), !first);
    StepKit::SetActiveAll(BG_Elements, first);
}

// No next step: the player mends the wiring in the second view.
void Level37::Step7TapAction() {
    // Both go off before the cut begins, so neither stays in play while the views change.
    StepKit::SetActive(ActionCol_7.Get(), false);
    StepKit::SetActive(HandTapAnim.Get(), false);
    kit_.ViewSwap([this] { ShowView(false); }, {.zoom = MainZoom});
}

void Level37::Step7Done() {
    if (isStep7Done) return;
    isStep7Done = true;
    kit_.ViewSwap([this] { ShowView(true); },
                  {.after = 1, .zoom = MainZoom, .next = "StartStep8", .nextDelay = 1, .onFade = [this] {
                       // Handed to the swap instead of done at once: the sparks and their sound
                       // last until the fade, and the robot comes back with the wire already
                       // fixed.
                       StepKit::SetActive(Sparks.Get(), false);
                       StepKit::SetActive(ElectricSfx.Get(), false);
                       StepKit::SetActive(WireFix.Get(), true);
                       kit_.StepEvent(8);
                   }});
}

// ---- k 9: the new glass, then the lights ----

void Level37::StartStep8() {
    // Built by hand, since Step(8) would give k 8, while this step is ninth in play order.
    ToolStep s{.tool = ToolStepN[8], .zoom = ZoomStepN[8], .k = 9};
    s.onArrive = [this] {
        if (OutlinePulse* o = ToolStep8Outline.Get()) o->EnableAnim();
        StepKit::SetActive(handIndication2.Get(), true);
    };
    kit_.StartTool(s, In(0, 1));
}

// The placement takes the glass out of play: its input, place and outline are left as they are.
void Level37::Step8Done() {
    if (isStep8Done) return;
    isStep8Done = true;
    StepKit::SetActive(handIndication2.Get(), false);
    // The camera is put back here because this ending skips EndTool, which reframes for the other
    // tools. With no camera instance the call is skipped.
    if (CameraController* cam = CameraController::Instance.Get()) cam->ResetCameraTween(-1);
    kit_.ScheduleNext("Complete", 1);
    kit_.StepEvent(9);
}

void Level37::Complete() {
    // The objects must be active before the fades, or the fades would show nothing. Light2 and Eye
    // are therefore active a second before their own fade starts.
    for (auto* l : {&Light1, &Light2, &Eye})
        if (eng::SpriteRenderer* sr = l->Get()) sr->object().SetActive(true);
    StepKit::Fade(Light1, 1, 1);
    // Each wait is nested in the one before, so the times add up: Light1 starts at 0 s, Light2 and
    // Eye at 1 s, the robots change places at 2 s, and only then is the level's end scheduled.
    kit_.After(1, [this] {
        StepKit::Fade(Light2, 1, 1);
        StepKit::Fade(Eye, 1, 1);
        kit_.After(1, [this] {
            StepKit::SetActive(Robot.Get(), false);
            StepKit::SetActive(RobotAnimated.Get(), true);
            kit_.ScheduleLevelComplete(5);
        });
    });
}

void Level37::Reflect(eng::TypeBuilder<Level37>& t) {
    using L = Level37;
    // The number lists name the indices that have a scene field: ToolStep has no 6 or 7, as those
    // steps are played without a tool. The method names must match the strings given to the kit as
    // next steps, such as StartStep10 and Complete, so rename both together.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, ElectricSfx), eng::Required)
        .Field(ENG_FIELD(L, BG_Elements))
        .Field(ENG_FIELD(L, HandTapAnim), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 3, 4, 5, 6, 7, 8, 10})
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 2, 3, 4, 5, 8, 10})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {1, 2, 3, 4, 5, 10})
        .Family("Step%dCol", &L::StepNCol, eng::Required, {1, 3})
        .Field(ENG_FIELD(L, ObjsEnable_3))
        .Field(ENG_FIELD(L, ObjsDisable_3))
        .Field(ENG_FIELD(L, ObjsEnable_4))
        .Field(ENG_FIELD(L, ObjsDisable_4))
        .Field(ENG_FIELD(L, GlassCol_6), eng::Required)
        .Field(ENG_FIELD(L, GlassIndication_6), eng::Required)
        .Field(ENG_FIELD(L, ActionCol_7), eng::Required)
        .Field(ENG_FIELD(L, WireFix), eng::Required)
        .Field(ENG_FIELD(L, Sparks), eng::Required)
        .Field(ENG_FIELD(L, ToolStep8Outline))
        .Field(ENG_FIELD(L, handIndication2), eng::Required)
        .Field(ENG_FIELD(L, Light1), eng::Required)
        .Field(ENG_FIELD(L, Light2), eng::Required)
        .Field(ENG_FIELD(L, Eye), eng::Required)
        .Field(ENG_FIELD(L, Robot), eng::Required)
        .Field(ENG_FIELD(L, RobotAnimated), eng::Required)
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
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7TapAction", &L::Step7TapAction)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("Complete", &L::Complete);
}

}  // namespace shine
