#pragma once
// Easing curves: map a linear fraction t in [0, 1] to an eased fraction. Every curve maps 0 to 0 and 1 to 1;
// Back and Elastic overshoot in between.
#include <cmath>
#include <optional>
#include <string_view>

namespace eng::tween {

enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = int(Ease::InOutBounce) + 1;
inline constexpr Ease kDefaultEase = Ease::OutQuad;
inline constexpr float kDefaultOvershoot = 1.70158f;

// `overshoot`: how far Back goes past the ends (default 1.70158), or the amplitude of Elastic (default 1).
// `period`: the period of Elastic (default 0.3, 0.45 for InOut). NaN picks the default.
float Evaluate(Ease ease, float t, float overshoot = NAN, float period = NAN);

// Names as written in templates: "Linear", "InSine", "OutQuad" ... (case-insensitive).
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

namespace detail {
// ASCII case-insensitive equality, for names read from templates.
bool SameName(std::string_view a, std::string_view b);
}

}  // namespace eng::tween
