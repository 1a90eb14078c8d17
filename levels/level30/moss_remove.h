#pragma once
// Moss knocked off by the moss tool's head. The first 31 pieces of Moss (index 0 to 30) vanish at the touch;
// those after them fall to world y -3 spinning and vanish a second later, so a template lists its small
// tufts first and the clumps that should fall after them. A touched piece's collider goes off: it counts once.
// The burst is made at the head; its copy goes once spent.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class Lvl30RemoveMoss : public eng::Component {
    ENG_COMPONENT(Lvl30RemoveMoss, eng::Component)
public:
    // Pieces up to this index vanish at once; the later ones fall first.
    static constexpr int kLastVanishing = 30;

    std::vector<eng::Ref<eng::SpriteRenderer>> Moss;
    eng::Ref<eng::Object> ParticlePrefab;
    eng::EditorEvent OnComplete;
    eng::AssetRef Clips;

    void MossRemove(int index);

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl30RemoveMoss>& t);
};

}  // namespace shine
