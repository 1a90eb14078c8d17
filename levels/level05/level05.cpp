/*
 * Puts both builds of level 5 into the type registry under their class types.
 */
#include "levels/level05/level05.h"

#include "levels/level05/level5.h"
#include "levels/level05/level5_updated.h"

namespace shine {

void RegisterLevel05Types() {
    eng::TypeRegistry::Instance().Register<Level5>();
    eng::TypeRegistry::Instance().Register<Level5Updated>();
}

}  // namespace shine
