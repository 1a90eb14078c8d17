#pragma once
// The saucer's antenna flag: it waves while the tool's tip touches it and falls still when the tip leaves.
// The animator's "anim" switch is its state of that name: on plays it, off goes back to the default state.
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"

namespace shine {

class Lvl32FlagAnimPlay : public eng::Component {
    ENG_COMPONENT(Lvl32FlagAnimPlay, eng::Component)
public:
    eng::Ref<eng::Object> Tip;
    eng::Ref<eng::Animator> FlagAnimator;

    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl32FlagAnimPlay>& t);

private:
    void SetAnim(const eng::Collider2D& other, bool on);
};

}  // namespace shine
