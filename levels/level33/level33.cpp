/*
 * Runs ten tool steps as a chain: each start hands the kit a ToolStep built by Step, and each Done
 * method up to the ninth passes the name of the next start, so those strings must match the names
 * registered in Reflect. Start and End carry the work the steps share. Steps 1 and 3 reach their
 * end through piece counters that wait for the tool's release. A guard flag per step turns a
 * repeated end into a no-op. Step 10 ends with its own code, because it leads to the closing scene
 * and LevelComplete instead of another start.
 */
#include "levels/level33/level33.h"

#include "engine/core/random.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// Tools leave at once, to local x 10 with InBack; the counters' last fraction is the full bar.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Script();
    s.exit = steps::Slide{.x = 10, .delay = 0, .ease = tw::Ease::InBack};
    s.barFullAtTotal = false;
    return s;
}

}  // namespace

Level33::Level33() : kit_(*this, Style()) {}

void Level33::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level33::FirstFrame() {
    // A single wait and no hide list: the template has the pieces, followers and step objects off.
    kit_.StartLevel(MainZoom);
    co_await eng::WaitSeconds(1.0f);
    // Both foam layers must be off before step 1 starts; StartStep7 turns foamMix_R on again.
    StepKit::SetActive(foamMix_R.Get(), false);
    StepKit::SetActive(foamMix_E.Get(), false);
    StartStep1();
}

// The per-step arrays are indexed by the step number itself, so n runs from 1 to 10. Reflect lists
// followers for steps 2 to 10 only, which leaves step 1's entry empty. The counted steps add their
// colliders as pieces, and steps 4 and 7 add the object that End hides again.
ToolStep Level33::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = stepNCamFollow[n], .zoom = ZoomStepN[n], .k = n};
    if (n == 1) s.pieces = AllSpidersCols;
    if (n == 3) s.pieces = AllBranchesCols;
    if (n == 4) s.enable = {moseObj};
    if (n == 7) s.enable = {foamMixCol};
    return s;
}

void Level33::Start(int n) {
    ToolStep s = Step(n);
    if (n == 3)
        s.onArrive = [this] {
            // Step 3 alone ties its outline pair to the tool, and does so on arrival, when the
            // tool is in place to be used.
            kit_.HookHints(ToolStepN[3].Get(), this, &Level33::DisableBranchesOutline, &Level33::EnableBranchesOutline);
        };
    // Step 1 leaves the HUD where it is; steps 2 to 10 each advance it.
    kit_.StartTool(s, In(0, 0.5f), {.advanceHud = n != 1});
}

// Steps 1 to 9 end here. The objects of steps 4 and 7 are hidden before the guard is tested, so a
// repeated call merely hides them again. When EndTool returns false the step had ended before, and
// leaving early keeps the slide out from starting twice.
bool Level33::End(int n, bool& guard, const char* next) {
    if (n == 4) StepKit::SetActive(moseObj.Get(), false);
    if (n == 7) StepKit::SetActive(foamMixCol.Get(), false);
    if (!kit_.EndTool(guard, Step(n), next, {.reframe = true, .delay = 1})) return false;
    // Put away once out of view.
    if (BasicDrag* d = ToolStepN[n].Get())
        kit_.SlideObject(&d->object(), kit_.style().exit, [t = ToolStepN[n]] {
            if (BasicDrag* tool = t.Get()) tool->object().SetActive(false);
        });
    return true;
}

// ---- k 1: the spiders ----

void Level33::StartStep1() {
    StepKit::Pulse(AllSpidersOutlines, true);  // from the step's start, before the spray is in
    Start(1);
}

void Level33::SpiderRemovedStep1() {
    // The goal is worked out from both the configured total and the number of colliders.
    // CountPiece updates the count and the done flag, and reports the last piece; the step then
    // still waits for the tool's release before Step1Done runs.
    const int total = steps::ReachableTotal(spidersTotal, AllSpidersCols.size());
    if (kit_.CountPiece(spidersThrown, total, spidersDone))
        kit_.FinishOnRelease(ToolStepN[1].Get(), this, &Level33::Step1Done);
}

void Level33::SpiderKillSfx() { kit::PlaySfx(eng::Random::Global().Range(0, 3), insectKillSfx); }

void Level33::Step1Done() { End(1, isStep1Done, "StartStep2"); }

// ---- k 2 to 10 ----

void Level33::StartStep2() { Start(2); }
void Level33::Step2Done() { End(2, isStep2Done, "StartStep3"); }

void Level33::StartStep3() { Start(3); }

void Level33::BrancheRemovedStep3() {
    // A late hit after the last twig neither counts nor makes a sound. The last twig itself still
    // gets its sound, since that is played before the end is arranged.
    if (branchesDone) return;
    const int total = steps::ReachableTotal(branchesTotal, AllBranchesCols.size());
    const bool last = kit_.CountPiece(branchesThrown, total, branchesDone);
    if (!branchesHitSfx.empty()) kit::PlaySfx(0, branchesHitSfx, 0.01f);
    if (last) kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level33::Step3Done);
}

void Level33::DisableBranchesOutline() { StepKit::Pulse(AllBranchesOutlines, false); }
void Level33::EnableBranchesOutline() {
    // Uses the same total as BrancheRemovedStep3, so the hint and the step's end measure one goal:
    // with a total of 50, half is 25.
    StepKit::PulseIfHalfDone(AllBranchesOutlines, branchesThrown, steps::ReachableTotal(branchesTotal, AllBranchesCols.size()));
}

