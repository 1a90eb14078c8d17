/*
 * Runs the level as a chain of steps: cover parts are tapped off, tools and coverings are dragged
 * in and out, and the parts are put back. A start method prepares framing, input and handlers;
 * taps, drag events and placement components lead to the done method, whose flag lets it act once
 * before control passes on through kit_, mostly by the name of the next start. The per-step arrays
 * are indexed by a running slot from 1, not by the step in the method names: step 2B is slot 3,
 * step 10 is slot 12.
 */
#include "levels/level20/level20.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/level20/part_placement.h"

namespace shine {

using steps::InputMode;
using steps::Slide;
using steps::StepKit;
using steps::ToolStep;
namespace tw = eng::tween;

namespace {
constexpr float kWashedSize = 5.93f;  // the camera pulls back to this over the outdoor unit before its fade

steps::StepStyle Style() {
    // kit_ is built with these settings. A single ViewSwap can replace the two fade times for
    // itself, as Step10Done does with 0.5 s and 0.3 s.
    steps::StepStyle s = steps::StepStyle::Chain();
    s.input = InputMode::Direct;  // on: canDrag and the collider; off: those, isDragging and the component
    s.fadeDuration = 0.7f;
    s.fadeInnerDelay = 0.5f;
    return s;
}

// Gives null both for an index outside the list and for an empty reference, so callers can pass
// partNo - 1, or an index taken from a longer sibling list, without checking it first.
template <class T> T* At(const std::vector<eng::Ref<T>>& list, int i) {
    return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

void Outline(OutlinePulse* o, bool on) {
    if (!o) return;
    if (on) o->EnableAnim();
    else o->DisableAnim();
}

// Off as the level switches its draggables by hand: collider, isDragging, canDrag, the component; motions
// stopped.
void LockDrag(BasicDrag* d) {
    if (!d) return;
    StepKit::SetEnabled(d->thisCollider.Get(), false);
    d->isDragging = false;
    d->canDrag = false;
    d->SetEnabled(false);
    // Callers start their own exit tween right after this, so older motion on the object has to
    // end here.
    tw::KillTweens(&d->object());
}
}  // namespace

// removed_ holds one flag per cover part at index partNo - 1. The 4 is only the starting value of
// totalAcParts, which Reflect exposes as a field.
Level20::Level20() : removed_(kCoverParts, false), kit_(*this, Style()) { totalAcParts = 4; }

void Level20::OnFirstFrame() { eng::StartRoutine(this, FirstFrame()); }

// Switches off what later steps turn on for themselves, so nothing of theirs is live when step 1
// opens its first part. The numbers in the two loops are slots and match the named entries of
// StepNCol and camN in Reflect.
eng::Routine Level20::FirstFrame() {
    co_await kit_.Begin(MainZoom);
    StepKit::SetEnabledAll(PartsCol, false);
    for (int k : {2, 3, 4, 9, 11}) StepKit::SetActive(StepNCol[k].Get(), false);
    for (int k : {3, 5, 9, 10, 11, 12}) StepKit::SetEnabled(camN[k].Get(), false);
    StepKit::SetActiveAll(ObjsEnable_5, false);
    StepKit::SetActive(foam_E.Get(), false);
    StepKit::SetEnabledAll(WaterLayersCols_10, false);
    StepKit::SetActiveAll(LayersEnable_10, false);
    ReportEmptyHolders();
    co_await eng::WaitSeconds(1.0f);
    StartStep1();
}

// The pieces of the tool step with number k as its fields name them; only the steps that frame as they start
// carry their framing.
ToolStep Level20::Step(int k) const {
    ToolStep s;
    s.k = k;
    s.tool = ToolStepN[k];
    s.follow = camN[k];
    s.col = StepNCol[k];
    // Slot 10 is left out because Step7Done frames ZoomStepN[10] inside its view swap, and slot 2
    // because StartStep2A frames it directly. Slot 9 starts on the framing that the swap in
    // Step6Done set.
    if (k >= 3 && k <= 6) s.zoom = ZoomStepN[k];
    if (k == 11 || k == 12) s.zoom = ZoomStepN[k];
    return s;
}

// The order of delay and x is the reverse of steps::In: StartCleaning(5, 0.5f, 0.52f) waits 0.5 s
// and slides the tool to x 0.52.
void Level20::StartCleaning(int k, float delay, float x) { kit_.StartTool(Step(k), steps::In(x, delay)); }

// Callers with follow-up work stop when this returns false, so a repeated done call does not run
// that work again. A null next leaves the scheduling to the caller's own ViewSwap, as in steps 7
// and 10.
bool Level20::EndCleaning(bool& guard, int k, const char* next, float delay) {
    return kit_.EndTool(guard, Step(k), next, {.delay = delay});
}

// ---- Step 1: the cover parts, tapped off in their order ----

void Level20::StartStep1() {
    kit_.Frame(ZoomStepN[1]);
    // Only part 1 can be tapped at first. The other colliders in PartsCol were switched off in
    // FirstFrame and are opened one after another by PartRemmoved.
    OpenPart(1, true);
}

bool Level20::PartIsOff(int partNo) const {
    return partNo >= 1 && partNo <= kCoverParts && removed_[static_cast<size_t>(partNo - 1)];
}

// Without pulse the part can be tapped but its outline stays still; PartRemmoved uses this to
// start the outlines of parts 3 and 4 a little later.
void Level20::OpenPart(int partNo, bool pulse) {
    StepKit::SetEnabled(At(PartsCol, partNo - 1), true);
    if (pulse) Outline(At(AllOutlines, partNo - 1), true);
}

void Level20::FlyOff(int partNo, float referenceY, bool whoosh) {
    if (eng::SpriteRenderer* part = At(AllParts, partNo - 1)) {
        eng::Object* o = &part->object();
        tw::KillTweens(o);
        tw::MoveY(o, referenceY, 0.4f);
        tw::MoveX(o, 10, 1).SetDelay(0.4f);
    }
    if (whoosh) kit::PlaySfx(3, WhooshSfx, 0.4f);
}

// A tap on cover part partNo (1 to 5, from the template): a number outside the cover's parts is reported, a part
// already off counts once, and the step ends when every part the list has is off.
void Level20::PartRemmoved(int partNo) {
    // The total is limited by both the list and the size of removed_, which keeps the index below
    // in range. With five parts, the second tap sets the bar to 2/5 = 0.4.
    const int total = std::min(static_cast<int>(PartsCol.size()), kCoverParts);
    if (partNo < 1 || partNo > total) {
        eng::log::Error("Level20 on " + object().path() + ": PartRemmoved(" + std::to_string(partNo) +
                        "): no such cover part (PartsCol has " + std::to_string(PartsCol.size()) + ")");
        return;
    }
    if (isStep1Done || PartIsOff(partNo)) return;
    // The flag is set before the lid test below, so the current tap already counts there. After
    // parts 1 and 3 the lid stays shut because 4 is still on; the tap on 4 opens it.
    removed_[static_cast<size_t>(partNo - 1)] = true;
    ++partsDone;
    kit_.SetBar(static_cast<float>(partsDone) / static_cast<float>(total));

    auto self = [this](int p) {
        StepKit::SetEnabled(At(PartsCol, p - 1), false);
        Outline(At(AllOutlines, p - 1), false);
    };
    // The open lid comes off once both filters under it are out.
    if (partNo != 2 && PartIsOff(1) && PartIsOff(3) && PartIsOff(4)) OpenPart(2, true);
    auto objectOf = [this](int p) -> eng::Object* {
        eng::SpriteRenderer* s = At(AllParts, p - 1);
        return s ? &s->object() : nullptr;
    };
    // The cases form the order of removal: 1 reveals part 2 and opens 3 and 4, which may go in
    // either order; once both are off part 2 opens, and part 2 opens part 5.
    switch (partNo) {
    case 1: {
        self(1);
        StepKit::SetActive(objectOf(1), false);
        StepKit::SetActive(objectOf(2), true);
        OpenPart(3, false);
        OpenPart(4, false);
        // The indices 2 and 3 in this callback are list positions, meaning parts 3 and 4, unlike
        // the part numbers passed to OpenPart just above.
        kit_.After(0.25f, [this] {
            Outline(At(AllOutlines, 2), true);
            Outline(At(AllOutlines, 3), true);
        });
        break;
    }
    case 2:
        self(2);
        if (eng::Object* o = objectOf(2)) FlyOff(2, o->transform().position().y + 0.2f, false);
        OpenPart(5, true);
        break;
    case 3:
    case 4:
        self(partNo);
        if (eng::Object* o = objectOf(partNo)) FlyOff(partNo, o->transform().position().y - 0.2f, true);
        // Part 3 hides WebHolders[0] and part 4 hides WebHolders[1].
        StepKit::SetActive(At(WebHolders, partNo - 3), false);
        break;
    case 5: {
        self(5);
        eng::Object* four = objectOf(4);
        eng::Object* five = objectOf(5);
        // Part 5 heads for 0.2 above the height where part 4 now is, or above its own height if
        // part 4 is missing. The 0 is reached only when both are missing, and then FlyOff has no
        // part to move.
        const float y = four ? four->transform().position().y : five ? five->transform().position().y : 0;
        FlyOff(5, y + 0.2f, true);
        break;
    }
    default:
        break;
    }
    if (partsDone >= total) Step1Done();
    // TapSfx may be shorter than PartsCol; a part beyond its end is still removed, just without a
    // tap sound.
    if (partNo - 1 < static_cast<int>(TapSfx.size()))
        kit::PlaySfx(eng::Random::Global().Range(0, 3), TapSfx[static_cast<size_t>(partNo - 1)]);
}

void Level20::Step1Done() {
    if (isStep1Done) return;
    // This flag also makes PartRemmoved ignore further taps.
    isStep1Done = true;
    kit_.ScheduleNext("StartStep2A", 1);
    kit_.StepEvent(1);
}

// ---- Step 2A: the catch bag hung under the unit (Lvl20PlaceBag ends it) ----

void Level20::StartStep2A() {
    // This step does its HUD, framing and slide-in directly instead of through StartTool, because
    // the bag moves vertically. The 0.5 s delay and the 0.5 s move put the kit's Arrive 1 s after
    // the start.
    kit_.AdvanceHud();
    kit_.Frame(ZoomStepN[2]);
    BasicDrag* bag = ToolStepN[2].Get();
    if (!bag) return;
    bag->OnMouseDownEvent.Add(this, &Level20::DisableHand);
    bag->OnMouseUpEvent.Add(this, &Level20::EnableHand);
    eng::Object* o = &bag->object();
    tw::KillTweens(o);
    ToolStep s = Step(2);
    s.onArrive = [this] { StepKit::SetActive(Step2AHand.Get(), true); };
    // The tween runs on the bag, not on the level, so its completion finds the level through a Ref
    // and does nothing if the level is gone.
    eng::Ref<Level20> self(this);
    tw::LocalMoveY(o, -1.6f, 0.5f).SetDelay(0.5f).OnComplete([self, s] {
        if (Level20* l = self.Get()) l->kit_.Arrive(s);
    });
}

void Level20::Step2ADone() {
    if (isStep2ADone) return;
    isStep2ADone = true;
    // The placement hides the hand at the release, but EnableHand listens to the same mouse-up.
    // Hiding it again here makes the result independent of which handler ran last.
    DisableHand();
    kit_.SetBar(1);
    kit_.ScheduleNext("StartStep2B", 1);
    kit_.StepEvent(2);
}

// Brings the hint back after a release that did not place the bag. When dontResetItIsInCollider is
// set, or no bag is assigned, the hand is left as it is.
void Level20::EnableHand() {
    if (BasicDrag* bag = ToolStepN[2].Get(); bag && !bag->dontResetItIsInCollider)
        StepKit::SetActive(Step2AHand.Get(), true);
}
void Level20::DisableHand() { StepKit::SetActive(Step2AHand.Get(), false); }

// ---- Step 2B: the coil's dust ----

void Level20::StartStep2B() { StartCleaning(3, 0.5f, 0.5f); }
void Level20::Step2BDone() { EndCleaning(isStep2BDone, 3, "StartStep3", 0.5f); }

// ---- Step 3: the wrap over the electronics (Lvl20PlaceWrap ends it) ----

void Level20::StartStep3() {
    if (BasicDrag* wrap = ToolStepN[4].Get()) {
        wrap->OnMouseDownEvent.Add(this, &Level20::DisableHand_3);
        wrap->OnMouseUpEvent.Add(this, &Level20::EnableHand_3);
    }
    // The handlers above are added before the tool starts, so the first press already hides the
    // hand that onArrive shows.
    ToolStep s = Step(4);
    s.onArrive = [this] { StepKit::SetActive(Step3Hand.Get(), true); };
    kit_.StartTool(s, steps::In(0.8f, 0.5f));
}

void Level20::Step3Done() {
    if (isStep3Done) return;
    isStep3Done = true;
    DisableHand_3();
    kit_.SetBar(1);
    kit_.ScheduleNext("StartStep4", 1);
    // Step events carry the slot number, not the step's name: step 3 sends 4, step 5B sends 7,
    // step 6 sends 8 and step 11 sends 13.
    kit_.StepEvent(4);
}

// Follows the same rule as EnableHand, here for the wrap in slot 4.
void Level20::EnableHand_3() {
    if (BasicDrag* wrap = ToolStepN[4].Get(); wrap && !wrap->dontResetItIsInCollider)
        StepKit::SetActive(Step3Hand.Get(), true);
}
void Level20::DisableHand_3() { StepKit::SetActive(Step3Hand.Get(), false); }

// ---- Step 4: foam on the coil ----

void Level20::StartStep4() { StartCleaning(5, 0.5f, 0.52f); }
void Level20::Step4Done() { EndCleaning(isStep4Done, 5, "StartStep5", 1); }

// ---- Step 5: the rinse; water, drips, the bag's sway and their sound only while the tool is held ----

void Level20::StartStep5() {
    if (BasicDrag* water = ToolStepN[6].Get()) {
        water->OnMouseDownEvent.Add(this, &Level20::EnableParticles5);
        water->OnMouseUpEvent.Add(this, &Level20::DisableParticles5);
    }
    ToolStep s = Step(6);
    s.enable = ObjsEnable_5;
    s.disable = ObjsDisable_5;
    // Fading to 0 in 0.01 s hides the water practically at once, so the first press can fade it in
    // from nothing.
    s.onArrive = [this] { StepKit::Fade(WaterLayer, 0, 0.01f); };
    kit_.StartTool(s, steps::In(0.55f, 0.5f));
}

void Level20::Step5Done() {
    // The flag is tested here as well as in EndCleaning because DisableParticles5 runs first. That
    // call is needed since the step can end while the tool is still held, before a mouse-up has
    // stopped the water and its sound.
    if (isStep5Done) return;
    DisableParticles5();
    if (!EndCleaning(isStep5Done, 6, "StartStep5B", 1.5f)) return;
    // After 1 s the 0.5 s fade started by DisableParticles5 is over, so switching the water layer
    // off causes no visible jump. It also falls before StartStep5B, which is given a delay of 1.5
    // s.
    kit_.After(1, [this] {
        StepKit::SetActive(StarParticles_5.Get(), true);
        if (eng::SpriteRenderer* w = WaterLayer.Get()) w->object().SetActive(false);
        if (eng::ParticleSystem* p = DropParticles.Get()) p->object().SetActive(false);
    });
}

void Level20::EnableParticles5() {
    if (eng::ParticleSystem* p = DropParticles.Get()) {
        // The object is activated before Play so that a system whose object is inactive can start
        // too.
        p->object().SetActive(true);
        p->Play();
    }
    StepKit::Fade(WaterLayer, 1, 0.5f);
    StepKit::SetEnabled(PlasticBagAnimator.Get(), true);
    if (eng::AudioSource* a = WaterDrops.Get()) a->Play();
}

void Level20::DisableParticles5() {
    if (eng::ParticleSystem* p = DropParticles.Get()) p->Stop();
    StepKit::Fade(WaterLayer, 0, 0.5f);
    StepKit::SetEnabled(PlasticBagAnimator.Get(), false);
    if (eng::AudioSource* a = WaterDrops.Get()) a->Stop();
}

// ---- Step 5B: the bag pulled away; the first release ends it, wherever it happens ----

void Level20::StartStep5B() {
    kit_.AdvanceHud();
    StepKit::SetActive(PlasticBagOld.Get(), false);
    if (BasicDrag* bag = PlasticBag.Get()) bag->object().SetActive(true);
    // The draggable bag replaces the still one at once, but the level listens to it only 0.1 s
    // later, so a press or release before that does not count towards the step.
    kit_.After(0.1f, [this] {
        Outline(PlasticBagOutline.Get(), true);
        if (BasicDrag* bag = PlasticBag.Get()) {
            bag->OnMouseDownEvent.Add(this, &Level20::DisableAnim_5);
            bag->OnMouseUpEvent.Add(this, &Level20::Step5BDone);
        }
    });
}

void Level20::DisableAnim_5() {
    Outline(PlasticBagOutline.Get(), false);
    kit_.SetBar(0.5f);
    // The handler removes itself, so the half-full bar and the stopped outline belong to the first
    // press only.
    if (BasicDrag* bag = PlasticBag.Get()) bag->OnMouseDownEvent.Remove(this, &Level20::DisableAnim_5);
}

void Level20::Step5BDone() {
    // The release handler stays on the event; this flag is what makes only the first release
    // count.
    if (isStep5BDone) return;
    isStep5BDone = true;
    Outline(PlasticBagOutline.Get(), false);
    if (BasicDrag* bag = PlasticBag.Get()) {
        // The lock comes before the exit tween because LockDrag stops all tweens on the object; in
        // the other order it would cancel the move it is meant to clear the way for.
        LockDrag(bag);
        tw::LocalMoveY(&bag->object(), -6, 1);
    }
    kit_.SetBar(1);
    kit_.ScheduleNext("StartStep6", 1);
    kit_.StepEvent(7);
}

// ---- Step 6: the wrap pulled away; then the outdoor unit ----

void Level20::StartStep6() {
    kit_.AdvanceHud();
    StepKit::SetActive(PlasticWrap1.Get(), false);
    if (BasicDrag* wrap = PlasticWrap2.Get()) {
        // Unlike the bag in step 5B, the wrap gets its handlers at once; only its outline waits
        // 0.1 s.
        wrap->object().SetActive(true);
        wrap->OnMouseDownEvent.Add(this, &Level20::PlayAnim_6);
        wrap->OnMouseUpEvent.Add(this, &Level20::Step6Done);
    }
    kit_.After(0.1f, [this] { Outline(PlasticWrap2Outline.Get(), true); });
}

void Level20::PlayAnim_6() {
    StepKit::SetEnabled(PlasticWrap2Anim.Get(), true);
    Outline(PlasticWrap2Outline.Get(), false);
    kit_.SetBar(0.5f);
    if (BasicDrag* wrap = PlasticWrap2.Get()) wrap->OnMouseDownEvent.Remove(this, &Level20::PlayAnim_6);
}

void Level20::Step6Done() {
    if (isStep6Done) return;
    isStep6Done = true;
    if (BasicDrag* wrap = PlasticWrap2.Get()) {
        LockDrag(wrap);
        tw::MoveX(&wrap->object(), 8, 1);
    }
    kit_.SetBar(1);
    kit_.StepEvent(8);
    // The wait of 1 s equals the length of the wrap's move to x 8, so the swap sequence begins
    // once the wrap has finished leaving. Its object is switched off only inside the swap.
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), false);
        StepKit::SetActive(View2.Get(), true);
        if (BasicDrag* wrap = PlasticWrap2.Get()) wrap->object().SetActive(false);
    }, {.after = 1, .swapAt = 0.7f, .zoom = MainZoom, .next = "StartStep7", .nextDelay = 0.5f});
}

