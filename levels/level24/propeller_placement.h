#pragma once
// Level 24's propeller: let go inside its target zone, it is locked, flies onto the target over 0.5 s, and then
// the level is told (OnComplete), the fitted propeller shows and the loose one goes. A release outside is left
// to the drag's own return; a release once placed does nothing.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;

class Lvl24PlacePropeller : public eng::Component {
    ENG_COMPONENT(Lvl24PlacePropeller, eng::Component)
public:
    static constexpr float kFlyTime = 0.5f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Target;     // the zone the tool must touch, and where it lands
    eng::Ref<eng::Object> ObjEnable;  // the fitted propeller
    eng::AssetRef Clip;
    float ClipDelay = 0;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl24PlacePropeller>& t);
};

}  // namespace shine
