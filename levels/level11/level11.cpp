#include "levels/level11/level11.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "levels/level11/lvl11_support.h"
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
    if (!d) return nullptr;
    return d->thisCollider ? d->thisCollider.Get() : d->GetComponent<eng::Collider2D>();
}
}  // namespace

Level11::Level11() : kit_(*this, steps::StepStyle::Chain()) {
    totalFanParts = 4;
    kit_.style().input = steps::InputMode::Direct;
    kit_.style().exit = steps::OutLocal(-10);
}

// ---- First frame ----

void Level11::OnFirstFrame() {
    Validate();
    eng::StartRoutine(this, FirstFrame());
}

// Lists the steps index into: a short list would stall a step or read past its end.
void Level11::Validate() {
    const std::string who = object().path() + " Level11: ";
    if (ItemCols.empty()) eng::log::Error(who + "ItemCols is empty; step 2 ends at its start");
    if (AllCols.empty()) eng::log::Error(who + "AllCols is empty; step 3 ends at its tool's arrival");
    if (AllCols18.empty()) eng::log::Error(who + "AllCols18 is empty; its step ends at its tool's arrival");
    if (PartDrags23.size() != PartPlacers23.size())
        eng::log::Error(who + "PartDrags23 has " + std::to_string(PartDrags23.size()) + " parts but PartPlacers23 " +
                        std::to_string(PartPlacers23.size()) + " placers; only the aligned ones are used");
    fanParts_ = static_cast<int>(std::min(PartDrags23.size(), PartPlacers23.size()));
    if (fanParts_ < 3)
        eng::log::Error(who + "the fan needs three parts in PartDrags23 and PartPlacers23, it has " +
                        std::to_string(fanParts_));
    fanUnits_ = fanParts_ + (PlaceSwitch ? 1 : 0);
    if (!PlaceSwitch) eng::log::Error(who + "PlaceSwitch is not set; the fan is done with its last part");
    if (totalFanParts != fanUnits_) {
        eng::log::Error(who + "totalFanParts is " + std::to_string(totalFanParts) + " but the fan has " +
                        std::to_string(fanUnits_) + " units (its parts and the switch); counting those");
    }
}

