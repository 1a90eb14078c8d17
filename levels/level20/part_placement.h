#pragma once
// One of the four parts put back on the air conditioner in level 20's last step. Only the part whose turn it is
// (canPlace, given by the level in list order) can be dragged; a press on a part whose turn has not come gives
// a haptic tap, the wrong-pick sound and a short shake. Released while touching its place, the part glides onto
// it, is drawn at orderOnPlace, gives its sound and a tap, tells the level at once, and 0.55 s later gives way
// to the place's own sprite.
#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;
class Level20;
class OutlinePulse;

class Lvl20PlacePart : public eng::Component {
    ENG_COMPONENT(Lvl20PlacePart, eng::Component)
public:
    static constexpr float kGlideDelay = 0.05f;
    static constexpr float kGlideTime = 0.5f;
    static constexpr float kSwapTime = 0.55f;

    eng::Ref<Level20> thisLevel;
    eng::Ref<BasicDrag> ParentTool;
    eng::Ref<eng::SpriteRenderer> Target;
    eng::Ref<OutlinePulse> ToolOutline;
    eng::AssetRef ToolPlaceClip;
    eng::AssetRef WrongPick;
    int orderOnPlace = 0;
    bool canPlace = false;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void Ting();
    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl20PlacePart>& t);

private:
    void Follow(const eng::Collider2D& other, bool entered);
};

}  // namespace shine
