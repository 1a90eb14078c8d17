#pragma once
// The robot's chest glass in level 37: the hammer that breaks the old glass out with one tap, and the new glass
// dragged into the frame, both the shared hammer and glass placement under their level-37 rules.
//   Lvl37GlassDestroy  the hammer where the template placed it, the blow 0.3 s after the tap with its sound
//                      started at the tap to meet it; the glass goes, a burst copy plays where it was (and is
//                      cleared once spent), the camera shakes; 0.5 s later the hammer slides out, the work is
//                      done, OnComplete and a full bar. The component's collider stays on; later taps do nothing.
//   Lvl37PlaceGlass    on the frame (its trigger meets the new glass's Detect): at a release over the frame the
//                      glass is locked and flies onto Target; 0.5 s later a full bar, OnComplete, and Target
//                      takes the dragged glass's place.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "levels/common/glass_placement.h"

namespace shine {

class Lvl37GlassDestroy : public eng::Component {
    ENG_COMPONENT(Lvl37GlassDestroy, eng::Component)
public:
    // A looping burst is cleared after this long at the most.
    static constexpr float kBurstLife = 5;

    eng::Ref<eng::Object> Glass;
    eng::Ref<eng::Object> Indication;
    eng::EditorEvent OnComplete;
    eng::Ref<eng::Object> Hammer;
    eng::Ref<eng::Animator> HammerAnimator;
    eng::Ref<eng::Object> GlassParticles;
    eng::AssetRef GlassDestroySfx;
    bool isDone = false;
    bool canTap = true;

    void OnPress() override;
    void DestroyGlass();
    static void Reflect(eng::TypeBuilder<Lvl37GlassDestroy>& t);
};

class Lvl37PlaceGlass : public GlassPlacement {
    ENG_COMPONENT(Lvl37PlaceGlass, GlassPlacement)
public:
    eng::Ref<eng::Object> Detect;

    Lvl37PlaceGlass() : GlassPlacement(GlassPlaceRules::Frame()) {}
    static void Reflect(eng::TypeBuilder<Lvl37PlaceGlass>& t);

protected:
    eng::Object* Area() const override { return Detect.Get(); }
};

}  // namespace shine
