#pragma once
// Level 40's last part (the new alarm box): let go over its place, it is locked and glides there; half a
// second later the place shows the part, the dragged copy hides and OnComplete reports. Let go elsewhere, it
// stays draggable.
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "levels/common/drop_place.h"

namespace shine {

class BasicDrag;

// The drop onto place at the release, without a hint of its own.
class Lvl40PlaceDoor : public eng::Component {
    ENG_COMPONENT(Lvl40PlaceDoor, eng::Component)
public:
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
    static void Reflect(eng::TypeBuilder<Lvl40PlaceDoor>& t);

private:
    DropPlace Place();
};

}  // namespace shine
