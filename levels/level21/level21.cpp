#include "levels/level21/level21.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "levels/level21/leaf_removal.h"

namespace shine {

using steps::In;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kNext = 1;          // every step starts the next one 1 s after its end
constexpr float kToolInDelay = 1.5f;  // tools 4 to 8 (tool 3: 0.5 s)
constexpr float kLayerFade = 0.5f;
constexpr float kWaterAfter = 1.5f;   // after the last step; the completion 3 s after the water
constexpr float kCompleteAfter = 3;

steps::StepStyle Style() {
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = steps::InputMode::Direct;  // on: canDrag and the collider; off: those, isDragging and the component
    s.barFullAtTotal = false;            // the counters set the bar to count / total, no more
    return s;
}

// The loose items take presses (canDrag and their collider) or not; nothing else of theirs changes.
void ItemsInput(const std::vector<eng::Ref<BasicDrag>>& items, bool on) {
    for (const auto& i : items)
        if (BasicDrag* d = i.Get()) {
            d->canDrag = on;
            StepKit::SetEnabled(d->thisCollider.Get(), on);
        }
}

const char* const kStart[] = {nullptr, "StartStep1", "StartStep2", "StartStep3", "StartStep4",
                              "StartStep5", "StartStep6", "StartStep7", "StartStep8"};
}  // namespace

Level21::Level21() : kit_(*this, Style()) {}

void Level21::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

eng::Routine Level21::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    for (int n : {1, 2}) ItemsInput(ItemsN[n], false);
    for (int n : {1, 2, 3}) StepKit::Pulse(OutlinesN[n], false);
    StepKit::SetActive(AreaCol.Get(), false);
    StepKit::SetEnabledAll(ItemsCols_3, false);
    for (int n : {4, 5, 7, 8}) StepKit::SetActive(StepNCol[n].Get(), false);
    for (int n : {4, 5, 6, 7, 8}) StepKit::SetEnabled(ToolStepNCameraFollow[n].Get(), false);
    for (int n : {5, 8}) StepKit::SetActiveAll(LayersEnableN[n], false);
    StepKit::SetActive(Foam.Get(), false);
    StepKit::SetActive(Rub.Get(), false);
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The step table of the tool steps 3 to 8: tool, follower, collider object, framing, k and what arrival
// switches on and off.
ToolStep Level21::Step(int n) const {
    ToolStep s{.tool = ToolStepN[n], .follow = ToolStepNCameraFollow[n], .col = StepNCol[n], .zoom = ZoomStepN[n],
               .k = n};
    if (n == 3) {
        s.col = AreaCol;
        s.pieces = ItemsCols_3;
        s.outlines = OutlinesN[3];
        s.enable = {TipTool3};
    }
    if (n == 5 || n == 8) s.enable = LayersEnableN[n], s.disable = LayersDisableN[n];
    if (n == 6) s.enable = {Foam};
    if (n == 7) s.enable = {Rub};
    return s;
}

// ---- Steps 1 and 2: the loose items, each thrown away as it is let go ----

void Level21::StartItems(int n) {
    if (n > 1) kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[n]);
    ItemsInput(ItemsN[n], true);
    StepKit::Pulse(OutlinesN[n], true);
}

void Level21::ItemRemoved(int n) {
    bool& done = n == 1 ? isStep1Done : isStep2Done;
    if (kit_.CountPiece(currentItemN[n], static_cast<int>(ItemsN[n].size()), done)) EndItems(n);
}

void Level21::EndItems(int n) {
    if (itemsEnded_[n - 1]) return;
    itemsEnded_[n - 1] = true;
    kit_.ScheduleNext(kStart[n + 1], kNext);
    kit_.StepEvent(n);
}

void Level21::StartStep1() { StartItems(1); }
void Level21::StartStep2() { StartItems(2); }
void Level21::ItemRemoved_1() { ItemRemoved(1); }
void Level21::ItemRemoved_2() { ItemRemoved(2); }
void Level21::Step1Done() { EndItems(1); }
void Level21::Step2Done() { EndItems(2); }

// ---- Step 3: the leaves; the last one ends the step at the blower's release ----

// One outline per leaf counts the leaves. A count past the leaves there are (the colliders, reported at load;
// or the air stream's own list, reported as the step starts) still lets the step end once every leaf that can
// go has gone.
int Level21::LeafTotal() const {
    size_t leaves = ItemsCols_3.size();
    if (eng::Object* tip = TipTool3.Get())
        if (auto* air = tip->GetComponent<Lvl21LeafRemove>()) leaves = std::min(leaves, air->Leafs.size());
    return steps::ReachableTotal(static_cast<int>(OutlinesN[3].size()), leaves);
}

void Level21::ItemRemoved_3() {
    if (kit_.CountPiece(currentItemN[3], LeafTotal(), isStep3Done))
        kit_.FinishOnRelease(ToolStepN[3].Get(), this, &Level21::Step3Done);
}

void Level21::Step3Done() { EndTool(3); }

