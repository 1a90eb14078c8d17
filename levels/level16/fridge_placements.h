#pragma once
// Level 16's drop-in-place items. Each sits beside (or under) the dragged item's BasicDrag and follows, from
// the item's trigger, whether it is over its target; a release there places it for good:
//   Lvl16ItemPlace   snaps into the target's pose (the target hides), OnPlaced 0.01 s later
//   Lvl16PlaceDecor  a sticker stays where it was let go and takes the target's sorting; 0.5 s later the
//                    level puts every sticker on (PlaceStickers)
//   Lvl16PlaceFruit  a fruit jumps (or moves) into its place in the basket; its place shows only while it
//                    is held; the level counts it 0.5 s after the release
//   Lvl16PlacePart   a part is placed the moment it touches its detector, held or not; the level counts it
//                    once it has arrived
// A release elsewhere does nothing here: the item's own return applies.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class Level16;

class Lvl16ItemPlace : public eng::Component {
    ENG_COMPONENT(Lvl16ItemPlace, eng::Component)
public:
    eng::Ref<BasicDrag> thisDrag;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    eng::EditorEvent OnPlaced;

    bool placed() const { return isPlaced; }
    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl16ItemPlace>& t);

private:
    void PlaceItem();
    void Track(const eng::Collider2D& other, bool entered);

    bool isPlaced = false, isInsideCollider = false;
    eng::Ref<eng::Collider2D> thisCol;
};

class Lvl16PlaceDecor : public eng::Component {
    ENG_COMPONENT(Lvl16PlaceDecor, eng::Component)
public:
    eng::Ref<Level16> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::SpriteRenderer> Target;
    eng::AssetRef Clip;

    bool placed() const { return isPlaced; }
    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl16PlaceDecor>& t);

private:
    void PlacePart();
    void EnableSR() {}
    void DisableSR() {}

    bool isPlaced = false, isInsideCollider = false;
};

class Lvl16PlaceFruit : public eng::Component {
    ENG_COMPONENT(Lvl16PlaceFruit, eng::Component)
public:
    eng::Ref<Level16> thisLevel;
    eng::Ref<eng::Object> ItemHolder;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::SpriteRenderer> Target;
    bool isJump = false;
    eng::AssetRef Clip;

    bool placed() const { return isPlaced; }
    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl16PlaceFruit>& t);

private:
    void EnableSR();
    void DisableSR();
    void PlacePart();

    bool isPlaced = false, isInsideCollider = false;
};

class Lvl16PlacePart : public eng::Component {
    ENG_COMPONENT(Lvl16PlacePart, eng::Component)
public:
    eng::Ref<Level16> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;

    bool placed() const { return isPlaced; }
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl16PlacePart>& t);

private:
    bool isPlaced = false;
};

}  // namespace shine
