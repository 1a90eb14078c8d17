#pragma once
// The brush stamp picture as an 8-bit alpha image, and the bilinear sampling every scratch buffer shares.
//
// Sampling copies what a GPU sampler does with a linear, clamp-to-edge texture: the coordinate is snapped
// to 1/256 of a texel, the four neighbours are blended with those 8-bit weights and the result is rounded
// to 8 bits. Keeping the weights integral is what lets the fast stamp path and a plain per-texel reference
// agree to the last bit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Velmora {

// One axis of a bilinear fetch: texels i0 and i1 (clamped), weight of i1 in 1/256.
struct BilinearTap {
    int i0 = 0;
    int i1 = 0;
    int f = 0;
    bool operator==(const BilinearTap&) const = default;
};

// coord01 is the texture coordinate (0..1 spans the texture); size is the texel count on that axis.
inline BilinearTap MakeTap(float coord01, int size) {
    // Texel centres sit at half-texel offsets; snap to 1/256 of a texel like the hardware does.
    float t = coord01 * static_cast<float>(size) * 256.0f - 128.0f;
    if (!(t > -1.0e9f)) t = -1.0e9f;  // also catches NaN
    if (t > 1.0e9f) t = 1.0e9f;
    // floor(t + 0.5) without a library call: below 2^24 the truncation is exact, above it v is whole.
    const float v = t + 0.5f;
    long long fixed = static_cast<long long>(v);
    if (static_cast<float>(fixed) > v) --fixed;
    const long long i = fixed >> 8;
    BilinearTap tap;
    tap.f = static_cast<int>(fixed & 255);
    tap.i0 = static_cast<int>(std::clamp<long long>(i, 0, size - 1));
    tap.i1 = static_cast<int>(std::clamp<long long>(i + 1, 0, size - 1));
    return tap;
}

// Blend of four 8-bit texels with 8-bit weights, rounded: the 8-bit value a sampler returns.
inline int Bilerp8(int a, int b, int c, int d, int fx, int fy) {
    const int top = a * (256 - fx) + b * fx;
    const int bottom = c * (256 - fx) + d * fx;
    return (top * (256 - fy) + bottom * fy + 32768) >> 16;
}

// Sample an 8-bit image (row 0 at v = 0) at texture coordinate (u, v).
inline int SampleBilinear(const uint8_t* pixels, int width, int height, float u, float v) {
    const BilinearTap tx = MakeTap(u, width);
    const BilinearTap ty = MakeTap(v, height);
    const uint8_t* r0 = pixels + static_cast<size_t>(ty.i0) * width;
    const uint8_t* r1 = pixels + static_cast<size_t>(ty.i1) * width;
    return Bilerp8(r0[tx.i0], r0[tx.i1], r1[tx.i0], r1[tx.i1], tx.f, ty.f);
}

// Resample src into dst at dst's texel centres (a texture-to-texture copy through a plain material).
void ResampleBilinear(const uint8_t* src, int srcWidth, int srcHeight, uint8_t* dst, int dstWidth, int dstHeight);

class ScratchBrush {
public:
    // A 1 x 1 opaque brush.
    ScratchBrush();
    // alpha holds width x height bytes, row 0 at the bottom (texture coordinate v = 0). A size that does not
    // match logs an error and leaves a transparent 1 x 1 brush, which draws nothing.
    ScratchBrush(int width, int height, std::vector<uint8_t> alpha);

    static ScratchBrush Solid(int width, int height, uint8_t alpha = 255);
    // A disc with a soft rim (one texel of fall-off), the usual eraser tip.
    static ScratchBrush Disc(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const uint8_t* Data() const { return alpha_.data(); }
    uint8_t At(int x, int y) const { return alpha_[static_cast<size_t>(y) * width_ + x]; }
    int Sample(float u, float v) const { return SampleBilinear(alpha_.data(), width_, height_, u, v); }

private:
    int width_ = 1;
    int height_ = 1;
    std::vector<uint8_t> alpha_;
};

}  // namespace Velmora
