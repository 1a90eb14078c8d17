#pragma once
// A tool whose first pick-up plays one animation once (a torch's visor snapping down), at animationSpeed
// normalised time per second, resting on its last frame; the animator itself stays stopped and is posed by hand.
#include "engine/core/reflect.h"
#include "engine/render/animator.h"

namespace shine {

class BasicDrag;

class Lvl40CutterAnim : public eng::Component {
    ENG_COMPONENT(Lvl40CutterAnim, eng::Component)
public:
    eng::Ref<BasicDrag> Vorn;
    eng::Ref<eng::Animator> anim;
    eng::AssetRef ToolSelectClip;
    float animationSpeed = 2;
    float targetSpeed = 0;
    bool isDone = false;

    void PlayAnim();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Lvl40CutterAnim>& t);
};

}  // namespace shine
