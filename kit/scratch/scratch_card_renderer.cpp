#include "kit/scratch/scratch_card_renderer.h"

#include "kit/scratch/scratch_kernels.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
    ClearStampCache();
}

void ScratchCardRenderer::SetBrush(ScratchBrush brush) {
    brush_ = std::move(brush);
    ClearStampCache();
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

int ScratchCardRenderer::CornerPhases(float sizeTexels) {
    const float n = std::fabs(sizeTexels);
    return n <= 32.0f ? 16 : (n <= 96.0f ? 8 : 4);
}

double ScratchCardRenderer::SnappedCorner(float corner01, float size01, int texels) {
    const int phases = CornerPhases(size01 * static_cast<float>(texels));
    // Far-off corners are clamped first; such a stamp covers the whole mask or misses it either way.
    const double c = std::clamp(static_cast<double>(corner01) * texels, -1.0e9, 1.0e9);
    return std::floor(c * phases + 0.5) / phases;
}

bool ScratchCardRenderer::MakeAxis(float corner01, float size01, int texels, StampAxis& axis) {
    axis.size = size01 * static_cast<float>(texels);
    if (!Finite(axis.size) || axis.size == 0.0f) return false;
    axis.phases = CornerPhases(axis.size);
    const double snapped = SnappedCorner(corner01, size01, texels);
    axis.corner = static_cast<int64_t>(std::floor(snapped));
    axis.phase = static_cast<int>((snapped - static_cast<double>(axis.corner)) * axis.phases + 0.5);
    // Covered offsets j have j + 0.5 - phase in [0, size) (or (size, 0] when mirrored).
    const double extent = std::min(static_cast<double>(std::fabs(axis.size)), 4.0e9);
    axis.lo = axis.size < 0 ? -static_cast<int64_t>(std::ceil(extent)) - 1 : -1;
    axis.hi = axis.size < 0 ? 1 : static_cast<int64_t>(std::ceil(extent)) + 1;
    return true;
}

bool ScratchCardRenderer::AxisTaps(const StampAxis& axis, int64_t a, int64_t b, int brushTexels, int64_t& first,
                                   std::vector<BilinearTap>& taps) {
    taps.clear();
    first = 0;
    bool found = false;
    const double phase = static_cast<double>(axis.phase) / axis.phases;
    for (int64_t j = a; j <= b; ++j) {
        const float s = static_cast<float>((static_cast<double>(j) + 0.5 - phase) / static_cast<double>(axis.size));
        if (!(s >= 0.0f && s < 1.0f)) {
            if (found) break;  // s is monotone in j: the covered texels are one run
            continue;
        }
        if (!found) first = j;
        found = true;
        taps.push_back(MakeTap(s, brushTexels));
    }
    return found;
}

size_t ScratchCardRenderer::BlockKeyHash::operator()(const BlockKey& k) const {
    uint64_t h = (uint64_t{k.width} << 32 | k.height) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(k.phaseX * 131 + k.phaseY) + (h >> 29);
    return static_cast<size_t>(h);
}

void ScratchCardRenderer::ClearStampCache() {
    blocks_.clear();
    dropped_.clear();
    blockBytes_ = 0;
}

void ScratchCardRenderer::FilterBlock(StampBlock& block) {
    ++filterCalls_;
    // Separable filter: each brush row that a mask row reads is filtered across once, then every mask
    // row blends two filtered rows. Same integer arithmetic as Bilerp8, so the result is identical.
    const int bw = brush_.Width(), bh = brush_.Height();
    const size_t nc = colTaps_.size(), nr = rowTaps_.size();
    block.width = static_cast<int>(nc);
    block.height = static_cast<int>(nr);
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
    // Rows are padded with zero amounts to whole vectors, so a row blends without a scalar tail.
    const size_t stride = (nc + 15) & ~size_t{15};
    block.stride = static_cast<int>(stride);
    block.amounts.assign(stride * nr, 0);
    for (size_t r = 0; r < nr; ++r) {
        const BilinearTap& t = rowTaps_[r];
        const uint16_t* top = filtered(t.i0);
        const uint16_t* bottom = filtered(t.i1);
        kernels::LerpRows(block.amounts.data() + r * stride, top, bottom, static_cast<uint32_t>(t.f), static_cast<int>(nc));
    }
}

const ScratchCardRenderer::StampBlock* ScratchCardRenderer::CachedBlock(const StampAxis& ax, const StampAxis& ay) {
    // Only stamps of a sensible size are kept; a brush far larger than the mask is filtered where it shows.
    constexpr int64_t kMaxSide = 2048, kMaxTexels = int64_t{512} * 512;
    const int64_t w = ax.hi - ax.lo + 1, h = ay.hi - ay.lo + 1;
    if (w > kMaxSide || h > kMaxSide || w * h > kMaxTexels) return nullptr;
    BlockKey key;
    std::memcpy(&key.width, &ax.size, sizeof key.width);
    std::memcpy(&key.height, &ay.size, sizeof key.height);
    key.phaseX = ax.phase;
    key.phaseY = ay.phase;
    auto it = blocks_.find(key);
    if (it == blocks_.end()) {
        if (dropped_.erase(key) > 0) {
            // A block dropped for room is back: the stamps in use need more than the budget (grown once
            // for each time blocks were dropped).
            ++refilters_;
            if (!grownSinceDrop_) stampBudget_ = std::min(stampBudget_ * 2, ceiling_);
            grownSinceDrop_ = true;
        }
        StampBlock block;
        if (AxisTaps(ax, ax.lo, ax.hi, brush_.Width(), block.firstX, colTaps_) &&
            AxisTaps(ay, ay.lo, ay.hi, brush_.Height(), block.firstY, rowTaps_)) {
            FilterBlock(block);
        }
        const size_t bytes = block.amounts.size() + sizeof(StampBlock) + sizeof(BlockKey);
        if (blockBytes_ + bytes > stampBudget_ && !blocks_.empty()) {
            // Drop the older half: sizes and phases in use now come back at once.
            std::vector<uint64_t> uses;
            uses.reserve(blocks_.size());
            for (const auto& [k, b] : blocks_) uses.push_back(b.lastUse);
            auto mid = uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 2);
            std::nth_element(uses.begin(), mid, uses.end());
            const uint64_t cut = *mid;
            // Keys of a brush far too large for the budget can run into the thousands: forget old ones.
            if (dropped_.size() > 65536) dropped_.clear();
            grownSinceDrop_ = false;
            std::erase_if(blocks_, [&](const auto& kv) {
                if (kv.second.lastUse > cut) return false;
                blockBytes_ -= kv.second.amounts.size() + sizeof(StampBlock) + sizeof(BlockKey);
                dropped_.insert(kv.first);
                return true;
            });
        }
        blockBytes_ += bytes;
        it = blocks_.emplace(key, std::move(block)).first;
    }
    it->second.lastUse = ++useClock_;
    return &it->second;
}

