#pragma once
// Registers the kit's core components: the draggable tool, the scratch surface and its progress, cleaning
// progress, hint outline and radial fill, camera follows, collision actions and the contact effects.
namespace shine {
void RegisterKitCoreTypes();
}
