#pragma once
// Work that advances an animation while an object touches a spot: a welding spot the torch's tip touches, a
// pump whose water flows while the plunger is down. The component sits on the spot (its trigger collider);
// while `Target` is inside, the work animation plays and the HUD bar follows the normalized time of its
// state; at a threshold the work is done, and it finishes (OnComplete, once) at once, or at the release of the
// held control while that is held.
//
// The members differ in the threshold, the control the player holds (a drag or an animation scrub), what a
// running flow shows (sparks, water, a nozzle dimmed) and how the end goes (the bar at once or a second later,
// the animator off or left running). ProgressRules holds the switches; the Flow / Done / Finish hooks of each
// member add its own show in the shared order of operations:
//   first frame    flow off
//   Target enters  flow on, then Entered()           (ignored once done)
//   Target leaves  flow off, then Left()             (ignored once done)
//   every frame    while not done and the first animator runs: bar = normalized time; at the threshold:
//                  done: flow on again (where the rules say), Done(), haptic loop off, bar 1 (where the rules
//                  say), then CompleteCall now or at the control's release
//   CompleteCall   once: Finishing(), OnComplete, the animators off (where the rules say)
// The haptic loop is the kit's single loop, so a tip flickering across the spot's edge never starts a second.
#include <functional>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace eng {
class AudioSource;
}

namespace shine {

class BasicDrag;
class Vorn_AnimControl;

struct ProgressRules {
    float threshold = 0.75f;           // normalized time of the first animator's state that is done
    bool barFullAtDone = true;         // the bar to 1 the moment the work is done (else a member's own call)
    bool reflowAtDone = false;         // the flow-on routine once more when done (the sound starts again)
    bool finishOnRelease = true;       // done while the control is held: CompleteCall at its release
    bool animatorsOffAtFinish = true;  // CompleteCall switches the animators off (else they run on)
};

// The control the player holds while working: its drag flag and its release event.
struct HeldControl {
    bool* isDragging = nullptr;
    eng::Event<>* onRelease = nullptr;
};

class AnimatorProgress : public eng::Component {
    ENG_COMPONENT(AnimatorProgress, eng::Component)
public:
    eng::Ref<eng::Object> Target;
    eng::EditorEvent OnComplete;
    bool isDone = false;
    bool completeCalled = false;

    // Finishes the work: OnComplete once.
    void CompleteCall();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<AnimatorProgress>& t);

    // The first animator's state, played so far (0 without an animator or a clip).
    float NormalizedTime() const;

protected:
    virtual ProgressRules Rules() const { return {}; }
    // The work animators, switched together; the first one measures.
    virtual std::vector<eng::Animator*> Animators() const = 0;
    virtual HeldControl Control() = 0;
    // The member's show when the flow starts and stops (after the animators, the haptic loop and the bar).
    virtual void FlowOn() {}
    virtual void FlowOff() {}
    // After the flow on a trigger entry / exit (effects that are not part of the flow routine).
    virtual void Entered() {}
    virtual void Left() {}
    // The member's effects when the threshold is reached, before the haptic loop stops.
    virtual void Done() {}
    // In CompleteCall, before OnComplete.
    virtual void Finishing() {}

    void EnableAnimator();
    void DisableAnimator();
    bool IsAnimationFinished() const;
    void OnAnimComplete();
    // The bar to 1 after `delay` (unscaled) while the HUD still shows the slot it showed now: a step that has
    // moved the HUD on meanwhile keeps its own bar. Dies with the component.
    void BarFullLater(float delay, std::function<void()> alsoThen = {});

private:
    bool IsTarget(const eng::Collider2D& other) const;
    bool Running() const;
};

// The welding spot: sparks while the torch's tip is on it, done at three quarters of one play.
class Lvl31Welder : public AnimatorProgress {
    ENG_COMPONENT(Lvl31Welder, AnimatorProgress)
public:
    eng::Ref<BasicDrag> thisTool;
    eng::Ref<eng::ParticleSystem> thisParticles;
    eng::Ref<eng::Animator> targetAnimator;

    static void Reflect(eng::TypeBuilder<Lvl31Welder>& t);

protected:
    std::vector<eng::Animator*> Animators() const override;
    HeldControl Control() override;
    void FlowOn() override;
    void FlowOff() override;
    void Done() override;
};

// Level 27's pump, worked by a scrubbed handle: two sets of values (clean or dirty water) by `isClean`; the
// dirty water shows in the pipe and the nozzle while it flows; at the end the sound fades, the bar fills a
// second later and the animators run on for the rest of the level.
class Lvl27WaterPump : public AnimatorProgress {
    ENG_COMPONENT(Lvl27WaterPump, AnimatorProgress)
public:
    eng::Ref<Vorn_AnimControl> thisTool;
    eng::Ref<eng::Object> IndicationInner;  // may be unset
    eng::Ref<eng::AudioSource> Source;
    std::vector<eng::Ref<eng::Animator>> targetAnimator;
    eng::Ref<eng::SpriteRenderer> Nozzle;
    eng::Ref<eng::SpriteRenderer> DirtyWaterInNozzle;
    eng::Ref<eng::SpriteRenderer> DirtyWaterInPipe;
    eng::Ref<eng::ParticleSystem> Particles;  // may be unset
    bool isClean = false;

    static void Reflect(eng::TypeBuilder<Lvl27WaterPump>& t);

protected:
    ProgressRules Rules() const override;
    std::vector<eng::Animator*> Animators() const override;
    HeldControl Control() override;
    void FlowOn() override;
    void FlowOff() override;
    void Entered() override;
    void Left() override;
    void Done() override;
    void Finishing() override;
};

// Level 28's pool pump: the handle is stopped and rewound when the water is out, and the work finishes at
// once, held or not.
class Lvl28WaterPump : public AnimatorProgress {
    ENG_COMPONENT(Lvl28WaterPump, AnimatorProgress)
public:
    eng::Ref<Vorn_AnimControl> Tool;
    eng::Ref<eng::Animator> targetAnimator;
    std::vector<eng::Ref<eng::SpriteRenderer>> PipeDirtySR;
    std::vector<eng::Ref<eng::ParticleSystem>> WaterParticles;
    eng::Ref<eng::SpriteRenderer> Nozzle;
    eng::Ref<eng::Object> Mask;
    eng::Ref<eng::AudioSource> Source;

    static void Reflect(eng::TypeBuilder<Lvl28WaterPump>& t);

protected:
    ProgressRules Rules() const override;
    std::vector<eng::Animator*> Animators() const override;
    HeldControl Control() override;
    void FlowOn() override;
    void FlowOff() override;
    void Done() override;
};

}  // namespace shine
