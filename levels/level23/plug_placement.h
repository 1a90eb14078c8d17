#pragma once
// The plug placement of level 23: a tool let go while it touches its detection zone drops onto its target
// (0.5 s); then OnComplete is raised, the target's object shown and the tool put away. A release elsewhere
// leaves the tool to its own drag (it flies home); once placed, releases change nothing. The shared drop onto
// place under the plug's rules: its clip on source 3, no haptic, the outline off.
#include "levels/common/drop_place.h"

namespace shine {

class Lvl23PlacePlug : public DropOnTarget {
    ENG_COMPONENT(Lvl23PlacePlug, DropOnTarget)
public:
    Lvl23PlacePlug() : DropOnTarget(DropRules::Plug()) {}
};

}  // namespace shine
