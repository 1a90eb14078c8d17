/*
 * Registers both builds of level 2 and its three helper components with the engine's type registry
 * in a single call.
 */
#include "levels/level02/level02.h"

#include "levels/level02/level2.h"
#include "levels/level02/level2_updated.h"
#include "levels/level02/lvl2_support.h"

namespace shine {

void RegisterLevel02Types() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Level2>();
    r.Register<Level2Updated>();
    r.Register<Lvl2DetectBin>();
    r.Register<Lvl2AddTrash>();
    r.Register<Lvl2Dryer>();
}

}  // namespace shine