// ---- Steps 3 to 8: the tools ----

void Level21::StartTool(int n) {
    if (n == 3) ReportLeafList();
    kit_.StartTool(Step(n), In(0, n == 3 ? 0.5f : kToolInDelay));
}

void Level21::ReportLeafList() const {
    eng::Object* tip = TipTool3.Get();
    auto* air = tip ? tip->GetComponent<Lvl21LeafRemove>() : nullptr;
    if (!air || air->Leafs.size() >= OutlinesN[3].size()) return;
    eng::log::Error(tip->path() + " (Lvl21LeafRemove): Leafs has " + std::to_string(air->Leafs.size()) +
                    " entries, but Level21's Outlines_3 counts " + std::to_string(OutlinesN[3].size()) + " leaves");
}

void Level21::EndTool(int n) {
    static constexpr bool Level21::*kGuards[] = {nullptr, nullptr, nullptr, nullptr, &Level21::isStep4Done,
                                                 &Level21::isStep5Done, &Level21::isStep6Done, &Level21::isStep7Done,
                                                 &Level21::isStep8Done};
    if (n < 3 || n > 8) return;
    bool& guard = n == 3 ? itemsEnded_[2] : this->*kGuards[n];
    ToolStep s = Step(n);
    if (n == 8) s.col = {};  // the hose's collider object stays on
    const Slide out = n == 3 ? Slide{.x = 11, .ease = tw::Ease::InBack, .world = true} : kit_.style().exit;
    if (!kit_.EndTool(guard, s, out, n < 8 ? kStart[n + 1] : nullptr, {.delay = kNext})) return;
    if (n == 6 || n == 7)
        for (const auto& sr : LayersToFadeN[n]) StepKit::Fade(sr, 0, kLayerFade);
    if (n == 8) {
        kit_.Frame(MainZoom);
        kit_.After(kWaterAfter, [this] {
            StepKit::SetActive(Water.Get(), true);
            kit_.ScheduleLevelComplete(kCompleteAfter);
        });
    }
}

void Level21::Start(int n) { n <= 2 ? StartItems(n) : StartTool(n); }
void Level21::Done(int n) { n <= 2 ? EndItems(n) : EndTool(n); }

void Level21::StartStep3() { StartTool(3); }
void Level21::StartStep4() { StartTool(4); }
void Level21::StartStep5() { StartTool(5); }
void Level21::StartStep6() { StartTool(6); }
void Level21::StartStep7() { StartTool(7); }
void Level21::StartStep8() { StartTool(8); }
void Level21::Step4Done() { EndTool(4); }
void Level21::Step5Done() { EndTool(5); }
void Level21::Step6Done() { EndTool(6); }
void Level21::Step7Done() { EndTool(7); }
void Level21::Step8Done() { EndTool(8); }

void Level21::Reflect(eng::TypeBuilder<Level21>& t) {
    using L = Level21;
    t.Field(ENG_FIELD(L, MainZoom))
        .Family("ZoomStep%d", &L::ZoomStepN)
        .Family("Items_%d", &L::ItemsN, eng::Required)
        .MinCount(1)
        .Family("Outlines_%d", &L::OutlinesN, eng::NoFlags, {1, 2})
        .Family("currentItem_%d", &L::currentItemN)
        .Family("ToolStep%d", &L::ToolStepN, eng::Required, {3, 4, 5, 6, 7, 8})
        .Family("ToolStep%dCameraFollow", &L::ToolStepNCameraFollow, eng::Required, {3, 4, 5, 6, 7, 8})
        .Field(ENG_FIELD(L, ItemsCols_3), eng::Required)
        .MinCount(1)
        .Family("Outlines_%d", &L::OutlinesN, eng::Required, {3})
        .MinCount(1)
        .AlignedWith("ItemsCols_3")
        .Field(ENG_FIELD(L, TipTool3), eng::Required)
        .Field(ENG_FIELD(L, AreaCol), eng::Required)
        .Family("Step%dCol", &L::StepNCol, eng::Required, {4, 5, 7, 8})
        .Family("LayersEnable_%d", &L::LayersEnableN, eng::NoFlags, {5, 8})
        .Family("LayersDisable_%d", &L::LayersDisableN, eng::NoFlags, {5, 8})
        .Field(ENG_FIELD(L, Foam), eng::Required)
        .Field(ENG_FIELD(L, Rub), eng::Required)
        .Family("LayersToFade_%d", &L::LayersToFadeN, eng::NoFlags, {6, 7})
        .Field(ENG_FIELD(L, Water), eng::Required)
        .Method("ItemRemoved_1", &L::ItemRemoved_1)
        .Method("ItemRemoved_2", &L::ItemRemoved_2)
        .Method("ItemRemoved_3", &L::ItemRemoved_3)
        .StepMethods("Step%dDone", &L::Done, {1, 2, 3, 4, 5, 6, 7, 8})
        .StepMethods("StartStep%d", &L::Start, {1, 2, 3, 4, 5, 6, 7, 8});
}

}  // namespace shine
