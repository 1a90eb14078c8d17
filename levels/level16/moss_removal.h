#pragma once
// The head of a level 16 tool that knocks pieces off one by one (the ice in the freezer, or moss): a touched
// piece bursts, shakes, then falls and fades, and OnComplete is raised for it at the touch. Ice drops to a
// world height and keeps its rotation; moss drops below the tool's parent and spins.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/mud_pieces.h"

namespace shine {

class Lvl16RemoveMoss : public eng::Component {
    ENG_COMPONENT(Lvl16RemoveMoss, eng::Component)
public:
    eng::Ref<eng::Object> MossParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Moss;
    std::vector<eng::AssetRef> Clips;  // 0: the knock, 1: the fall
    bool isIce = false;
    eng::EditorEvent OnComplete;

    MudRules Rules() const;
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl16RemoveMoss>& t);

private:
    void RemoveMoss(int index);
    MudKnock Knock();
};

}  // namespace shine