// ---- Steps 7 to 10: the outdoor unit ----

void Level20::StartStep7() { StartCleaning(9, 0.5f); }

void Level20::Step7Done() {
    if (!EndCleaning(isStep7Done, 9, nullptr, 0)) return;
    // The pull-back starts after 0.5 s, ahead of the swap that waits 1 s. The next step is named
    // in the ViewSwap, which is why EndCleaning above gets a null next.
    kit_.After(0.5f, [this] { kit_.FrameAt(MainZoom.CameraPos, kWashedSize, 0.5f); });
    kit_.ViewSwap([this] {
        kit_.Frame(ZoomStepN[10], 0.1f);
        StepKit::SetActive(Frame.Get(), true);
        StepKit::SetActive(Vent1.Get(), false);
        StepKit::SetActive(Vent2.Get(), false);
    }, {.after = 1, .swapAt = 0.7f, .next = "StartStep8", .nextDelay = 1});
}

void Level20::StartStep8() { StartCleaning(10, 0.5f); }
void Level20::Step8Done() { EndCleaning(isStep8Done, 10, "StartStep9", 1); }

void Level20::StartStep9() {
    if (eng::Object* frame = Frame.Get()) {
        frame->SetActive(true);
        kit_.SlideObject(frame, steps::In(0, 0.5f, tw::Ease::OutQuad));
    }
    // The tool waits 1.5 s against 0.5 s for the frame, so the frame has a lead of 1 s and comes
    // in first.
    StartCleaning(11, 1.5f);
}
void Level20::Step9Done() { EndCleaning(isStep9Done, 11, "StartStep10", 1); }

