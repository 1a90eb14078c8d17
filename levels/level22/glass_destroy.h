#pragma once
// One old window of level 22, smashed with two taps (on the window, with its collider). Each tap swings the
// hammer; a quarter second later the blow shakes the camera and drops half of the shards (the first half,
// then the rest); after the second the window counts as gone and raises OnComplete (bound to the level with
// the window's number).
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"

namespace shine {

class Lvl22GlassDestroy : public eng::Component {
    ENG_COMPONENT(Lvl22GlassDestroy, eng::Component)
public:
    Lvl22GlassDestroy();

    eng::AssetRef GlassDestroySfx;
    std::vector<eng::Ref<eng::Object>> GlassParts;
    eng::Ref<eng::ParticleSystem> BurstParticles;
    eng::EditorEvent OnComplete;
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::Object> Hammer;
    eng::Ref<eng::Animator> HammerAnimator;
    int currentTap = 0;
    bool isDone = false;
    bool canTap = true;

    void OnFirstFrame() override;
    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl22GlassDestroy>& t);

private:
    void Blow();
    void Fall(eng::Object* shard, float delay);
};

}  // namespace shine
