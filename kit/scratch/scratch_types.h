#pragma once
// Shared enums of a scratch surface. The card component nests them as ScratchCard::ScratchMode and
// ScratchCard::Quality; the CPU core keeps them at namespace level so it builds without the component.
#include <cstdint>

namespace Velmora {

// Values as stored in templates.
enum class ScratchMode : int {
    Erase = 0,    // stamps add to the mask: the layer goes away, progress rises to 1
    Restore = 1,  // stamps take away from the mask: the layer comes back, progress falls to 0
};

// Divides the picture size to give the mask size; the same divisor thins stamps along a line.
enum class ScratchQuality : int { Low = 4, Medium = 2, High = 1 };

// 1, 2 or 4; anything else a template may hold counts as High.
inline int QualityDivisor(ScratchQuality q) {
    int v = static_cast<int>(q);
    return (v == 1 || v == 2 || v == 4) ? v : 1;
}

}  // namespace Velmora