void Level20::StartStep10() {
    ToolStep s = Step(12);
    // FirstFrame switched these colliders and layers off. They come on only when the tool has
    // arrived, while the layers in LayersDisable_10 fade out.
    s.onArrive = [this] {
        StepKit::SetEnabledAll(WaterLayersCols_10, true);
        StepKit::SetActiveAll(LayersEnable_10, true);
        for (auto& l : LayersDisable_10) StepKit::Fade(l, 0, 0.5f);
    };
    kit_.StartTool(s, steps::In(0, 0.5f));
}

void Level20::Step10Done() {
    if (!EndCleaning(isStep10Done, 12, nullptr, 0)) return;
    StepKit::SetActive(StarParticles_10.Get(), true);
    StepKit::SetEnabledAll(WaterLayersCols_10, false);
    for (auto& l : WaterLayersFadeOnComplete_10) StepKit::Fade(l, 0, 0.5f);
    // Only the first system's object is switched off, mirroring Drips, which activates just that
    // one when the drips start.
    for (const ParticleHolder& h : DropParticles_10)
        if (!h.particles.empty())
            if (eng::ParticleSystem* first = h.particles.front().Get()) first->object().SetActive(false);
    kit_.Frame(ZoomStepN[12]);
    kit_.ViewSwap([this] {
        StepKit::SetActive(View1.Get(), true);
        StepKit::SetActive(View2.Get(), false);
        // Step5Done switched these stars on and nothing since has switched them off, so it is done
        // here before the parts are put back.
        StepKit::SetActive(StarParticles_5.Get(), false);
        StepKit::SetActive(PartsHolder.Get(), true);
        StepKit::SetActive(PartsTarget.Get(), true);
    }, {.after = 2, .swapAt = 0.7f, .zoom = MainZoom, .next = "StartStep11", .nextDelay = 1,
        .fadeDuration = 0.5f, .fadeInnerDelay = 0.3f});
}

