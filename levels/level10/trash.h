#pragma once
// Level 10's rubbish and bin (levels/common/bin_drop.h):
//   Lvl10DetectBin  on each piece: released while it touches the bin's opening, the piece is locked, handed to
//                   the bin and counted by the level (Level10::TrashThrownStep2); a press gives a haptic
//   Lvl10AddTrash   on the bin: the piece drops under the bin's holder, masked by the bin, onto the next resting
//                   place in turn (not the nearest, as the kit's bin does), with a burst, a sound and a haptic; a
//                   missing place or clip is reported
#include "engine/core/reflect.h"
#include "levels/common/bin_drop.h"

namespace shine {

class Lvl10DetectBin : public BinDropItem {
    ENG_COMPONENT(Lvl10DetectBin, BinDropItem)
public:
    Lvl10DetectBin();
};

class Lvl10AddTrash : public BinDropBin {
    ENG_COMPONENT(Lvl10AddTrash, BinDropBin)
public:
    Lvl10AddTrash();
    static void Reflect(eng::TypeBuilder<Lvl10AddTrash>& t);
};

}  // namespace shine
