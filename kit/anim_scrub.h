#pragma once
// Animation scrubbing by a vertical drag over an object's own collider: the shared core of Vorn_AnimControl
// (both ways, a pump handle or a lever) and Vorn_Welder (one way, completes once at the end).
//
// A press that is refused (over the interface, input off) leaves no pointer position behind: the first
// accepted drag frame after it only takes the pointer's position, so a later drag never jumps by the
// distance travelled while refused.
#include <string>

#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"

namespace shine {

namespace kit {
// Plays `state` on layer 0 of `animator` at normalised time `t` and poses it at once.
void ShowAnimationAt(eng::Animator* animator, const std::string& state, float t);
// Restarts the animator's present layer-0 state at 0 and poses it at once.
void RestartPresentState(eng::Animator* animator);
}  // namespace kit

class AnimScrubBase : public eng::Component {
    ENG_COMPONENT(AnimScrubBase, eng::Component)
public:
    bool canDrag = false;
    bool isDragging = false;
    bool dragUp = false;
    eng::Ref<eng::Animator> animator;
    std::string animationName;
    float dragSensitivity = 500;
    float reverseDuration = 1;
    eng::Event<> OnMouseDownEvent;
    eng::Event<> OnMouseUpEvent;
    float _currentProgress = 0;
    eng::Vec3 _lastMousePosition{};
    eng::RoutineHandle _reverseRoutine;

    void UpdateAnimationPosition();
    void PlayReverse();
    bool isOverUI() const;

    void OnFirstFrame() override;
    void OnPress() override;
    void OnHold() override;
    void OnRelease() override;

    static void Reflect(eng::TypeBuilder<AnimScrubBase>& t);

protected:
    // Whether presses and drags are refused now (beyond the interface and canDrag tests).
    virtual bool Refused() const { return false; }
    virtual void Accepted() {}
    // One drag frame's progress step (already signed by dragUp).
    virtual void Step(float step) = 0;
    virtual void Rewound() {}

private:
    eng::Routine Rewind();
    bool haveLast_ = false;
};

}  // namespace shine
