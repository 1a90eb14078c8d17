/*
 * Drives the level as a chain of numbered steps, each opened by a start method and closed by a
 * done method that schedules the next start by name. Step builds the shared description of a step,
 * Start brings its tool in, and the kit's EndTool takes it out again under a flag that lets each
 * end happen once. Branches and bushes are counted, and their steps end when the tool is released
 * after the last one. Method numbers have gaps, so KOf turns them into the unbroken play order the
 * kit is given. The last three steps share one pair of methods and a separate set of camera
 * followers.
 */
#include "levels/level36/level36.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The k of each method number (play order; no steps 3, 5 and 6).
int KOf(int n) {
    // The default branch holds only for 7 to 14. The unused numbers would clash with real steps: 5
    // would give 2, the k of step 2, and 6 would give 3, the k of step 4.
    switch (n) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    default: return n - 3;  // 7 .. 14 -> 4 .. 11
    }
}

// Tools leave to world x 10 at once; the branch tool to 12, after a quarter second.
constexpr steps::Slide kOut{.x = 10, .delay = 0, .ease = eng::tween::Ease::InBack, .world = true};
constexpr steps::Slide kOutBranches{.x = 12, .delay = 0.25f, .ease = eng::tween::Ease::InBack, .world = true};

// Puts kOut into the script style as its exit, so the EndTool calls below that name no slide send
// their tools to world x 10. Step 1 passes its own slide instead.
steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Script();
    s.exit = kOut;
    return s;
}

}  // namespace

Level36::Level36() : kit_(*this, Style()) {}

