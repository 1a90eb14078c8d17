#pragma once
// The mice step's tool of level 16: its head hits the walking mice one by one. A hit mouse stops, hops down,
// turns belly up and, a moment later, can be dragged to the bin (the bin's items tell the level). After the
// last hit the tool is switched off at its next release and flies back to where its drag began.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;
class OutlinePulse;

class Lvl16MouseKiller : public eng::Component {
    ENG_COMPONENT(Lvl16MouseKiller, eng::Component)
public:
    std::vector<eng::Ref<eng::Collider2D>> MiceCols;  // one hit collider per mouse: its length is the hits needed
    eng::Ref<BasicDrag> ThisDrag;
    std::vector<eng::Ref<BasicDrag>> AllMice;         // index for index with MiceCols
    std::vector<eng::Ref<OutlinePulse>> AllMicePulse;  // index for index; the object also holds the walk animator
    std::vector<eng::AssetRef> Clips;                 // 0: the hit

    bool done() const { return isDone; }
    int hits() const { return count; }

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl16MouseKiller>& t);

private:
    void KillMouse(int index);
    void DisableDrag();

    bool isDone = false;
    int count = 0;
    bool oneTime = false;
};

}  // namespace shine
