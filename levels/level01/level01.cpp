/*
 * Registers Level 1's five component types with the engine's type registry, so this has to run
 * before anything looks them up there.
 */
#include "levels/level01/level01.h"

#include "levels/level01/level1.h"
#include "levels/level01/level1_updated.h"
#include "levels/level01/lvl1_support.h"

namespace shine {

void RegisterLevel01Types() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Level1>();
    r.Register<Level1Updated>();
    r.Register<Lvl1RemoveKey>();
    r.Register<Lvl1PlaceKeys>();
    r.Register<Lvl1TypeEffect>();
}

}  // namespace shine
