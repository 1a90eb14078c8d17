#include "levels/register_levels.h"

#include "levels/common/mud_pieces.h"
#include "levels/level01/level01.h"

namespace shine {

void RegisterLevelTypes() {
    RegisterMudPieceTypes();
    RegisterLevel01Types();
}

}  // namespace shine
