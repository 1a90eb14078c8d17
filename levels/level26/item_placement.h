#pragma once
// An item of level 26's last step laid on its place: let go while its sensor (this component's trigger) meets
// Detect, it is locked, glides onto Target (0.5 s), shows its placed look in front and reports 0.5 s after the
// release. A bedsheet shows its folded look while held and its dropped look when let go anywhere else.
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;

class Lvl26PlaceItem : public eng::Component {
    ENG_COMPONENT(Lvl26PlaceItem, eng::Component)
public:
    static constexpr float kGlideTime = 0.5f;

    eng::EditorEvent OnComplete;
    eng::Ref<BasicDrag> Tool;
    eng::Ref<eng::Object> Detect;
    eng::Ref<eng::Object> Target;
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::SpriteRenderer> SR;
    eng::AssetRef NewSprite;
    int SR_Layer = 0;
    bool isBedsheet = false;
    eng::AssetRef SR_1, SR_2;
    eng::AssetRef Clip;
    bool isPlaced = false;
    bool isInsideCollider = false;

    void EnableSprite();
    void DisableSprite();
    void PlacePart();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl26PlaceItem>& t);
};

}  // namespace shine
