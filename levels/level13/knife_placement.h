#pragma once
// Level 13's drop-in-place parts. Each keeps an inside flag from its trigger's entry and exit (and the
// draggable's in-target flags with it); the draggable's release, when inside, places the part once and
// tells the level after a short delay. A release outside does nothing here: the drag's own return brings
// the part back.
//   Lvl13AddKnife     the bare blade into the jar: a jump in, bar full, Step3Done 0.51 s later
//   Lvl13PlaceHandle  the new handle onto its seat (no return while over it), Step10Done 0.5 s later
//   Lvl13PlaceNail    one new nail into any free hole of a list: the hole's nail shows, the dragged one hides,
//                     NailPlacedStep11 0.01 s later
#include <vector>

#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class Level13;

class Lvl13AddKnife : public eng::Component {
    ENG_COMPONENT(Lvl13AddKnife, eng::Component)
public:
    eng::Ref<Level13> thisLevel;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;  // the blade's pose in the jar
    eng::Ref<eng::Object> Detect;  // the jar's trigger
    eng::Ref<eng::SpriteRenderer> KnifeSR;
    eng::Ref<eng::Object> HandAnim;
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void AddKnife();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl13AddKnife>& t);
};

class Lvl13PlaceHandle : public eng::Component {
    ENG_COMPONENT(Lvl13PlaceHandle, eng::Component)
public:
    eng::Ref<Level13> thisLevel;
    eng::Ref<BasicDrag> thisDrag;  // whose release is listened to and whose flags are set
    eng::Ref<BasicDrag> Tool;      // what is locked and moved
    eng::Ref<eng::Object> Target;  // the seat; its object is the trigger
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl13PlaceHandle>& t);

private:
    void PlaceHandle();
    void Track(const eng::Collider2D& other, bool entered);
};

class Lvl13PlaceNail : public eng::Component {
    ENG_COMPONENT(Lvl13PlaceNail, eng::Component)
public:
    Lvl13PlaceNail();

    eng::Ref<Level13> thisLevel;
    eng::Ref<BasicDrag> thisDrag;
    eng::Ref<eng::Object> Tool;                   // the dragged nail, hidden when set
    std::vector<eng::Ref<eng::Object>> ToolAnim;  // per hole: the nail shown set in it
    std::vector<eng::Ref<eng::Object>> Target;    // the holes' triggers
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;
    int currentTargetIndex = -1;

    // Ready again (nothing in the level calls it).
    void ResetNail();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl13PlaceNail>& t);

private:
    void PlaceNail();
    void SetInside(bool inside, int index);
};

}  // namespace shine
