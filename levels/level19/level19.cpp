/*
 * Runs a level of fourteen steps, each with a start method and an end method that arranges the
 * next start by name. Steps 1 to 3 work with a tap and with pieces dragged directly, steps 4 to 13
 * use sliding tools described by Step(n), and step 14 places a sticker and completes the level.
 * Steps 5 to 13 share StartCleaning and EndCleaning, and SwapViews changes between View1 and View2
 * under a fade after steps 4 to 12. The isStepNDone flags keep a repeated event from ending a step
 * twice.
 */
#include "levels/level19/level19.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kViewSize = 3.25f;  // the size the camera takes under a fade, at the step's own position

steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = InputMode::Direct;  // on: canDrag and the collider; off: those, isDragging and the component
    s.barFullAtTotal = false;     // the trash and cockroach counts leave the bar at count / total
    s.inEase.reset();             // a slide-in that names no ease runs with the tweening library's default
    return s;
}

// The cleaning tools share this pair of slides. EndCleaning also takes its waiting time from
// CleanOut, so a change to the exit carries over to the moment the tool is hidden.
Slide CleanIn() { return Slide{.x = 0, .ease = tw::Ease::OutBack}; }
Slide CleanOut() { return Slide{.x = 10, .ease = tw::Ease::OutBack}; }
}  // namespace

Level19::Level19() : kit_(*this, Style()) {
    // Starting values: both totals are reflected fields, so level data can replace them.
    trashTotal = 5;
    cockroachesTotal = 9;
}

void Level19::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level19::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // The colliders switched off here wait for their step: TapCol comes on when the basket has
    // arrived in step 1, and the lists are handed over as the pieces of steps 4, 5, 6, 11 and 12.
    StepKit::SetEnabled(TapCol.Get(), false);
    StepKit::SetEnabledAll(AllCockroachesCols, false);
    // The loop goes over pointers, so the lists themselves are not copied.
    for (auto* cols : {&dustColStep5, &dustColStep6, &step11Cols, &step12Cols}) StepKit::SetEnabledAll(*cols, false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of tool step n (4 to 14) as the fields name them.
ToolStep Level19::Step(int n) const {
    ToolStep s;
    s.k = n;
    s.tool = ToolStepN[n];
    s.follow = camN[n];
    s.zoom = ZoomStepN[n];
    if (n == 4) s.pieces = AllCockroachesCols;
    if (n == 5) s.pieces = dustColStep5;
    if (n == 6) s.pieces = dustColStep6;
    if (n == 11) s.pieces = step11Cols;
    if (n == 12) s.pieces = step12Cols;
    return s;
}

// ---- Step 1: the basket slides in, the door is tapped open ----

void Level19::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    // The door's outline and tap collider come on in the slide's callback, so a tap cannot open
    // the door while the basket is still on its way.
    kit_.SlideObject(Basket.Get(), Slide{.x = 0, .delay = 0, .ease = tw::Ease::OutBack}, [this] {
        if (OutlinePulse* o = doorOutline.Get()) o->EnableAnim();
        StepKit::SetEnabled(TapCol.Get(), true);
    });
}

void Level19::Step1Done() {
    // The flag is tested by hand in steps 1, 2, 3 and 14, which do not end through EndTool.
    if (isStep1Done) return;
    isStep1Done = true;
    kit::PlaySfx(0, DoorOpenSfx);
    kit_.SetBar(1);
    StepKit::SetEnabled(TapCol.Get(), false);
    StepKit::SetActive(Body1.Get(), false);
    StepKit::SetActive(Body2.Get(), true);
    if (OutlinePulse* o = doorOutline.Get()) {
        o->object().SetActive(false);
        o->DisableAnim();
    }
    kit_.StepEvent(1);
    // The next step is found by the name registered in Reflect, so renaming a start method means
    // changing both places.
    kit_.ScheduleNext("StartStep2", 0.5f);
}

// ---- Step 2: the clothes out into the basket; then the back of the machine ----

void Level19::StartStep2() {
    // Steps 2, 3 and 14 do not begin through StartTool, so they advance the HUD themselves.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    kit_.SetInput(Clothes.Get(), true, InputMode::Direct);
    if (OutlinePulse* o = ClothesOutline.Get()) o->EnableAnim();
}

