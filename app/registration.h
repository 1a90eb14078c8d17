#pragma once
// Registers every component type of the engine and the game with the type registry (idempotent).
namespace eng {
class Engine;
}

namespace shine {
void RegisterAllTypes();
// Memory stays bound by one level: the sprites, sounds and documents that only the old scene used are let
// go each time a scene is replaced (what the persistent menu and HUD hold stays).
void ReleaseAssetsBetweenScenes(eng::Engine& engine);
}
