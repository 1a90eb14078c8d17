#pragma once
// Seeded random numbers. An integer drawn from a to b includes a and never yields b (with a > b it lies in
// (b, a]); a float drawn from [a, b] may yield either end.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    int Range(int a, int b);          // [a, b), or (b, a] when a > b; a when a == b
    float Range(float a, float b);    // [a, b]
    float Value() { return Range(0.0f, 1.0f); }
    Vec2 InsideUnitCircle();

    // The game's shared generator.
    static Random& Global();

private:
    uint64_t s_[2];
};

}  // namespace eng
