/*
 * Computes easing curves from closed formulas and converts between curves and their names.
 * Evaluate settles the ends and the default parameters first, then picks a formula by enum value;
 * the power, elastic and bounce families go through the helpers above it. Nothing here keeps
 * state, so a result depends on the arguments alone.
 */
#include "engine/tween/ease.h"

#include <array>
#include <cctype>

#include "engine/core/math.h"

namespace eng::tween {
namespace {

// The order must follow the Ease enum, because ParseEase and EaseName turn an index into an enum
// value and back by casting.
constexpr std::array<std::string_view, kEaseCount> kNames = {
    "Linear",
    "InSine", "OutSine", "InOutSine",
    "InQuad", "OutQuad", "InOutQuad",
    "InCubic", "OutCubic", "InOutCubic",
    "InQuart", "OutQuart", "InOutQuart",
    "InQuint", "OutQuint", "InOutQuint",
    "InExpo", "OutExpo", "InOutExpo",
    "InCirc", "OutCirc", "InOutCirc",
    "InBack", "OutBack", "InOutBack",
    "InElastic", "OutElastic", "InOutElastic",
    "InBounce", "OutBounce", "InOutBounce",
};

// Four parabolas, each shifted to its own centre, with low points 0, 0.75, 0.9375 and 0.984375;
// neighbours meet at 1. For t = 0.5 the second applies: t becomes about -0.045 and the result is
// about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a and period p (Penner's form). `phase` for the in-curve.
float InElastic(float t, float a, float p) {
    float s;
    // An amplitude below 1 is raised to 1, since asin(1 / a) has no value there. At exactly 1 both
    // branches give s = p / 4.
    if (a < 1) { a = 1; s = p / 4; }
    else s = p / (2 * kPi) * std::asin(1 / a);
    t -= 1;
    return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / p));
}
float OutElastic(float t, float a, float p) {
    float s;
    // This shift makes the sine start at -1 / a, so the curve begins at a * (-1 / a) + 1 = 0.
    if (a < 1) { a = 1; s = p / 4; }
    else s = p / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

// The power family In/Out/InOut share one shape.
// Plain multiplication: std::pow is several times slower and these run for every tween every frame.
float Pow(float t, int n) {
    // Expects n of at least 1; smaller values also return t.
    float r = t;
    for (int i = 1; i < n; ++i) r *= t;
    return r;
}
float PowIn(float t, int n) { return Pow(t, n); }
float PowOut(float t, int n) { return 1 - Pow(1 - t, n); }
float PowInOut(float t, int n) {
    // The factor makes the halves meet at 0.5: for n = 3 the first gives 4 * 0.125 and the second
    // 1 - 1 / 2.
    return t < 0.5f ? float(1 << (n - 1)) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    // The ends are exact for every curve: a finished tween lands on its end value, not a hair away.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // One parameter serves two families with different defaults, so NaN is resolved separately for
    // Back and for Elastic.
    const float s = std::isnan(overshoot) ? kDefaultOvershoot : overshoot;
    const float amp = std::isnan(overshoot) ? 1.0f : overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return PowIn(t, 2);
        case Ease::OutQuad: return PowOut(t, 2);
        case Ease::InOutQuad: return PowInOut(t, 2);
        case Ease::InCubic: return PowIn(t, 3);
        case Ease::OutCubic: return PowOut(t, 3);
        case Ease::InOutCubic: return PowInOut(t, 3);
        case Ease::InQuart: return PowIn(t, 4);
        case Ease::OutQuart: return PowOut(t, 4);
        case Ease::InOutQuart: return PowInOut(t, 4);
        case Ease::InQuint: return PowIn(t, 5);
        case Ease::OutQuint: return PowOut(t, 5);
        case Ease::InOutQuint: return PowInOut(t, 5);
        // At t = 0 this formula alone would give 2^-10, about 0.001; the early return above covers
        // that end.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        // Dips below zero first: with the default overshoot, t = 0.5 gives about -0.088.
        case Ease::InBack: return (s + 1) * t * t * t - s * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
        case Ease::InOutBack: {
            // Both halves must use the same c; its terms then cancel at t = 0.5 and each gives
            // 0.5.
            float c = s * 1.525f;
            return t < 0.5f ? (4 * t * t * ((c + 1) * 2 * t - c)) / 2
                            : ((2 * t - 2) * (2 * t - 2) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic: return InElastic(t, amp, std::isnan(period) ? 0.3f : period);
        case Ease::OutElastic: return OutElastic(t, amp, std::isnan(period) ? 0.3f : period);
        case Ease::InOutElastic: {
            float p = std::isnan(period) ? 0.45f : period;
            return t < 0.5f ? InElastic(2 * t, amp, p) / 2 : 0.5f + OutElastic(2 * t - 1, amp, p) / 2;
        }
        // The out-curve turned round in both time and value.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached for a value outside the enum, which is treated as linear.
    return t;
}

// Compares whole names without trimming, so a name with stray spaces gives nullopt.
std::optional<Ease> ParseEase(std::string_view name) {
    for (int i = 0; i < kEaseCount; ++i) {
        if (detail::SameName(kNames[size_t(i)], name)) return Ease(i);
    }
    return std::nullopt;
}

bool detail::SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}

std::string_view EaseName(Ease ease) {
    int i = int(ease);
    // An enum value out of range is named "Linear", matching how Evaluate treats it.
    return i >= 0 && i < kEaseCount ? kNames[size_t(i)] : std::string_view("Linear");
}

}  // namespace eng::tween