// The water layer with this index, checked against both lists: null (and an error naming the call) when either
// lacks it.
const ParticleHolder* Level20::Holder(int index, const char* method) const {
    // Both lists have to reach the index. With 4 water layers and 3 drip holders, index 3 is
    // refused although its layer exists.
    if (index < 0 || index >= static_cast<int>(WaterLayersFadeOnComplete_10.size()) ||
        index >= static_cast<int>(DropParticles_10.size())) {
        eng::log::Error("Level20 on " + object().path() + ": " + method + "(" + std::to_string(index) +
                        "): no water layer " + std::to_string(index) + " in WaterLayersFadeOnComplete_10 (" +
                        std::to_string(WaterLayersFadeOnComplete_10.size()) + ") and DropParticles_10 (" +
                        std::to_string(DropParticles_10.size()) + ")");
        return nullptr;
    }
    // The pointer refers to an element of DropParticles_10 and holds only as long as that vector
    // is not resized.
    return &DropParticles_10[static_cast<size_t>(index)];
}

// Starting activates the first system's object and plays each assigned system; stopping leaves
// that object active, and Step10Done hides it at the end. A null holder is ignored.
void Level20::Drips(const ParticleHolder* holder, bool on) const {
    if (!holder) return;
    if (on && !holder->particles.empty())
        if (eng::ParticleSystem* first = holder->particles.front().Get()) first->object().SetActive(true);
    for (const auto& p : holder->particles)
        if (eng::ParticleSystem* ps = p.Get()) {
            if (on) ps->Play();
            else ps->Stop();
        }
}

