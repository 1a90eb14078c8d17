#pragma once
// Level 27's three drops onto a place: the item is let go inside its zone (Detect) and is locked there for
// good, then each finishes its own way and reports through OnCompelete (spelled so: templates bind it).
//   Lvl27PlaceSandbag  turns and flies onto its Target; 0.6 s later the Target shows instead of the item
//   Lvl27PlaceFish     flies onto its Target, fills the bar over 2 s; at 0.6 s Anim shows instead of the item,
//                      at 4.1 s the fish objects switch and the step is told
//   Lvl27PlaceItems    stays put while the pieces it carries fly onto their places; at 0.3 s the sand takes its
//                      new look, at 0.6 s the pieces in place show and the step is told, the bar full
// A release outside the zone is left to the drag's return; releases after the first inside do nothing. The
// sound is a garnish: a failure there never stops a placement.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;

class Lvl27Placement : public eng::Component {
    ENG_COMPONENT(Lvl27Placement, eng::Component)
public:
    static constexpr float kFly = 0.5f, kSwap = 0.6f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::EditorEvent OnCompelete;
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl27Placement>& t);

protected:
    // The release handler's common part; true when this release places the item.
    bool Lock();
    void PlayClip() const;
    virtual void Released() = 0;
    // Runs `fn` on this component `delay` seconds from now, unless it is gone by then.
    template <class C> void Later(float delay, void (C::*fn)());
};

class Lvl27PlaceSandbag : public Lvl27Placement {
    ENG_COMPONENT(Lvl27PlaceSandbag, Lvl27Placement)
public:
    eng::Ref<eng::Object> Target;

    void PlaceBowl();
    static void Reflect(eng::TypeBuilder<Lvl27PlaceSandbag>& t);

protected:
    void Released() override { PlaceBowl(); }

private:
    void Settled();
};

class Lvl27PlaceFish : public Lvl27Placement {
    ENG_COMPONENT(Lvl27PlaceFish, Lvl27Placement)
public:
    static constexpr float kBarFill = 2, kFishAfter = 3.5f;

    eng::Ref<eng::Object> Target;
    eng::Ref<eng::Object> Anim;
    std::vector<eng::Ref<eng::Object>> FishEnable, FishDisable;

    void PlaceBowl();
    static void Reflect(eng::TypeBuilder<Lvl27PlaceFish>& t);

protected:
    void Released() override { PlaceBowl(); }

private:
    void Poured();
    void FishIn();
};

class Lvl27PlaceItems : public Lvl27Placement {
    ENG_COMPONENT(Lvl27PlaceItems, Lvl27Placement)
public:
    static constexpr float kSandAfter = 0.3f;

    std::vector<eng::Ref<eng::SpriteRenderer>> Childs, ChildTargets;
    eng::Ref<eng::Object> ChildHolder;
    eng::Ref<eng::SpriteRenderer> SandSr;
    eng::AssetRef SandSpriteNew;

    void PlacePart();
    static void Reflect(eng::TypeBuilder<Lvl27PlaceItems>& t);

protected:
    void Released() override { PlacePart(); }

private:
    void NewSand();
    void Arranged();
};

}  // namespace shine
