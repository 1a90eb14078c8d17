/*
 * Runs a cleaning level as a chain of steps, each with a start method that brings a tool in and a
 * done method that sends it out and names the next start. StepKit does the sliding, input, camera
 * and scheduling; the methods here fill a ToolStep and keep the counters. Wiping steps end through
 * outside calls to their done methods, while taps, mud and fan parts are counted until the last
 * one ends the step. Validate has to run first, because the fan step relies on the unit counts it
 * sets. Guard flags let each ending take effect once.
 */
#include "levels/level11/level11.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "levels/level11/fan_parts.h"
#include "shell/ui/ui_manager.h"

namespace shine {

using steps::Slide;
using steps::StepKit;
using steps::ToolStep;

namespace {
// Every tool comes in over 0.5 s after 0.5 s and leaves to the left.
Slide In(float x) { return steps::In(x, 0.5f); }

// A part waiting in the inactive holder has not taken its collider yet.
eng::Collider2D* ColliderOf(BasicDrag* d) {
    // A null drag gives a null collider. Otherwise the cached collider wins, and the component
    // lookup covers a drag whose cache is still empty.
    if (!d) return nullptr;
    return d->thisCollider ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>();
}
}  // namespace

// Starts from the chained step style and changes only input and exit, so everything else about
// timing and flow follows that preset.
Level11::Level11() : kit_(*this, steps::StepStyle::Chain()) {
    totalFanParts = 4;
    kit_.style().input = steps::InputMode::Direct;
    kit_.style().exit = steps::OutLocal(-10);
}

// ---- First frame ----

void Level11::OnFirstFrame() {
    // Must come before the routine: it sets fanParts_ and fanUnits_, which the fan step uses for
    // its bounds and its bar.
    Validate();
    eng::StartRoutine(this, FirstFrame());
}

// Lists the steps index into: a short list would stall a step or read past its end.
void Level11::Validate() {
    // Problems are only logged here; the level still starts and copes with short lists further on.
    const std::string who = object().path() + " Level11: ";
    if (ItemCols.empty()) eng::log::Error(who + "ItemCols is empty; step 2 ends at its start");
    if (AllCols.empty()) eng::log::Error(who + "AllCols is empty; step 3 ends at its tool's arrival");
    if (AllCols18.empty()) eng::log::Error(who + "AllCols18 is empty; its step ends at its tool's arrival");
    if (PartDrags23.size() != PartPlacers23.size())
        eng::log::Error(who + "PartDrags23 has " + std::to_string(PartDrags23.size()) + " parts but PartPlacers23 " +
                        std::to_string(PartPlacers23.size()) + " placers; only the aligned ones are used");
    // The shorter list sets the limit, so one index is valid in both: 4 drags and 3 placers give 3
    // usable parts.
    fanParts_ = static_cast<int>(std::min(PartDrags23.size(), PartPlacers23.size()));
    if (fanParts_ < 3)
        eng::log::Error(who + "the fan needs three parts in PartDrags23 and PartPlacers23, it has " +
                        std::to_string(fanParts_));
    // The switch counts as one more unit: 3 parts and a switch make 4, while 3 parts alone make 3
    // and the last part then ends the fan.
    fanUnits_ = fanParts_ + (PlaceSwitch ? 1 : 0);
    if (!PlaceSwitch) eng::log::Error(who + "PlaceSwitch is not set; the fan is done with its last part");
    // The field is only compared here. Progress is counted against fanUnits_, so a wrong value in
    // the template cannot leave the step waiting for a unit that does not exist.
    if (totalFanParts != fanUnits_) {
        eng::log::Error(who + "totalFanParts is " + std::to_string(totalFanParts) + " but the fan has " +
                        std::to_string(fanUnits_) + " units (its parts and the switch); counting those");
    }
}

eng::Routine Level11::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    // What later steps switch on is put away first, whatever state the template left it in. Foam5,
    // for example, stays hidden until the rinse tool of step 5 has arrived.
    StepKit::SetActive(ClothCols.Get(), false);
    StepKit::SetEnabledAll(ItemCols, false);
    StepKit::SetEnabledAll(AllCols, false);
    StepKit::SetActive(Foam5.Get(), false);
    StepKit::SetActive(Foam4.Get(), false);
    StepKit::SetEnabledAll(AllCols18, false);
    StepKit::SetActive(Foam20.Get(), false);
    StepKit::SetActive(Foam19.Get(), false);
    // The parts take presses from the start: a locked one answers with the wrong-pick sign.
    for (auto& p : PartDrags23)
        if (BasicDrag* d = p.Get()) {
            StepKit::SetEnabled(ColliderOf(d), true);
            d->canDrag = false;
        }
    // Placers and switch start shut. StartStep23 opens the first placer, and PartPlaced23 opens
    // the rest in order and the switch last.
    for (auto& p : PartPlacers23)
        if (Lvl11PlacePart* placer = p.Get()) placer->canPlace = false;
    if (Lvl11PlaceSwitch* s = PlaceSwitch.Get()) s->canPlace = false;
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// ---- Step forms ----

ToolStep Level11::Wipe(int n, int k) const {
    // n picks the tool and camera fields, k is the step's running number, and the two part ways
    // after 7: Wipe(19, 9) uses ToolStepN[19] for the ninth step. Start and done methods build the
    // same step again rather than storing it.
    ToolStep s;
    s.tool = ToolStepN[n];
    s.follow = stepNCam[n];
    s.k = k;
    return s;
}

ToolStep Level11::Mud(int method) {
    // Only 3 selects the back's mud; any other value gives step 18, so callers pass 3 or 18.
    const bool first = method == 3;
    ToolStep s;
    s.tool = first ? ToolStepN[3] : ToolStepN[18];
    s.pieces = first ? AllCols : AllCols18;
    s.k = first ? 3 : 8;
    // The delay travels inside the step because the mud's done methods pass none to EndTool.
    s.nextDelay = 0.5f;
    s.onArrive = [this, first] {
        // The tool is looked up when the handler runs, and first is captured by value, since Mud
        // has returned by then.
        BasicDrag* tool = (first ? ToolStepN[3] : ToolStepN[18]).Get();
        if (first) kit_.HookHints(tool, this, &Level11::DisableOutlineStep3, &Level11::EnableOutlineStep3);
        else kit_.HookHints(tool, this, &Level11::DisableMudOutline18, &Level11::EnableMudOutline18);
        // Nothing to knock off: the step is over as soon as its tool is in.
        if ((first ? AllCols : AllCols18).empty()) {
            // With no pieces no knock will ever be counted, so the flag is set by hand and the end
            // is called directly. Without this the level would wait here forever.
            if (first) {
                isStep3Done = true;
                Step3Done();
            } else {
                isStep18Done = true;
                Step18Done();
            }
        }
    };
    return s;
}

void Level11::RinseArrives(ToolStep& s, const eng::Ref<eng::Object>& brushed, const eng::Ref<eng::Object>& rinsed,
                           const eng::Ref<eng::SpriteRenderer>& dirt) const {
    // The brushed foam and the rinsed foam change places as one pair. The dirt reference is
    // captured by value, so the arrival handler holds its own copy after this method has returned.
    s.disable = {brushed};
    s.enable = {rinsed};
    s.onArrive = [dirt] { StepKit::Fade(dirt, 0, 0.5f); };
}

// ---- k 1: the cloth wipes the dust off ----

void Level11::StartStep1() {
    ToolStep s = Wipe(1, 1);
    // Wipe knows nothing of the cloth's colliders, so both the start and the end of step 1 have to
    // add them.
    s.col = ClothCols;
    kit_.StartTool(s, In(0), {.advanceHud = false});
}

void Level11::Step1Done() {
    ToolStep s = Wipe(1, 1);
    s.col = ClothCols;
    // The camera moves on only if this call really ended the step; a repeated event must not frame
    // it again.
    if (kit_.EndTool(isStep1Done, s, "StartStep2", {.delay = 1})) kit_.Frame(ZoomStepN[2]);
}

// ---- k 2: tap the loose things away, one at a time ----

void Level11::StartStep2() {
    // The HUD is advanced here by hand. Starts that do this and then call StartTool pass
    // advanceHud = false, so one step does not advance it twice.
    kit_.AdvanceHud();
    if (ItemCols.empty()) {
        // Setting the flag first makes ItemRemoved ignore late calls while Step2Done is pending.
        isStep2Done = true;
        kit_.ScheduleNext("Step2Done", 0.5f);
        return;
    }
    // Only the first collider goes on. ItemRemoved enables each following one, which is what keeps
    // the taps in list order.
    StepKit::SetEnabled(ItemCols[0].Get(), true);
    StepKit::SetActive(handTapAnim.Get(), true);
}

void Level11::ItemRemoved() {
    if (isStep2Done) return;
    StepKit::SetActive(handTapAnim.Get(), false);
    // With 3 items the first removal makes currentItem 1, sets the bar to 1/3 and enables
    // ItemCols[1]. The third makes it 3, which is no longer below the total, so the bar fills and
    // the step ends 0.5 s later.
    ++currentItem;
    const int total = static_cast<int>(ItemCols.size());
    if (currentItem < total) {
        kit_.SetBar(static_cast<float>(currentItem) / static_cast<float>(total));
        StepKit::SetEnabled(ItemCols[static_cast<size_t>(currentItem)].Get(), true);
        return;
    }
    kit_.SetBar(1);
    isStep2Done = true;
    kit_.ScheduleNext("Step2Done", 0.5f);
}

void Level11::Step2Done() {
    // isStep2Done cannot serve as the guard, as it is already true by the time this scheduled call
    // arrives.
    if (step2Ended_) return;
    step2Ended_ = true;
    kit_.Frame(MainZoom);
    // The views change inside the callback so that the cut is hidden by the fade; step 3 is named
    // as the follower of the swap, not scheduled separately.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
    }, {.after = 1, .next = "StartStep3", .nextDelay = 1});
    kit_.StepEvent(2);
}

