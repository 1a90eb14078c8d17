/*
 * Plays the level as a chain of steps, each started by a StartStep method and closed by a matching
 * Done method that schedules the next one by its name. Most steps let kit_ bring a tool in and arm
 * it, with onArrive adding the hints; the others frame the camera, advance the HUD and open input
 * themselves. Counters and done flags on the level decide when a step is over and keep a repeated
 * report from running the chain twice. Per-step data sits in arrays indexed by slot, which differs
 * from the play order k after slot 6.
 */
#include "levels/level40/level40.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/drag_clamps.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"

namespace shine {

using steps::In;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {

// The k of each family slot (the play order of the step table).
int KOf(int slot) {
    // Slots up to 6 play in their own order and use the default. The welds and 7_2 take k 7 to 10,
    // which pushes slot 8 to 11 and slot 11 to 14. Use the result for reporting a step only: the
    // arrays are indexed by slot.
    switch (slot) {
    case Level40::k7A: return 7;
    case Level40::k7B: return 8;
    case Level40::k7C: return 9;
    case Level40::k7_2: return 10;
    case 8: return 11;
    case 9: return 12;
    case 10: return 13;
    case 11: return 14;
    default: return slot;
    }
}

// The saw's drag bounds at hinge 2 (world units).
constexpr float kHinge2Clamp[] = {-0.55f, 0.5f, -3.75f, -0.67f};
// The trash bar counts the vault as its first third.
constexpr float kTrashThirds = 3;

void ShowIf(const eng::Ref<eng::Object>& obj, bool on) { StepKit::SetActive(obj.Get(), on); }

}  // namespace

Level40::Level40() : kit_(*this, steps::StepStyle::Script()) {}

void Level40::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level40::FirstFrame() {
    // Begin has to finish before the switching off below, and the first tool comes one second
    // after that.
    co_await kit_.Begin(MainZoom);
    StepKit::SetActive(StepNCol[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[1].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[2].Get(), false);
    StepKit::SetEnabledAll(AllTapesCols_2, false);
    StepKit::SetActiveAll(EnableObjs_3, false);
    StepKit::SetEnabled(ToolStepNCameraFollow[5].Get(), false);
    StepKit::SetEnabledAll(ScrapCols_5, false);
    // Together with the lines around it this covers the slots that Reflect gives a camera follow:
    // 1, 2, 5, 6, 8, 10 and the four 7 variants. Slots 3, 4, 7, 9 and 11 have none.
    for (int s : {6, k7A, k7B, k7C, k7_2, 8}) StepKit::SetEnabled(ToolStepNCameraFollow[s].Get(), false);
    StepKit::SetActive(StepNCol[10].Get(), false);
    StepKit::SetEnabled(ToolStepNCameraFollow[10].Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

ToolStep Level40::Step(int slot) const {
    ToolStep s;
    s.tool = ToolStepN[slot];
    s.follow = ToolStepNCameraFollow[slot];
    // Reflect binds StepNCol for these two slots only.
    if (slot == 1 || slot == 10) s.col = StepNCol[slot];
    // Slot 11 goes without a zoom because Step10Done already frames it during the view swap. 7A
    // borrows slot 7's zoom, as its own entry in Reflect is blank.
    if (slot != 11) s.zoom = ZoomStepN[slot == k7A ? 7 : slot];
    s.k = KOf(slot);
    return s;
}

// ---- k 1 ----

void Level40::StartStep1() { kit_.StartTool(Step(1), In(0.1f, 1), {.advanceHud = false}); }
void Level40::Step1Done() { kit_.EndTool(isStep1Done, Step(1), "StartStep2", {.reframe = true}); }

// ---- k 2: the tapes ----

void Level40::StartStep2() {
    ToolStep s = Step(2);
    s.pieces = AllTapesCols_2;
    s.onArrive = [this] {
        BasicDrag* tool = ToolStepN[2].Get();
        kit_.HookHints(tool, this, &Level40::DisableOutline2, &Level40::EnableOutline2);
        ShowIf(Indication2, true);
        if (!tool) return;
        tool->OnMouseDownEvent.Add({this, "hint2.down"}, [this] { ShowIf(Indication2, false); }, this);
        // The hint comes back on release only until the first tape is off; after that
        // currentTape_2 is above 0 and it stays hidden.
        tool->OnMouseUpEvent.Add({this, "hint2.up"}, [this] {
            if (currentTape_2 <= 0) ShowIf(Indication2, true);
        }, this);
    };
    kit_.StartTool(s, In(0.1f, 1));
}

// No guard: a report past the total asks for the end again, and the end's guard turns it away.
void Level40::TapeRemoved_2() {
    ++currentTape_2;
    // With four tapes, the second report sets the bar to 2 / 4 = 0.5. An empty list would give a
    // full bar and finish on the first report, since 1 >= 0.
    const int total = static_cast<int>(AllTapesCols_2.size());
    kit_.SetBar(total > 0 ? static_cast<float>(currentTape_2) / static_cast<float>(total) : 1.0f);
    if (currentTape_2 >= total) kit_.FinishOnRelease(ToolStepN[2].Get(), this, &Level40::Step2Done);
}

void Level40::EnableOutline2() {
    // Without this test, the release after the last tape would start the outlines pulsing again on
    // tapes already removed.
    if (currentTape_2 < static_cast<int>(AllTapesCols_2.size())) StepKit::Pulse(AllTapesOutlines_2, true);
}
void Level40::DisableOutline2() { StepKit::Pulse(AllTapesOutlines_2, false); }

void Level40::Step2Done() { kit_.EndTool(isStep2Done, Step(2), "StartStep3", {.reframe = true, .delay = 1}); }

// ---- k 3: the alarm, the vault, the rubbish ----

void Level40::StartStep3() {
    // No tool slides in for this step, so the HUD, the camera and the input that StartTool handles
    // elsewhere are driven from here.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep3a);
    kit_.After(1, [this] {
        BasicDrag* alarm = AlarmDrag.Get();
        if (!alarm) return;
        kit_.InputOn(alarm);
        alarm->OnMouseDownEvent.Add({this, "alarm.down"}, [this] {
            ShowIf(AlarmParticles, true);
            if (OutlinePulse* o = AlarmOutline.Get()) o->DisableAnim();
        }, this);
        // The first release counts as the removal wherever the alarm is let go: AlarmRemoved
        // checks no drop area.
        alarm->OnMouseUpEvent.Add(this, &Level40::AlarmRemoved);
        if (OutlinePulse* o = AlarmOutline.Get()) o->EnableAnim();
        if (eng::SpriteRenderer* sr = alarm->thisSR.Get()) sr->sortingOrder = 25;
    });
}

void Level40::AlarmRemoved() {
    if (alarmDone) return;
    alarmDone = true;
    if (BasicDrag* alarm = AlarmDrag.Get()) {
        kit_.InputOff(alarm);
        eng::Object* o = &alarm->object();
        // Clears a tween the release may have left on the alarm, so that the slide out is alone in
        // moving it.
        tw::KillTweens(o);
        tw::MoveX(o, 8, 1).SetEase(tw::Ease::InBack);
    }
    // The alarm fills a bar of its own. The HUD then advances a second time within step 3, and the
    // vault and the rubbish share the next bar.
    kit_.SetBar(1, 0.2f);
    // The first wait matches the alarm's one-second slide, the second gives the camera time on the
    // vault. The vault's collider therefore opens two seconds after the release.
    kit_.After(1, [this] {
        kit_.AdvanceHud();
        kit_.Frame(ZoomStepN[3]);
        kit_.After(1, [this] {
            StepKit::SetEnabled(VaultOpenCollider.Get(), true);
            ShowIf(VaultOpenIndication, true);
        });
    });
}

void Level40::VaultOpen_3() {
    kit_.Frame(ZoomStep3b);
    StepKit::SetActiveAll(EnableObjs_3, true);
    StepKit::SetActiveAll(DisableObjs_3, false);
    // The rubbish is not armed yet: that waits for MoveInBasket, a second from now, and for the
    // bin's slide after it.
    kit_.ScheduleNext("MoveInBasket", 1);
    StepKit::SetEnabled(VaultOpenCollider.Get(), false);
    ShowIf(VaultOpenIndication, false);
    kit_.SetBar(1 / kTrashThirds, 0.2f);
    kit::PlaySfx(2, DoorOpenSfx, 0);
}

void Level40::MoveInBasket() {
    // The rubbish is armed in the slide's callback, so no item can be picked up before the bin has
    // arrived. Each item needs both its collider on and canDrag set.
    kit_.SlideObject(Dustbin.Get(), steps::Slide{.x = -0.3f, .delay = 0}, [this] {
        StepKit::Pulse(AllTrashOutlines, true);
        for (auto& t : AllTrash)
            if (BasicDrag* d = t.Get()) {
                if (eng::Collider2D* c = d->thisCollider.Get()) c->SetEnabled(true);
                d->canDrag = true;
            }
    });
}

// The bar runs over thirds whatever the rubbish count: the template holds two items.
void Level40::TrashThrownStep3() {
    if (trashDone) return;
    ++trashThrown;
    // The added 1 is the vault's third, already on the bar: the first item gives 2 / 3 and the
    // second 3 / 3.
    kit_.SetBar(static_cast<float>(trashThrown + 1) / kTrashThirds);
    if (trashThrown < static_cast<int>(AllTrash.size())) return;
    trashDone = true;
    Step3Done();
}

void Level40::Step3Done() {
    // Has its own guard besides trashDone, since Reflect also exposes this method by name and a
    // direct call would otherwise schedule StartStep4 again.
    if (isStep3Done) return;
    isStep3Done = true;
    if (eng::Object* bin = Dustbin.Get()) {
        tw::KillTweens(bin);
        eng::Ref<eng::Object> ref(bin);
        // Half a second of delay and half a second of slide end together with the one-second wait
        // for StartStep4. The callback holds a Ref, so it can find the bin already gone.
        tw::MoveX(bin, 8, 0.5f).SetDelay(0.5f).SetEase(tw::Ease::InBack).OnComplete([ref] {
            StepKit::SetActive(ref.Get(), false);
        });
    }
    kit_.ScheduleNext("StartStep4", 1);
    kit_.StepEvent(3);
}

// ---- k 4: the hinges ----

void Level40::StartStep4() {
    ToolStep s = Step(4);
    // Only hinge 1 is armed on arrival. Hinge 2 keeps its collider as it is until Saw1Done_4 has
    // handed the saw back.
    s.onArrive = [this] {
        if (OutlinePulse* o = HingeN[1].Get()) o->EnableAnim();
        StepKit::SetEnabled(HingeNCol[1].Get(), true);
        if (BasicDrag* saw = ToolStepN[4].Get()) {
            saw->OnMouseDownEvent.Add({this, "saw.down"}, [this] { ShowIf(Indication1, false); }, this);
            // The hint returns only when the saw was let go away from its place and has not been
            // placed. Saw1Placed_4 sets sawPlaced and nothing here clears it, so this hint stays
            // off while hinge 2 is cut.
            saw->OnMouseUpEvent.Add({this, "saw.up"}, [this] {
                BasicDrag* d = ToolStepN[4].Get();
                if (d && !d->dontResetItIsInCollider && !sawPlaced) ShowIf(Indication1, true);
            }, this);
        }
        ShowIf(Indication1, true);
    };
    kit_.StartTool(s, In(-0.8f, 1));
}

void Level40::Saw1Placed_4() {
    sawPlaced = true;
    ShowIf(Indication1, false);
    StepKit::SetActiveAll(EnableObjs_HingeN[1], true);
    StepKit::SetActiveAll(DisableObjs_HingeN[1], false);
    kit_.Frame(ZoomStep4b);
    ShowIf(SawIndicationN[1], true);
}

void Level40::Saw1Done_4() {
    // Looks one unit lower than ZoomStep4b, for example y 2 becomes y 1, with the same field of
    // view.
    kit_.FrameAt(ZoomStep4b.CameraPos - eng::Vec3{0, 1, 0}, ZoomStep4b.CameraFOV);
    // The animator goes off before the tweens start, as it could otherwise keep writing the pose
    // over them.
    StepKit::SetEnabled(HingeNAnimator[1].Get(), false);
    if (eng::Object* body = HingeNBody[1].Get()) {
        tw::KillTweens(body);
        tw::MoveY(body, -10, 1);
        // Each loop adds another -50 degrees, so ten loops of 0.2 s turn the body -500 degrees in
        // two seconds. The fall itself takes one second.
        tw::LocalRotate(body, {0, 0, -50}, 0.2f).SetLoops(10, tw::LoopType::Incremental);
    }
    // Puts the draggable saw exactly where its placed copy stands, with the same rotation, so that
    // the exchange a second later shows no jump. startPos changes along with the position, so the
    // drag's starting point is the hinge and no longer the spot where the saw first came in. Its z
    // is fixed at -0.2 whatever the copy's depth.
    BasicDrag* saw = ToolStepN[4].Get();
    if (eng::Object* placed = HingeNTool[1].Get(); saw && placed) {
        const eng::Vec3 at = placed->transform().position();
        saw->startPos = {at.x, at.y, -0.2f};
        saw->object().transform().SetPosition(saw->startPos);
        saw->object().transform().SetRotation(placed->transform().rotation());
    }
    // One of the two hinges is cut.
    kit_.SetBar(0.5f);
    kit_.After(1, [this] {
        ShowIf(HingeNTool[1], false);
        // The new bounds go in before the input opens, so the saw is not dragged under the limits
        // of hinge 1. They allow x from -0.55 to 0.5 and y from -3.75 to -0.67.
        if (Vorn_Clamp* c = ToolStep4Clamp.Get()) {
            c->ClampX_L = kHinge2Clamp[0];
            c->ClampX_H = kHinge2Clamp[1];
            c->ClampY_L = kHinge2Clamp[2];
            c->ClampY_H = kHinge2Clamp[3];
        }
        if (BasicDrag* d = ToolStepN[4].Get()) {
            d->object().SetActive(true);
            // The same saw is used for both hinges, so the mark left by its first placement has to
            // be cleared before it can be dragged again.
            d->isPlacedCannotMove = false;
            kit_.InputOn(d);
        }
        ShowIf(SawPlaceN[1], false);
        ShowIf(SawPlaceN[2], true);
        if (OutlinePulse* o = HingeN[2].Get()) o->EnableAnim();
        StepKit::SetEnabled(HingeNCol[2].Get(), true);
    });
}

void Level40::Saw2Placed_4() {
    StepKit::SetActiveAll(EnableObjs_HingeN[2], true);
    StepKit::SetActiveAll(DisableObjs_HingeN[2], false);
    kit_.Frame(ZoomStep4c);
    ShowIf(SawIndicationN[2], true);
}

void Level40::Saw2Done_4() {
    StepKit::SetEnabled(HingeNAnimator[2].Get(), false);
    kit_.Frame(ZoomStepN[4]);
    kit_.SetBar(1);
    // Counted from here, the body slides from 0.5 s to 1.5 s and the placed saw from 0.8 s to 1.8
    // s. Step4Done comes at 1.5 s and StartStep5 a second later, so both are out of view of the
    // next step's start.
    kit_.After(0.5f, [this] {
        if (eng::Object* body = HingeNBody[2].Get()) {
            tw::KillTweens(body);
            tw::MoveX(body, 10, 1);
        }
        if (eng::Object* placed = HingeNTool[2].Get()) {
            tw::KillTweens(placed);
            tw::MoveX(placed, 10, 1).SetDelay(0.3f).SetEase(tw::Ease::InBack);
        }
        kit_.After(1, [this] { Step4Done(); });
    });
}

// The saw was taken by its placement: no input change and no slide-out here.
void Level40::Step4Done() {
    if (isStep4Done) return;
    isStep4Done = true;
    kit_.Frame(ZoomStepN[4]);
    kit_.ScheduleNext("StartStep5", 1);
    kit_.StepEvent(4);
}

// ---- k 5: the scrap ----

void Level40::StartStep5() {
    ToolStep s = Step(5);
    s.pieces = ScrapCols_5;
    s.onArrive = [this] {
        kit_.HookHints(ToolStepN[5].Get(), this, &Level40::DisableScrapOutline_5, &Level40::EnableScrapOutline_5);
    };
    kit_.StartTool(s, In(0.25f, 1));
}

void Level40::ScrapRemoved_5() {
    // The count works with isStep5Done, while Step5Done passes step5Ended_ to the kit. Keep the
    // two apart: a flag already raised by the count would make the end look like a repeat, as
    // ItemPlaced_9 and Step9Done show in full.
    if (kit_.CountPiece(currentScrap_5, static_cast<int>(ScrapCols_5.size()), isStep5Done))
        kit_.FinishOnRelease(ToolStepN[5].Get(), this, &Level40::Step5Done);
}

void Level40::EnableScrapOutline_5() {
    // Unlike the tapes, the scrap outlines depend on how far the count has come, so the current
    // count and the total both go along.
    StepKit::PulseIfHalfDone(ScrapOutlines_5, currentScrap_5, static_cast<int>(ScrapCols_5.size()));
}
void Level40::DisableScrapOutline_5() { StepKit::Pulse(ScrapOutlines_5, false); }

// Reached once from its counter; a second call (a template binding it as well) ends nothing twice.
void Level40::Step5Done() { kit_.EndTool(step5Ended_, Step(5), "StartStep6", {.reframe = true, .delay = 1}); }

// ---- k 6 ----

void Level40::StartStep6() { kit_.StartTool(Step(6), In(0, 1)); }
void Level40::Step6Done() { kit_.EndTool(isStep6Done, Step(6), "StartStep7A", {.reframe = true}); }

// ---- k 7 to 9: the door's three welds ----

void Level40::StartStep7A() {
    // The HUD advances as the door starts to slide in, one second before the torch. That is why
    // StartTool is told below not to advance it again.
    kit_.AdvanceHud();
    kit_.SlideObject(DoorHolder.Get(), steps::Slide{.x = 0, .delay = 0});
    kit_.After(1, [this] {
        ToolStep s = Step(k7A);
        s.onArrive = [this] { ShowIf(Indication_7A, true); };
        kit_.StartTool(s, In(-0.425f, 1), {.advanceHud = false});
    });
}

// The torch stays where it is: the next position takes it from there.
void Level40::Step7ADone() {
    if (isStep7ADone) return;
    isStep7ADone = true;
    ShowIf(Indication_7A, false);
    kit_.FollowOff(ToolStepNCameraFollow[k7A]);
    kit_.InputOff(ToolStepN[k7A].Get());
    // Slot 7 holds the zoom for 7A, the same substitution that Step makes.
    kit_.Frame(ZoomStepN[7]);
    kit_.ScheduleNext("StartStep7B", 1);
    kit_.StepEvent(KOf(k7A));
}

// Makes three separate torches look like one. The torch in slot from glides to where the torch in
// slot to is placed, then the first is hidden and the second shown in the same callback. If either
// is missing, the HUD and camera have moved on but nothing glides and the next torch is not armed.
void Level40::CarryTool(int from, int to, const eng::Ref<eng::Object>& hint) {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[to]);
    BasicDrag* carried = ToolStepN[from].Get();
    BasicDrag* next = ToolStepN[to].Get();
    if (!carried || !next) return;
    eng::Object* o = &carried->object();
    tw::KillTweens(o);
    // A local move to the next torch's world position: the three share an unshifted parent.
    tw::MoveLocal(o, next->object().transform().position(), 1).OnComplete([this, from, to, hint] {
        if (BasicDrag* c = ToolStepN[from].Get()) c->object().SetActive(false);
        if (BasicDrag* n = ToolStepN[to].Get()) n->object().SetActive(true);
        ToolStep s = Step(to);
        s.onArrive = [hint] { ShowIf(hint, true); };
        // The next torch already stands in its place, so it is armed directly with Arrive;
        // StartTool would slide it in.
        kit_.Arrive(s);
    });
}

void Level40::StartStep7B() { CarryTool(k7A, k7B, Indication_7B); }

void Level40::Step7BDone() {
    if (isStep7BDone) return;
    isStep7BDone = true;
    ShowIf(Indication_7B, false);
    kit_.FollowOff(ToolStepNCameraFollow[k7B]);
    kit_.InputOff(ToolStepN[k7B].Get());
    kit_.Frame(ZoomStepN[k7B]);
    kit_.ScheduleNext("StartStep7C", 1);
    kit_.StepEvent(KOf(k7B));
}

void Level40::StartStep7C() { CarryTool(k7B, k7C, Indication_7C); }

void Level40::Step7CDone() {
    // The last weld ends through EndTool, unlike 7A and 7B, because no later position takes the
    // torch over. The hint is hidden in the teardown, so it falls under the same guard as the rest
    // of the end.
    ToolStep s = Step(k7C);
    s.onTeardown = [this] { ShowIf(Indication_7C, false); };
    kit_.EndTool(isStep7CDone, s, "StartStep7_2", {.reframe = true});
}

// ---- k 10, 11 ----

void Level40::StartStep7_2() {
    ToolStep s = Step(k7_2);
    // The objects switched on for this step are the same list that the teardown in Step7_2Done
    // switches off.
    s.enable = ObjsEnable_7_2;
    kit_.StartTool(s, In(-0.8f, 1));
}

void Level40::Step7_2Done() {
    ToolStep s = Step(k7_2);
    s.onTeardown = [this] { StepKit::SetActiveAll(ObjsEnable_7_2, false); };
    kit_.EndTool(isStep7_2Done, s, "StartStep8", {.reframe = true});
}

void Level40::StartStep8() { kit_.StartTool(Step(8), In(0.1f, 1)); }
void Level40::Step8Done() { kit_.EndTool(isStep8Done, Step(8), "StartStep9", {.reframe = true}); }

// ---- k 12: the basket ----

void Level40::StartStep9() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[9]);
    // The slide starts after one second, and the items accept input only once the basket is in,
    // when its target is shown as well.
    kit_.SlideObject(Basket_9.Get(), steps::Slide{.x = -0.6f, .delay = 1}, [this] {
        for (auto& item : Items_9) kit_.InputOn(item.Get());
        StepKit::Pulse(ItemsOutline_9, true);
        ShowIf(BasketTarget_9, true);
    });
}

void Level40::ItemPlaced_9() {
    if (isStep9Done) return;
    ++itemsDone9;
    const int total = static_cast<int>(Items_9.size());
    // With three items, the first gives 1 / 3 and the last 3 / 3. An empty list is read as a full
    // bar, which avoids a division by zero.
    kit_.SetBar(total > 0 ? static_cast<float>(itemsDone9) / static_cast<float>(total) : 1.0f);
    if (itemsDone9 < total) return;
    // Raised by the last item, a second before the step really ends, to stop further counting.
    // Step9Done therefore cannot test this flag, which is already true when it runs, and uses
    // step9Ended_.
    isStep9Done = true;
    kit_.ScheduleNext("Step9Done", 1);
}

// Scheduled once by the last item; a second call ends nothing twice.
void Level40::Step9Done() {
    if (step9Ended_) return;
    step9Ended_ = true;
    kit_.Frame(ZoomStepN[9]);
    if (eng::Object* basket = Basket_9.Get()) {
        tw::KillTweens(basket);
        // The slide ends one second from now, after its delay of 0.5 s and its run of 0.5 s. The
        // objects are exchanged and the door sound played at that point, when the basket has left.
        tw::MoveX(basket, 10, 0.5f).SetDelay(0.5f).OnComplete([this] {
            StepKit::SetActiveAll(EnableObjs_9, true);
            StepKit::SetActiveAll(DisableObjs_9, false);
            kit::PlaySfx(1, DoorCloseSfx, 0);
        });
    }
    kit_.ScheduleNext("StartStep10", 1);
    kit_.StepEvent(KOf(9));
}

// ---- k 13: the second view ----

void Level40::StartStep10() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[10]);
    // The tool is slid in by hand from the swap's callback, so it enters the new view and not the
    // old one. Arrive then arms it, the part StartTool would otherwise have done.
    kit_.ViewSwap([this] {
        StepKit::SetActiveAll(DisableObjs_10, false);
        if (BasicDrag* tool = ToolStepN[10].Get())
            kit_.SlideObject(&tool->object(), In(0.1f, 0.5f), [this] { kit_.Arrive(Step(10)); });
    }, {.after = 1});
}

