/*
 * Registers Level8 with the shared type registry in one call.
 */
#include "levels/level08/level08.h"

#include "levels/level08/level8.h"

namespace shine {

void RegisterLevel08Types() { eng::TypeRegistry::Instance().Register<Level8>(); }

}  // namespace shine
