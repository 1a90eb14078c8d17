#pragma once
// The vinegar bottle of level 13. Its cap pops off (CapRemove, called by the level once the bottle is in),
// the player drags it onto the jar, then presses and holds to pour. The pour is one paused 2.5 s rise of the
// jar's liquid mask that runs only while the finger is held (each new hold first tilts the bottle, 0.25 s,
// and moves its own liquid mask, 0.5 s); its elapsed fraction is the HUD bar. When it has run its course the
// bottle empties and rights itself, and the level's Step4Done follows 1 s later.
//
// The component sits on the bottle: it gets the trigger entry of the bottle meeting VinegarBottleTarget, and
// its own second collider (the level's BottleCol) takes the holds once the drag's collider is off.
#include "engine/audio/audio_source.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"

namespace shine {

class BasicDrag;
class Level13;
class OutlinePulse;

class Lvl13AddVinegar : public eng::Component {
    ENG_COMPONENT(Lvl13AddVinegar, eng::Component)
public:
    static constexpr float kPourTime = 2.5f;
    static constexpr float kJarFullY = -0.951f;

    eng::Ref<Level13> thisLevel;
    eng::Ref<BasicDrag> VinegarBottle;
    eng::Ref<eng::Object> VinegarBottleTarget;  // pose over the jar; its object is the drop trigger
    eng::Ref<OutlinePulse> VinegarBottleOutline;
    eng::Ref<eng::Object> HandAnim;   // drag hint, once the cap is off
    eng::Ref<eng::Object> HandAnim2;  // hold hint, once the bottle is over the jar
    eng::Ref<eng::SpriteRenderer> VinegarBottleSR;
    eng::Ref<eng::Object> BottleMask;
    eng::Ref<eng::Object> JarMask;
    bool isTapped = false;
    bool isPlaced = false;
    bool isHolding = false;
    eng::Ref<eng::Animator> Cap;
    eng::AssetRef capRemoveSfx;
    eng::Ref<eng::AudioSource> waterPour;
    eng::Vec2 waterSpos{};
    eng::tween::Tween anim;
    bool isDone = false;

    void CapRemove();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnPress() override;
    void OnRelease() override;
    static void Reflect(eng::TypeBuilder<Lvl13AddVinegar>& t);

private:
    void AddVinegar();
    void OnTapHold();
    void OnTapRelease();
    void PourComplete();
    eng::Object* BottleObject() const;
};

}  // namespace shine
