#include "levels/register_levels.h"

#include "levels/common/glue_patch.h"
#include "levels/common/mud_pieces.h"
#include "levels/level01/level01.h"
#include "levels/level03/level03.h"
#include "levels/level04/level04.h"
#include "levels/level02/level02.h"
#include "levels/level05/level05.h"
#include "levels/level06/level06.h"
#include "levels/level12/level12_types.h"
#include "levels/level10/level10.h"
#include "levels/level08/level08.h"
#include "levels/level09/level09.h"
#include "levels/level07/level07.h"
#include "levels/level11/level11.h"
#include "levels/level13/level13_types.h"

namespace shine {

void RegisterLevelTypes() {
    RegisterMudPieceTypes();
    RegisterGluePatchTypes();
    RegisterLevel01Types();
    RegisterLevel03Types();
    RegisterLevel04Types();
    RegisterLevel02Types();
    RegisterLevel05Types();
    RegisterLevel06Types();
    RegisterLevel12Types();
    RegisterLevel10Types();
    RegisterLevel08Types();
    RegisterLevel09Types();
    RegisterLevel07Types();
    RegisterLevel11Types();
    RegisterLevel13Types();
}

}  // namespace shine
