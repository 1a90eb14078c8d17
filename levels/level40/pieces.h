#pragma once
// Level 40's pieces knocked off by a tool head (the scrub-away family of levels/common/mud_pieces.h): the
// tape strips drop and spin away the moment the head touches them; the scrap flakes burst, shake and fall,
// each fall with its own sound. Each piece reports once, at its hit.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/mud_pieces.h"

namespace shine {

class Lvl40RemoveTape : public eng::Component {
    ENG_COMPONENT(Lvl40RemoveTape, eng::Component)
public:
    std::vector<eng::Ref<eng::SpriteRenderer>> Tapes;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl40RemoveTape>& t);

private:
    MudKnock Knock();
};

class Lvl40Scrapper : public eng::Component {
    ENG_COMPONENT(Lvl40Scrapper, eng::Component)
public:
    eng::Ref<eng::Object> ScrapParticles;
    std::vector<eng::Ref<eng::SpriteRenderer>> Scraps;
    eng::EditorEvent OnComplete;
    std::vector<eng::AssetRef> Clips;

    static MudRules Rules();
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveScrap(int index);
    static void Reflect(eng::TypeBuilder<Lvl40Scrapper>& t);

private:
    MudKnock Knock();
};

}  // namespace shine
