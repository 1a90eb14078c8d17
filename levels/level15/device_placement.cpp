/*
 * Glides the dragged device onto Target when it is released inside Detect, then hides it and shows
 * Target in its place. The trigger callbacks keep isInsideCol current, the tool's mouse-up event
 * runs PlaceItem, and isPlaced lets that succeed once. OnFirstFrame has to subscribe before a
 * release can count.
 */
#include "levels/level15/device_placement.h"

#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/placement.h"
#include "levels/common/step_kit.h"

namespace shine {

namespace tw = eng::tween;

void Lvl15PlaceVaccum::OnFirstFrame() {
    if (BasicDrag* tool = Tool.Get()) tool->OnMouseUpEvent.Add(this, &Lvl15PlaceVaccum::PlaceItem);
}

void Lvl15PlaceVaccum::OnTriggerEnter(eng::Collider2D& other) {
    if (!isPlaced && Detect && &other.object() == Detect.Get()) isInsideCol = true;
}

void Lvl15PlaceVaccum::OnTriggerExit(eng::Collider2D& other) {
    if (Detect && &other.object() == Detect.Get()) isInsideCol = false;
}

void Lvl15PlaceVaccum::PlaceItem() {
    if (isPlaced || !isInsideCol) return;
    isPlaced = true;
    BasicDrag* tool = Tool.Get();
    if (!tool) return;
    kit::LockPlacedItem(tool);
    eng::Object* device = &tool->object();
    tw::KillTweens(device);
    eng::Object* target = Target.Get();
    // Without a Target the device stays locked where it was dropped.
    if (!target) return;
    // Held as Refs, since either object may be gone by the end of the 0.5 s glide.
    eng::Ref<eng::Object> dev(device), tgt(target);
    tw::Move(device, target->transform().position(), 0.5f).OnComplete([dev, tgt] {
        steps::StepKit::SetActive(dev.Get(), false);
        steps::StepKit::SetActive(tgt.Get(), true);
    });
}

void Lvl15PlaceVaccum::Reflect(eng::TypeBuilder<Lvl15PlaceVaccum>& t) {
    using C = Lvl15PlaceVaccum;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCol))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
