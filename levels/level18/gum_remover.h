#pragma once
// The gum scraper of level 18. It sits with the step's tool: when the tool's collider meets a gum spot, the
// tool is parked in the pose of the tool drawn inside that spot's scraping animation (0.5 s), hidden, the
// animation shown, and the drag handed to the proxy GumInput, which the spot's Lvl18GumAnimPlayer watches.
//
// The hand-over carries the press that held the tool (eng::Input::pressId() when the tool met the spot): a
// finger lifted meanwhile hands over nothing, and the finger's lift ends the proxy's drag wherever it happens.
#include <cstdint>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"

namespace shine {

class BasicDrag;

class Lvl18GumRemover : public eng::Component {
    ENG_COMPONENT(Lvl18GumRemover, eng::Component)
public:
    eng::Ref<BasicDrag> thisTool;
    eng::Ref<BasicDrag> GumInput;
    std::vector<eng::Ref<eng::Object>> Detect;      // the gum spots
    std::vector<eng::Ref<eng::Animator>> Anims;     // per spot: its scraping animation
    std::vector<eng::Ref<eng::Object>> InnerTools;  // per spot: the tool's pose inside the animation

    void OnTriggerEnter(eng::Collider2D& other) override;
    void StartAnim(int index);

    static void Reflect(eng::TypeBuilder<Lvl18GumRemover>& t);

private:
    void HandOver(int index, uint64_t press);
};

namespace gum {
// Carries `press` over to `drag` once the drag has had its first frame (a first frame clears a drag flag set
// before it), unless its input is off by then. The wait dies with the drag.
void TakeOverWhenStarted(BasicDrag* drag, uint64_t press);
}  // namespace gum

}  // namespace shine
