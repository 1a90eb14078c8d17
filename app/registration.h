#pragma once
// Registers every component type of the engine and the game with the type registry (idempotent).
namespace shine {
void RegisterAllTypes();
}
