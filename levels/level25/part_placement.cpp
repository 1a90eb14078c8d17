/*
 * Drops a dragged part into its place. The trigger callbacks keep isInsideCollider current through
 * Track, and the drag's mouse-up calls PlaceItem, which acts only while that flag is set and
 * isPlaced is not. From then on the part is locked and a delayed call finishes the exchange with
 * the target sprite.
 */
#include "levels/level25/part_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

void Lvl25PlacePart::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl25PlacePart::PlaceItem);
}

void Lvl25PlacePart::Track(const eng::Collider2D& other, bool entered) {
    eng::SpriteRenderer* target = Target.Get();
    kit::TrackDropArea(other, target ? &target->object() : nullptr, isPlaced, entered, isInsideCollider, Tool.Get());
}
void Lvl25PlacePart::OnTriggerEnter(eng::Collider2D& other) { Track(other, true); }
void Lvl25PlacePart::OnTriggerExit(eng::Collider2D& other) { Track(other, false); }

void Lvl25PlacePart::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool)
        if (eng::SpriteRenderer* target = Target.Get()) {
            // A tween still running on the part would compete with the glide over its position, so
            // running tweens end first.
            tw::KillTweens(&tool->object());
            tw::Move(&tool->object(), target->transform().position(), kGlideTime);
        }
    // The callback holds a Ref and looks the component up again, since it may be gone after the
    // half second. OnComplete runs before the exchange, so its listeners are called before this
    // code hides the dragged part.
    tw::DelayedCall(this, kGlideTime, [self = eng::Ref<Lvl25PlacePart>(this)] {
        Lvl25PlacePart* p = self.Get();
        if (!p) return;
        p->OnComplete.Invoke();
        if (eng::SpriteRenderer* target = p->Target.Get()) target->SetEnabled(true);
        if (BasicDrag* t = p->Tool.Get()) t->object().SetActive(false);
    });
    if (tool)
        if (OutlinePulse* o = tool->object().GetComponent<OutlinePulse>()) o->DisableAnim();
    kit::PlaySfx(0, Clip, ClipDelay);
    kit::MediumImpact();
}

void Lvl25PlacePart::Reflect(eng::TypeBuilder<Lvl25PlacePart>& t) {
    using C = Lvl25PlacePart;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, ClipDelay))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
