/*
 * Registers level 13's component classes with the shared type registry so that templates can
 * create them by name. A new component class for this level needs its own Register line here
 * before a template can use it.
 */
#include "levels/level13/level13_types.h"

#include "levels/level13/level13.h"
#include "levels/level13/lvl13_nails_rust.h"
#include "levels/level13/lvl13_placement.h"
#include "levels/level13/lvl13_sharpen.h"
#include "levels/level13/lvl13_vinegar.h"

namespace shine {

void RegisterLevel13Types() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<Level13>();
    r.Register<Lvl13RemoveRust>();
    r.Register<Lvl13RemoveNail>();
    r.Register<Lvl13AddVinegar>();
    r.Register<Lvl13SharpKnife>();
    r.Register<Lvl13AddKnife>();
    r.Register<Lvl13PlaceHandle>();
    r.Register<Lvl13PlaceNail>();
}

}  // namespace shine
