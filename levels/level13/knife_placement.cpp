/*
 * Connects three kinds of drop target to the level's step methods. Each component subscribes to
 * its draggable's mouse-up event on the first frame, while the trigger callbacks just record
 * whether the part is over a target, so contact alone places nothing. isPlaced is set before any
 * tween or delayed call starts and turns later contacts and releases away, so one placement gives
 * one report; ResetNail is the one way back. The delayed reports hold a reference and check it,
 * since the component may be gone by then.
 */
#include "levels/level13/knife_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"
#include "levels/level13/level13.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

// ---- Lvl13AddKnife ----

void Lvl13AddKnife::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl13AddKnife::AddKnife);
}

void Lvl13AddKnife::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl13AddKnife::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

// Detect decides whether a release counts, while Target gives the position, rotation and scale the
// blade ends with; the two may be different objects.
void Lvl13AddKnife::AddKnife() {
    if (isPlaced || !isInsideCollider) return;
    StepKit::SetActive(HandAnim.Get(), false);
    isPlaced = true;
    isInsideCollider = false;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        eng::Object* blade = &tool->object();
        // Clears any motion left from the drag, which would otherwise pull against the three
        // tweens below. Those share one length, so the blade arrives, turns and resizes together.
        tw::KillTweens(blade);
        if (eng::Object* t = Target.Get()) {
            tw::Jump(blade, t->transform().position(), 2, 1, 0.5f);
            tw::Rotate(blade, t->transform().eulerAngles(), 0.5f);
            tw::Scale(blade, t->transform().localScale(), 0.5f);
        }
    }
    kit::SetProgressBar(1, 0.25f);
    kit::PlaySfx(2, Clip);
    eng::Ref<eng::SpriteRenderer> sr = KnifeSR;
    // Halfway through the 0.5 s jump the blade drops to a low sorting order, so it sets off in
    // front and comes down behind sprites with a higher order in the same layer.
    tw::DelayedCall(this, 0.25f, [sr] {
        if (eng::SpriteRenderer* r = sr.Get()) r->sortingOrder = -5;
    });
    // Just past the 0.5 s tweens, so the blade is at rest when the step ends.
    tw::DelayedCall(this, 0.51f, [self = eng::Ref<Lvl13AddKnife>(this)] {
        if (auto* s = self.Get()) steps::Tell(*s, s->thisLevel, &Level13::Step3Done);
    });
}

void Lvl13AddKnife::Reflect(eng::TypeBuilder<Lvl13AddKnife>& t) {
    using C = Lvl13AddKnife;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, KnifeSR))
        .Field(ENG_FIELD(C, HandAnim))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("AddKnife", &C::AddKnife);
}

// ---- Lvl13PlaceHandle ----

void Lvl13PlaceHandle::OnFirstFrame() {
    if (BasicDrag* d = thisDrag.Get()) d->OnMouseUpEvent.Add(this, &Lvl13PlaceHandle::PlaceHandle);
}

void Lvl13PlaceHandle::Track(const eng::Collider2D& other, bool entered) {
    // Contacts are ignored once placed: the handle still moves for 0.5 s, and an exit during that
    // time would otherwise set canReturn again on a part that is already locked.
    if (isPlaced || !Target || &other.object() != Target.Get()) return;
    isInsideCollider = entered;
    if (BasicDrag* d = thisDrag.Get()) {
        d->canReturn = !entered;  // over the seat a release must not send it home
        d->dontResetItIsInCollider = entered;
    }
}
void Lvl13PlaceHandle::OnTriggerEnter(eng::Collider2D& other) { Track(other, true); }
void Lvl13PlaceHandle::OnTriggerExit(eng::Collider2D& other) { Track(other, false); }