void Level33::Step3Done() { End(3, isStep3Done, "StartStep4"); }

void Level33::StartStep4() { Start(4); }
void Level33::Step4Done() { End(4, isStep4Done, "StartStep5"); }
void Level33::StartStep5() { Start(5); }
void Level33::Step5Done() { End(5, isStep5Done, "StartStep6"); }
void Level33::StartStep6() { Start(6); }
void Level33::Step6Done() { End(6, isStep6Done, "StartStep7"); }

void Level33::StartStep7() {
    // The layer is switched on before the tool starts, while foamMixCol goes in through the
    // ToolStep. End(7) hides only foamMixCol, so this layer stays.
    StepKit::SetActive(foamMix_R.Get(), true);
    Start(7);
}
void Level33::Step7Done() { End(7, isStep7Done, "StartStep8"); }

void Level33::StartStep8() { Start(8); }
void Level33::Step8Done() { End(8, isStep8Done, "StartStep9"); }
void Level33::StartStep9() { Start(9); }
void Level33::Step9Done() { End(9, isStep9Done, "StartStep10"); }
void Level33::StartStep10() { Start(10); }

// ---- the ending ----

void Level33::Step10Done() {
    // The guard is raised before anything is scheduled, so a second call cannot queue a second
    // LevelComplete.
    if (isStep10Done) return;
    isStep10Done = true;
    kit_.FollowOff(stepNCamFollow[10]);
    kit_.Frame(ZoomStepN[10]);
    if (UI_Manager* ui = UI_Manager::instance.Get()) StepKit::SetActive(ui->MainPanel.Get(), false);
    BasicDrag* tool = ToolStepN[10].Get();
    kit_.InputOff(tool);
    if (tool)
        kit_.SlideObject(&tool->object(), kit_.style().exit, [this, t = ToolStepN[10]] {
            // The closing frame waits until the tool is out; up to then the camera has step 10's
            // own zoom.
            kit_.FrameAt({0, -0.25f, -10}, 4.8f);
            if (BasicDrag* d = t.Get()) d->object().SetActive(false);
        });
    // Both delays count from this call: the bird object comes on at 1.2 s and the level completes
    // at 6 s, which leaves 4.8 s between them. The bird's animator is switched off just before
    // LevelComplete.
    kit_.After(1.2f, [this] { StepKit::SetActive(BirdSfx.Get(), true); });
    // LevelComplete itself waits while the game is frozen.
    kit_.After(6, [this] {
        StepKit::SetEnabled(BirdIdle.Get(), false);
        LevelComplete();
    });
    kit_.StepEvent(10);
}

void Level33::Reflect(eng::TypeBuilder<Level33>& t) {
    using L = Level33;
    // The start methods are registered under the exact names End passes on as strings, so a rename
    // must change both. MinCount and AtMostLengthOf apply to the field before them and tie each
    // total to its list of colliders.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, foamMix_R), eng::Required)
        .Field(ENG_FIELD(L, foamMix_E), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required)
        .Family("step%dCamFollow", &L::stepNCamFollow, eng::Required, {2, 3, 4, 5, 6, 7, 8, 9, 10})
        .Field(ENG_FIELD(L, AllSpidersCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllSpidersOutlines))
        .Field(ENG_FIELD(L, spidersDone))
        .Field(ENG_FIELD(L, spidersThrown))
        .Field(ENG_FIELD(L, spidersTotal))
        .AtMostLengthOf("AllSpidersCols")
        .Field(ENG_FIELD(L, insectKillSfx))
        .Field(ENG_FIELD(L, AllBranchesCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllBranchesOutlines))
        .Field(ENG_FIELD(L, branchesDone))
        .Field(ENG_FIELD(L, branchesThrown))
        .Field(ENG_FIELD(L, branchesTotal))
        .AtMostLengthOf("AllBranchesCols")
        .Field(ENG_FIELD(L, branchesHitSfx))
        .Field(ENG_FIELD(L, moseObj), eng::Required)
        .Field(ENG_FIELD(L, foamMixCol), eng::Required)
        .Field(ENG_FIELD(L, BirdSfx), eng::Required)
        .Field(ENG_FIELD(L, BirdIdle), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("StartStep2", &L::StartStep2)
        .Method("StartStep3", &L::StartStep3)
        .Method("StartStep4", &L::StartStep4)
        .Method("StartStep5", &L::StartStep5)
        .Method("StartStep6", &L::StartStep6)
        .Method("StartStep7", &L::StartStep7)
        .Method("StartStep8", &L::StartStep8)
        .Method("StartStep9", &L::StartStep9)
        .Method("StartStep10", &L::StartStep10)
        .Method("SpiderRemovedStep1", &L::SpiderRemovedStep1)
        .Method("SpiderKillSfx", &L::SpiderKillSfx)
        .Method("BrancheRemovedStep3", &L::BrancheRemovedStep3)
        .Method("EnableBranchesOutline", &L::EnableBranchesOutline)
        .Method("DisableBranchesOutline", &L::DisableBranchesOutline)
        .Method("Step1Done", &L::Step1Done)
        .Method("Step2Done", &L::Step2Done)
        .Method("Step3Done", &L::Step3Done)
        .Method("Step4Done", &L::Step4Done)
        .Method("Step5Done", &L::Step5Done)
        .Method("Step6Done", &L::Step6Done)
        .Method("Step7Done", &L::Step7Done)
        .Method("Step8Done", &L::Step8Done)
        .Method("Step9Done", &L::Step9Done)
        .Method("Step10Done", &L::Step10Done);
}

}  // namespace shine