eng::Routine Level11::FirstFrame() {
    LevelStart();
    kit_.Frame(MainZoom);
    if (UI_Manager* ui = UI_Manager::instance.Get()) ui->InitializeTools(ToolIcons);
    co_await eng::WaitSeconds(0.07f);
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
    for (auto& p : PartPlacers23)
        if (Lvl11PlacePart* placer = p.Get()) placer->canPlace = false;
    if (Lvl11PlaceSwitch* s = PlaceSwitch.Get()) s->canPlace = false;
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// ---- Step forms ----

ToolStep Level11::Wipe(const eng::Ref<BasicDrag>& tool, const eng::Ref<Vorn_CameraFollow>& cam, int k) const {
    ToolStep s;
    s.tool = tool;
    s.follow = cam;
    s.k = k;
    return s;
}

ToolStep Level11::Mud(int method) {
    const bool first = method == 3;
    ToolStep s;
    s.tool = first ? ToolStep3 : ToolStep18;
    s.pieces = first ? AllCols : AllCols18;
    s.k = first ? 3 : 8;
    s.nextDelay = 0.5f;
    s.onArrive = [this, first] {
        BasicDrag* tool = (first ? ToolStep3 : ToolStep18).Get();
        if (first) kit_.HookHints(tool, this, &Level11::DisableOutlineStep3, &Level11::EnableOutlineStep3);
        else kit_.HookHints(tool, this, &Level11::DisableMudOutline18, &Level11::EnableMudOutline18);
        // Nothing to knock off: the step is over as soon as its tool is in.
        if ((first ? AllCols : AllCols18).empty()) {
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
    s.disable = {brushed};
    s.enable = {rinsed};
    s.onArrive = [dirt] { StepKit::Fade(dirt, 0, 0.5f); };
}

// ---- k 1: the cloth wipes the dust off ----

void Level11::StartStep1() {
    ToolStep s = Wipe(ToolStep1, step1Cam, 1);
    s.col = ClothCols;
    kit_.StartTool(s, In(0), false);
}

void Level11::Step1Done() {
    ToolStep s = Wipe(ToolStep1, step1Cam, 1);
    s.col = ClothCols;
    if (kit_.EndTool(isStep1Done, s, false, "StartStep2", 1)) kit_.Frame(ZoomStep2);
}

// ---- k 2: tap the loose things away, one at a time ----

void Level11::StartStep2() {
    kit_.AdvanceHud();
    if (ItemCols.empty()) {
        isStep2Done = true;
        kit_.ScheduleNext("Step2Done", 0.5f);
        return;
    }
    StepKit::SetEnabled(ItemCols[0].Get(), true);
    StepKit::SetActive(handTapAnim.Get(), true);
}

void Level11::ItemRemoved() {
    if (isStep2Done) return;
    StepKit::SetActive(handTapAnim.Get(), false);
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
    if (step2Ended_) return;
    step2Ended_ = true;
    kit_.Frame(MainZoom);
    kit_.After(1, [this] {
        kit_.ViewSwap([this] {
            StepKit::SetActive(View1.Get(), false);
            StepKit::SetActive(View2.Get(), true);
        }, std::nullopt, "StartStep3", 1);
    });
    kit_.StepEvent(2);
}

// ---- k 3 and k 8: the tool head knocks the mud off; always finished at the next release ----

void Level11::StartStep3() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep3);
    kit_.StartTool(Mud(3), In(1.55f), false);
}

void Level11::MudRemovedStep3() {
    if (kit_.CountPiece(currentMud, static_cast<int>(AllCols.size()), isStep3Done))
        kit_.FinishAtRelease(ToolStep3.Get(), this, &Level11::Step3Done);
}

void Level11::DisableOutlineStep3() { StepKit::Pulse(AllOutlinesStep3, false); }

// From half the pieces on, and no longer once the last is off.
void Level11::EnableOutlineStep3() {
    const int total = static_cast<int>(AllCols.size());
    if (currentMud >= total / 2 && currentMud < total) StepKit::Pulse(AllOutlinesStep3, true);
}

void Level11::Step3Done() { kit_.EndTool(step3Ended_, Mud(3), false, "StartStep4"); }

void Level11::StartStep18() {
    kit_.AdvanceHud();
    kit_.Frame(ZoomStep18);
    kit_.StartTool(Mud(18), In(0), false);
}

void Level11::MudRemovedStep18() {
    if (kit_.CountPiece(currentMud18, static_cast<int>(AllCols18.size()), isStep18Done))
        kit_.FinishAtRelease(ToolStep18.Get(), this, &Level11::Step18Done);
}

void Level11::DisableMudOutline18() { StepKit::Pulse(AllOutlinesStep18, false); }

void Level11::EnableMudOutline18() {
    StepKit::PulseIfHalfDone(AllOutlinesStep18, currentMud18, static_cast<int>(AllOutlinesStep18.size()));
}

void Level11::Step18Done() { kit_.EndTool(step18Ended_, Mud(18), false, "StartStep19"); }

// ---- k 4 to 7 on the back: lather, rinse, dry, polish ----

void Level11::StartStep4() {
    kit_.AdvanceHud();
    StepKit::SetActive(Foam4.Get(), true);
    kit_.Frame(ZoomStep3);
    kit_.StartTool(Wipe(ToolStep4, step4Cam, 4), In(0), false);
}

void Level11::Step4Done() {
    if (kit_.EndTool(isStep4Done, Wipe(ToolStep4, step4Cam, 4), false, "StartStep5", 1)) kit_.Frame(ZoomStep3);
}

void Level11::StartStep5() {
    kit_.AdvanceHud();
    ToolStep s = Wipe(ToolStep5, step5Cam, 5);
    RinseArrives(s, Foam4, Foam5, Dirt5);
    kit_.StartTool(s, In(0), false);
}

void Level11::Step5Done() {
    if (kit_.EndTool(isStep5Done, Wipe(ToolStep5, step5Cam, 5), false, "StartStep6", 1)) kit_.Frame(ZoomStep3);
}

void Level11::StartStep6() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(ToolStep6, step6Cam, 6), In(0), false);
}

void Level11::Step6Done() {
    if (kit_.EndTool(isStep6Done, Wipe(ToolStep6, step6Cam, 6), false, "StartStep7", 1)) kit_.Frame(ZoomStep3);
}

void Level11::StartStep7() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(ToolStep7, step7Cam, 7), In(0), false);
}

// Back to the front: 1 s, 1 s more, then the fade; the views swap under it and step 18 follows 2 s later.
void Level11::Step7Done() {
    if (!kit_.EndTool(isStep7Done, Wipe(ToolStep7, step7Cam, 7), false, nullptr)) return;
    kit_.Frame(ZoomStep3);
    kit_.After(1, [this] {
        kit_.After(1, [this] {
            kit_.ViewSwap([this] {
                StepKit::SetActive(View2.Get(), false);
                StepKit::SetActive(View1.Get(), true);
            }, std::nullopt, "StartStep18", 2);
        });
    });
}

