/*
 * Plays the dog level as eight steps in number order. Step 1 has no tool and counts thrown trash
 * until the gum appears; steps 2 to 8 share StartToolStep and EndToolStep, which take their pieces
 * from Step and add what a single step needs when its tool arrives. Two counters drive the
 * progress bar, trashThrown in step 1 and piecesCleaned in step 2. Each Done method closes its
 * step behind an isStepNDone flag and schedules the next one by name.
 */
#include "levels/level38/level38.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/sticky_pull.h"

namespace shine {

using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The tools leave to world x -10 at once, InBack.
steps::StepStyle Style() {
    // Only the exit slide is replaced; everything else stays as the Script style sets it.
    steps::StepStyle s = steps::StepStyle::Script();
    s.exit = Slide{.x = -10, .delay = 0, .ease = tw::Ease::InBack, .world = true};
    return s;
}

// Gives null for an empty reference. The lookup is repeated at each call, so no drag pointer is
// kept between steps.
BasicDrag* DragOf(const eng::Ref<eng::Object>& o) {
    eng::Object* obj = o.Get();
    return obj ? obj->GetComponent<BasicDrag>() : nullptr;
}

}  // namespace

Level38::Level38() : kit_(*this, Style()) {}

void Level38::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// With trashTotal 5 and four or more trash items this gives 4; with only three items it gives 3,
// so the gum does not wait for a report that cannot come.
int Level38::gumAfter() const { return steps::ReachableTotal(trashTotal - 1, AllTrash.size()); }

eng::Routine Level38::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // The foam is switched on again when the tool of step 4 arrives; this class does not switch on
    // the other two.
    StepKit::SetActive(foam.Get(), false);
    StepKit::SetActive(foamMixE.Get(), false);
    StepKit::SetActive(fur.Get(), false);
    // This only reports the mismatch and the level goes on. With trashTotal 5 and three items, 4 >
    // 3 logs the error and the gum comes after 3. The cast keeps the comparison signed.
    if (trashTotal - 1 > static_cast<int>(AllTrash.size()))
        eng::log::Error(object().name() + " (Level38): trashTotal " + std::to_string(trashTotal) + ", but AllTrash has " +
                        std::to_string(AllTrash.size()) + " entries and the gum one more: the gum comes after " +
                        std::to_string(gumAfter()));
    co_await eng::WaitSeconds(1.5f);
    StartStep1();
}

ToolStep Level38::Step(int n) const {
    ToolStep s;
    s.tool = DragOf(ToolStepN[n]);
    s.follow = stepNCamFollow[n];
    s.zoom = ZoomStepN[n];
    // Unlike level 37, the method numbers are the play order, so k needs no mapping.
    s.k = n;
    return s;
}

void Level38::StartToolStep(int n) {
    ToolStep s = Step(n);
    switch (n) {
    case 2:
        // The hints are hooked up only once the tool has arrived. The handler that turns the
        // outlines off comes first, the one that turns them on second.
        s.onArrive = [this] { kit_.HookHints(DragOf(ToolStepN[2]), this, &Level38::DisableMudOutline1,
                                             &Level38::EnableMudOutline1); };
        break;
    case 4: s.onArrive = [this] { StepKit::SetActive(foam.Get(), true); }; break;
    case 7:
        s.onArrive = [this] {
            if (eng::SpriteRenderer* d = DryHair.Get()) d->object().SetActive(true);
        };
        break;
    default: break;
    }
    kit_.StartTool(s, Slide{.x = 0, .delay = 0.5f});
}

void Level38::EndToolStep(int n, bool& guard, const char* next, float delay) {
    // No next step is given to EndTool, because the delay differs by step. A false result means
    // the step was not closed by this call, and returning then keeps the next step from being
    // scheduled twice.
    if (!kit_.EndTool(guard, Step(n), nullptr, {.reframe = true})) return;
    kit_.ScheduleNext(next, delay);
}

// ---- k 1: the rubbish, then the gum ----

void Level38::StartStep1() {
    // With no tool to start, the step frames its own zoom and opens the input of the trash pieces
    // itself.
    kit_.Frame(ZoomStepN[1]);
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
    StepKit::Pulse(AllTrashOutlines, true);
}

void Level38::TrashThrownStep1() {
    // Once the gum is in, further trash reports change neither the count nor the bar.
    if (trashDone) return;
    ++trashThrown;
    // The gum is part of the total, so the trash alone cannot fill the bar: with trashTotal 5,
    // four reports give 0.2, 0.4, 0.6 and 0.8, and Step1Done sets the last fifth.
    kit_.SetBar(static_cast<float>(trashThrown) / static_cast<float>(trashTotal));
    if (trashThrown < gumAfter()) return;
    trashDone = true;
    if (OutlinePulse* g = gumOutline.Get()) g->EnableAnim();
    if (Vorn_Sticky* s = bdSticky.Get()) s->object().SetActive(true);
}