void ScratchCardRenderer::DrawAxisAligned(const eng::Rect& rect) {
    const int mw = mask_.Width(), mh = mask_.Height();
    StampAxis ax, ay;
    if (!MakeAxis(rect.x, rect.width, mw, ax) || !MakeAxis(rect.y, rect.height, mh, ay)) return;
    const StampBlock* block = CachedBlock(ax, ay);
    if (block == nullptr) {
        // Only the offsets that land on the mask.
        StampBlock& b = scratchBlock_;
        const int64_t xa = std::max(ax.lo, -ax.corner), xb = std::min(ax.hi, mw - 1 - ax.corner);
        const int64_t ya = std::max(ay.lo, -ay.corner), yb = std::min(ay.hi, mh - 1 - ay.corner);
        if (xa > xb || ya > yb) return;
        if (!AxisTaps(ax, xa, xb, brush_.Width(), b.firstX, colTaps_)) return;
        if (!AxisTaps(ay, ya, yb, brush_.Height(), b.firstY, rowTaps_)) return;
        FilterBlock(b);
        block = &b;
    }
    if (block->amounts.empty()) return;
    // The block clipped to the mask.
    const int64_t bx = ax.corner + block->firstX, by = ay.corner + block->firstY;
    const int64_t x0 = std::max<int64_t>(bx, 0), x1 = std::min<int64_t>(bx + block->width, mw);
    const int64_t y0 = std::max<int64_t>(by, 0), y1 = std::min<int64_t>(by + block->height, mh);
    if (x0 >= x1 || y0 >= y1) return;
    // The zero padding is blended too where the mask row has room: it changes nothing.
    const int64_t padded = std::min<int64_t>(bx + block->stride, mw);
    const uint8_t* amounts = block->amounts.data() + static_cast<size_t>(y0 - by) * block->stride + (x0 - bx);
    mask_.BlendBlock(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0),
                     amounts, block->stride, Mode, static_cast<int>(padded - x0));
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
    // Per row, only the texels near the turned rectangle's span are tested (a generous interval of
    // the exact test below, so every covered texel is still found).
    auto rowSpan = [&](float dy, int& lo, int& hi) {
        double a = -1.0e30, b = 1.0e30;  // dx range
        auto limit = [&](double k, double offset, double half) {
            // k dx + offset within [-half, half]
            if (std::fabs(k) < 1.0e-6) return;
            const double p = (-half - offset) / k, q = (half - offset) / k;
            a = std::max(a, std::min(p, q));
            b = std::min(b, std::max(p, q));
        };
        limit(cs, static_cast<double>(sn) * dy, 0.5 * std::fabs(rect.width));
        limit(-sn, static_cast<double>(cs) * dy, 0.5 * std::fabs(rect.height));
        if (a > b) return false;
        lo = std::max(xa, static_cast<int>(std::clamp(std::floor((a + cx) * mw - 0.5), -1.0e9, 1.0e9)) - 2);
        hi = std::min(xb, static_cast<int>(std::clamp(std::ceil((b + cx) * mw - 0.5), -1.0e9, 1.0e9)) + 2);
        return lo <= hi;
    };
    for (int y = ya; y <= yb; ++y) {
        const float dy = (static_cast<float>(y) + 0.5f) / static_cast<float>(mh) - cy;
        int first = -1, last = -1, lo = xa, hi = xb;
        if (!rowSpan(dy, lo, hi)) continue;
        for (int x = lo; x <= hi; ++x) {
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
