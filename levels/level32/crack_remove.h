#pragma once
// The head of level 32's step-4 tool, which knocks the crusted cracks off the hull one by one. A crack the head
// touches bursts, shakes, and then drops below the saucer, turning and fading; each one tells the level once.
// Unlike the later levels' scrub-away pieces, every fall plays its own sound (the second clip), with no
// cooldown and no haptic, and the cracks drop to a local y between -9.5 and -9.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/mud_pieces.h"

namespace shine {

class Lvl32RemoveCrack : public eng::Component {
    ENG_COMPONENT(Lvl32RemoveCrack, eng::Component)
public:
    eng::Ref<eng::Object> CrackParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Cracks;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;  // 0 at the hit, 1 as the crack falls

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl32RemoveCrack>& t);

private:
    MudKnock Knock();
};

}  // namespace shine
