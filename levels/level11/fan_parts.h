#pragma once
// Level 11's hands-on pieces:
//   Lvl11RemoveItem   a loose thing tapped away: it wobbles, flies to its target and tells the level 1 s later
//   Lvl11RemoveMud    the mud remover on a tool head (the shared mud knock, falling to a local y)
//   Lvl11PlacePart    one fan part: locked it answers a press with a wrong-pick sign, unlocked and dropped on
//                     its place it is fixed there
//   Lvl11PlaceSwitch  the fan's switch: swaps its wires, spins the wing and counts the assembly's last unit
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/mud_pieces.h"

namespace shine {

class BasicDrag;
class Level11;

class Lvl11RemoveItem : public eng::Component {
    ENG_COMPONENT(Lvl11RemoveItem, eng::Component)
public:
    eng::Ref<Level11> thisLevel;
    eng::Ref<eng::Object> Item;
    eng::Ref<eng::Object> ItemTarget;
    eng::AssetRef RemoveClip;
    eng::Ref<eng::Object> Particles;
    int PartNo = 0;
    bool isDone = false;

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl11RemoveItem>& t);
};

class Lvl11RemoveMud : public eng::Component {
    ENG_COMPONENT(Lvl11RemoveMud, eng::Component)
public:
    eng::Ref<eng::Object> MudParticles;
    eng::Ref<eng::Object> ToolHead;
    std::vector<eng::Ref<eng::SpriteRenderer>> Muds;
    std::vector<eng::AssetRef> Clips;
    eng::EditorEvent OnComplete;
    float minYPos = -7;
    float maxYPos = -6;
    float duration = 0.5f;

    MudRules Rules() const;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void RemoveMud(int index);
    static void Reflect(eng::TypeBuilder<Lvl11RemoveMud>& t);

private:
    MudKnock Knock();
};

class Lvl11PlacePart : public eng::Component {
    ENG_COMPONENT(Lvl11PlacePart, eng::Component)
public:
    eng::Ref<Level11> thisLevel;
    eng::Ref<BasicDrag> ParentTool;
    eng::Ref<eng::Object> Target;
    eng::AssetRef ToolPlaceClip;
    eng::AssetRef WrongPick;
    eng::Ref<eng::Object> Heart;
    int orderOnPlace = 0;
    bool canPlace = false;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    void Ting();
    void PlaceItem();
    static void Reflect(eng::TypeBuilder<Lvl11PlacePart>& t);
};

class Lvl11PlaceSwitch : public eng::Component {
    ENG_COMPONENT(Lvl11PlaceSwitch, eng::Component)
public:
    eng::Ref<Level11> thisLevel;
    bool canStart = false;
    bool canPlace = false;
    eng::AssetRef RemoveClip;
    eng::Ref<eng::SpriteRenderer> Wire1;
    eng::Ref<eng::Object> Wire2;
    eng::Ref<eng::Object> Wing;
    eng::AssetRef WrongPick;
    eng::Ref<eng::Object> Heart;
    bool isDone = false;

    void ActivateSwitch();
    void TingSfx();
    static void Reflect(eng::TypeBuilder<Lvl11PlaceSwitch>& t);
};

// The wrong-pick sign: pops up over 0.2 s, stays 0.5 s, shrinks away over 0.2 s and hides.
void HeartPop(eng::Object* heart);

}  // namespace shine
