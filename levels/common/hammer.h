#pragma once
// A hammer brought down by a tap on a breakable thing (a window, a glass, a lock). The component sits on the
// thing, whose collider takes the tap. A tap is refused over the interface, while paused, once the work is done
// or while an earlier blow is still on its way (canTap); an accepted tap swings the hammer at once, the blow
// lands a moment later and the hammer goes after it; then the thing reports.
//
// The members differ in details (whether the hammer flies to the thing first, how long the swing takes, when
// the sound starts, whether the camera shakes before or after the thing breaks, how the hammer leaves, when
// the report comes); HammerRules holds them and one swing serves all. What breaks at the blow and what the
// report does are the member's own (HammerSwing::blow / report): a window swaps its glass for a broken one, a
// lock drops its chain links and may take a second tap.
//   Lvl32GlassDestroy  the window: the hammer over the window, the blow after 0.25 s (sound and shake with it),
//                      the window's collider off, its glass swapped for the broken one and its burst played;
//                      the hammer hidden 0.25 s later, OnComplete 1 s after the blow.
// A member with a second tap sets canTap again in its report.
#include <functional>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace shine {

struct HammerRules {
    bool moveHammer = true;   // the hammer to the thing's world x, y (z 0) before it shows; else where it stands
    float blowDelay = 0.25f;  // tap to blow
    float sfxAtTap = -1;      // >= 0: the clip starts at the tap with this delay; negative: at the blow
    bool shakeFirst = true;   // the camera shakes before the blow's own work (else after it)
    float hammerAfter = 0.25f;  // blow to the hammer's exit
    bool slideOut = false;    // the hammer leaves to world x 8 (0.5 s, InBack) and then hides; else it hides
    float reportAfter = 1;    // blow to the report

    static HammerRules Window();  // Lvl32GlassDestroy
    // The robot's glass (Lvl37GlassDestroy): the hammer where it stands, the blow after 0.3 s with the sound
    // started at the tap to meet it, the shake after the glass goes, the hammer sliding out and the report
    // 0.5 s after the blow.
    static HammerRules Glass();
    // The two-tap lock: as the glass, but its sound starts 0.25 s after the tap and the hammer simply hides
    // 0.5 s after the blow, just before the report (which allows the second tap or completes).
    static HammerRules Lock();
};

// What one swing works on (the fields of whichever member runs it).
struct HammerSwing {
    eng::Component* self = nullptr;  // the member: its object's position, and the owner of every delayed call
    eng::Ref<eng::Object> hammer;
    eng::Ref<eng::Animator> animator;  // plays its state "Hammer"
    eng::Ref<eng::Object> indication;  // the tap hint, hidden at the tap
    eng::AssetRef sfx;                 // on a random source 0 to 3
    std::function<void()> blow;        // the thing's own part of the blow
    std::function<void()> report;      // reportAfter the blow (after the hammer's exit when both fall together)
};

namespace hammer {
// The press rule every hammer shares; an accepted tap clears canTap (a refused one leaves it).
bool Accept(bool isDone, bool& canTap);
// The swing, the blow and the hammer's exit, each delayed call owned by the member.
void Swing(const HammerSwing& s, const HammerRules& rules);
}  // namespace hammer

class Lvl32GlassDestroy : public eng::Component {
    ENG_COMPONENT(Lvl32GlassDestroy, eng::Component)
public:
    eng::AssetRef GlassDestroySfx;
    eng::Ref<eng::ParticleSystem> BurstParticles;
    eng::EditorEvent OnComplete;
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::Object> Hammer;
    eng::Ref<eng::Animator> HammerAnimator;
    eng::Ref<eng::SpriteRenderer> Glass;
    eng::Ref<eng::Object> GlassBroken;
    bool isDone = false;
    bool canTap = true;

    void OnPress() override;
    void DestroyGlass();
    static void Reflect(eng::TypeBuilder<Lvl32GlassDestroy>& t);
};

}  // namespace shine
