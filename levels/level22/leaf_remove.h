#pragma once
// A blower's nozzle in level 22 (with a trigger): each leaf of Leafs it meets is blown away along the
// nozzle's right axis, spinning and fading, and OnComplete is raised once per leaf.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class Lvl22LeafRemove : public eng::Component {
    ENG_COMPONENT(Lvl22LeafRemove, eng::Component)
public:
    eng::EditorEvent OnComplete;
    std::vector<eng::Ref<eng::SpriteRenderer>> Leafs;
    eng::AssetRef Clips;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl22LeafRemove>& t);

private:
    void Blow(eng::SpriteRenderer& leaf);
};

}  // namespace shine