void Level36::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level36::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // Hidden until step 2 switches it on through its enable list; that step's teardown hides it
    // again.
    StepKit::SetActive(moseCol.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// Finds the drag component of step n's tool. Steps 1 and 11 hold it directly, while the others
// hold the object and look the component up on every call. The result is null when the object or
// its component is absent, so callers test it before use.
BasicDrag* Level36::Tool(int n) const {
    if (n == 1) return ToolStep1.Get();
    if (n == 11) return ToolStep11.Get();
    eng::Object* o = ToolStepN[n].Get();
    return o ? o->GetComponent<BasicDrag>() : nullptr;
}

ToolStep Level36::Step(int n) const {
    ToolStep s;
    s.tool = eng::Ref<BasicDrag>(Tool(n));
    // Steps 12 to 14 keep their followers in stepNPoolFollow and switch them in StartPooled and
    // EndPooled, so the kit gets none for them here.
    if (n <= 11) s.follow = stepNCamFollow[n];
    s.zoom = ZoomStepN[n];
    s.k = KOf(n);
    s.nextDelay = 1;
    return s;
}

// Common opening of the tool steps after the first. It fixes the order as camera, then HUD, then
// tool, and does the first two itself, so StartTool must be kept from doing them again: the copy
// has its zoom cleared and advanceHud is false.
void Level36::Start(const ToolStep& s) {
    if (s.zoom) kit_.Frame(*s.zoom);
    kit_.AdvanceHud();
    ToolStep framed = s;
    framed.zoom.reset();  // framed above, before the HUD
    kit_.StartTool(framed, In(0, 0.5f), {.advanceHud = false});
}

// ---- k 1: the branches ----

void Level36::StartStep1() {
    ToolStep s = Step(1);
    // The branch colliders are handed over as the step's pieces. Step 1 goes straight to StartTool
    // and not through Start: the HUD must not move for the first step, and the zoom stays in the
    // description for the kit to frame.
    s.pieces = AllBranchesCols;
    s.onArrive = [this] {
        kit_.HookHints(ToolStep1.Get(), this, &Level36::DisableBranchesOutline, &Level36::EnableBranchesOutline);
    };
    kit_.StartTool(s, In(0, 0.5f), {.advanceHud = false});
}

void Level36::BrancheRemovedStep1() {
    // Branches that fall after the total is reached are not counted and make no sound, and the end
    // is asked for once.
    if (branchesDone) return;
    ++branchesThrown;
    const int total = steps::ReachableTotal(branchesTotal, AllBranchesCols.size());
    // With a reachable total of 4, the third branch gives 3 / 4 = 0.75. A total of 0 gives a full
    // bar without dividing, and the step then ends on this call.
    kit_.SetBar(total > 0 ? static_cast<float>(branchesThrown) / static_cast<float>(total) : 1.0f);
    kit::PlaySfx(0, branchesHitSfx, 0.01f);
    if (branchesThrown < total) return;
    branchesDone = true;
    // The last branch doesn't end the step at once: Step1Done is left to come with the release of
    // the tool, so it isn't pulled out of the player's hand.
    kit_.FinishOnRelease(ToolStep1.Get(), this, &Level36::Step1Done);
}

void Level36::EnableBranchesOutline() {
    // Uses the same reachable total as the counter, so the hint and the bar agree on how far the
    // step has come even when branchesTotal is larger than the list.
    StepKit::PulseIfHalfDone(AllBranchesOutlines, branchesThrown,
                             steps::ReachableTotal(branchesTotal, AllBranchesCols.size()));
}
void Level36::DisableBranchesOutline() { StepKit::Pulse(AllBranchesOutlines, false); }

void Level36::Step1Done() {
    kit_.EndTool(isStep1Done, Step(1), kOutBranches, "StartStep2", {.reframe = true, .delay = 1});
}

// ---- k 2, 3 ----

void Level36::StartStep2() {
    ToolStep s = Step(2);
    s.enable = {moseCol};
    Start(s);
}
void Level36::Step2Done() {
    ToolStep s = Step(2);
    // The moss collider is switched off in the teardown, so it is tied to an end that EndTool
    // accepts and a repeated event doesn't touch it.
    s.onTeardown = [this] { StepKit::SetActive(moseCol.Get(), false); };
    kit_.EndTool(isStep2Done, s, "StartStep4", {.reframe = true});
}

void Level36::StartStep4() { Start(Step(4)); }
void Level36::Step4Done() { kit_.EndTool(isStep4Done, Step(4), "StartStep7", {.reframe = true}); }

// ---- k 4, 5: the hand hints ----

void Level36::StartStep7() {
    ToolStep s = Step(7);
    s.onArrive = [this] {
        StepKit::SetActive(ClothHandTut.Get(), true);
        // Added when the cloth arrives, together with the hint it hides. DisableHandTut removes
        // itself at the first press, so the hint doesn't need to be tracked by a flag.
        if (BasicDrag* cloth = Tool(7)) cloth->OnMouseDownEvent.Add(this, &Level36::DisableHandTut);
    };
    Start(s);
}

void Level36::DisableHandTut() {
    StepKit::SetActive(ClothHandTut.Get(), false);
    if (BasicDrag* cloth = Tool(7)) cloth->OnMouseDownEvent.Remove(this, &Level36::DisableHandTut);
}

void Level36::Step7Done() { kit_.EndTool(isStep7Done, Step(7), "StartStep8", {.reframe = true}); }

void Level36::StartStep8() {
    ToolStep s = Step(8);
    s.onArrive = [this] {
        // The target appears with the newspaper's arrival and not before, along with the hand hint
        // that the first press puts away.
        StepKit::SetActive(newspaperTarget.Get(), true);
        StepKit::SetActive(NewspaperHandTut.Get(), true);
        if (BasicDrag* paper = Tool(8)) paper->OnMouseDownEvent.Add(this, &Level36::DisableHandTutNewspaper);
    };
    Start(s);
}

void Level36::DisableHandTutNewspaper() {
    StepKit::SetActive(NewspaperHandTut.Get(), false);
    if (BasicDrag* paper = Tool(8)) paper->OnMouseDownEvent.Remove(this, &Level36::DisableHandTutNewspaper);
}

// The newspaper stays on its place: no slide-out here (step 9's end sends it away).
void Level36::Step8Done() {
    if (isStep8Done) return;
    // The ending is written out step by step instead of through EndTool, which would send the
    // paper to the style's exit. The guard therefore has to be set here by hand.
    isStep8Done = true;
    kit_.InputOff(Tool(8));
    kit_.SetBar(1);
    kit_.Frame(ZoomStepN[8]);
    kit_.ScheduleNext("StartStep9", 1);
    kit_.StepEvent(KOf(8));
}

void Level36::StartStep9() { Start(Step(9)); }

void Level36::Step9Done() {
    // The newspaper left lying by step 8 goes only when this end is accepted, so a repeated event
    // can't start its slide twice. It waits one second before moving.
    if (!kit_.EndTool(isStep9Done, Step(9), "StartStep10", {.reframe = true})) return;
    if (BasicDrag* paper = Tool(8))
        kit_.SlideObject(&paper->object(), steps::Slide{.x = 10, .delay = 1, .ease = tw::Ease::InBack, .world = true});
}

// ---- k 7: the bushes ----

void Level36::StartStep10() {
    // Sprites with a higher sorting order are drawn over lower ones of the same layer. The order
    // is set before the tool comes in, and empty entries are skipped.
    for (auto& layer : bushLayers)
        if (eng::SpriteRenderer* r = layer.Get()) r->sortingOrder = 26;
    ToolStep s = Step(10);
    s.outlines = AllBushesPulse;
    Start(s);
}

// No guard: every cut past the total asks for the end again, which its guard turns away.
void Level36::OnBushCut() {
    ++bushesCut;
    const int total = steps::ReachableTotal(totalBushes, AllBushesPulse.size());
    // The count isn't stopped at the total, so with 6 bushes a seventh cut gives 7 / 6, above 1;
    // the SetBar(1) below brings the bar back to full. A total of 0 skips the division and goes
    // straight to the end.
    if (total > 0) kit_.SetBar(static_cast<float>(bushesCut) / static_cast<float>(total));
    if (bushesCut < total) return;
    kit_.SetBar(1);
    kit_.FinishOnRelease(Tool(10), this, &Level36::Step10Done);
}

void Level36::PlayBushCutSfx() { kit::PlaySfx(0, bushCutSfx, 0); }

void Level36::Step10Done() { kit_.EndTool(isStep10Done, Step(10), "StartStep11", {.reframe = true, .delay = 1}); }

// ---- k 8: the blower on its cart ----

void Level36::StartStep11() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[11]);
    // The cart carries the blower in, so the slide is on the parent and the tool is opened by
    // Arrive when it stops. Start would slide the tool itself, which is why the HUD and the
    // framing are done here.
    kit_.SlideObject(ToolStep11_parent.Get(), In(0, 1), [this] {
        ToolStep s = Step(11);
        s.outlines = AllLeavesPulse;
        kit_.Arrive(s);
    });
}

