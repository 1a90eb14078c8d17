#include "kit/scratch/scratch_card_renderer.h"

#include "kit/scratch/scratch_kernels.h"

#include <algorithm>
#include <cmath>

namespace Velmora {

namespace {

bool Finite(float v) { return std::isfinite(v); }

// Texel range [a, b] that may hold centres inside [lo, hi] (mask coordinates), clamped to the mask.
bool CandidateRange(float lo, float hi, int texels, int& a, int& b) {
    const double l = std::clamp<double>(lo, -1.0, 2.0) * texels;
    const double h = std::clamp<double>(hi, -1.0, 2.0) * texels;
    a = std::max(0, static_cast<int>(std::floor(l)) - 1);
    b = std::min(texels - 1, static_cast<int>(std::ceil(h)) + 1);
    return a <= b;
}

}  // namespace

ScratchCardRenderer::ScratchCardRenderer(eng::Vec2 imageSize, ScratchQuality quality)
    : imageSize_(imageSize), quality_(quality), mask_(ScratchMask::ForImage(imageSize, quality)) {}

void ScratchCardRenderer::CreateRenderTexture(eng::Vec2 imageSize, ScratchQuality quality) {
    imageSize_ = imageSize;
    quality_ = quality;
    mask_ = ScratchMask::ForImage(imageSize, quality);
}

void ScratchCardRenderer::SetBrush(ScratchBrush brush) {
    brush_ = std::move(brush);
    cachedCols_.clear();
    cachedRows_.clear();
    cachedAmounts_.clear();
}

eng::Rect ScratchCardRenderer::StampRect(eng::Vec2 p, float m) const {
    const float tw = static_cast<float>(brush_.Width()), th = static_cast<float>(brush_.Height());
    const float sx = BrushScale.x, sy = BrushScale.y;
    const float w = imageSize_.x, h = imageSize_.y;
    return {(p.x - tw * 0.5f * sx * m) / w, (p.y - th * 0.5f * sy * m) / h, sx * tw * m / w, sy * th * m / h};
}

bool ScratchCardRenderer::StampReachesSurface(const eng::Rect& r, float tipAngle) const {
    if (!Finite(r.x) || !Finite(r.y) || !Finite(r.width) || !Finite(r.height)) return false;
    if (r.width == 0.0f || r.height == 0.0f) return false;
    float x0 = std::min(r.x, r.xMax()), x1 = std::max(r.x, r.xMax());
    float y0 = std::min(r.y, r.yMax()), y1 = std::max(r.y, r.yMax());
    if (CanRotateTip) {
        if (!Finite(tipAngle)) return false;
        const float rad = tipAngle * eng::kDeg2Rad;
        const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
        const float hw = (x1 - x0) * 0.5f, hh = (y1 - y0) * 0.5f;
        const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
        const float ex = cs * hw + sn * hh, ey = sn * hw + cs * hh;
        x0 = cx - ex;
        x1 = cx + ex;
        y0 = cy - ey;
        y1 = cy + ey;
    }
    // Overlap with the unit square, not a corner inside it: a brush larger than the surface still draws.
    return x1 > 0.0f && x0 < 1.0f && y1 > 0.0f && y0 < 1.0f;
}

bool ScratchCardRenderer::ScratchHole(eng::Vec2 pixel, float factor, float tipAngle) {
    const eng::Rect rect = StampRect(pixel, factor);
    if (!StampReachesSurface(rect, tipAngle)) return false;
    DrawStamp(rect, tipAngle);
    IsScratched = true;
    return true;
}

int ScratchCardRenderer::LineStampCount(eng::Vec2 start, eng::Vec2 end, int quality) {
    float len = (end - start).Length();
    if (!Finite(len)) return 0;
    // A tip that jumps across the world should not queue millions of stamps.
    len = std::min(len, 1.0e6f);
    return static_cast<int>(len) / std::max(quality, 1);
}

int ScratchCardRenderer::ScratchLine(eng::Vec2 start, eng::Vec2 end, float factor, float tipAngle) {
    const int n = LineStampCount(start, end, QualityDivisor(quality_));
    if (n < 1) return 0;  // slower than `quality` pixels a frame: no mark
    const eng::Vec2 step = (end - start) / static_cast<float>(n);
    int drawn = 0;
    for (int i = 0; i < n; ++i) {
        const eng::Vec2 centre = start + step * static_cast<float>(i);
        const eng::Rect rect = StampRect(centre, factor);
        if (!StampReachesSurface(rect, tipAngle)) continue;
        DrawStamp(rect, tipAngle);
        ++drawn;
    }
    if (drawn > 0) IsScratched = true;
    return drawn;
}

void ScratchCardRenderer::FillInstantly() {
    mask_.Fill(ScratchMask::kScratched);
    IsScratched = true;
}

void ScratchCardRenderer::ClearInstantly() {
    mask_.Fill(0);
    IsScratched = true;
}

void ScratchCardRenderer::DrawStamp(const eng::Rect& rect, float tipAngle) {
    if (CanRotateTip) {
        DrawTurned(rect, tipAngle);
    } else {
        DrawAxisAligned(rect);
    }
}

bool ScratchCardRenderer::ColumnTaps(float origin, float size, int texels, int brushTexels, int& first,
                                     std::vector<BilinearTap>& taps) const {
    taps.clear();
    int a = 0, b = -1;
    if (!CandidateRange(std::min(origin, origin + size), std::max(origin, origin + size), texels, a, b)) return false;
    first = -1;
    for (int x = a; x <= b; ++x) {
        // The brush coordinate of the texel centre; covered when it lies in [0, 1).
        const float c = (static_cast<float>(x) + 0.5f) / static_cast<float>(texels);
        const float s = (c - origin) / size;
        if (!(s >= 0.0f && s < 1.0f)) {
            if (first >= 0) break;  // s is monotone in x: the covered texels are one run
            continue;
        }
        if (first < 0) first = x;
        taps.push_back(MakeTap(s, brushTexels));
    }
    return !taps.empty();
}

void ScratchCardRenderer::DrawAxisAligned(const eng::Rect& rect) {
    const int bw = brush_.Width(), bh = brush_.Height();
    int x0 = 0, y0 = 0;
    if (!ColumnTaps(rect.x, rect.width, mask_.Width(), bw, x0, colTaps_)) return;
    if (!ColumnTaps(rect.y, rect.height, mask_.Height(), bh, y0, rowTaps_)) return;
    const size_t nc = colTaps_.size(), nr = rowTaps_.size();

    if (colTaps_ != cachedCols_ || rowTaps_ != cachedRows_) {
        // Separable filter: each brush row that a mask row reads is filtered across once, then every mask
        // row blends two filtered rows. Same integer arithmetic as Bilerp8, so the result is identical.
        const size_t slots = std::min<size_t>(static_cast<size_t>(bh), 2 * nr);
        rowBlend_.resize(slots * nc);
        rowBlendIndex_.assign(static_cast<size_t>(bh), -1);
        int used = 0;
        // Columns whose taps step through the brush one texel at a time with one weight (a brush drawn near
        // its own size) are filtered as one run of pairs.
        runs_.clear();
        for (size_t k = 0; k < nc; ++k) {
            const BilinearTap& t = colTaps_[k];
            const bool pair = t.i1 == t.i0 + 1;
            if (pair && !runs_.empty()) {
                TapRun& last = runs_.back();
                const BilinearTap& prev = colTaps_[k - 1];
                if (last.pairs && prev.f == t.f && t.i0 == prev.i0 + 1) {
                    ++last.count;
                    continue;
                }
            }
            runs_.push_back({static_cast<int>(k), 1, pair});
        }
        auto filtered = [&](int j) -> const uint16_t* {
            int& slot = rowBlendIndex_[static_cast<size_t>(j)];
            if (slot < 0) {
                slot = used++;
                uint16_t* dst = rowBlend_.data() + static_cast<size_t>(slot) * nc;
                const uint8_t* src = brush_.Data() + static_cast<size_t>(j) * bw;
                for (const TapRun& run : runs_) {
                    const BilinearTap& t = colTaps_[static_cast<size_t>(run.first)];
                    if (run.pairs) {
                        kernels::FilterPairs(dst + run.first, src + t.i0, static_cast<uint32_t>(256 - t.f),
                                             static_cast<uint32_t>(t.f), run.count);
                    } else {
                        dst[run.first] = static_cast<uint16_t>(src[t.i0] * (256 - t.f) + src[t.i1] * t.f);
                    }
                }
            }
            return rowBlend_.data() + static_cast<size_t>(slot) * nc;
        };
        cachedAmounts_.resize(nc * nr);
        for (size_t r = 0; r < nr; ++r) {
            const BilinearTap& t = rowTaps_[r];
            const uint16_t* top = filtered(t.i0);
            const uint16_t* bottom = filtered(t.i1);
            kernels::LerpRows(cachedAmounts_.data() + r * nc, top, bottom, static_cast<uint32_t>(t.f), static_cast<int>(nc));
        }
        cachedCols_ = colTaps_;
        cachedRows_ = rowTaps_;
    }
    mask_.BlendBlock(x0, y0, static_cast<int>(nc), static_cast<int>(nr), cachedAmounts_.data(), static_cast<int>(nc), Mode);
}

void ScratchCardRenderer::DrawTurned(const eng::Rect& rect, float tipAngle) {
    // Corners are turned about the rectangle's centre in mask coordinates, so on a picture that is not
    // square the stamp is sheared. Each covered texel centre is turned back into brush coordinates.
    const int mw = mask_.Width(), mh = mask_.Height();
    const float rad = tipAngle * eng::kDeg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float cx = rect.x + rect.width * 0.5f, cy = rect.y + rect.height * 0.5f;
    const float hw = std::fabs(rect.width) * 0.5f, hh = std::fabs(rect.height) * 0.5f;
    const float ex = std::fabs(cs) * hw + std::fabs(sn) * hh, ey = std::fabs(sn) * hw + std::fabs(cs) * hh;
    int xa = 0, xb = -1, ya = 0, yb = -1;
    if (!CandidateRange(cx - ex, cx + ex, mw, xa, xb) || !CandidateRange(cy - ey, cy + ey, mh, ya, yb)) return;
    amounts_.resize(static_cast<size_t>(xb - xa + 1));
    for (int y = ya; y <= yb; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(mh) - cy;
        int first = -1, last = -1;
        for (int x = xa; x <= xb; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / static_cast<float>(mw) - cx;
            const float s = (cs * dx + sn * dy) / rect.width + 0.5f;
            const float t = (-sn * dx + cs * dy) / rect.height + 0.5f;
            uint8_t a = 0;
            if (s >= 0.0f && s < 1.0f && t >= 0.0f && t < 1.0f) {
                a = static_cast<uint8_t>(brush_.Sample(s, t));
                if (first < 0) first = x;
                last = x;
            }
            amounts_[static_cast<size_t>(x - xa)] = a;
        }
        if (first >= 0) mask_.BlendSpan(y, first, last - first + 1, amounts_.data() + (first - xa), Mode);
    }
}

}  // namespace Velmora