void Lvl13PlaceHandle::PlaceHandle() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        tw::KillTweens(&tool->object());
        if (eng::Object* t = Target.Get()) tw::Move(&tool->object(), t->transform().position(), 0.5f);
    }
    kit::PlaySfx(2, Clip);
    // As long as the move above, so the step ends as the handle reaches its seat.
    tw::DelayedCall(this, 0.5f, [self = eng::Ref<Lvl13PlaceHandle>(this)] {
        if (auto* s = self.Get()) steps::Tell(*s, s->thisLevel, &Level13::Step10Done);
    });
}

void Lvl13PlaceHandle::Reflect(eng::TypeBuilder<Lvl13PlaceHandle>& t) {
    using C = Lvl13PlaceHandle;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, thisDrag), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider));
}

// ---- Lvl13PlaceNail ----

Lvl13PlaceNail::Lvl13PlaceNail() { currentTargetIndex = -1; }

void Lvl13PlaceNail::OnFirstFrame() {
    if (BasicDrag* d = thisDrag.Get()) d->OnMouseUpEvent.Add(this, &Lvl13PlaceNail::PlaceNail);
}

// Changes the inside flag, the hole index and the drag's return flags together. Callers keep to
// one rule: the index is -1 exactly when inside is false.
void Lvl13PlaceNail::SetInside(bool inside, int index) {
    isInsideCollider = inside;
    currentTargetIndex = index;
    if (BasicDrag* d = thisDrag.Get()) {
        d->canReturn = !inside;
        d->dontResetItIsInCollider = inside;
    }
}

void Lvl13PlaceNail::OnTriggerEnter(eng::Collider2D& other) {
    if (isPlaced) return;
    for (size_t i = 0; i < Target.size(); ++i)
        if (Target[i] && Target[i].Get() == &other.object()) {
            SetInside(true, static_cast<int>(i));  // a hole entered while inside another takes over
            return;
        }
}

void Lvl13PlaceNail::OnTriggerExit(eng::Collider2D& other) {
    if (isPlaced || currentTargetIndex < 0) return;
    const auto i = static_cast<size_t>(currentTargetIndex);
    // Only leaving the current hole counts. If the nail enters hole 0, then hole 1, and then
    // leaves hole 0, the index is 1 and the exit is ignored, so a release still fills hole 1.
    if (i < Target.size() && Target[i].Get() == &other.object()) SetInside(false, -1);
}

void Lvl13PlaceNail::PlaceNail() {
    if (isPlaced || !isInsideCollider || currentTargetIndex < 0) return;
    // Set before the hole is switched off, so an exit raised by that would be ignored and could
    // not clear the index.
    isPlaced = true;
    const auto i = static_cast<size_t>(currentTargetIndex);
    if (i < Target.size()) StepKit::SetActive(Target[i].Get(), false);  // one nail per hole
    StepKit::SetActive(Tool.Get(), false);
    // Target and ToolAnim are parallel lists: entry i of one belongs to entry i of the other. With
    // a shorter ToolAnim the nail still counts, but no set nail is shown for that hole.
    if (i < ToolAnim.size()) StepKit::SetActive(ToolAnim[i].Get(), true);
    kit::PlaySfx(2, Clip);
    tw::DelayedCall(this, 0.01f, [self = eng::Ref<Lvl13PlaceNail>(this)] {
        if (auto* s = self.Get()) steps::Tell(*s, s->thisLevel, &Level13::NailPlacedStep11);
    });
}

// Clears the state and lets the drag return again, but leaves the objects alone: the dragged nail
// and the used hole stay hidden and the set nail stays shown, so a caller has to switch those
// itself.
void Lvl13PlaceNail::ResetNail() {
    isPlaced = false;
    SetInside(false, -1);
}

void Lvl13PlaceNail::Reflect(eng::TypeBuilder<Lvl13PlaceNail>& t) {
    using C = Lvl13PlaceNail;
    t.Field(ENG_FIELD(C, thisLevel), eng::Required)
        .Field(ENG_FIELD(C, thisDrag), eng::Required)
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, ToolAnim))
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Field(ENG_FIELD(C, currentTargetIndex))
        .Method("ResetNail", &C::ResetNail);
}

}  // namespace shine
