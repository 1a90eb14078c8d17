#include "levels/level40/door_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/placement.h"

namespace shine {

namespace tw = eng::tween;

void Lvl40PlaceDoor::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl40PlaceDoor::PlaceItem);
}

void Lvl40PlaceDoor::OnTriggerEnter(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, true, isInsideCollider, Tool.Get());
}
void Lvl40PlaceDoor::OnTriggerExit(eng::Collider2D& other) {
    kit::TrackDropArea(other, Detect.Get(), isPlaced, false, isInsideCollider, Tool.Get());
}

void Lvl40PlaceDoor::PlaceItem() {
    if (isPlaced || !isInsideCollider) return;
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    kit::LockPlacedItem(tool);
    if (tool) {
        tw::KillTweens(&tool->object());
        if (eng::Object* target = Target.Get()) tw::Move(&tool->object(), target->transform().position(), kGlideTime);
    }
    tw::DelayedCall(this, kGlideTime, [self = eng::Ref<Lvl40PlaceDoor>(this)] {
        Lvl40PlaceDoor* p = self.Get();
        if (!p) return;
        p->OnComplete.Invoke();
        if (eng::Object* target = p->Target.Get()) target->SetActive(true);
        if (BasicDrag* t = p->Tool.Get()) t->object().SetActive(false);
    });
    try {
        kit::PlaySfx(2, Clip, 0);
        kit::MediumImpact();
    } catch (...) {
    }
}

void Lvl40PlaceDoor::Reflect(eng::TypeBuilder<Lvl40PlaceDoor>& t) {
    using C = Lvl40PlaceDoor;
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