// ---- k 9 to 12 on the front; the camera stays ----

void Level11::StartStep19() {
    kit_.AdvanceHud();
    StepKit::SetActive(Foam19.Get(), true);
    kit_.Frame(ZoomStep19);
    kit_.StartTool(Wipe(ToolStep19, step19Cam, 9), In(0), false);
}

void Level11::Step19Done() { kit_.EndTool(isStep19Done, Wipe(ToolStep19, step19Cam, 9), false, "StartStep20", 1); }

void Level11::StartStep20() {
    kit_.AdvanceHud();
    ToolStep s = Wipe(ToolStep20, step20Cam, 10);
    RinseArrives(s, Foam19, Foam20, Dirt20);
    kit_.StartTool(s, In(0), false);
}

void Level11::Step20Done() { kit_.EndTool(isStep20Done, Wipe(ToolStep20, step20Cam, 10), false, "StartStep21", 1); }

void Level11::StartStep21() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(ToolStep21, step21Cam, 11), In(0), false);
}

void Level11::Step21Done() { kit_.EndTool(isStep21Done, Wipe(ToolStep21, step21Cam, 11), false, "StartStep22", 1); }

void Level11::StartStep22() {
    kit_.AdvanceHud();
    kit_.StartTool(Wipe(ToolStep22, step22Cam, 12), In(0), false);
}

void Level11::Step22Done() { kit_.EndTool(isStep22Done, Wipe(ToolStep22, step22Cam, 12), false, "StartStep23", 1); }

// ---- k 13: the fan parts one after the other, then the switch by itself ----

void Level11::StartStep23() {
    kit_.Frame(MainZoom);
    kit_.AdvanceHud();
    StepKit::SetActive(PartsTarget.Get(), true);
    StepKit::SetActive(PartsHolder.Get(), true);
    for (auto& p : PartDrags23)
        if (BasicDrag* d = p.Get()) StepKit::SetEnabled(ColliderOf(d), true);
    if (Lvl11PlaceSwitch* s = PlaceSwitch.Get()) s->canStart = true;
    // The first part's place opens at once, so a press on the part while the tray slides in is no wrong pick.
    // The part itself can be dragged once the tray is in: picked mid-slide it would keep the passing spot as
    // its home (a drag keeps where it was first picked up), and it would be armed while still off screen.
    if (fanParts_ > 0)
        if (Lvl11PlacePart* p = PartPlacers23[0].Get()) p->canPlace = true;
    auto begin = [this] {
        if (fanParts_ > 0) {
            UnlockPart(0);
        } else if (Lvl11PlaceSwitch* s = PlaceSwitch.Get()) {
            s->canPlace = true;
            s->ActivateSwitch();
        }
    };
    if (PartsHolder) kit_.SlideObject(PartsHolder.Get(), In(0), begin);
    else begin();
    kit_.After(0.25f, [this] { StepKit::SetActive(HandIndicator2.Get(), true); });
}

void Level11::UnlockPart(int index) {
    if (index < 0 || index >= fanParts_) return;
    if (BasicDrag* d = PartDrags23[static_cast<size_t>(index)].Get()) d->canDrag = true;
    if (Lvl11PlacePart* p = PartPlacers23[static_cast<size_t>(index)].Get()) p->canPlace = true;
}

void Level11::PartPlaced23() {
    if (isStep23Done) return;
    StepKit::SetActive(HandIndicator2.Get(), false);
    ++currentPart;
    kit_.SetBar(static_cast<float>(currentPart) / static_cast<float>(std::max(1, fanUnits_)));
    if (currentPart < fanParts_) {
        UnlockPart(currentPart);
    } else if (currentPart == fanParts_ && PlaceSwitch) {
        PlaceSwitch->canPlace = true;
        PlaceSwitch->ActivateSwitch();
    }
    if (currentPart < fanUnits_) return;
    kit_.SetBar(1);
    isStep23Done = true;
    Step23Done();
}

void Level11::Step23Done() {
    if (step23Ended_) return;
    step23Ended_ = true;
    kit_.ScheduleLevelComplete(2);
    kit_.StepEvent(13);
}

