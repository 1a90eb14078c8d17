#pragma once
// Level 40's hinge saw. Lvl40PlaceSaw sits on the saw's sensor: the moment the saw touches its drop zone
// (even while still held) it is taken out of the hand and glides onto the hinge; half a second later it
// reports. Lvl40SawCutter sits on the placed saw: horizontal strokes that start on it cut the hinge in fixed
// steps, the saw's own motion, sawdust and sound running while the finger moves; at 0.9 it reports once.
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "levels/common/drop_place.h"

namespace shine {

class BasicDrag;

class Lvl40SawCutter : public eng::Component {
    ENG_COMPONENT(Lvl40SawCutter, eng::Component)
public:
    static constexpr float kDoneAt = 0.9f;
    static constexpr float kStillPixels = 1;  // a frame moving less stops the saw

    bool canDrag = true;
    eng::Ref<eng::Animator> animator;
    std::string animationName;
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::Animator> saw;
    eng::Ref<eng::AudioSource> Source;
    eng::Ref<eng::ParticleSystem> cutParticles;
    float swipeStepDistance = 80;
    float cutProgressPerSwipe = 0.05f;
    float hapticInterval = 0.3f;
    eng::EditorEvent OnComplete;
    eng::Vec3 _lastMousePosition{};
    float _horizontalAccumulator = 0;
    float _currentProgress = 0;
    bool _isCompleted = false;
    bool _isCutting = false;
    float _lastHapticTime = -999;

    bool IsOverUI() const;
    void PerformSwipe(float travel);
    void StartCutting();
    void StopCutting();
    void DoHaptic();
    void UpdateAnimation();
    void CompleteCut();
    void PlayParticles();
    void StopParticles();
    void PlayAudio();
    void StopAudio();

    void OnFirstFrame() override;
    void OnPress() override;
    void OnHold() override;
    void OnRelease() override;
    static void Reflect(eng::TypeBuilder<Lvl40SawCutter>& t);

private:
    bool Refused() const { return !canDrag || _isCompleted || IsOverUI(); }
    bool pressed_ = false;  // the press began on this saw and was taken
};

// The drop onto place, on touch: the saw is not barred from moving (the level brings it back for hinge 2), and
// the landing only reports (the template's own lists swap the loose saw for the placed one).
class Lvl40PlaceSaw : public eng::Component {
    ENG_COMPONENT(Lvl40PlaceSaw, eng::Component)
public:
    static constexpr DropRules kRules{.onTouch = true, .barMoving = false, .swapOnLand = false};

    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;  // kept for the template; the touch places at once

    void PlaceItem();

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl40PlaceSaw>& t);

private:
    DropPlace Place();
};

}  // namespace shine
