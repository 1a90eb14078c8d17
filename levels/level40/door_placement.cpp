/*
 * Passes the trigger callbacks and the release on to the shared drop functions. Place builds a
 * fresh DropPlace for each call, holding pointers to this component's own flags, clip and event,
 * so what one call writes there is seen by the next.
 */
#include "levels/level40/door_placement.h"

#include "kit/basic_drag.h"

namespace shine {

DropPlace Lvl40PlaceDoor::Place() {
    return {this, Tool.Get(), Detect.Get(), Target.Get(), nullptr, &Clip, &OnComplete, &isPlaced, &isInsideCollider};
}

void Lvl40PlaceDoor::OnFirstFrame() {
    if (BasicDrag* d = Tool.Get()) d->OnMouseUpEvent.Add(this, &Lvl40PlaceDoor::PlaceItem);
}
// Enter and exit differ only in the last argument, true for entering.
void Lvl40PlaceDoor::OnTriggerEnter(eng::Collider2D& other) { drop::OnTrigger(Place(), {}, other, true); }
void Lvl40PlaceDoor::OnTriggerExit(eng::Collider2D& other) { drop::OnTrigger(Place(), {}, other, false); }
void Lvl40PlaceDoor::PlaceItem() { drop::Place(Place(), {}); }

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