void Level11::Reflect(eng::TypeBuilder<Level11>& t) {
    using L = Level11;
    t.Field("MainZoom", &L::MainZoom)
        .Field("ToolStep1", &L::ToolStep1, eng::Required)
        .Field("ClothCols", &L::ClothCols, eng::Required)
        .Field("step1Cam", &L::step1Cam, eng::Required)
        .Field("handTapAnim", &L::handTapAnim)
        .Field("ZoomStep2", &L::ZoomStep2)
        .Field("ItemCols", &L::ItemCols, eng::Required)
        .MinCount(1)
        .Field("currentItem", &L::currentItem)
        .Field("View1", &L::View1, eng::Required)
        .Field("View2", &L::View2, eng::Required)
        .Field("ZoomStep3", &L::ZoomStep3)
        .Field("ToolStep3", &L::ToolStep3, eng::Required)
        .Field("AllCols", &L::AllCols, eng::Required)
        .MinCount(1)
        .Field("AllOutlinesStep3", &L::AllOutlinesStep3)
        .Field("currentMud", &L::currentMud)
        .Field("ToolStep4", &L::ToolStep4, eng::Required)
        .Field("step4Cam", &L::step4Cam, eng::Required)
        .Field("ToolStep5", &L::ToolStep5, eng::Required)
        .Field("Foam4", &L::Foam4, eng::Required)
        .Field("Foam5", &L::Foam5, eng::Required)
        .Field("Dirt5", &L::Dirt5, eng::Required)
        .Field("step5Cam", &L::step5Cam, eng::Required)
        .Field("ToolStep6", &L::ToolStep6, eng::Required)
        .Field("step6Cam", &L::step6Cam, eng::Required)
        .Field("ToolStep7", &L::ToolStep7, eng::Required)
        .Field("step7Cam", &L::step7Cam, eng::Required)
        .Field("ZoomStep18", &L::ZoomStep18)
        .Field("ToolStep18", &L::ToolStep18, eng::Required)
        .Field("AllCols18", &L::AllCols18, eng::Required)
        .MinCount(1)
        .Field("AllOutlinesStep18", &L::AllOutlinesStep18)
        .Field("currentMud18", &L::currentMud18)
        .Field("ZoomStep19", &L::ZoomStep19)
        .Field("ToolStep19", &L::ToolStep19, eng::Required)
        .Field("step19Cam", &L::step19Cam, eng::Required)
        .Field("ToolStep20", &L::ToolStep20, eng::Required)
        .Field("Foam19", &L::Foam19, eng::Required)
        .Field("Foam20", &L::Foam20, eng::Required)
        .Field("Dirt20", &L::Dirt20, eng::Required)
        .Field("step20Cam", &L::step20Cam, eng::Required)
        .Field("ToolStep21", &L::ToolStep21, eng::Required)
        .Field("step21Cam", &L::step21Cam, eng::Required)
        .Field("ToolStep22", &L::ToolStep22, eng::Required)
        .Field("step22Cam", &L::step22Cam, eng::Required)
        .Field("PartsHolder", &L::PartsHolder, eng::Required)
        .Field("PartsTarget", &L::PartsTarget, eng::Required)
        .Field("PartDrags23", &L::PartDrags23, eng::Required)
        .MinCount(3)
        .Field("PartPlacers23", &L::PartPlacers23, eng::Required)
        .AlignedWith("PartDrags23")
        .Field("PlaceSwitch", &L::PlaceSwitch, eng::Required)
        .Field("HandIndicator2", &L::HandIndicator2)
        .Field("currentPart", &L::currentPart)
        .Field("totalFanParts", &L::totalFanParts)
        .Field("isStep1Done", &L::isStep1Done)
        .Field("isStep2Done", &L::isStep2Done)
        .Field("isStep3Done", &L::isStep3Done)
        .Field("isStep4Done", &L::isStep4Done)
        .Field("isStep5Done", &L::isStep5Done)
        .Field("isStep6Done", &L::isStep6Done)
        .Field("isStep7Done", &L::isStep7Done)
        .Field("isStep18Done", &L::isStep18Done)
        .Field("isStep19Done", &L::isStep19Done)
        .Field("isStep20Done", &L::isStep20Done)
        .Field("isStep21Done", &L::isStep21Done)
        .Field("isStep22Done", &L::isStep22Done)
        .Field("isStep23Done", &L::isStep23Done)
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

void RegisterLevel11Types() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Level11>();
    r.Register<Lvl11RemoveItem>();
    r.Register<Lvl11RemoveMud>();
    r.Register<Lvl11PlacePart>();
    r.Register<Lvl11PlaceSwitch>();
}

}  // namespace shine