void Level20::EnableParticles(int index) {
    const ParticleHolder* h = Holder(index, "EnableParticles");
    if (!h) return;
    // Holder has checked the index against this list as well, so it can be used here directly.
    StepKit::Fade(WaterLayersFadeOnComplete_10[static_cast<size_t>(index)], 1, 0.5f);
    Drips(h, true);
}

void Level20::DisableParticles(int index) {
    const ParticleHolder* h = Holder(index, "DisableParticles");
    if (!h) return;
    StepKit::Fade(WaterLayersFadeOnComplete_10[static_cast<size_t>(index)], 0, 0.5f);
    Drips(h, false);
}

// A water layer without drips still washes; the template is told once, at the start.
void Level20::ReportEmptyHolders() const {
    // Only the first entry is checked, because it is the one whose object Drips and Step10Done
    // switch on and off.
    for (size_t i = 0; i < DropParticles_10.size(); ++i)
        if (DropParticles_10[i].particles.empty() || !DropParticles_10[i].particles.front())
            eng::log::Error("Level20 on " + object().path() + ": DropParticles_10[" + std::to_string(i) +
                            "].particles has no first particle system");
}

// ---- Step 11: the parts back on, strictly in list order ----

void Level20::UnlockPart(int index) {
    // The drag and its placer share an index but are looked up separately, so if one list is
    // shorter the half that exists is still unlocked.
    if (BasicDrag* d = At(PartDrags13, index)) kit_.SetInput(d, true, InputMode::Direct);
    if (Lvl20PlacePart* p = At(PartPlacers13, index)) p->canPlace = true;
}