void Level19::Step2Done() {
    if (isStep2Done) return;
    isStep2Done = true;
    kit_.SetBar(1);
    kit_.StepEvent(2);
    // Everything in this callback happens under the fade: the camera moves, the views change, and
    // the two baskets trade places in 0.1 s without the player seeing it.
    kit_.ViewSwap([this] {
        // This is also the framing of step 3, which has no zoom of its own: step 2's position at
        // size 3.5.
        kit_.FrameAt(ZoomStepN[2].CameraPos, 3.5f, 1);
        StepKit::SetActive(clothInMachine.Get(), false);
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
        kit_.SlideObject(Basket.Get(), Slide{.x = 8, .delay = 0, .duration = 0.1f, .ease = tw::Ease::OutBack});
        kit_.SlideObject(BasketStep3.Get(), Slide{.x = 0, .delay = 0, .duration = 0.1f, .ease = tw::Ease::OutBack});
    }, {.after = 1, .next = "StartStep3"});
}

// ---- Step 3: the trash into the second basket; the last piece ends the step at once ----

void Level19::StartStep3() {
    kit_.AdvanceHud();
    StepKit::Pulse(AllTrashOutlines, true);
    // Step 3 has no tool; each piece of trash is a drag of its own and gets its input here.
    for (auto& t : AllTrash) kit_.SetInput(t.Get(), true, InputMode::Direct);
}

void Level19::TrashThrownStep3() {
    // CountPiece raises trashThrown and answers true for the piece that completes the count: with
    // a total of 5, the fifth call goes on to Step3Done. The total is worked out from both
    // trashTotal and the number of pieces listed.
    if (kit_.CountPiece(trashThrown, steps::ReachableTotal(trashTotal, AllTrash.size()), trashDone)) Step3Done();
}

void Level19::Step3Done() {
    if (isStep3Done) return;
    isStep3Done = true;
    // The bar is not set here, unlike in Step1Done and Step2Done, because the count has already
    // been moving it.
    kit_.SlideObject(BasketStep3.Get(), Slide{.x = 6, .ease = tw::Ease::InBack});
    kit_.StepEvent(3);
    kit_.ScheduleNext("StartStep4", 1);
}

// ---- Step 4: the cockroaches (walking their own paths); the last one ends the step at the release ----

void Level19::StartStep4() {
    StepKit::Pulse(AllCockroachesOutlines, true);
    ToolStep s = Step(4);
    kit_.StartTool(s, Slide{.x = 0});
}

void Level19::CockroachRemovedStep4() {
    // Removals reported after the last one are dropped, sound included.
    if (cockroachesDone) return;
    // The answer is kept until after the sound, so the last cockroach is heard like the others
    // before the step winds up.
    const bool last = kit_.CountPiece(cockroachesThrown,
                                      steps::ReachableTotal(cockroachesTotal, AllCockroachesCols.size()),
                                      cockroachesDone);
    kit::PlaySfx(0, cockroachKill);
    if (last) kit_.FinishOnRelease(ToolStepN[4].Get(), this, &Level19::Step4Done);
}

void Level19::Step4Done() {
    // No next step is named here because SwapViews schedules StartStep5 itself.
    if (!kit_.EndTool(isStep4Done, Step(4), Slide{.x = 10, .ease = tw::Ease::InBack}, nullptr)) return;
    SwapViews(4, true);
}

// ---- Steps 5 to 13: nine cleaning tools, front and back in turn ----

void Level19::StartCleaning(int n) { kit_.StartTool(Step(n), CleanIn()); }

// Ends cleaning step n and hides its tool once the exit slide is over. The answer is false when
// EndTool did not end the step, so the caller does not start a second swap or schedule the next
// step again.
bool Level19::EndCleaning(bool& guard, int n) {
    if (!kit_.EndTool(guard, Step(n), CleanOut(), nullptr)) return false;
    eng::Ref<BasicDrag> tool = ToolStepN[n];
    const Slide out = CleanOut();
    // The wait is the exit's own delay plus its duration. The tool is held by Ref because it is
    // looked up again only after that time.
    kit_.After(out.delay + out.duration, [this, tool, n] {
        if (BasicDrag* t = tool.Get()) t->object().SetActive(false);
        // The sheet that Step12Done showed goes away together with tool 13.
        if (n == 13) StepKit::SetActive(paintPaper_normal.Get(), false);
    });
    return true;
}

