#pragma once
// Level 14's two scripted placements. Each reacts to its item's trigger entry into its target, while the finger
// may still be down: the item is locked at once and a fixed timeline plays.
//   Lvl14PlaceSurf    the powder packet: settles over the basin, shakes four times while the powder runs and its
//                     layer fades in; at 5.5 s it tells the level (Step4Done) when isFirst is set
//   Lvl14PlaceHarpic  the cleaner bottle: settles, its cap comes off, three drops 0.5 s apart, the cleaner layer
//                     fades in, and the bottle leaves at 4.0 s; it tells the level nothing (the template's
//                     event on the bottle's way out ends the step)
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class Level14;

class Lvl14PlaceSurf : public eng::Component {
    ENG_COMPONENT(Lvl14PlaceSurf, eng::Component)
public:
    eng::Ref<Level14> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;   // the packet's pose over the sink
    eng::Ref<eng::Object> Target2;  // the other end of the shake
    eng::Ref<eng::Object> Particles;
    eng::Ref<eng::SpriteRenderer> FadeSR;
    eng::AssetRef Clip;
    bool isFirst = true;
    bool isPlaced = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl14PlaceSurf>& t);

private:
    void PlaceSurf();
};

class Lvl14PlaceHarpic : public eng::Component {
    ENG_COMPONENT(Lvl14PlaceHarpic, eng::Component)
public:
    eng::Ref<Level14> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;  // the pouring pose
    eng::Ref<eng::SpriteRenderer> Cap;
    std::vector<eng::Ref<eng::Object>> Drops;
    eng::Ref<eng::SpriteRenderer> HarpicWater;
    eng::AssetRef Clip;
    bool isPlaced = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl14PlaceHarpic>& t);

private:
    void PlaceBottle();
};

}  // namespace shine