// ---- k 3 and k 8: the tool head knocks the mud off; always finished at the next release ----

void Level11::StartStep3() {
    kit_.AdvanceHud();
    // This framing serves the whole back view: steps 4 to 7 return to ZoomStepN[3] too.
    kit_.Frame(ZoomStepN[3]);
    kit_.StartTool(Mud(3), In(1.55f), {.advanceHud = false});
}

void Level11::MudRemovedStep3() {
    // The last piece only arms the ending. Step3Done waits for the tool's release, so the tool is
    // not pulled away while it is still held.
    if (kit_.CountPiece(currentMud, static_cast<int>(AllCols.size()), isStep3Done))
        kit_.FinishAtRelease(ToolStepN[3].Get(), this, &Level11::Step3Done);
}

void Level11::DisableOutlineStep3() { StepKit::Pulse(AllOutlinesStepN[3], false); }

// From half the pieces on, and no longer once the last is off.
void Level11::EnableOutlineStep3() {
    const int total = static_cast<int>(AllCols.size());
    // The half is an integer division: with 5 pieces the outlines pulse from 2 removed up to 4.
    // With a single piece the half is 0, so they may pulse from the first release.
    if (currentMud >= total / 2 && currentMud < total) StepKit::Pulse(AllOutlinesStepN[3], true);
}

