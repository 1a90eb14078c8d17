#pragma once
// Level 39's plastic sheets. Lvl39PlacePlastic sits on one sheet: let go inside the placement zone (Detect's
// trigger), the sheet is locked and glides onto its laid place (Target); half a second later OnComplete
// reports it (bound to the level's PlasticPlaced11), the laid sheet shows and the dragged one hides. A
// release elsewhere does nothing here: the drag's own return brings the sheet back. The shared drop onto
// place under the plastic's rules: its clip on source 2 with a haptic, the outline off.
#include "levels/common/drop_place.h"

namespace shine {

class Lvl39PlacePlastic : public DropOnTarget {
    ENG_COMPONENT(Lvl39PlacePlastic, DropOnTarget)
public:
    Lvl39PlacePlastic() : DropOnTarget(DropRules::Plastic()) {}
};

}  // namespace shine
