#pragma once
// Level 39's plastic sheets. Lvl39PlacePlastic sits on one sheet: let go inside the placement zone (Detect's
// trigger), the sheet is locked and glides onto its laid place (Target); half a second later OnComplete
// reports it (bound to the level's PlasticPlaced11), the laid sheet shows and the dragged one hides. A
// release elsewhere does nothing here: the drag's own return brings the sheet back.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;

class Lvl39PlacePlastic : public eng::Component {
    ENG_COMPONENT(Lvl39PlacePlastic, eng::Component)
public:
    static constexpr float kGlideTime = 0.5f;

    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::AssetRef Clip;
    eng::EditorEvent OnComplete;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl39PlacePlastic>& t);
};

}  // namespace shine
