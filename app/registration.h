#pragma once
// Registers every component type of the engine and the game with the type registry (idempotent).
namespace eng {
class Engine;
}

namespace shine {
void RegisterAllTypes();
// A level plays without building anything: the art and sounds its templates name are built as they are read,
// behind the loading screen. Memory stays bound by one level: what only the old scene used (sprites, sounds,
// documents) is let go each time a scene is replaced (what the persistent menu and HUD hold stays).
void ManageSceneAssets(eng::Engine& engine);
}
