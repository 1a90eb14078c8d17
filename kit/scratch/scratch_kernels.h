#pragma once
// Inner loops of stamping, written with the compiler's portable vector types (GCC and Clang; SSE2 on
// desktops, NEON on phones) so they stay vectorised at the default optimisation level. Each has a scalar
// version with the same results for other compilers and for the tails.
#include <cstdint>
#include <cstring>

namespace Velmora::kernels {

#if defined(__GNUC__)
typedef uint8_t u8x8 __attribute__((vector_size(8)));
typedef uint8_t u8x16 __attribute__((vector_size(16)));
typedef uint16_t u16x8 __attribute__((vector_size(16)));
#define SCRATCH_VECTOR_KERNELS 1

// Sums of neighbouring bytes as eight 16-bit lanes.
inline u16x8 PairSums(u8x16 v) {
    const u16x8 w = reinterpret_cast<u16x8>(v);
    return (w & 255) + (w >> 8);
}
#endif

// dst[k] = src[k] x w0 + src[k + 1] x w1 (a horizontal bilinear step in 1/256; reads src[0..n]).
inline void FilterPairs(uint16_t* dst, const uint8_t* src, uint32_t w0, uint32_t w1, int n) {
    int k = 0;
#ifdef SCRATCH_VECTOR_KERNELS
    const u16x8 a0 = u16x8{} + static_cast<uint16_t>(w0), a1 = u16x8{} + static_cast<uint16_t>(w1);
    for (; k + 8 <= n; k += 8) {  // reads src[k .. k + 8]
        u8x8 p, q;
        std::memcpy(&p, src + k, 8);
        std::memcpy(&q, src + k + 1, 8);
        const u16x8 r = __builtin_convertvector(p, u16x8) * a0 + __builtin_convertvector(q, u16x8) * a1;
        std::memcpy(dst + k, &r, 16);
    }
#endif
    for (; k < n; ++k) dst[k] = static_cast<uint16_t>(src[k] * w0 + src[k + 1] * w1);
}

// out[k] = round((top[k] x (256 - f) + bottom[k] x f) / 65536): the vertical step, back to 8 bits.
inline void LerpRows(uint8_t* out, const uint16_t* top, const uint16_t* bottom, uint32_t f, int n) {
    const uint32_t g = 256 - f;
    int k = 0;
#ifdef SCRATCH_VECTOR_KERNELS
    // In 16-bit lanes: with T = 256 th + tl (and B alike), T g + B f = 256 H + L where H = th g + bh f and
    // L = tl g + bl f both stay below 65536, and round((256 H + L) / 65536) = (H + (L >> 8) + 128) >> 8.
    const u16x8 wg = u16x8{} + static_cast<uint16_t>(g), wf = u16x8{} + static_cast<uint16_t>(f);
    auto half = [&](const uint16_t* t16, const uint16_t* b16) {
        u16x8 t, b;
        std::memcpy(&t, t16, 16);
        std::memcpy(&b, b16, 16);
        const u16x8 h = (t >> 8) * wg + (b >> 8) * wf;
        const u16x8 l = (t & 255) * wg + (b & 255) * wf;
        return static_cast<u16x8>((h + (l >> 8) + 128) >> 8);
    };
    for (; k + 16 <= n; k += 16) {
        const u16x8 lo = half(top + k, bottom + k), hi = half(top + k + 8, bottom + k + 8);
        const u8x16 r = __builtin_shufflevector(reinterpret_cast<u8x16>(lo), reinterpret_cast<u8x16>(hi), 0, 2, 4, 6,
                                                8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30);
        std::memcpy(out + k, &r, 16);
    }
#endif
    for (; k < n; ++k) out[k] = static_cast<uint8_t>((top[k] * g + bottom[k] * f + 32768u) >> 16);
}

// One saturating pass; returns the total change (increase for add, decrease for subtract).
template <bool kAdd>
inline uint32_t Saturate(uint8_t* row, const uint8_t* a, int n) {
    uint32_t total = 0;
    int k = 0;
#ifdef SCRATCH_VECTOR_KERNELS
    while (k + 16 <= n) {
        u16x8 acc{};
        // Byte pairs summed into 16-bit lanes: 128 blocks of at most 510 per lane fit.
        for (int blocks = 0; blocks < 128 && k + 16 <= n; ++blocks, k += 16) {
            u8x16 old, amount;
            std::memcpy(&old, row + k, 16);
            std::memcpy(&amount, a + k, 16);
            u8x16 nv;
            if constexpr (kAdd) {
                nv = old + amount;
                nv |= reinterpret_cast<u8x16>(nv < old);  // wrapped lanes become 255
                acc += PairSums(nv - old);
            } else {
                nv = old - amount;
                nv &= ~reinterpret_cast<u8x16>(old < amount);  // lanes that went below 0 become 0
                acc += PairSums(old - nv);
            }
            std::memcpy(row + k, &nv, 16);
        }
        for (int j = 0; j < 8; ++j) total += acc[j];
    }
#endif
    for (; k < n; ++k) {
        const uint32_t old = row[k];
        const uint32_t nv = kAdd ? (old + a[k] > 255u ? 255u : old + a[k]) : (old > a[k] ? old - a[k] : 0u);
        total += kAdd ? nv - old : old - nv;
        row[k] = static_cast<uint8_t>(nv);
    }
    return total;
}

// row[k] = min(row[k] + a[k], 255); returns the total increase.
inline uint32_t AddSaturate(uint8_t* row, const uint8_t* a, int n) { return Saturate<true>(row, a, n); }
// row[k] = max(row[k] - a[k], 0); returns the total decrease.
inline uint32_t SubSaturate(uint8_t* row, const uint8_t* a, int n) { return Saturate<false>(row, a, n); }

}  // namespace Velmora::kernels
