#pragma once
// Registers the kit's core components: the draggable tool, the scratch surface and its progress, cleaning
// progress, hint outline and radial fill, camera follows, collision actions and contact particles.
namespace shine {
void RegisterKitCoreTypes();
}
