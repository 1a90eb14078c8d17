/*
 * Puts both builds of level 4 into the type registry under their class types.
 */
#include "levels/level04/level04.h"

#include "levels/level04/level4.h"
#include "levels/level04/level4_updated.h"

namespace shine {

void RegisterLevel04Types() {
    eng::TypeRegistry::Instance().Register<Level4>();
    eng::TypeRegistry::Instance().Register<Level4Updated>();
}

}  // namespace shine
