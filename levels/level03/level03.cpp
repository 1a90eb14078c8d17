/*
 * Registers Level3 with the type registry, so templates can name it.
 */
#include "levels/level03/level03.h"

#include "levels/level03/level3.h"

namespace shine {

void RegisterLevel03Types() { eng::TypeRegistry::Instance().Register<Level3>(); }

}  // namespace shine
