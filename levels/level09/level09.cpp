/*
 * Registers Level9 with the shared type registry in one call.
 */
#include "levels/level09/level09.h"

#include "levels/level09/level9.h"

namespace shine {

void RegisterLevel09Types() { eng::TypeRegistry::Instance().Register<Level9>(); }

}  // namespace shine
