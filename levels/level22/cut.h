#pragma once
// The saw's cut in level 22 (on the fallen branch, with a trigger): the cut animation runs only while the
// saw's tip touches the branch, and the HUD bar follows it. At three quarters the branch is through: the rest
// plays out, the saw falls quiet, and the completion is raised once, at the saw's release when it is held.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;

class Lvl22AnimPlayer : public eng::Component {
    ENG_COMPONENT(Lvl22AnimPlayer, eng::Component)
public:
    static constexpr float kThrough = 0.75f;  // the animation's fraction at which the cut is done

    eng::Ref<BasicDrag> thisTool;
    eng::AssetRef WoodDropSfx;
    eng::Ref<eng::AudioSource> CutterSource;
    eng::Ref<eng::Object> Target;
    eng::Ref<eng::ParticleSystem> thisParticles;
    eng::Ref<eng::ParticleSystem> chainsawParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> AllSprites;
    eng::Ref<eng::Animator> targetAnimator;
    eng::Ref<eng::Animator> butterflyAnimator;
    eng::Ref<eng::Object> indication;
    eng::EditorEvent OnComplete;
    bool isDone = false;
    bool butterflyDone = false;
    bool completeCalled = false;

    void CompleteCall();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl22AnimPlayer>& t);

private:
    void Run();
    void Stop();
    void Complete();
    void SetOrders(int top);
    void Buzz(bool on);
    float Fraction() const;
    bool buzzing_ = false;
};

}  // namespace shine