// The fade 1 s after step n's end (the camera, but after step 5, keeping its position at size 3.25 under it),
// the views swapped 1.1 s into it, and step n + 1 1 s after the swap. frontAfter: View1 is shown after it.
void Level19::SwapViews(int n, bool frontAfter) {
    // Indexed by the step to start, so kNext[n + 1] gives "StartStep5" for n = 4 and
    // "StartStep13", the last slot, for n = 12. Callers must keep n between 4 and 12.
    static const char* const kNext[] = {"", "", "", "", "", "StartStep5", "StartStep6", "StartStep7", "StartStep8",
                                        "StartStep9", "StartStep10", "StartStep11", "StartStep12", "StartStep13"};
    kit_.ViewSwap([this, n, frontAfter] {
        StepKit::SetActive(View1.Get(), frontAfter);
        StepKit::SetActive(View2.Get(), !frontAfter);
        // Puts back Body1, which Step1Done had exchanged for Body2, before View1 is seen again.
        if (n == 4 || n == 6) {
            StepKit::SetActive(Body1.Get(), true);
            StepKit::SetActive(Body2.Get(), false);
        }
        // Changed under the fade, while View1 is being hidden; bodyRust_T then stays on until
        // Step9Done.
        if (n == 5) {
            StepKit::SetActive(bodyFungusBot_T.Get(), false);
            StepKit::SetActive(bodyRust_T.Get(), true);
        }
    }, {.after = 1, .next = kNext[n + 1], .onFade = [this, n] {
        if (n != 5) kit_.FrameAt(ZoomStepN[n].CameraPos, kViewSize);
    }});
}

// Odd steps from 5 to 13 are played on View1 and even ones from 6 to 12 on View2. An even step
// therefore passes true to SwapViews at its end and an odd one false; step 13 has no swap.
void Level19::StartStep5() { StartCleaning(5); }
void Level19::Step5Done() {
    if (EndCleaning(isStep5Done, 5)) SwapViews(5, false);
}

void Level19::StartStep6() { StartCleaning(6); }
void Level19::Step6Done() {
    if (EndCleaning(isStep6Done, 6)) SwapViews(6, true);
}

void Level19::StartStep7() { StartCleaning(7); }
void Level19::Step7Done() {
    // Tested here as well as through EndCleaning, because the layer below is switched before
    // EndCleaning is reached.
    if (isStep7Done) return;
    StepKit::SetActive(bodyFungus_T.Get(), false);
    if (EndCleaning(isStep7Done, 7)) SwapViews(7, false);
}

void Level19::StartStep8() { StartCleaning(8); }
void Level19::Step8Done() {
    if (EndCleaning(isStep8Done, 8)) SwapViews(8, true);
}

void Level19::StartStep9() { StartCleaning(9); }
void Level19::Step9Done() {
    // Without this test a late second event would show bodyFoam_T again after StartStep11 has
    // hidden it.
    if (isStep9Done) return;
    StepKit::SetActive(bodyRust_T.Get(), false);
    StepKit::SetActive(bodyFoam_T.Get(), true);
    if (EndCleaning(isStep9Done, 9)) SwapViews(9, false);
}

void Level19::StartStep10() { StartCleaning(10); }
void Level19::Step10Done() {
    if (isStep10Done) return;
    StepKit::SetActive(bodyFoam_F.Get(), false);
    if (EndCleaning(isStep10Done, 10)) SwapViews(10, true);
}

void Level19::StartStep11() {
    // The layers are set before the tool slides in: the foam that Step9Done showed gives way to
    // bodyPaintScratch_T and bodySilver_T.
    StepKit::SetActive(bodyPaintScratch_T.Get(), true);
    StepKit::SetActive(bodyFoam_T.Get(), false);
    StepKit::SetActive(bodySilver_T.Get(), true);
    StartCleaning(11);
}
void Level19::Step11Done() {
    if (EndCleaning(isStep11Done, 11)) SwapViews(11, false);
}

void Level19::StartStep12() { StartCleaning(12); }
void Level19::Step12Done() {
    // Keeps a repeated event from bringing back paintPaper_normal after the end of step 13 has
    // hidden it.
    if (isStep12Done) return;
    StepKit::SetActive(paintPaper_normal.Get(), true);
    // This sheet outlasts the other one: it stays until StartStep14 lifts it and moves it aside.
    StepKit::SetActive(paintPaper_white.Get(), true);
    if (EndCleaning(isStep12Done, 12)) SwapViews(12, true);
}

// Step 13 ends without a fade. Its follower goes off with the tool (EndTool), not when the exit ends: left on,
// it would cut step 14's framing, which starts 0.5 s later.
void Level19::StartStep13() { StartCleaning(13); }
void Level19::Step13Done() {
    if (EndCleaning(isStep13Done, 13)) kit_.ScheduleNext("StartStep14", 0.5f);
}

// ---- Step 14: the white paper lifts off, the sticker comes in; the finale ----

