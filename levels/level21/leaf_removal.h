#pragma once
// The leaf blower's air stream in level 21: it sits on the tool's tip with a trigger. Each leaf whose collider
// meets it is blown away along the tip's right axis, 6 to 8 units, spinning and fading out, and reported at
// once (OnComplete, once per leaf). A leaf's collider goes off at the first contact, so it is blown once.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class Lvl21LeafRemove : public eng::Component {
    ENG_COMPONENT(Lvl21LeafRemove, eng::Component)
public:
    static constexpr int kMinDistance = 6, kMaxDistance = 9;  // a whole number drawn in [6, 9)
    static constexpr float kFlight = 1;
    static constexpr float kFadeDelay = 0.5f, kFadeTime = 0.5f;
    static constexpr float kMinSpin = -270, kMaxSpin = -150;

    eng::EditorEvent OnComplete;
    std::vector<eng::Ref<eng::SpriteRenderer>> Leafs;
    eng::AssetRef Clips;

    void OnTriggerEnter(eng::Collider2D& other) override;
    // Blows leaf `index` of Leafs away; an index the list does not have does nothing.
    void LeafRemove(int index);

    static void Reflect(eng::TypeBuilder<Lvl21LeafRemove>& t);
};

}  // namespace shine
