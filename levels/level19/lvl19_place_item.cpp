/*
 * Settles a dragged sticker on its target and ends the level's last step. The trigger callbacks
 * keep isInsideCollider current, and a mouse-up on the tool runs PlacePart, which acts only while
 * that flag is set and isPlaced is not. Once placed, the sticker is locked and tweened onto the
 * target, while two delayed calls play the clip and report the step.
 */
#include "levels/level19/lvl19_place_item.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"
#include "levels/level19/level19.h"

namespace shine {

namespace tw = eng::tween;

void Lvl19PlaceItem::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl19PlaceItem::PlacePart);
}

void Lvl19PlaceItem::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl19PlaceItem::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl19PlaceItem::PlacePart() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    eng::Object* target = Target.Get();
    // The target is only hidden; its transform still supplies the end position and scale for the
    // tweens below.
    if (target) target->SetActive(false);
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        eng::Object* sticker = &tool->object();
        tw::KillTweens(sticker);
        if (target) {
            tw::Move(sticker, target->transform().position(), kSettleTime);
            tw::Scale(sticker, target->transform().localScale(), kSettleTime);
        }
    }
    // Both delayed calls look the component up again through this Ref, so they do nothing if it is
    // gone by then.
    eng::Ref<Lvl19PlaceItem> self(this);
    tw::DelayedCall(this, kSoundDelay, [self] {
        if (Lvl19PlaceItem* p = self.Get()) kit::PlaySfx(2, p->Clip);
    });
    tw::DelayedCall(this, kSettleTime, [self] {
        if (Lvl19PlaceItem* p = self.Get()) steps::Tell(*p, p->thisLevel, &Level19::Step14Done);
    });
}

void Lvl19PlaceItem::Reflect(eng::TypeBuilder<Lvl19PlaceItem>& t) {
    using P = Lvl19PlaceItem;
    t.Field(ENG_FIELD(P, thisLevel), eng::Required)
        .Field(ENG_FIELD(P, Tool), eng::Required)
        .Field(ENG_FIELD(P, Target), eng::Required)
        .Field(ENG_FIELD(P, Clip))
        .Field(ENG_FIELD(P, isPlaced))
        .Field(ENG_FIELD(P, isInsideCollider))
        .Method("PlacePart", &P::PlacePart)
        .Method("EnableSR", &P::EnableSR)
        .Method("DisableSR", &P::DisableSR);
}

}  // namespace shine
