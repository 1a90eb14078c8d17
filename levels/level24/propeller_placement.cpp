/*
 * Fits the propeller when it is let go over its target, which is both the zone to touch and the
 * landing point. The trigger callbacks keep TrackDropArea informed, the tool's mouse-up event runs
 * PlaceItem, and a delayed call of kFlyTime raises OnComplete and swaps the loose propeller for
 * the fitted one.
 */
#include "levels/level24/propeller_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

void Lvl24PlacePropeller::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl24PlacePropeller::PlaceItem);
}

void Lvl24PlacePropeller::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl24PlacePropeller::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Target.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl24PlacePropeller::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    // Latched at once rather than on landing, so a second release during the flight cannot start
    // another one.
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        eng::Object* item = &tool->object();
        // Clears any tween still moving the item, which would otherwise compete with the flight.
        tw::KillTweens(item);
        if (eng::Object* t = Target.Get()) tw::Move(item, t->transform().position(), kFlyTime);
        if (OutlinePulse* o = item->GetComponent<OutlinePulse>()) o->DisableAnim();
    }
    if (!Clip.empty()) kit::PlaySfx(0, Clip, ClipDelay);
    kit::MediumImpact();
    // Runs even when the tool or target is unset, so the level still hears OnComplete. The
    // reference is tested because the component may be destroyed during the flight.
    tw::DelayedCall(this, kFlyTime, [self = eng::Ref<Lvl24PlacePropeller>(this)] {
        Lvl24PlacePropeller* p = self.Get();
        if (!p) return;
        p->OnComplete.Invoke();
        if (eng::Object* fitted = p->ObjEnable.Get()) fitted->SetActive(true);
        if (BasicDrag* t = p->Tool.Get()) t->object().SetActive(false);
    });
}

void Lvl24PlacePropeller::Reflect(eng::TypeBuilder<Lvl24PlacePropeller>& t) {
    using C = Lvl24PlacePropeller;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, ObjEnable), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, ClipDelay))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