// The guard is step3Ended_, not isStep3Done, because counting the last piece has already set the
// latter and EndTool would take the step as ended. Step 18 follows the same rule.
void Level11::Step3Done() { kit_.EndTool(step3Ended_, Mud(3), "StartStep4"); }

void Level11::StartStep18() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[18]);
    kit_.StartTool(Mud(18), In(0), {.advanceHud = false});
}

void Level11::MudRemovedStep18() {
    // Front and back keep separate counters and flags, so the mud knocked off in step 3 does not
    // count here.
    if (kit_.CountPiece(currentMud18, static_cast<int>(AllCols18.size()), isStep18Done))
        kit_.FinishAtRelease(ToolStepN[18].Get(), this, &Level11::Step18Done);
}

void Level11::DisableMudOutline18() { StepKit::Pulse(AllOutlinesStepN[18], false); }

void Level11::EnableMudOutline18() {
    StepKit::PulseIfHalfDone(AllOutlinesStepN[18], currentMud18, static_cast<int>(AllOutlinesStepN[18].size()));
}

void Level11::Step18Done() { kit_.EndTool(step18Ended_, Mud(18), "StartStep19"); }

// ---- k 4 to 7 on the back: lather, rinse, dry, polish ----

void Level11::StartStep4() {
    kit_.AdvanceHud();
    // The foam object has to be active before the tool arrives, or the lathering would have
    // nothing to work on.
    StepKit::SetActive(Foam4.Get(), true);
    kit_.Frame(ZoomStepN[3]);
    kit_.StartTool(Wipe(4, 4), In(0), {.advanceHud = false});
}

