/*
 * Joins two inputs into one placement: the trigger callbacks keep isInsideCollider current, and
 * the tool's mouse-up runs PlaceItem, which reads that flag. The first release accepted inside the
 * zone sets isPlaced, and from then on PlaceItem returns at once. The rest of the work is split
 * between the moment of release and a delayed call at the end of the glide.
 */
#include "levels/level39/plastic_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

void Lvl39PlacePlastic::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl39PlacePlastic::PlaceItem);
}

void Lvl39PlacePlastic::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl39PlacePlastic::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl39PlacePlastic::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    // Set before anything else, so another mouse-up during the glide cannot start a second glide
    // and a second OnComplete.
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool)
        if (eng::Object* target = Target.Get()) {
            // A tween still running on the sheet would write its position against the glide.
            tw::KillTweens(&tool->object());
            tw::Move(&tool->object(), target->transform().position(), kGlideTime);
        }
    // Waits exactly as long as the glide, so the swap falls on the arrival. The Ref is resolved
    // again then, as the component may be gone.
    tw::DelayedCall(this, kGlideTime, [self = eng::Ref<Lvl39PlacePlastic>(this)] {
        Lvl39PlacePlastic* p = self.Get();
        if (!p) return;
        p->OnComplete.Invoke();
        if (eng::Object* target = p->Target.Get()) target->SetActive(true);
        if (BasicDrag* t = p->Tool.Get()) t->object().SetActive(false);
    });
    if (tool)
        if (OutlinePulse* o = tool->object().GetComponent<OutlinePulse>()) o->DisableAnim();
    kit::PlaySfx(2, Clip, 0);
    kit::MediumImpact();
}

void Lvl39PlacePlastic::Reflect(eng::TypeBuilder<Lvl39PlacePlastic>& t) {
    using C = Lvl39PlacePlastic;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