void Level36::Step11Done() {
    if (isStep11Done) return;
    isStep11Done = true;
    BasicDrag* blower = ToolStep11.Get();
    kit_.InputOff(blower);
    kit_.FollowOff(stepNCamFollow[11]);
    // The hose goes under the blower before the cart leaves, so it moves with it.
    if (eng::Object* pipe = linerend_pipe.Get(); pipe && blower) pipe->SetParent(&blower->object(), true);
    if (eng::Object* cart = ToolStep11_parent.Get()) {
        // Stops whatever tween still moves the cart, so that two of them don't pull it in
        // different directions. It then waits 0.5 s and moves for 0.5 s, which puts it out of
        // sight and switched off after about 1 s.
        tw::KillTweens(cart);
        eng::Ref<eng::Object> ref(cart);
        tw::MoveX(cart, 10, 0.5f).SetDelay(0.5f).OnComplete([ref] { StepKit::SetActive(ref.Get(), false); });
    }
    kit_.Frame(ZoomStepN[11]);
    kit_.ScheduleNext("StartStep12", 1);
    kit_.StepEvent(KOf(11));
}

// ---- k 9 to 11: the zooming follower ----

void Level36::StartPooled(int n) {
    ToolStep s = Step(n);
    s.onArrive = [this, n] {
        // The follower is enabled only after the framing has ended, since both move the camera and
        // would work against each other. The number is captured by value because the callback runs
        // after this method has returned.
        steps::AfterFraming(this, [this, n] { StepKit::SetEnabled(stepNPoolFollow[n].Get(), true); });
    };
    Start(s);
}