void Level11::Step4Done() {
    if (kit_.EndTool(isStep4Done, Wipe(4, 4), "StartStep5", {.delay = 1})) kit_.Frame(ZoomStepN[3]);
}

void Level11::StartStep5() {
    kit_.AdvanceHud();
    ToolStep s = Wipe(5, 5);
    // Foam4 from the lather step gives way to Foam5, and Dirt5 fades over 0.5 s. The end uses a
    // plain Wipe, since the swap has been made by then.
    RinseArrives(s, Foam4, Foam5, Dirt5);
    kit_.StartTool(s, In(0), {.advanceHud = false});
}

void Level11::Step5Done() {
    if (kit_.EndTool(isStep5Done, Wipe(5, 5), "StartStep6", {.delay = 1})) kit_.Frame(ZoomStepN[3]);
}

void Level11::StartStep6() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(6, 6), In(0), {.advanceHud = false});
}

void Level11::Step6Done() {
    if (kit_.EndTool(isStep6Done, Wipe(6, 6), "StartStep7", {.delay = 1})) kit_.Frame(ZoomStepN[3]);
}

void Level11::StartStep7() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(7, 7), In(0), {.advanceHud = false});
}

// Back to the front: 1 s, 1 s more, then the fade; the views swap under it and step 18 follows 2 s later.
void Level11::Step7Done() {
    // No next step is named, because the view swap below starts it. Returning on a repeated call
    // prevents a second fade and a second StartStep18.
    if (!kit_.EndTool(isStep7Done, Wipe(7, 7), nullptr)) return;
    kit_.Frame(ZoomStepN[3]);
    kit_.After(1, [this] {
        kit_.ViewSwap([this] {
            StepKit::SetActive(View2.Get(), false);
            StepKit::SetActive(View1.Get(), true);
        }, {.after = 1, .next = "StartStep18", .nextDelay = 2});
    });
}

// ---- k 9 to 12 on the front; the camera stays ----

void Level11::StartStep19() {
    kit_.AdvanceHud();
    StepKit::SetActive(Foam19.Get(), true);
    // The only camera move of steps 9 to 12; the three that follow keep this framing.
    kit_.Frame(ZoomStepN[19]);
    kit_.StartTool(Wipe(19, 9), In(0), {.advanceHud = false});
}

void Level11::Step19Done() { kit_.EndTool(isStep19Done, Wipe(19, 9), "StartStep20", {.delay = 1}); }

void Level11::StartStep20() {
    kit_.AdvanceHud();
    ToolStep s = Wipe(20, 10);
    // The same exchange as in step 5, with the front's own foam and dirt.
    RinseArrives(s, Foam19, Foam20, Dirt20);
    kit_.StartTool(s, In(0), {.advanceHud = false});
}

void Level11::Step20Done() { kit_.EndTool(isStep20Done, Wipe(20, 10), "StartStep21", {.delay = 1}); }

void Level11::StartStep21() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(21, 11), In(0), {.advanceHud = false});
}

