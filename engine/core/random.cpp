#include "engine/core/random.h"

#include <cmath>

namespace eng {

void Random::Seed(uint64_t seed) {
    // splitmix64 to fill the state
    auto mix = [&seed] {
        uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    };
    s_[0] = mix();
    s_[1] = mix();
}

uint32_t Random::NextU32() {
    // xorshift128+
    uint64_t s1 = s_[0];
    const uint64_t s0 = s_[1];
    s_[0] = s0;
    s1 ^= s1 << 23;
    s_[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((s_[1] + s0) >> 32);
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    // Reversed bounds draw between them too, the first still included and the second not.
    if (b < a) return static_cast<int>(static_cast<int64_t>(a) - (static_cast<int64_t>(Range(b, a)) - b));
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
    return static_cast<int>(a + static_cast<int64_t>(NextU32() % span));
}

float Random::Range(float a, float b) {
    // 24 bits over [0, 1] inclusive of both ends.
    float t = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * t;
}

Vec2 Random::InsideUnitCircle() {
    float r = std::sqrt(Range(0.0f, 1.0f));
    float th = Range(0.0f, 2.0f * kPi);
    return {r * std::cos(th), r * std::sin(th)};
}

Random& Random::Global() {
    static Random r;
    return r;
}

}  // namespace eng
