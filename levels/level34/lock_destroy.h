#pragma once
// The chest's chain lock in level 34, broken by two hammer taps (on the lock's tap collider). It is a member of
// the hammer family (levels/common/hammer.h, HammerRules::Lock): the hammer swings where it stands and the blow
// lands 0.3 s after the tap. The first blow drops the links of ChainParts and shakes the lock (bar 0.5); half
// a second later the hint is back and a second tap is taken. The second drops ChainParts2 and the lock itself
// (bar 1), and OnComplete follows half a second after it. Each falling link takes a copy of ChainParticles
// with it, destroyed once it has played.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"

namespace shine {

class Lvl34LockDestroy : public eng::Component {
    ENG_COMPONENT(Lvl34LockDestroy, eng::Component)
public:
    eng::AssetRef ChainDestroySfx;
    eng::Ref<eng::Object> Lock;
    std::vector<eng::Ref<eng::Object>> ChainParts;
    std::vector<eng::Ref<eng::Object>> ChainParts2;
    eng::Ref<eng::Object> Indication;
    eng::EditorEvent OnComplete;
    eng::Ref<eng::Object> Hammer;
    eng::Ref<eng::Animator> HammerAnimator;
    eng::Ref<eng::ParticleSystem> SparkParticles;
    eng::Ref<eng::Object> ChainParticles;
    int currentTap = 0;
    bool isDone = false;
    bool canTap = true;

    void DestroyLock();
    void RemoveChainPart(int i, float delay, const std::vector<eng::Ref<eng::Object>>& Parts);

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl34LockDestroy>& t);

private:
    void Blow();
    void Report();
};

}  // namespace shine
