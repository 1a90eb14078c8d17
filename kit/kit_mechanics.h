#pragma once
// Registers the kit's mechanics (tool add-ons, clamps, fold, sticky pull, wiper and welder, ropes, tape,
// curtains, movers, placement and actions) with the type registry. Idempotent.
namespace shine {
void RegisterKitMechanicsTypes();
}