void Level11::Step21Done() { kit_.EndTool(isStep21Done, Wipe(21, 11), "StartStep22", {.delay = 1}); }

void Level11::StartStep22() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(22, 12), In(0), {.advanceHud = false});
}

void Level11::Step22Done() { kit_.EndTool(isStep22Done, Wipe(22, 12), "StartStep23", {.delay = 1}); }

// ---- k 13: the fan parts one after the other, then the switch by itself ----

void Level11::StartStep23() {
    kit_.Frame(MainZoom);
    kit_.AdvanceHud();
    StepKit::SetActive(PartsTarget.Get(), true);
    StepKit::SetActive(PartsHolder.Get(), true);
    // Colliders go on again now that the holder is active, but dragging stays off until UnlockPart
    // allows it part by part.
    for (auto& p : PartDrags23)
        if (BasicDrag* d = p.Get()) StepKit::SetEnabled(ColliderOf(d), true);
    // canStart opens with the step, canPlace only after the last part, so the switch can tell the
    // two stages apart.
    if (Lvl11PlaceSwitch* s = PlaceSwitch.Get()) s->canStart = true;
    // The first part's place opens at once, so a press on the part while the tray slides in is no wrong pick.
    // The part itself can be dragged once the tray is in: picked mid-slide it would keep the passing spot as
    // its home (a drag keeps where it was first picked up), and it would be armed while still off screen.
    if (fanParts_ > 0)
        if (Lvl11PlacePart* p = PartPlacers23[0].Get()) p->canPlace = true;
    auto begin = [this] {
        // Without usable parts nothing would ever call PartPlaced23 for the switch, so it is
        // opened and run directly.
        if (fanParts_ > 0) {
            UnlockPart(0);
        } else if (Lvl11PlaceSwitch* s = PlaceSwitch.Get()) {
            s->canPlace = true;
            s->ActivateSwitch();
        }
    };
    // A missing holder has no slide whose end could call begin, so it runs at once and the step
    // does not stall.
    if (PartsHolder) kit_.SlideObject(PartsHolder.Get(), In(0), begin);
    else begin();
    kit_.After(0.25f, [this] { StepKit::SetActive(HandIndicator2.Get(), true); });
}

void Level11::UnlockPart(int index) {
    // An index outside the usable parts is ignored; with 3 parts only 0 to 2 unlock anything. For
    // part 0 the place is already open and only the dragging is new.
    if (index < 0 || index >= fanParts_) return;
    if (BasicDrag* d = PartDrags23[static_cast<size_t>(index)].Get()) d->canDrag = true;
    if (Lvl11PlacePart* p = PartPlacers23[static_cast<size_t>(index)].Get()) p->canPlace = true;
}

void Level11::PartPlaced23() {
    if (isStep23Done) return;
    StepKit::SetActive(HandIndicator2.Get(), false);
    ++currentPart;
    // With 3 parts and the switch the bar goes 1/4, 2/4, 3/4 and then full. The max keeps the
    // division valid if there are no units at all.
    kit_.SetBar(static_cast<float>(currentPart) / static_cast<float>(std::max(1, fanUnits_)));
    if (currentPart < fanParts_) {
        // currentPart has just been raised, so it is the index of the next part: after the first
        // placement it is 1.
        UnlockPart(currentPart);
    } else if (currentPart == fanParts_ && PlaceSwitch) {
        // Reached when the count equals the number of parts, here 3. The switch's own count makes
        // it 4, so the switch is not activated a second time.
        PlaceSwitch->canPlace = true;
        PlaceSwitch->ActivateSwitch();
    }
    if (currentPart < fanUnits_) return;
    kit_.SetBar(1);
    // Set before the ending so that any further placement call returns at the top and cannot push
    // the count or the bar on.
    isStep23Done = true;
    Step23Done();
}

void Level11::Step23Done() {
    if (step23Ended_) return;
    step23Ended_ = true;
    kit_.ScheduleLevelComplete(2);
    // The event takes the running step number 13, not the 23 in the method names.
    kit_.StepEvent(13);
}

