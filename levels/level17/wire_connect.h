#pragma once
// Level 17's wiring: four loose wires (blue, red, yellow, green). Press a wire and drag: moving the finger up
// or down swings it between minRot and maxRot degrees, sideways stretches it (its stretch handle's local x,
// 1 to 2.2). Let go with the wire touching its own terminal and it connects: its pieces snap straight, its
// lights glow half a second later and the bar rises by a quarter; with all four connected OnComplete follows.
// Let go anywhere else and the wire keeps its angle while its stretch springs back.
//
// The pointer is read through kit::PolledPress (nothing over the HUD or while paused; a pause or a lift
// anywhere is a release). A press picks whatever collider with a physics body lies under the finger: in the
// wiring view only the wires carry one.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "kit/polled_press.h"

namespace shine {

class Level17_WireConnect : public eng::Component {
    ENG_COMPONENT(Level17_WireConnect, eng::Component)
public:
    eng::AssetRef WirePlaceSfx1, WirePlaceSfx2, TapSfx;
    std::vector<eng::Ref<eng::SpriteRenderer>> blueIndicatore, redIndicatore, yellowIndicatore, greenIndicatore;
    eng::AssetRef blue_Glow, red_Glow, yellow_Glow, green_Glow;
    eng::Ref<eng::Object> blue_wire, red_wire, yellow_wire, green_wire;
    std::vector<eng::Ref<eng::Object>> blue_parts, red_parts, yellow_parts, green_parts;
    eng::Ref<eng::Object> streach_H_blue, streach_R_blue, streach_Y_blue, streach_G_blue;
    eng::Ref<eng::Object> blueTarget, redTarget, yellowTarget, greenTarget;
    eng::Ref<eng::Object> selectedWire;
    float minRot = 0, maxRot = 0;
    bool isDragging = false;
    bool bluePlaced = false, redPlaced = false, yellowPlaced = false, greenPlaced = false;
    eng::Vec2 lastMousePos{};
    eng::EditorEvent OnComplete;
    float progress = 0;

    // True when this call connected the wire.
    bool CheckWirePlacement(eng::Object* wire);
    static bool IsTouchingTarget(eng::Object* wire, eng::Object* target);
    static void ApplyHorizontalStretch(eng::Object* handle, float deltaX, float speed);
    void ResetStretch(eng::Object* handle);
    void SetGlow(const std::vector<eng::Ref<eng::SpriteRenderer>>& indicators, const eng::AssetRef& glow);

    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Level17_WireConnect>& t);

private:
    // One colour's pieces as the fields name them.
    struct Colour {
        eng::Object* wire;
        eng::Object* target;
        eng::Object* stretch;
        std::vector<eng::Ref<eng::Object>>* parts;
        std::vector<eng::Ref<eng::SpriteRenderer>>* indicators;
        const eng::AssetRef* glow;
        bool* placed;
    };
    std::vector<Colour> Colours();
    eng::Routine Glow(std::vector<eng::Ref<eng::SpriteRenderer>> indicators, eng::AssetRef glow);

    kit::PolledPress press_;
};

}  // namespace shine