void Level38::Step1Done() {
    if (isStep1Done) return;
    isStep1Done = true;
    kit_.SetBar(1);
    if (Vorn_Sticky* s = bdSticky.Get()) {
        // The pull is disabled and running tweens are killed before the slide, so that nothing
        // else moves the gum while it leaves.
        s->SetEnabled(false);
        eng::Object* gum = &s->object();
        tw::KillTweens(gum);
        // The callback runs about 0.7 s later (0.2 delay plus 0.5 slide), so it holds a reference
        // and checks it instead of keeping the raw pointer.
        eng::Ref<eng::Object> gone(gum);
        tw::MoveX(gum, 10, 0.5f).SetDelay(0.2f).OnComplete([gone] {
            if (eng::Object* g = gone.Get()) g->SetActive(false);
        });
    }
    // At 0.25 s the next step starts while the gum is still sliding out.
    kit_.ScheduleNext("StartStep2", 0.25f);
    kit_.StepEvent(1);
}

// ---- k 2: the mud ----

void Level38::StartStep2() { StartToolStep(2); }

void Level38::OnMudPieceCleaned() {
    ++piecesCleaned;
    // Guards the division. With 71 pieces, the 35th sets the bar to about 0.49.
    if (totalMudPieces > 0)
        kit_.SetBar(static_cast<float>(piecesCleaned) / static_cast<float>(totalMudPieces));
    else
        eng::log::Error("numberOfMudPieces is 0, cannot calculate progress!");
    // With a total of 0 this test passes on the first piece, so the step can still end.
    if (piecesCleaned < totalMudPieces) return;
    kit_.SetBar(1);
    kit_.FinishOnRelease(DragOf(ToolStepN[2]), this, &Level38::Step2Done);
}

void Level38::PlayMudSfx() {
    kit::MediumImpact();
    // Without clips there is nothing to index, so the method stops here; the impact above has
    // already been given.
    if (mudClean.empty()) return;
    auto& rng = eng::Random::Global();
    // The upper bound is exclusive: three clips give 0 to 2, which are valid indices.
    const size_t clip = static_cast<size_t>(rng.Range(0, static_cast<int>(mudClean.size())));
    kit::PlaySfx(rng.Range(0, 4), mudClean[clip]);  // sources 0 to 3
}

void Level38::DisableMudOutline1() { StepKit::Pulse(AllMudPulse, false); }
void Level38::EnableMudOutline1() {
    // Progress is measured against the number of outlines, not totalMudPieces, which Reflect
    // allows to be smaller.
    StepKit::PulseIfHalfDone(AllMudPulse, piecesCleaned, static_cast<int>(AllMudPulse.size()));
}

void Level38::Step2Done() { EndToolStep(2, isStep2Done, "StartStep3", 1); }

// ---- k 3 to 8: the tools ----

void Level38::StartStep3() { StartToolStep(3); }
void Level38::Step3Done() { EndToolStep(3, isStep3Done, "StartStep4", 1); }
void Level38::StartStep4() { StartToolStep(4); }
void Level38::Step4Done() { EndToolStep(4, isStep4Done, "StartStep5", 1); }
void Level38::StartStep5() { StartToolStep(5); }
void Level38::Step5Done() { EndToolStep(5, isStep5Done, "StartStep6", 1); }
void Level38::StartStep6() { StartToolStep(6); }
void Level38::Step6Done() { EndToolStep(6, isStep6Done, "StartStep7", 1); }
void Level38::StartStep7() { StartToolStep(7); }
void Level38::Step7Done() { EndToolStep(7, isStep7Done, "StartStep8", 1); }
void Level38::StartStep8() { StartToolStep(8); }
// The chain ends here: the name passed is not a StartStep method of this class, and the delay is
// 1.5 s instead of 1.
void Level38::Step8Done() { EndToolStep(8, isStep8Done, "LevelComplete", 1.5f); }

void Level38::Reflect(eng::TypeBuilder<Level38>& t) {
    using L = Level38;
    // Tools and followers start at 2 because step 1 has none. The limits back the arithmetic
    // above: trashTotal above 1 leaves at least one trash piece before the gum, and totalMudPieces
    // above 0 keeps the bar's divisor valid. The counters are registered, the isStepNDone flags
    // are not.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, fur), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .AlignedWith("AllTrash")
        .Field(ENG_FIELD(L, gumOutline), eng::Required)
        .Field(ENG_FIELD(L, bdSticky), eng::Required)
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal))
        .Above(1)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {2, 3, 4, 5, 6, 7, 8})
        .Family("step%dCamFollow", &L::stepNCamFollow, eng::Required, {2, 3, 4, 5, 6, 7, 8})
        .Field(ENG_FIELD(L, AllMudPulse))
        .Field(ENG_FIELD(L, mudClean))
        .Field(ENG_FIELD(L, totalMudPieces))
        .AtMostLengthOf("AllMudPulse")
        .Above(0)
        .Field(ENG_FIELD(L, piecesCleaned))
        .Field(ENG_FIELD(L, foam), eng::Required)
        .Field(ENG_FIELD(L, foamMixE), eng::Required)
        .Field(ENG_FIELD(L, DryHair), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("TrashThrownStep1", &L::TrashThrownStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("OnMudPieceCleaned", &L::OnMudPieceCleaned)
        .Method("PlayMudSfx", &L::PlayMudSfx)
        .Method("EnableMudOutline1", &L::EnableMudOutline1)
        .Method("DisableMudOutline1", &L::DisableMudOutline1)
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
        .Method("Step8Done", &L::Step8Done);
}

}  // namespace shine
