/*
 * Lays a dragged item on its place and changes its sprite along the way. The trigger callbacks
 * maintain isInsideCollider, and the drag's mouse-up reads it: inside, PlacePart locks the item
 * and finishes once; outside, a bedsheet merely changes its look. The sprite handlers are bound
 * for bedsheets alone, while PlacePart is bound for both kinds.
 */
#include "levels/level26/item_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

void Lvl26PlaceItem::Reflect(eng::TypeBuilder<Lvl26PlaceItem>& t) {
    using C = Lvl26PlaceItem;
    t.Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, SR), eng::Required)
        .Field(ENG_FIELD(C, NewSprite))
        .Field(ENG_FIELD(C, SR_Layer))
        .Field(ENG_FIELD(C, isBedsheet))
        .Field(ENG_FIELD(C, SR_1))
        .Field(ENG_FIELD(C, SR_2))
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("EnableSprite", &C::EnableSprite)
        .Method("DisableSprite", &C::DisableSprite)
        .Method("PlacePart", &C::PlacePart);
}

void Lvl26PlaceItem::OnFirstFrame() {
    BasicDrag* d = Tool.Get();
    if (!d) return;
    if (isBedsheet) {
        d->OnMouseDownEvent.Add(this, &Lvl26PlaceItem::EnableSprite);
        d->OnMouseUpEvent.Add(this, &Lvl26PlaceItem::DisableSprite);
    }
    // A bedsheet has two handlers on the same release. They test isInsideCollider in opposite
    // ways, so just one of them sets the sprite and their order does not matter.
    d->OnMouseUpEvent.Add(this, &Lvl26PlaceItem::PlacePart);
}

void Lvl26PlaceItem::EnableSprite() {
    if (eng::SpriteRenderer* r = SR.Get()) r->sprite = SR_1;
}

void Lvl26PlaceItem::DisableSprite() {
    if (isInsideCollider) return;
    if (eng::SpriteRenderer* r = SR.Get()) r->sprite = SR_2;
}

void Lvl26PlaceItem::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl26PlaceItem::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl26PlaceItem::PlacePart() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        eng::Object* item = &tool->object();
        tw::KillTweens(item);
        if (eng::Object* target = Target.Get()) tw::Move(item, target->transform().position(), kGlideTime);
    }
    // The report is scheduled outside the tool check, so it still comes after 0.5 s when there is
    // no tool or Target to move. The Ref covers the component being destroyed in the meantime.
    eng::Ref<Lvl26PlaceItem> self(this);
    tw::DelayedCall(this, kGlideTime, [self] {
        if (Lvl26PlaceItem* p = self.Get()) p->OnComplete.Invoke();
    });
    // The sprite and layer change at the release, not on arrival, so the item already glides in
    // its placed look.
    if (eng::SpriteRenderer* r = SR.Get()) {
        r->sortingOrder = SR_Layer;
        r->sprite = NewSprite;
    }
    kit::PlaySfx(2, Clip, 0);
    if (eng::Object* ind = Indication.Get()) ind->SetActive(false);
}

}  // namespace shine