void Level40::Step10Done() {
    // No next step is named here because the view swap below schedules StartStep11. When EndTool
    // reports that it ended nothing, the return keeps a repeated call from swapping the view
    // again.
    if (!kit_.EndTool(isStep10Done, Step(10), nullptr)) return;
    kit_.ViewSwap([this] {
        kit_.Frame(ZoomStepN[11], 0.1f);
        StepKit::SetActiveAll(EnableObjs_10_2, true);
    }, {.after = 1, .next = "StartStep11", .nextDelay = 1});
}

// ---- k 14: the new alarm box ----

void Level40::StartStep11() {
    // The outline's object is shown while the part is still on its way; its pulse waits for the
    // arrival.
    if (OutlinePulse* o = ToolStep11Indication.Get()) o->object().SetActive(true);
    ToolStep s = Step(11);
    s.onArrive = [this] {
        if (OutlinePulse* o = ToolStep11Indication.Get()) o->EnableAnim();
        ShowIf(Indication_11, true);
        BasicDrag* part = ToolStepN[11].Get();
        if (!part) return;
        part->OnMouseDownEvent.Add({this, "hint11.down"}, [this] { ShowIf(Indication_11, false); }, this);
        part->OnMouseUpEvent.Add({this, "hint11.up"}, [this] {
            BasicDrag* p = ToolStepN[11].Get();
            // Let go over its place, the part is about to be fixed there, so the hint stays
            // hidden. It also stays hidden once the step is done.
            if (p && !p->dontResetItIsInCollider && !isStep11Done) ShowIf(Indication_11, true);
        }, this);
    };
    kit_.StartTool(s, In(0, 1));
}

