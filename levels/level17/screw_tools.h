#pragma once
// Level 17's screwdriver as a hold-to-turn tool. The player drops the screwdriver on a screw (its tip's
// trigger selects the screw it is over), then presses and holds anywhere on the screen while the screw
// turns; totalHoldTime seconds of holding in all, over as many presses as it takes, finish the screw.
//   Lvl17PlaceItem     takes a screw out: it turns counter-clockwise, drops, flies off to the right, and
//                      OnComplete follows (bound to Level17::ScrewRemoved)
//   Level17_ScrewIn    drives a screw into a hole: it turns clockwise and stays (OnComplete bound to
//                      Level17::Step22Done)
// Both give the screwdriver back (input on) before they report, so the level may then send it away for good.
// The hold reads the pointer through kit::PolledPress: a press over the HUD or while paused never turns a
// screw, and a pause or the finger lifted anywhere ends the turning.
//   Level17_ScrewController  an animator and a target, with no behaviour of its own.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "kit/polled_press.h"

namespace shine {

class BasicDrag;
class OutlinePulse;

class Lvl17PlaceItem : public eng::Component {
    ENG_COMPONENT(Lvl17PlaceItem, eng::Component)
public:
    static constexpr float totalHoldTime = 1;
    static constexpr float flipInterval = 0.1f;

    eng::EditorEvent OnComplete;
    eng::Ref<BasicDrag> Tool;
    std::vector<eng::Ref<eng::Object>> Targets;  // the screws
    eng::Ref<eng::AudioSource> ScrewRemoveSource;
    std::vector<eng::Ref<shine::OutlinePulse>> outlines;  // "OutlinePulse" in templates
    eng::AssetRef WhooshClip;
    eng::AssetRef screwOpenSP;
    eng::Ref<eng::SpriteRenderer> toolSprite;
    bool isPlaced = false;
    eng::Ref<eng::Object> currentTarget;
    bool readyForUnscrew = false;
    bool isUnscrewing = false;
    float unscrewProgress = 0;
    float holdTimer = 0;
    float rotationSpeed = 1440;
    float flipTimer = 0;

    void PlacePart();
    void CompleteUnscrew();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl17PlaceItem>& t);

private:
    kit::PolledPress press_;
};

class Level17_ScrewIn : public eng::Component {
    ENG_COMPONENT(Level17_ScrewIn, eng::Component)
public:
    static constexpr float totalHoldTime = 1;
    static constexpr float flipInterval = 0.1f;

    eng::EditorEvent OnComplete;
    eng::Ref<eng::AudioSource> ScrewRemoveSource;
    eng::Ref<BasicDrag> Tool;
    std::vector<eng::Ref<eng::Object>> Targets;  // the screw holes
    std::vector<eng::Ref<shine::OutlinePulse>> outlines;  // "OutlinePulse" in templates
    bool isPlaced = false;
    eng::Ref<eng::Object> currentTarget;
    eng::AssetRef screwOpenSP;  // a screw sitting in its hole
    eng::Ref<eng::SpriteRenderer> toolSprite;
    bool readyForUnscrew = false;
    bool isHolding = false;
    bool isUnscrewing = false;
    float unscrewProgress = 0;
    float holdTimer = 0;
    float rotationSpeed = 1440;
    float flipTimer = 0;

    void PlacePart();
    void CompleteUnscrew();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Level17_ScrewIn>& t);

private:
    kit::PolledPress press_;
};

class Level17_ScrewController : public eng::Component {
    ENG_COMPONENT(Level17_ScrewController, eng::Component)
public:
    eng::Ref<eng::Animator> _animator;
    eng::Ref<eng::Object> target;

    static void Reflect(eng::TypeBuilder<Level17_ScrewController>& t);
};

}  // namespace shine