void Level19::StartStep14() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[14]);
    eng::Object* paper = paintPaper_white.Get();
    if (!paper) return;
    tw::KillTweens(paper);
    // The callbacks below hang on tweens of other objects, so they hold a Ref to the level and
    // look it up each time instead of capturing this.
    eng::Ref<Level19> self(this);
    // The lift is measured from the sheet's present height: at y 0.4 it waits 1 s and then rises
    // to 1.4 in 0.5 s. Its end sends the sheet sideways and starts the sticker's slide at the same
    // moment.
    tw::MoveY(paper, paper->transform().position().y + 1, 0.5f).SetDelay(1).OnComplete([self] {
        Level19* l = self.Get();
        if (!l) return;
        if (eng::Object* p = l->paintPaper_white.Get()) tw::MoveX(p, 10, 0.5f);
        StepKit::SetActive(l->stickerTarget.Get(), true);
        BasicDrag* sticker = l->ToolStepN[14].Get();
        if (!sticker) return;
        // canDrag is set in the slide's callback, once the sticker has come to rest.
        l->kit_.SlideObject(&sticker->object(), Slide{.x = 0, .duration = 0.52f, .ease = tw::Ease::OutBack}, [self] {
            if (Level19* lv = self.Get())
                if (BasicDrag* s = lv->ToolStepN[14].Get()) s->canDrag = true;
        });
    });
}

void Level19::Step14Done() {
    if (isStep14Done) return;
    isStep14Done = true;
    kit_.SetBar(1);
    StepKit::SetActive(stickerTarget.Get(), false);
    if (BasicDrag* s = ToolStepN[14].Get()) {
        // The sticker has to stay where it was placed, so its input is taken off by hand; EndTool
        // would be given an exit slide.
        s->isDragging = false;
        StepKit::SetEnabled(s->thisCollider.Get(), false);
        s->canDrag = false;
    }
    kit_.StepEvent(14);
    // The camera starts back to MainZoom after 1 s, ahead of the level completion scheduled with
    // 2.
    kit_.After(1, [this] { kit_.Frame(MainZoom, 1); });
    kit_.ScheduleLevelComplete(2);
}

void Level19::Reflect(eng::TypeBuilder<Level19>& t) {
    using L = Level19;
    // ZoomStep%d leaves out 3, which is framed by Step2Done. The camN names follow no single
    // pattern, so they are listed by position: three blanks for steps 1 to 3, then one name each
    // for steps 4 to 13. The two totals are tied to the length of their lists, so shortening a
    // list may call for a lower total.
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        .Field(ENG_FIELD(L, TapCol), eng::Required)
        .Field(ENG_FIELD(L, Body1), eng::Required)
        .Field(ENG_FIELD(L, Body2), eng::Required)
        .Field(ENG_FIELD(L, clothInMachine))
        .Field(ENG_FIELD(L, doorOutline))
        .Field(ENG_FIELD(L, DoorOpenSfx))
        .Field(ENG_FIELD(L, Basket), eng::Required)
        .Field(ENG_FIELD(L, Clothes), eng::Required)
        .Field(ENG_FIELD(L, ClothesOutline))
        .Field(ENG_FIELD(L, BasketStep3), eng::Required)
        .Field(ENG_FIELD(L, AllTrash)).MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, trashTotal)).AtMostLengthOf("AllTrash")
        .Family({"", "", "", "Vorn_cam4", "step5Cam", "step6Cam", "step7Cam", "step8Cam", "Vorn_cam9", "Vorn_cam10",
                 "step11Cam", "step12Cam", "Vorn_cam13"}, &L::camN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14})
        .Field(ENG_FIELD(L, AllPaths))
        .Field(ENG_FIELD(L, AllCockroachesCols)).MinCount(1)
        .Field(ENG_FIELD(L, AllCockroachesOutlines))
        .Field(ENG_FIELD(L, cockroachesDone))
        .Field(ENG_FIELD(L, cockroachesThrown))
        .Field(ENG_FIELD(L, cockroachesTotal)).AtMostLengthOf("AllCockroachesCols")
        .Field(ENG_FIELD(L, cockroachKill))
        .Field(ENG_FIELD(L, dustColStep5))
        .Field(ENG_FIELD(L, dustColStep6))
        .Field(ENG_FIELD(L, bodyFungus_T))
        .Field(ENG_FIELD(L, bodyFungusBot_T))
        .Field(ENG_FIELD(L, bodyRust_T))
        .Field(ENG_FIELD(L, bodyFoam_T))
        .Field(ENG_FIELD(L, bodyPaintScratch_T))
        .Field(ENG_FIELD(L, bodyFoam_F))
        .Field(ENG_FIELD(L, step11Cols))
        .Field(ENG_FIELD(L, bodySilver_T))
        .Field(ENG_FIELD(L, paintPaper_normal))
        .Field(ENG_FIELD(L, paintPaper_white))
        .Field(ENG_FIELD(L, step12Cols))
        .Field(ENG_FIELD(L, stickerTarget), eng::Required)
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("TrashThrownStep3", &L::TrashThrownStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("CockroachRemovedStep4", &L::CockroachRemovedStep4)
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
