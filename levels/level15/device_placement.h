#pragma once
// The unclogging device dragged onto the toilet in level 15: released over its spot (Detect) it glides onto
// Target and is swapped for it (the placed device, which carries the unclog component). It sits on a trigger
// that travels with the device, and reports nothing to the level.
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;

class Lvl15PlaceVaccum : public eng::Component {
    ENG_COMPONENT(Lvl15PlaceVaccum, eng::Component)
public:
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    bool isPlaced = false;
    bool isInsideCol = false;

    void PlaceItem();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl15PlaceVaccum>& t);
};

}  // namespace shine