void Level40::Step11Done() {
    if (isStep11Done) return;
    isStep11Done = true;
    ShowIf(Indication_11, false);
    if (OutlinePulse* o = ToolStep11Indication.Get()) o->object().SetActive(false);
    if (eng::SpriteRenderer* light = AlarmOn.Get()) {
        // The light's object is activated before the fade, since an inactive object would not show
        // it.
        light->object().SetActive(true);
        StepKit::Fade(AlarmOn, 1, 3);
    }
    kit_.SetBar(1);
    // Five seconds leave room for the light's three-second fade to finish before the level
    // completes.
    kit_.ScheduleLevelComplete(5);
    kit_.StepEvent(KOf(11));
}

void Level40::Reflect(eng::TypeBuilder<Level40>& t) {
    using L = Level40;
    // In the explicit lists, the position of a name is its slot, counted from 1, and a blank marks
    // a slot without a field. The twelfth entry is 7A, followed by 7B, 7C and 7_2, so adding or
    // dropping a name shifts the binding of those after it. The names given to Method below
    // include the strings passed to ScheduleNext, EndTool and ViewSwap, so a renamed step has to
    // change in both places.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family({"ZoomStep1", "ZoomStep2", "ZoomStep3", "ZoomStep4", "ZoomStep5", "ZoomStep6", "ZoomStep7",
                 "ZoomStep8", "ZoomStep9", "ZoomStep10", "ZoomStep11", "", "ZoomStep7B", "ZoomStep7C",
                 "ZoomStep7_2"},
                &L::ZoomStepN)
        .Family({"ToolStep1", "ToolStep2", "", "ToolStep4", "ToolStep5", "ToolStep6", "", "ToolStep8", "",
                 "ToolStep10", "ToolStep11", "ToolStep7A", "ToolStep7B", "ToolStep7C", "ToolStep7_2"},
                &L::ToolStepN, eng::Required)
        .Family({"ToolStep1CameraFollow", "ToolStep2CameraFollow", "", "", "ToolStep5CameraFollow",
                 "ToolStep6CameraFollow", "", "ToolStep8CameraFollow", "", "ToolStep10CameraFollow", "",
                 "ToolStep7ACameraFollow", "ToolStep7BCameraFollow", "ToolStep7CCameraFollow",
                 "ToolStep7_2CameraFollow"},
                &L::ToolStepNCameraFollow, eng::Required)
        .Family("Step%dCol", &L::StepNCol, eng::Required, {1, 10})
        .Field(ENG_FIELD(L, AllTapesCols_2), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTapesOutlines_2))
        .Field(ENG_FIELD(L, currentTape_2))
        .Field(ENG_FIELD(L, Indication2), eng::Required)
        .Field(ENG_FIELD(L, ZoomStep3a))
        .Field(ENG_FIELD(L, ZoomStep3b))
        .Field(ENG_FIELD(L, AlarmDrag), eng::Required)
        .Field(ENG_FIELD(L, AlarmOutline), eng::Required)
        .Field(ENG_FIELD(L, AlarmParticles), eng::Required)
        .Field(ENG_FIELD(L, VaultOpenCollider), eng::Required)
        .Field(ENG_FIELD(L, VaultOpenIndication), eng::Required)
        .Field(ENG_FIELD(L, EnableObjs_3))
        .Field(ENG_FIELD(L, DisableObjs_3))
        .Field(ENG_FIELD(L, Dustbin), eng::Required)
        .Field(ENG_FIELD(L, AllTrash), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, AllTrashOutlines))
        .Field(ENG_FIELD(L, trashDone))
        .Field(ENG_FIELD(L, trashThrown))
        .Field(ENG_FIELD(L, DoorOpenSfx))
        .Field(ENG_FIELD(L, ZoomStep4b))
        .Field(ENG_FIELD(L, ZoomStep4c))
        .Field(ENG_FIELD(L, ToolStep4Clamp), eng::Required)
        .Field(ENG_FIELD(L, Indication1), eng::Required)
        .Family("Hinge%d", &L::HingeN, eng::Required)
        .Family("Hinge%dCol", &L::HingeNCol, eng::Required)
        .Family("EnableObjs_Hinge%d", &L::EnableObjs_HingeN)
        .Family("DisableObjs_Hinge%d", &L::DisableObjs_HingeN)
        .Family("SawIndication%d", &L::SawIndicationN, eng::Required)
        .Family("Hinge%dAnimator", &L::HingeNAnimator, eng::Required)
        .Family("Hinge%dBody", &L::HingeNBody, eng::Required)
        .Family("Hinge%dTool", &L::HingeNTool, eng::Required)
        .Family("SawPlace%d", &L::SawPlaceN, eng::Required)
        .Field(ENG_FIELD(L, ScrapCols_5), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, ScrapOutlines_5))
        .Field(ENG_FIELD(L, currentScrap_5))
        .Field(ENG_FIELD(L, DoorHolder), eng::Required)
        .Field(ENG_FIELD(L, Indication_7A), eng::Required)
        .Field(ENG_FIELD(L, Indication_7B), eng::Required)
        .Field(ENG_FIELD(L, Indication_7C), eng::Required)
        .Field(ENG_FIELD(L, ObjsEnable_7_2))
        .Field(ENG_FIELD(L, Basket_9), eng::Required)
        .Field(ENG_FIELD(L, BasketTarget_9), eng::Required)
        .Field(ENG_FIELD(L, Items_9), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, ItemsOutline_9))
        .Field(ENG_FIELD(L, EnableObjs_9))
        .Field(ENG_FIELD(L, DisableObjs_9))
        .Field(ENG_FIELD(L, DoorCloseSfx))
        .Field(ENG_FIELD(L, DisableObjs_10))
        .Field(ENG_FIELD(L, EnableObjs_10_2))
        .Field(ENG_FIELD(L, ToolStep11Indication), eng::Required)
        .Field(ENG_FIELD(L, Indication_11), eng::Required)
        .Field(ENG_FIELD(L, AlarmOn), eng::Required)
        .Field(ENG_FIELD(L, itemsDone9))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("TapeRemoved_2", &L::TapeRemoved_2)
        .Method("EnableOutline2", &L::EnableOutline2)
        .Method("DisableOutline2", &L::DisableOutline2)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("AlarmRemoved", &L::AlarmRemoved)
        .Method("VaultOpen_3", &L::VaultOpen_3)
        .Method("MoveInBasket", &L::MoveInBasket)
        .Method("TrashThrownStep3", &L::TrashThrownStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Saw1Placed_4", &L::Saw1Placed_4)
        .Method("Saw1Done_4", &L::Saw1Done_4)
        .Method("Saw2Placed_4", &L::Saw2Placed_4)
        .Method("Saw2Done_4", &L::Saw2Done_4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("ScrapRemoved_5", &L::ScrapRemoved_5)
        .Method("EnableScrapOutline_5", &L::EnableScrapOutline_5)
        .Method("DisableScrapOutline_5", &L::DisableScrapOutline_5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7A", &L::StartStep7A)
        .Method("Step7ADone", &L::Step7ADone)
        .Method("StartStep7B", &L::StartStep7B)
        .Method("Step7BDone", &L::Step7BDone)
        .Method("StartStep7C", &L::StartStep7C)
        .Method("Step7CDone", &L::Step7CDone)
        .Method("StartStep7_2", &L::StartStep7_2)
        .Method("Step7_2Done", &L::Step7_2Done)
        .Method("StartStep8", &L::StartStep8)
        .Method("Step8Done", &L::Step8Done)
        .Method("StartStep9", &L::StartStep9)
        .Method("ItemPlaced_9", &L::ItemPlaced_9)
        .Method("Step9Done", &L::Step9Done)
        .Method("StartStep10", &L::StartStep10)
        .Method("Step10Done", &L::Step10Done)
        .Method("StartStep11", &L::StartStep11)
        .Method("Step11Done", &L::Step11Done);
}

}  // namespace shine
