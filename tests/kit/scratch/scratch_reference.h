#pragma once
// Brute-force reference for stamps: every texel of the mask is tested against the stamp, the brush is
// sampled with floating-point bilinear weights and the mask is kept in floats.
#include <cmath>
#include <vector>

#include "engine/core/math.h"
#include "kit/scratch/scratch_brush.h"
#include "kit/scratch/scratch_card_renderer.h"
#include "kit/scratch/scratch_types.h"

namespace scratch_test {

struct RefMask {
    int w = 1, h = 1;
    std::vector<double> v;
    RefMask(int w_, int h_, double fill = 0) : w(w_), h(h_), v(static_cast<size_t>(w_) * h_, fill) {}
    double& at(int x, int y) { return v[static_cast<size_t>(y) * w + x]; }
};

// The sampler's snapped coordinate: texel index and weight in 1/256 (clamped to the edge).
inline void RefTap(float s, int size, int& i0, int& i1, double& f) {
    const float t = s * static_cast<float>(size) * 256.0f - 128.0f;
    const double fixed = std::floor(t + 0.5f);
    const double i = std::floor(fixed / 256.0);
    f = (fixed - i * 256.0) / 256.0;
    auto clampi = [size](double k) { return static_cast<int>(k < 0 ? 0 : (k > size - 1 ? size - 1 : k)); };
    i0 = clampi(i);
    i1 = clampi(i + 1);
}

inline double RefSample(const Velmora::ScratchBrush& b, float s, float t) {
    int x0, x1, y0, y1;
    double fx, fy;
    RefTap(s, b.Width(), x0, x1, fx);
    RefTap(t, b.Height(), y0, y1, fy);
    const double top = b.At(x0, y0) * (1 - fx) + b.At(x1, y0) * fx;
    const double bottom = b.At(x0, y1) * (1 - fx) + b.At(x1, y1) * fx;
    return std::floor(top * (1 - fy) + bottom * fy + 0.5);  // the 8-bit value the sampler returns
}

// The brush coordinate of texel x's centre on one axis of an axis-aligned stamp (corner and size in mask
// coordinates); snapped places the corner as the renderer does, else exactly.
inline float RefAxis(int x, int texels, float corner, float size, bool snapped) {
    if (!snapped) return ((static_cast<float>(x) + 0.5f) / static_cast<float>(texels) - corner) / size;
    const double c = Velmora::ScratchCardRenderer::SnappedCorner(corner, size, texels);
    return static_cast<float>((x + 0.5 - c) / static_cast<double>(size * static_cast<float>(texels)));
}

// One stamp with rectangle r (mask coordinates), turned by angle degrees when turned.
inline void RefStamp(RefMask& m, const Velmora::ScratchBrush& b, eng::Rect r, bool turned, float angle,
                     Velmora::ScratchMode mode, bool snapped = true) {
    const float rad = angle * eng::kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    // An axis-aligned stamp only tests the texels within two of its rectangle: the rest are outside.
    auto range = [&](float a, float size, int texels, int& lo, int& hi) {
        lo = 0;
        hi = texels - 1;
        if (turned) return;
        const double b = static_cast<double>(a) + size;
        lo = static_cast<int>(std::max(0.0, std::floor(std::min<double>(a, b) * texels) - 2));
        hi = static_cast<int>(std::min(texels - 1.0, std::ceil(std::max<double>(a, b) * texels) + 2));
    };
    int xa, xb, ya, yb;
    range(r.x, r.width, m.w, xa, xb);
    range(r.y, r.height, m.h, ya, yb);
    for (int y = ya; y <= yb; ++y) {
        for (int x = xa; x <= xb; ++x) {
            const float px = (static_cast<float>(x) + 0.5f) / static_cast<float>(m.w);
            const float py = (static_cast<float>(y) + 0.5f) / static_cast<float>(m.h);
            float s, t;
            if (turned) {
                const float dx = px - cx, dy = py - cy;
                s = (cs * dx + sn * dy) / r.width + 0.5f;
                t = (-sn * dx + cs * dy) / r.height + 0.5f;
            } else {
                s = RefAxis(x, m.w, r.x, r.width, snapped);
                t = RefAxis(y, m.h, r.y, r.height, snapped);
            }
            if (!(s >= 0 && s < 1 && t >= 0 && t < 1)) continue;
            const double a = RefSample(b, s, t);
            double& d = m.at(x, y);
            d = mode == Velmora::ScratchMode::Erase ? std::min(255.0, d + a) : std::max(0.0, d - a);
        }
    }
}

}  // namespace scratch_test
