/*
 * Prepares the process for loading scenes: one function registers component types from the modules
 * switched on by the SHINE_HAS_ macros, the other tells the asset catalogue how to fetch art and
 * sounds early and ties their release to scene unloads. main calls both before it loads the first
 * scene; the second needs a live engine for its hook.
 */
#include "app/registration.h"

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/io/resources.h"
#ifdef SHINE_HAS_ENGINE_PHYSICS
#include "engine/physics/collider2d.h"
#endif
#ifdef SHINE_HAS_ENGINE_RENDER
#include "engine/render/render_system.h"
#include "engine/render/sprite.h"
#endif
#ifdef SHINE_HAS_ENGINE_AUDIO
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_library.h"
#endif
#ifdef SHINE_HAS_ENGINE_TWEEN
#include "engine/tween/tween_components.h"
#endif
#ifdef SHINE_HAS_ENGINE_UI
#include "engine/ui/ui_system.h"
#endif
#ifdef SHINE_HAS_GAME
#include "kit/kit_core_types.h"
#include "kit/kit_mechanics.h"
#include "levels/register_levels.h"
#include "services/register.h"
#include "shell/shell_types.h"
#include "shell/ui/screen_types.h"
#endif

namespace shine {

void RegisterAllTypes() {
    // Lives as long as the process, so a second call returns before it reaches any module.
    static bool done = false;
    if (done) return;
    done = true;
    eng::RegisterCoreTypes();
#ifdef SHINE_HAS_ENGINE_PHYSICS
    eng::RegisterPhysicsTypes();
#endif
#ifdef SHINE_HAS_ENGINE_RENDER
    eng::RegisterRenderTypes();
#endif
#ifdef SHINE_HAS_ENGINE_AUDIO
    eng::RegisterAudioTypes();
#endif
#ifdef SHINE_HAS_ENGINE_TWEEN
    eng::tween::RegisterTweenTypes();
#endif
#ifdef SHINE_HAS_ENGINE_UI
    eng::ui::RegisterUiTypes();
#endif
#ifdef SHINE_HAS_GAME
    RegisterShellTypes();
    RegisterScreenTypes();
    RegisterServiceTypes();
    RegisterKitCoreTypes();
    RegisterKitMechanicsTypes();
    RegisterLevelTypes();
#endif
}

void ManageSceneAssets(eng::Engine& engine) {
#ifdef SHINE_HAS_ENGINE_RENDER
    // The key picks the loader: a reference filed under "art" goes to the sprite store, one under
    // "sound" to the clip library.
    eng::AssetCatalog::RegisterPreload("art", [](const std::string& ref) { return eng::sprites::Get(ref); });
#endif
#ifdef SHINE_HAS_ENGINE_AUDIO
    eng::AssetCatalog::RegisterPreload("sound", [](const std::string& ref) { return eng::ClipLibrary::Default().Get(ref); });
#endif
    eng::AssetCatalog::SetPreloading(true);
    engine.AddSceneUnloadHook([] {
        // The catalogue lets go of its preloads first, so that the sweeps below can find them
        // unused.
        eng::AssetCatalog::ReleasePreloaded();
#ifdef SHINE_HAS_ENGINE_RENDER
        eng::sprites::ReleaseUnused();
#endif
#ifdef SHINE_HAS_ENGINE_AUDIO
        eng::ClipLibrary::Default().ReleaseUnused();
#endif
        // Sits outside the #ifdefs because documents are loaded in every build.
        eng::io::Resources().ReleaseUnused();
    });
}

}  // namespace shine