void Level20::StartStep11() {
    kit_.AdvanceHud();
    UnlockPart(0);
    StepKit::SetActive(handTutLast.Get(), true);
    kit_.After(0.1f, [this] { Outline(At(PartOutlines13, 0), true); });
}

void Level20::PartPlaced11() {
    if (isStep11Done) return;
    StepKit::SetActive(handTutLast.Get(), false);
    // currentPart is both the count of placed parts and the index of the next one. With a total of
    // 4, the first placement makes it 1, sets the bar to 0.25 and unlocks index 1, the second
    // part; the fourth placement ends the step.
    ++currentPart;
    const int total = steps::ReachableTotal(totalAcParts, PartDrags13.size());
    // A total of 0 would divide by zero, so the bar is filled instead, and the test below then
    // ends the step straight away.
    kit_.SetBar(total > 0 ? static_cast<float>(currentPart) / static_cast<float>(total) : 1.0f);
    if (currentPart < total) {
        UnlockPart(currentPart);
        Outline(At(PartOutlines13, currentPart), true);
        return;
    }
    kit_.SetBar(1);
    isStep11Done = true;
    kit_.ScheduleNext("Step11Done", 1);
}

void Level20::Step11Done() {
    // This needs a flag of its own: isStep11Done is already set when PartPlaced11 schedules this
    // call, so testing that one would stop the level from completing.
    if (finished_) return;
    finished_ = true;
    StepKit::SetActive(WindAnim.Get(), true);
    kit_.ScheduleLevelComplete(2);
    kit_.StepEvent(13);
}

