#pragma once
// Level 40's last part (the new alarm box): let go over its place, it is locked and glides there; half a
// second later the place shows the part, the dragged copy hides and OnComplete reports. Let go elsewhere, it
// stays draggable.
#include "levels/common/drop_place.h"

namespace shine {

// The drop onto place at the release, without a hint of its own.
class Lvl40PlaceDoor : public DropOnTarget {
    ENG_COMPONENT(Lvl40PlaceDoor, DropOnTarget)
public:
    Lvl40PlaceDoor() : DropOnTarget({}) {}
};

}  // namespace shine
