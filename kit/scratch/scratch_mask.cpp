/*
 * Stores the mask's texels and keeps its sums and dirty rectangle in step with them. Whole-mask
 * writes either set the sums directly or recount them, then mark everything dirty; blending adds
 * only the differences its kernels report. Progress is then read from the sums without touching a
 * texel. Code that writes texels_ or opacity_ by another route must update the sums too.
 */
#include "kit/scratch/scratch_mask.h"

#include <algorithm>
#include <cstring>

#include "kit/scratch/scratch_brush.h"
#include "kit/scratch/scratch_kernels.h"

namespace Velmora {

void MaskRect::Add(const MaskRect& o) {
    // Empty rectangles are left out of the union; otherwise the default one at (0, 0) would
    // stretch the result to the origin.
    if (o.Empty()) return;
    if (Empty()) {
        *this = o;
        return;
    }
    x0 = std::min(x0, o.x0);
    y0 = std::min(y0, o.y0);
    x1 = std::max(x1, o.x1);
    y1 = std::max(y1, o.y1);
}

// texels_ is sized from the clamped members, which works because width_ and height_ are declared
// before it.
ScratchMask::ScratchMask(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      texels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {
    // Without a picture opacity each texel weighs 255; the other two sums stay 0 because the mask
    // starts cleared.
    opacityTotal_ = 255ull * texels_.size();
    MarkAllDirty();
}

void ScratchMask::SizeFor(eng::Vec2 imageSize, ScratchQuality quality, int& width, int& height) {
    const float q = static_cast<float>(QualityDivisor(quality));
    auto axis = [q](float size) {
        const float n = size / q;
        // Also rejects NaN; the upper cap keeps a broken template from asking for gigabytes.
        if (!(n >= 1.0f)) return 1;
        // The cast truncates: 513 pixels with a divisor of 2 give 256 texels. Capping first also
        // keeps infinity out of the cast.
        return static_cast<int>(std::min(n, 16384.0f));
    };
    width = axis(imageSize.x);
    height = axis(imageSize.y);
}

ScratchMask ScratchMask::ForImage(eng::Vec2 imageSize, ScratchQuality quality) {
    int w = 1, h = 1;
    SizeFor(imageSize, quality, w, h);
    return ScratchMask(w, h);
}

void ScratchMask::Fill(uint8_t value) {
    std::memset(texels_.data(), value, texels_.size());
    sum_ = static_cast<uint64_t>(value) * texels_.size();
    // With one value everywhere, the weighted sum factors into value x total opacity, so no
    // recount is needed.
    weightedSum_ = static_cast<uint64_t>(value) * opacityTotal_;
    MarkAllDirty();
}

void ScratchMask::CopyFrom(const ScratchMask& other) {
    if (&other == this) return;
    if (other.width_ == width_ && other.height_ == height_) {
        std::memcpy(texels_.data(), other.texels_.data(), texels_.size());
        sum_ = other.sum_;
        // The plain sum can be copied, but the weighted one depends on this mask's own opacity.
        // The other mask's weighted sum is usable only when both opacities are identical.
        if (opacity_.empty()) {
            weightedSum_ = sum_ * 255;
        } else if (opacity_ == other.opacity_) {
            weightedSum_ = other.weightedSum_;
        } else {
            Recount();
        }
        MarkAllDirty();
        return;
    }
    LoadPixels(other.texels_.data(), other.width_, other.height_);
}

void ScratchMask::LoadPixels(const uint8_t* pixels, int width, int height) {
    if (pixels == nullptr || width < 1 || height < 1) {
        Fill(0);
        return;
    }
    if (width == width_ && height == height_) {
        std::memcpy(texels_.data(), pixels, texels_.size());
    } else {
        ResampleBilinear(pixels, width, height, texels_.data(), width_, height_);
    }
    // Resampling changes the texel values, so the sums come from the stored result and not from
    // the source picture.
    Recount();
    MarkAllDirty();
}

void ScratchMask::Assign(const uint8_t* texels) {
    std::memcpy(texels_.data(), texels, texels_.size());
    Recount();
    MarkAllDirty();
}

void ScratchMask::SetOpacity(const uint8_t* alpha, int width, int height) {
    if (alpha == nullptr || width < 1 || height < 1) {
        opacity_.clear();
    } else {
        opacity_.resize(texels_.size());
        if (width == width_ && height == height_) {
            std::memcpy(opacity_.data(), alpha, opacity_.size());
        } else {
            ResampleBilinear(alpha, width, height, opacity_.data(), width_, height_);
        }
    }
    // New weights change the weighted sum and the total but no texel, so the dirty rectangle stays
    // as it was.
    Recount();
}

void ScratchMask::Recount() {
    uint64_t sum = 0, weighted = 0, total = 0;
    if (opacity_.empty()) {
        for (uint8_t t : texels_) sum += t;
        weighted = sum * 255;
        total = 255ull * texels_.size();
    } else {
        for (size_t i = 0; i < texels_.size(); ++i) {
            sum += texels_[i];
            weighted += static_cast<uint64_t>(texels_[i]) * opacity_[i];
            total += opacity_[i];
        }
    }
    sum_ = sum;
    weightedSum_ = weighted;
    opacityTotal_ = total;
}

int ScratchMask::ProgressByte(bool opacityWeighted) const {
    // round(a / b) with halves up, in integers: floor((2a + b) / 2b).
    if (opacityWeighted && !opacity_.empty()) {
        // A fully transparent picture has no weight to divide by.
        if (opacityTotal_ == 0) return 0;
        // Both sums carry the same opacity weights, so the quotient stays within 0..255.
        return static_cast<int>((2 * weightedSum_ + opacityTotal_) / (2 * opacityTotal_));
    }
    const uint64_t n = texels_.size();
    // Two texels with sum 255 average 127.5, and (510 + 2) / 4 gives 128. The mask has at least
    // one texel, so n is never 0.
    return static_cast<int>((2 * sum_ + n) / (2 * n));
}

MaskRect ScratchMask::TakeDirtyRect() {
    MaskRect r = dirty_;
    dirty_ = {};
    return r;
}

bool ScratchMask::BlendSpan(int y, int x0, int count, const uint8_t* amounts, ScratchMode mode) {
    return BlendBlock(x0, y, count, 1, amounts, count, mode);
}

bool ScratchMask::BlendBlock(int x0, int y0, int width, int height, const uint8_t* amounts, int stride,
                             ScratchMode mode, int reach) {
    if (width <= 0 || height <= 0) return false;
    // A reach below width, such as the default 0, falls back to the width itself.
    const int run = std::max(width, reach);
    // The sum of changes per row is what keeps the running sums exact; all changes share one sign, so a
    // row whose sum is 0 changed nothing.
    int64_t delta = 0;
    int64_t weightedDelta = 0;
    int firstRow = -1, lastRow = -1;
    const bool erase = mode == ScratchMode::Erase;
    for (int r = 0; r < height; ++r) {
        // The kernels do not check bounds, so columns x0 to x0 + run and all the rows must lie
        // inside the mask.
        uint8_t* row = texels_.data() + Index(x0, y0 + r);
        const uint8_t* a = amounts + static_cast<size_t>(r) * stride;
        int64_t rowDelta = 0;
        if (opacity_.empty()) {
            // The kernels return how much the texels really moved after saturation: adding 20 to
            // 250 counts as 5. Summing the requested amounts would make progress drift.
            rowDelta = erase ? static_cast<int64_t>(kernels::AddSaturate(row, a, run))
                             : -static_cast<int64_t>(kernels::SubSaturate(row, a, run));
            weightedDelta += rowDelta * 255;
        } else {
            const uint8_t* op = opacity_.data() + Index(x0, y0 + r);
            // The kernel adds to change, so it must start at 0 for each row.
            uint32_t change = 0;
            const uint64_t weighted = erase ? kernels::SaturateWeighted<true>(row, a, op, run, change)
                                            : kernels::SaturateWeighted<false>(row, a, op, run, change);
            rowDelta = erase ? static_cast<int64_t>(change) : -static_cast<int64_t>(change);
            weightedDelta += erase ? static_cast<int64_t>(weighted) : -static_cast<int64_t>(weighted);
        }
        if (rowDelta != 0) {
            // Only the first and last changed rows are kept. Unchanged rows between them stay in
            // the dirty rectangle, while those at the top and bottom are trimmed.
            if (firstRow < 0) firstRow = y0 + r;
            lastRow = y0 + r;
            delta += rowDelta;
        }
    }
    if (firstRow < 0) return false;
    // Restore gives negative deltas, so the addition is done in signed arithmetic. The result
    // cannot drop below 0, since no texel loses more than it held.
    sum_ = static_cast<uint64_t>(static_cast<int64_t>(sum_) + delta);
    weightedSum_ = static_cast<uint64_t>(static_cast<int64_t>(weightedSum_) + weightedDelta);
    // Columns are not trimmed to the changed texels, and width is used instead of run to leave out
    // the zero padding.
    dirty_.Add({x0, firstRow, x0 + width, lastRow + 1});
    return true;
}

}  // namespace Velmora
