#pragma once
// One gum spot's scraping animation in level 18. Its animator runs only while the proxy drag (thisToolInput)
// is held and moving, so the animation follows the player's rubbing, with the haptic loop running for as long
// as the movement lasts. At the animation's end the gum falls, the proxy is dropped and hidden, and 0.5 s
// later the real tool is back in the pose of the tool inside the animation, OnComplete is raised once and the
// spot's leftovers go.
//
// The real tool carries on the drag only where the finger that rubbed is still down (BasicDrag::TakeOverDrag
// with that press): a drag never outlives its finger.
#include <cstdint>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/render/animator.h"
#include "shell/camera_controller.h"

namespace shine {

class BasicDrag;

class Lvl18GumAnimPlayer : public eng::Component {
    ENG_COMPONENT(Lvl18GumAnimPlayer, eng::Component)
public:
    eng::Ref<BasicDrag> thisToolInput;
    ZoomPos TargetZoom;
    eng::Ref<eng::Animator> thisAnimator;
    eng::Ref<eng::Object> InnerGum;
    eng::Ref<eng::Object> InnerTool;
    std::vector<eng::Ref<eng::Object>> ObjsDisable;
    eng::Ref<BasicDrag> MainTool;
    eng::EditorEvent OnComplete;
    bool isDone = false;

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisable() override;

    void EnableAnimator();
    void DisableAnimator();
    bool IsAnimationFinished() const;
    void OnAnimComplete();

    static void Reflect(eng::TypeBuilder<Lvl18GumAnimPlayer>& t);

private:
    void GiveBack(uint64_t press);
    void Buzz(bool on);
    bool buzzing_ = false;
};

}  // namespace shine
