#pragma once
namespace shine {
// Registers the screens' component types (HUD, carousel, menu, settings, toasts, rating) and the "prefab:"
// asset kind their template fields use.
void RegisterScreenTypes();
}  // namespace shine
