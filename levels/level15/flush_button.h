#pragma once
// The toilet's flush button of level 15: one press plays the flush, fills the bar over 3 s and then finishes
// the level's step 9. The level enables its collider only from that step.
#include "engine/core/reflect.h"
#include "engine/render/animator.h"

namespace shine {

class Level15;
class OutlinePulse;

class Lvl15FlushBtn : public eng::Component {
    ENG_COMPONENT(Lvl15FlushBtn, eng::Component)
public:
    eng::Ref<Level15> thisLevel;
    eng::Ref<eng::Animator> targetAnimator;
    eng::Ref<OutlinePulse> thisPulse;
    eng::AssetRef Clip;
    bool isDone = false;
    eng::Ref<eng::Object> handIndication;

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl15FlushBtn>& t);
};

}  // namespace shine
