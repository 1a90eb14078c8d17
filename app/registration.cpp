#include "app/registration.h"

#include "engine/core/camera.h"
#ifdef SHINE_HAS_ENGINE_PHYSICS
#include "engine/physics/collider2d.h"
#endif
#ifdef SHINE_HAS_ENGINE_RENDER
#include "engine/render/render_system.h"
#endif
#ifdef SHINE_HAS_ENGINE_AUDIO
#include "engine/audio/audio_source.h"
#endif
#ifdef SHINE_HAS_ENGINE_TWEEN
#include "engine/tween/tween_components.h"
#endif
#ifdef SHINE_HAS_GAME
#include "shell/shell_types.h"
#endif

namespace shine {

void RegisterAllTypes() {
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
#ifdef SHINE_HAS_GAME
    RegisterShellTypes();
#endif
}

}  // namespace shine
