#pragma once
// Knife sharpening in level 13. The blade dragged onto the sharpener snaps to Targets[0]; from then on
// sideways swipes anywhere on the screen run it between Targets[0] (leftwards) and Targets[1] (rightwards).
// A swipe counts when the finger has gone more than swipeThreshold pixels sideways, in the other direction
// than the last counted one (after a release either way counts); requiredSwipes of them make it sharp, the
// glow fading in with the progress. Once sharp and the finger is up, the blade goes back to where it was
// first picked up, shines, leaves, and the level's Step9Done follows.
//
// It sits on the blade, on an object whose trigger meets the sharpener's Detect.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class Level13;

class Lvl13SharpKnife : public eng::Component {
    ENG_COMPONENT(Lvl13SharpKnife, eng::Component)
public:
    Lvl13SharpKnife();

    eng::Ref<Level13> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    std::vector<eng::Ref<eng::Object>> Targets;  // 0: placed pose and left end, 1: right end
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::SpriteRenderer> GlowSR;
    eng::AssetRef PlaceClip;
    eng::AssetRef knifeSwipeUp;
    eng::AssetRef knifeSwipeDown;
    eng::AssetRef sharpeComplete;
    bool isPlaced = false;
    bool isSharpening = false;
    float sharpenProgress = 0;
    float requiredSwipes = 6;
    float swipeThreshold = 50;  // screen pixels
    eng::Vec2 inputStartPos{};
    bool isSwiping = false;
    int swipeDirection = 0;
    bool isDone = false;
    eng::Ref<eng::ParticleSystem> sparkVfx;
    bool toggleSfx = false;

    // Both ends of the stroke are set (a template with fewer Targets gets an error naming it, and the blade
    // then never snaps in: the step cannot be played, but nothing reads past the list).
    bool TargetsValid() const;

    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl13SharpKnife>& t);

private:
    void PlaceKnife();
    void PerformSwipe(int direction);
    void SwipeEnd();
    void CompleteSharpening();
    void HandleMouseInput();
    eng::Object* Target(size_t i) const { return i < Targets.size() ? Targets[i].Get() : nullptr; }

    bool subscribed_ = false;
};

}  // namespace shine