void Level36::EndPooled(int n, bool& guard, const char* next) {
    ToolStep s = Step(n);
    s.onTeardown = [this, n] { StepKit::SetEnabled(stepNPoolFollow[n].Get(), false); };
    // EndTool has to come first in the condition, as it does the ending; its result then keeps a
    // repeated event from scheduling the level's completion twice. A null next marks the last
    // step, which completes the level after 2 instead of starting another.
    if (kit_.EndTool(guard, s, next, {.reframe = true}) && !next) kit_.ScheduleLevelComplete(2);
}

void Level36::StartStep12() { StartPooled(12); }
void Level36::Step12Done() { EndPooled(12, isStep12Done, "StartStep13"); }
void Level36::StartStep13() { StartPooled(13); }
void Level36::Step13Done() { EndPooled(13, isStep13Done, "StartStep14"); }
void Level36::StartStep14() { StartPooled(14); }
void Level36::Step14Done() { EndPooled(14, isStep14Done, nullptr); }

void Level36::Reflect(eng::TypeBuilder<Level36>& t) {
    using L = Level36;
    // Joins members to template names and start methods to the strings used above, so the two must
    // change together. Two families share the pattern step%dCamFollow and are kept apart by their
    // number lists: 12 to 14 fill stepNPoolFollow, the others stepNCamFollow. Step 8 is in neither
    // list, so its follower stays empty. A step number added to the code also needs its place in
    // these lists.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 4, 7, 8, 9, 10, 11, 12, 13, 14})
        .Field(ENG_FIELD(L, ToolStep1), eng::Required)
        .Family("step%dCamFollow", &L::stepNCamFollow, eng::Required, {1, 2, 4, 7, 9, 10, 11})
        .Field(ENG_FIELD(L, AllBranchesCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllBranchesOutlines))
        .Field(ENG_FIELD(L, branchesDone))
        .Field(ENG_FIELD(L, branchesThrown))
        .Field(ENG_FIELD(L, branchesTotal))
        .Above(0)
        .AtMostLengthOf("AllBranchesCols")
        .Field(ENG_FIELD(L, branchesHitSfx))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {2, 4, 7, 8, 9, 10, 12, 13, 14})
        .Field(ENG_FIELD(L, moseCol), eng::Required)
        .Field(ENG_FIELD(L, ClothHandTut), eng::Required)
        .Field(ENG_FIELD(L, newspaperTarget), eng::Required)
        .Field(ENG_FIELD(L, NewspaperHandTut), eng::Required)
        .Field(ENG_FIELD(L, bushLayers))
        .Field(ENG_FIELD(L, bushCutSfx))
        .Field(ENG_FIELD(L, AllBushesPulse), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, totalBushes))
        .Above(0)
        .AtMostLengthOf("AllBushesPulse")
        .Field(ENG_FIELD(L, bushesCut))
        .Field(ENG_FIELD(L, ToolStep11_parent), eng::Required)
        .Field(ENG_FIELD(L, ToolStep11), eng::Required)
        .Field(ENG_FIELD(L, linerend_pipe))
        .Field(ENG_FIELD(L, AllLeavesPulse))
        .Family("step%dCamFollow", &L::stepNPoolFollow, eng::Required, {12, 13, 14})
        .Method("StartStep1", &L::StartStep1)
        .Method("BrancheRemovedStep1", &L::BrancheRemovedStep1)
        .Method("EnableBranchesOutline", &L::EnableBranchesOutline)
        .Method("DisableBranchesOutline", &L::DisableBranchesOutline)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("DisableHandTut", &L::DisableHandTut)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("DisableHandTutNewspaper", &L::DisableHandTutNewspaper)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep9", &L::StartStep9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("OnBushCut", &L::OnBushCut)
        .Method("PlayBushCutSfx", &L::PlayBushCutSfx)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done)
        .Method("StartStep12", &L::StartStep12)
        .Method("Step12Done", &L::Step12Done)
        .Method("StartStep13", &L::StartStep13)
        .Method("Step13Done", &L::Step13Done)
        .Method("StartStep14", &L::StartStep14)
        .Method("Step14Done", &L::Step14Done);
}

}  // namespace shine