// The next-step strings used above, such as "StartStep3", match the names registered here. A
// renamed or added step has to be changed in both places.
void Level11::Reflect(eng::TypeBuilder<Level11>& t) {
    using L = Level11;
    // The number lists give the slots that really exist in the per-step arrays. 3 and 18 have a
    // tool but no camera follower, because the mud steps do not use Wipe.
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {1, 3, 4, 5, 6, 7, 18, 19, 20, 21, 22})
        .Field(ENG_FIELD(L, ClothCols), eng::Required)
        .Family("step%dCam", &L::stepNCam, eng::Required, {1, 4, 5, 6, 7, 19, 20, 21, 22})
        .Field(ENG_FIELD(L, handTapAnim))
        .Family("ZoomStep%d", &L::ZoomStepN, eng::NoFlags, {2, 3, 18, 19})
        .Field(ENG_FIELD(L, ItemCols), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, currentItem))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Field(ENG_FIELD(L, AllCols), eng::Required)
        .MinCount(1)
        .Family("AllOutlinesStep%d", &L::AllOutlinesStepN, eng::NoFlags, {3, 18})
        .Field(ENG_FIELD(L, currentMud))
        .Field(ENG_FIELD(L, Foam4), eng::Required)
        .Field(ENG_FIELD(L, Foam5), eng::Required)
        .Field(ENG_FIELD(L, Dirt5), eng::Required)
        .Field(ENG_FIELD(L, AllCols18), eng::Required)
        .MinCount(1)
        .Field(ENG_FIELD(L, currentMud18))
        .Field(ENG_FIELD(L, Foam19), eng::Required)
        .Field(ENG_FIELD(L, Foam20), eng::Required)
        .Field(ENG_FIELD(L, Dirt20), eng::Required)
        .Field(ENG_FIELD(L, PartsHolder), eng::Required)
        .Field(ENG_FIELD(L, PartsTarget), eng::Required)
        .Field(ENG_FIELD(L, PartDrags23), eng::Required)
        .MinCount(3)
        .Field(ENG_FIELD(L, PartPlacers23), eng::Required)
        .AlignedWith("PartDrags23")
        .Field(ENG_FIELD(L, PlaceSwitch), eng::Required)
        .Field(ENG_FIELD(L, HandIndicator2))
        .Field(ENG_FIELD(L, currentPart))
        .Field(ENG_FIELD(L, totalFanParts))
        .Method("StartStep1", &L::StartStep1)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2", &L::StartStep2)
        .Method("ItemRemoved", &L::ItemRemoved)
        .Method("Step2Done", &L::Step2Done)
        .Method("StartStep3", &L::StartStep3)
        .Method("MudRemovedStep3", &L::MudRemovedStep3)
        .Method("DisableOutlineStep3", &L::DisableOutlineStep3)
        .Method("EnableOutlineStep3", &L::EnableOutlineStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep6", &L::StartStep6)
        .Method("Step6Done", &L::Step6Done)
        .Method("StartStep7", &L::StartStep7)
        .Method("Step7Done", &L::Step7Done)
        .Method("StartStep18", &L::StartStep18)
        .Method("MudRemovedStep18", &L::MudRemovedStep18)
        .Method("DisableMudOutline18", &L::DisableMudOutline18)
        .Method("EnableMudOutline18", &L::EnableMudOutline18)
        .Method("Step18Done", &L::Step18Done)
        .Method("StartStep19", &L::StartStep19)
        .Method("Step19Done", &L::Step19Done)
        .Method("StartStep20", &L::StartStep20)
        .Method("Step20Done", &L::Step20Done)
        .Method("StartStep21", &L::StartStep21)
        .Method("Step21Done", &L::Step21Done)
        .Method("StartStep22", &L::StartStep22)
        .Method("Step22Done", &L::Step22Done)
        .Method("StartStep23", &L::StartStep23)
        .Method("PartPlaced23", &L::PartPlaced23)
        .Method("Step23Done", &L::Step23Done);
}

}  // namespace shine
