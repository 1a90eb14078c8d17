/*
 * Turns a long enough drag into a throw that removes the item. The drag's press event records the
 * start point, OnFrame marks the item as picked while it is dragged, and the release event weighs
 * distance and mark before calling TriggerRemoval. The isDone flag closes the sequence, so the
 * throw and its report happen once. The handlers live on the drag component and are taken off
 * again in OnDestroy.
 */
#include "levels/common/drag_away.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

namespace {
// Accepts null because the Outline field is optional.
void Pulse(OutlinePulse* o, bool on) {
    if (!o) return;
    if (on) o->EnableAnim();
    else o->DisableAnim();
}
}  // namespace

void DragAwayItem::Reflect(eng::TypeBuilder<DragAwayItem>& t) {
    using C = DragAwayItem;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Outline), eng::Optional)
        .Field(ENG_FIELD(C, itemRend), eng::Optional)
        .Field(ENG_FIELD(C, pick_sp), eng::Required)  // without it the item could never be thrown
        .Field(ENG_FIELD(C, OnTap))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, minDragDistance))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, hasBeenPicked))
        .Field(ENG_FIELD(C, dragStartPos))
        .Method("OnToolGrabbed", &C::OnToolGrabbed)
        .Method("OnToolReleased", &C::OnToolReleased)
        .Method("TriggerRemoval", &C::TriggerRemoval)
        .Method("TrySetPickedSprite", &C::TrySetPickedSprite);
}

void DragAwayItem::OnFirstFrame() {
    BasicDrag* d = Tool.Get();
    if (!d) return;
    d->OnMouseDownEvent.Add(this, &DragAwayItem::OnToolGrabbed);
    d->OnMouseUpEvent.Add(this, &DragAwayItem::OnToolReleased);
    // Remembered apart from Tool, so that OnDestroy unhooks from the drag that was really hooked
    // even if Tool has been changed since.
    hooked_ = d;
}

void DragAwayItem::OnDestroy() {
    if (BasicDrag* d = hooked_.Get()) {
        d->OnMouseDownEvent.Remove(this, &DragAwayItem::OnToolGrabbed);
        d->OnMouseUpEvent.Remove(this, &DragAwayItem::OnToolReleased);
    }
}

void DragAwayItem::OnFrame() {
    // The held look is set once per press; after that hasBeenPicked ends the polling until the
    // next press clears it.
    if (isDone || hasBeenPicked) return;
    if (BasicDrag* d = Tool.Get(); d && d->isDragging) TrySetPickedSprite();
}

void DragAwayItem::OnToolGrabbed() {
    if (isDone) return;
    OnTap.Invoke();
    if (outlineOffAtPress_) Pulse(Outline.Get(), false);
    // Start point and mark are reset together, so an earlier drag cannot count towards this press.
    dragStartPos = eng::Input::pointerPosition();
    hasBeenPicked = false;
}

void DragAwayItem::TrySetPickedSprite() {
    if (pick_sp.empty()) return;
    // Set even when there is no renderer to show the sprite, so a missing itemRend does not
    // prevent the throw; an empty pick_sp does.
    hasBeenPicked = true;
    if (eng::SpriteRenderer* r = itemRend.Get()) r->sprite = pick_sp;
}

void DragAwayItem::OnToolReleased() {
    // With the default of 25, a press at (100, 100) released at (110, 110) has travelled about 14
    // and stops here; a release at (115, 120) is exactly 25 away and goes on.
    if (eng::Vec2::Distance(eng::Input::pointerPosition(), dragStartPos) < minDragDistance) return;
    if (!isDone && hasBeenPicked) {
        Pulse(Outline.Get(), false);
        if (eng::SpriteRenderer* r = itemRend.Get()) kit::SetPlainMaterial(&r->object());
        TriggerRemoval();
    } else {
        Pulse(Outline.Get(), true);
    }
}

void DragAwayItem::TriggerRemoval() {
    if (isDone) return;
    // Set before anything else starts, because this method can also be called by name and a second
    // call must not throw or report again.
    isDone = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    Pulse(Outline.Get(), false);
    if (tool) {
        eng::Object* item = &tool->object();
        tw::KillTweens(item);  // the drag's own trip home
        eng::Ref<eng::Object> gone(item);
        // Only x is animated, so the item keeps its height. InBack first pulls it slightly
        // backwards before it speeds off.
        tw::MoveX(item, kThrowX, kThrowTime).SetEase(tw::Ease::InBack).OnComplete([gone] {
            if (eng::Object* o = gone.Get()) o->SetActive(false);
        });
    }
    if (!Clip.empty()) kit::PlaySfx(eng::Random::Global().Range(0, 4), Clip, kSoundDelay);  // sources 0 to 3
    eng::Ref<DragAwayItem> self(this);
    // Runs on its own timer, so OnComplete fires even without a tool. At 0.3 s the item is still
    // active, as the throw hides it at 0.5 s; handlers must not rely on it being gone.
    tw::DelayedCall(this, kReportDelay, [self] {
        if (DragAwayItem* r = self.Get()) r->OnComplete.Invoke();
    });
}

}  // namespace shine
