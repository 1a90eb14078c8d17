#pragma once
// Level 22's parts put in place or taken off. A placement works once: the item is locked (no more presses,
// drags or trips home), flies onto its target over 0.5 s and OnComplete follows; sounds, haptics and the
// outline never stop a placement.
//   Lvl22PlaceGlass  a new glass released over its frame: under GlassHolder, onto the frame, OnComplete 0.5 s
//                    later (the shared glass placement under the pane's rules)
//   Lvl22PlaceJack   the jack touching its drop zone: placed at once; 0.5 s later OnComplete, the zone off,
//                    the standing jack (Target) on, the dragged one off
//   Lvl22PlaceSaw    as the jack, silently and without a standing copy
//   Lvl22PlaceTyre   a new tyre (or, with isPlastic, a plastic sheet) released over its place: the place's
//                    own sprite shows it once it has settled, the dragged one goes
//   Lvl22RemoveTyre  an old tyre tapped: it wobbles loose and rolls aside, OnComplete 1.01 s after the tap
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/glass_placement.h"

namespace shine {

class BasicDrag;

class Lvl22PlaceGlass : public GlassPlacement {
    ENG_COMPONENT(Lvl22PlaceGlass, GlassPlacement)
public:
    eng::Ref<eng::Object> GlassHolder;

    Lvl22PlaceGlass() : GlassPlacement(GlassPlaceRules::Pane()) {}
    void PlaceGlass() { PlaceItem(); }
    static void Reflect(eng::TypeBuilder<Lvl22PlaceGlass>& t);

protected:
    eng::Object* Holder() const override { return GlassHolder.Get(); }
};

class Lvl22PlaceJack : public eng::Component {
    ENG_COMPONENT(Lvl22PlaceJack, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::EditorEvent OnComplete;
    eng::AssetRef Clip;
    float ClipDelay = 0;
    bool isPlaced = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl22PlaceJack>& t);
};

class Lvl22PlaceSaw : public eng::Component {
    ENG_COMPONENT(Lvl22PlaceSaw, eng::Component)
public:
    eng::EditorEvent OnComplete;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;  // kept for templates; a saw is placed silently
    bool isPlaced = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl22PlaceSaw>& t);
};

class Lvl22PlaceTyre : public eng::Component {
    ENG_COMPONENT(Lvl22PlaceTyre, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::SpriteRenderer> Target;
    eng::EditorEvent OnComplete;
    bool changeOrderInArea = false;
    int newOrder = 0;
    bool isPlastic = false;
    eng::AssetRef Clip;
    float ClipDelay = 0;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlaceTyre();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl22PlaceTyre>& t);

private:
    void Track(const eng::Collider2D& other, bool entered);
};

class Lvl22RemoveTyre : public eng::Component {
    ENG_COMPONENT(Lvl22RemoveTyre, eng::Component)
public:
    eng::Ref<eng::SpriteRenderer> Item;
    eng::Vec3 TargetPos{};
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    bool isDone = false;

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl22RemoveTyre>& t);
};

}  // namespace shine
