/*
 * Enters the kit's core component types, from the draggable tool to the contact effects, in the
 * engine's shared type registry.
 */
#include "kit/kit_core_types.h"

#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "kit/collision_actions.h"
#include "kit/contact_effects.h"
#include "kit/hint_outline.h"
#include "kit/scratch/scratch_card_manager.h"
#include "kit/vorn_progress.h"

namespace shine {

// Registers without checking for an earlier run, so how often it happens is up to the caller. A
// new core component needs its own line here to be registered with the rest.
void RegisterKitCoreTypes() {
    auto& r = eng::TypeRegistry::Instance();
    r.Register<BasicDrag>();
    r.Register<ScratchCard>();
    r.Register<EraseProgress>();
    r.Register<ScratchCardManager>();
    r.Register<Vorn_Progress>();
    r.Register<Vorn_ProgressHelper>();
    r.Register<OutlinePulse>();
    r.Register<RadialCircleFill>();
    r.Register<Vorn_CameraFollow>();
    r.Register<Vorn_CameraFollow_Pool>();
    r.Register<CollisionActionHandler>();
    r.Register<PlayParticlesOnCollision>();
    r.Register<PlaySfxOnCollision>();
    r.Register<ParticleOnClick>();
    r.Register<ParticleOnHit>();
    r.Register<ParticleColorChanger>();
    r.Register<PlayTweenOnHit>();
    r.Register<VacuumCleaner>();
}

}  // namespace shine
