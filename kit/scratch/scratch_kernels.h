#pragma once
// Inner loops of stamping. The blend uses SSE2 where the target has it (every x86-64), elsewhere the
// compiler's portable vector types (GCC and Clang, NEON on phones); the filters use the vector types. Each has
// a scalar version with the same results for other compilers and for the tails.
#include <cstdint>
#include <cstring>

// SCRATCH_PORTABLE_KERNELS leaves SSE2 out, so the portable path can be tested on x86 too.
#if !defined(SCRATCH_PORTABLE_KERNELS) && (defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2))
#include <emmintrin.h>
#define SCRATCH_SSE2 1
#endif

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

namespace scalar {

// The plain versions: the reference every vector path must match, and the tails.
template <bool kAdd>
inline uint32_t Saturate(uint8_t* row, const uint8_t* a, int n) {
    uint32_t total = 0;
    for (int k = 0; k < n; ++k) {
        const uint32_t old = row[k];
        const uint32_t nv = kAdd ? (old + a[k] > 255u ? 255u : old + a[k]) : (old > a[k] ? old - a[k] : 0u);
        total += kAdd ? nv - old : old - nv;
        row[k] = static_cast<uint8_t>(nv);
    }
    return total;
}

template <bool kAdd>
inline uint64_t SaturateWeighted(uint8_t* row, const uint8_t* a, const uint8_t* weight, int n, uint32_t& total) {
    uint64_t weighted = 0;
    for (int k = 0; k < n; ++k) {
        const uint32_t old = row[k];
        const uint32_t nv = kAdd ? (old + a[k] > 255u ? 255u : old + a[k]) : (old > a[k] ? old - a[k] : 0u);
        const uint32_t d = kAdd ? nv - old : old - nv;
        total += d;
        weighted += d * weight[k];
        row[k] = static_cast<uint8_t>(nv);
    }
    return weighted;
}

}  // namespace scalar

// One saturating pass; returns the total change (increase for add, decrease for subtract).
template <bool kAdd>
inline uint32_t Saturate(uint8_t* row, const uint8_t* a, int n) {
    uint32_t total = 0;
    int k = 0;
#if defined(SCRATCH_SSE2)
    // Saturating byte arithmetic, and the change summed by the byte-difference sum: one instruction each.
    __m128i acc = _mm_setzero_si128();
    for (; k + 16 <= n; k += 16) {
        const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
        const __m128i amount = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
        const __m128i nv = kAdd ? _mm_adds_epu8(old, amount) : _mm_subs_epu8(old, amount);
        acc = _mm_add_epi64(acc, _mm_sad_epu8(nv, old));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), nv);
    }
    if (k + 8 <= n) {
        const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + k));
        const __m128i amount = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(a + k));
        const __m128i nv = kAdd ? _mm_adds_epu8(old, amount) : _mm_subs_epu8(old, amount);
        acc = _mm_add_epi64(acc, _mm_sad_epu8(nv, old));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(row + k), nv);
        k += 8;
    }
    total = static_cast<uint32_t>(_mm_cvtsi128_si32(acc) + _mm_cvtsi128_si32(_mm_srli_si128(acc, 8)));
#elif defined(SCRATCH_VECTOR_KERNELS)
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
    return total + scalar::Saturate<kAdd>(row + k, a + k, n - k);
}

// The same, each texel's change also weighed by weight[k]; returns the weighted change, adds the plain one
// to total.
template <bool kAdd>
inline uint64_t SaturateWeighted(uint8_t* row, const uint8_t* a, const uint8_t* weight, int n, uint32_t& total) {
    uint64_t weighted = 0;
    int k = 0;
#if defined(SCRATCH_SSE2)
    const __m128i zero = _mm_setzero_si128();
    while (k + 16 <= n) {
        // 32-bit lanes take at most 2 x 2 x 255 x 255 per step: 4096 steps stay below 2^31.
        __m128i acc = zero, wacc = zero;
        for (int steps = 0; steps < 4096 && k + 16 <= n; ++steps, k += 16) {
            const __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + k));
            const __m128i amount = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k));
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weight + k));
            const __m128i nv = kAdd ? _mm_adds_epu8(old, amount) : _mm_subs_epu8(old, amount);
            const __m128i d = kAdd ? _mm_sub_epi8(nv, old) : _mm_sub_epi8(old, nv);
            acc = _mm_add_epi64(acc, _mm_sad_epu8(d, zero));
            wacc = _mm_add_epi32(wacc, _mm_madd_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(w, zero)));
            wacc = _mm_add_epi32(wacc, _mm_madd_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(w, zero)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + k), nv);
        }
        total += static_cast<uint32_t>(_mm_cvtsi128_si32(acc) + _mm_cvtsi128_si32(_mm_srli_si128(acc, 8)));
        alignas(16) uint32_t lanes[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(lanes), wacc);
        weighted += uint64_t{lanes[0]} + lanes[1] + lanes[2] + lanes[3];
    }
#endif
    return weighted + scalar::SaturateWeighted<kAdd>(row + k, a + k, weight + k, n - k, total);
}

// row[k] = min(row[k] + a[k], 255); returns the total increase.
inline uint32_t AddSaturate(uint8_t* row, const uint8_t* a, int n) { return Saturate<true>(row, a, n); }
// row[k] = max(row[k] - a[k], 0); returns the total decrease.
inline uint32_t SubSaturate(uint8_t* row, const uint8_t* a, int n) { return Saturate<false>(row, a, n); }

}  // namespace Velmora::kernels
