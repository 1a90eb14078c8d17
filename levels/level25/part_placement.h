#pragma once
// Level 25's new parts. Lvl25PlacePart sits on one part: let go over its place (the Target renderer's
// trigger), the part is locked and glides there; half a second later the place's own sprite shows, the
// dragged part hides and OnComplete reports it (bound to the level's PartPlaced_9). A release elsewhere
// does nothing here: the drag's own return brings the part back.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;

class Lvl25PlacePart : public eng::Component {
    ENG_COMPONENT(Lvl25PlacePart, eng::Component)
public:
    static constexpr float kGlideTime = 0.5f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::SpriteRenderer> Target;
    eng::AssetRef Clip;
    float ClipDelay = 0;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl25PlacePart>& t);

private:
    void Track(const eng::Collider2D& other, bool entered);
};

}  // namespace shine
