#pragma once
// Celebration burst drawn on the UI canvas (so it shows over the HUD and under the completion panel):
// confetti strips and star sparkles thrown up from the bottom edge, falling under gravity and fading out.
// Bursts each time its object is shown; the pieces are made once and reused.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/graphic.h"

namespace shine {

class UiConfetti : public eng::Component {
    ENG_COMPONENT(UiConfetti, eng::Component)
public:
    int count = 70;
    float lifetime = 2.6f;
    float gravity = 2200;  // canvas pixels / s^2, downwards
    eng::Vec2 speed{1700, 2500};
    std::vector<eng::AssetRef> sprites;  // empty: "art:fx/confetti"
    std::vector<eng::Color> colors;      // empty: the house palette
    int seed = 7;

    void OnEnable() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<UiConfetti>& t);

private:
    struct Piece {
        eng::Ref<eng::ui::Image> image;
        eng::Vec2 pos, vel;
        float spin = 0, angle = 0, age = 0, life = 1;
    };
    float Random01();
    void Burst();
    std::vector<Piece> pieces_;
    uint32_t rng_ = 0;
};

}  // namespace shine
