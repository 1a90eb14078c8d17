/*
 * Puts both builds of level 7 into the type registry, so templates can name either.
 */
#include "levels/level07/level07.h"

#include "levels/level07/level7.h"
#include "levels/level07/level7_updated.h"

namespace shine {

void RegisterLevel07Types() {
    eng::TypeRegistry::Instance().Register<Level7>();
    eng::TypeRegistry::Instance().Register<Level7Updated>();
}

}  // namespace shine
