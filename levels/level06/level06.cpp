/*
 * Adds Level6 to the shared type registry through one call.
 */
#include "levels/level06/level06.h"

#include "levels/level06/level6.h"

namespace shine {

void RegisterLevel06Types() { eng::TypeRegistry::Instance().Register<Level6>(); }

}  // namespace shine
