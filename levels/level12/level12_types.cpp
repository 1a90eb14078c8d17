/*
 * Registers the level class and its support components with the engine's type registry, so that
 * templates can name them.
 */
#include "levels/level12/level12_types.h"

#include "levels/level12/level12.h"
#include "levels/level12/lvl12_support.h"

namespace shine {

void RegisterLevel12Types() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Level12>();
    r.Register<Lvl12DetectBin>();
    r.Register<Lvl12AddTrash>();
    r.Register<Lvl12RemoveCrumb>();
    r.Register<Lvl12AddGlue>();
    r.Register<Lvl12PlacePatch>();
}

}  // namespace shine
