#pragma once
// Tool add-ons: small components that give a tool or a prop life while the player works with it.
//   Vorn_Animator      plays an animation forward while the tool is held, rewinds it after release
//   Vorn_AnimControl   scrubs an animation by a vertical drag over its own collider (pump handles, levers)
//   Vorn_Audio         fades a looping sound in while the tool is held and out after release
//   Vorn_SpriteAnim    cycles a row of sprites while the tool is held
//   Vorn_SpriteChange  swaps between a resting and a held sprite
// The add-ons that sit beside a tool hold its BasicDrag in the field `Vorn` and subscribe to its pick and
// release events on their first frame (two of them 0.1 s later); they never unsubscribe.
#include "engine/audio/audio_source.h"
#include "engine/render/animator.h"
#include "engine/tween/object_tweens.h"
#include "kit/anim_scrub.h"
#include "kit/movers.h"

namespace shine {

class BasicDrag;

class Vorn_Animator : public eng::Component {
    ENG_COMPONENT(Vorn_Animator, eng::Component)
public:
    eng::Ref<BasicDrag> Vorn;
    eng::Ref<eng::Animator> anim;
    float reverseSpeed = 1;
    float targetSpeed = 0;

    void PlayAnim() { targetSpeed = 1; }
    void ReverseAnim() { targetSpeed = -reverseSpeed; }

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Animator>& t);
};

class Vorn_AnimControl : public AnimScrubBase {
    ENG_COMPONENT(Vorn_AnimControl, AnimScrubBase)
public:
    eng::Ref<eng::Object> Indication;

    static void Reflect(eng::TypeBuilder<Vorn_AnimControl>& t);

protected:
    void Accepted() override;
    void Step(float step) override;
};

class Vorn_Audio : public eng::Component {
    ENG_COMPONENT(Vorn_Audio, eng::Component)
public:
    eng::Ref<BasicDrag> Vorn;
    eng::Ref<eng::AudioSource> Source;
    float startVol = 0;
    float targetVol = 1;
    float duration = 0.3f;
    float startDelay = 0;

    void PlayAudio();
    void StopAudio();

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Audio>& t);
};

// The held-tool sprite loop: SpriteAnim's loop, started by the tool's pick and stopped by its release.
class Vorn_SpriteAnim : public SpriteAnim {
    ENG_COMPONENT(Vorn_SpriteAnim, SpriteAnim)
public:
    eng::Ref<BasicDrag> Vorn;

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_SpriteAnim>& t);

private:
    eng::Routine Subscribe();
};

class Vorn_SpriteChange : public eng::Component {
    ENG_COMPONENT(Vorn_SpriteChange, eng::Component)
public:
    eng::Ref<BasicDrag> Vorn;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::AssetRef Default;
    eng::AssetRef Picked;

    void ToolPicked();
    void ToolReleased();

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_SpriteChange>& t);

private:
    eng::Routine Subscribe();
};

namespace kit {
// How long the sprite add-ons wait before subscribing to their tool (they miss a pick inside it).
inline constexpr float kAddOnSubscribeDelay = 0.1f;
}

}  // namespace shine