// The names in a Family list follow the slots from 1: the third entry of the tool list,
// ToolStep2B, fills ToolStepN[3], and adding or dropping an entry would shift all later ones. The
// method names match the strings given to ScheduleNext, EndCleaning and ViewSwap, so a rename has
// to change both places.
void Level20::Reflect(eng::TypeBuilder<Level20>& t) {
    using L = Level20;
    t.Field(ENG_FIELD(L, MainZoom))
        .Field(ENG_FIELD(L, View1), eng::Required)
        .Field(ENG_FIELD(L, View2), eng::Required)
        .Family({"ZoomStep1", "ZoomStep2A", "ZoomStep2B", "ZoomStep3", "ZoomStep4", "ZoomStep5", "", "", "",
                 "ZoomStep8", "ZoomStep9", "ZoomStep10"}, &L::ZoomStepN)
        .Field(ENG_FIELD(L, AllOutlines)).MinCount(kCoverParts)
        .Field(ENG_FIELD(L, PartsCol)).MinCount(kCoverParts)
        .Field(ENG_FIELD(L, AllParts)).MinCount(kCoverParts)
        .Field(ENG_FIELD(L, WebHolders)).MinCount(2)
        .Field(ENG_FIELD(L, TapSfx)).AlignedWith("PartsCol")
        .Field(ENG_FIELD(L, WhooshSfx))
        .Field(ENG_FIELD(L, partsDone))
        .Family({"", "ToolStep2A", "ToolStep2B", "ToolStep3", "ToolStep4", "ToolStep5", "", "", "ToolStep7",
                 "ToolStep8", "ToolStep9", "ToolStep10"}, &L::ToolStepN, eng::Required)
        .Family({"", "Step2ACol", "Step2BCol", "Step3Col", "", "", "", "", "Step7Col", "", "Step9Col"}, &L::StepNCol,
                eng::Required)
        .Family({"", "", "ToolStep2BCameraFollow", "", "ToolStep4BCameraFollow", "", "", "", "ToolStep7CameraFollow",
                 "ToolStep8CameraFollow", "ToolStep9CameraFollow", "ToolStep10CameraFollow"}, &L::camN)
        .Field(ENG_FIELD(L, Step2AHand))
        .Field(ENG_FIELD(L, Step3Hand))
        .Field(ENG_FIELD(L, ObjsEnable_5))
        .Field(ENG_FIELD(L, ObjsDisable_5))
        .Field(ENG_FIELD(L, DropParticles))
        .Field(ENG_FIELD(L, PlasticBagAnimator))
        .Field(ENG_FIELD(L, WaterLayer))
        .Field(ENG_FIELD(L, WaterDrops))
        .Field(ENG_FIELD(L, StarParticles_5))
        .Field(ENG_FIELD(L, PlasticBagOld), eng::Required)
        .Field(ENG_FIELD(L, PlasticBag), eng::Required)
        .Field(ENG_FIELD(L, PlasticBagOutline))
        .Field(ENG_FIELD(L, PlasticWrap1), eng::Required)
        .Field(ENG_FIELD(L, PlasticWrap2), eng::Required)
        .Field(ENG_FIELD(L, PlasticWrap2Outline))
        .Field(ENG_FIELD(L, PlasticWrap2Anim))
        .Field(ENG_FIELD(L, Vent1))
        .Field(ENG_FIELD(L, Vent2))
        .Field(ENG_FIELD(L, Frame))
        .Field(ENG_FIELD(L, foam_E))
        .Field(ENG_FIELD(L, LayersEnable_10))
        .Field(ENG_FIELD(L, LayersDisable_10))
        .Field(ENG_FIELD(L, WaterLayersCols_10))
        .Field(ENG_FIELD(L, WaterLayersFadeOnComplete_10))
        .Field(ENG_FIELD(L, DropParticles_10)).AlignedWith("WaterLayersFadeOnComplete_10")
        .Field(ENG_FIELD(L, StarParticles_10))
        .Field(ENG_FIELD(L, PartsHolder), eng::Required)
        .Field(ENG_FIELD(L, PartsTarget), eng::Required)
        .Field(ENG_FIELD(L, PartDrags13)).MinCount(1)
        .Field(ENG_FIELD(L, PartPlacers13)).AlignedWith("PartDrags13")
        .Field(ENG_FIELD(L, PartOutlines13)).AlignedWith("PartDrags13")
        .Field(ENG_FIELD(L, currentPart))
        .Field(ENG_FIELD(L, totalAcParts)).AtMostLengthOf("PartDrags13")
        .Field(ENG_FIELD(L, handTutLast))
        .Field(ENG_FIELD(L, WindAnim))
        .Method("StartStep1", &L::StartStep1)
        .Method("PartRemmoved", &L::PartRemmoved)
        .Method("Step1Done", &L::Step1Done)
        .Method("StartStep2A", &L::StartStep2A)
        .Method("Step2ADone", &L::Step2ADone)
        .Method("StartStep2B", &L::StartStep2B)
        .Method("Step2BDone", &L::Step2BDone)
        .Method("StartStep3", &L::StartStep3)
        .Method("Step3Done", &L::Step3Done)
        .Method("StartStep4", &L::StartStep4)
        .Method("Step4Done", &L::Step4Done)
        .Method("StartStep5", &L::StartStep5)
        .Method("Step5Done", &L::Step5Done)
        .Method("StartStep5B", &L::StartStep5B)
        .Method("Step5BDone", &L::Step5BDone)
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
        .Method("EnableParticles", &L::EnableParticles)
        .Method("DisableParticles", &L::DisableParticles)
        .Method("StartStep11", &L::StartStep11)
        .Method("PartPlaced11", &L::PartPlaced11)
        .Method("Step11Done", &L::Step11Done)
        .Method("EnableHand", &L::EnableHand)
        .Method("DisableHand", &L::DisableHand)
        .Method("EnableHand_3", &L::EnableHand_3)
        .Method("DisableHand_3", &L::DisableHand_3)
        .Method("EnableParticles5", &L::EnableParticles5)
        .Method("DisableParticles5", &L::DisableParticles5)
        .Method("DisableAnim_5", &L::DisableAnim_5)
        .Method("PlayAnim_6", &L::PlayAnim_6);
}

}  // namespace shine
