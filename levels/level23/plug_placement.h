#pragma once
// The plug placement of level 23: a tool let go while it touches its detection zone drops onto its target
// (0.5 s); then OnComplete is raised, the target's object shown and the tool put away. A release elsewhere
// leaves the tool to its own drag (it flies home); once placed, releases change nothing.
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/physics/collider2d.h"

namespace shine {

class BasicDrag;

class Lvl23PlacePlug : public eng::Component {
    ENG_COMPONENT(Lvl23PlacePlug, eng::Component)
public:
    static constexpr float kDropTime = 0.5f;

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
    static void Reflect(eng::TypeBuilder<Lvl23PlacePlug>& t);
};

}  // namespace shine
