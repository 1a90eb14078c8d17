#pragma once
// The mask of a scratch surface on the CPU: one byte per texel, 255 = scratched (the layer is hidden there),
// 0 = not scratched. Only the red channel of the GPU version ever mattered, so one channel is kept.
//
// The mask keeps integer running sums of its texels (plain, and weighted by the picture's opacity for
// pictures with transparent parts), updated by every texel that changes, so progress is O(1). It also keeps
// a dirty rectangle for the renderer's upload.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "kit/scratch/scratch_types.h"

namespace Velmora {

// Half-open texel rectangle [x0, x1) x [y0, y1).
struct MaskRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
    void Add(const MaskRect& o);
    bool operator==(const MaskRect&) const = default;
};

class ScratchMask {
public:
    static constexpr uint8_t kScratched = 255;

    // 1 x 1, cleared.
    ScratchMask() : ScratchMask(1, 1) {}
    // Sizes below 1 become 1: a mask never has a zero size. Starts cleared.
    ScratchMask(int width, int height);

    // (int)(imageSize / quality) per axis, at least 1.
    static void SizeFor(eng::Vec2 imageSize, ScratchQuality quality, int& width, int& height);
    static ScratchMask ForImage(eng::Vec2 imageSize, ScratchQuality quality);

    int Width() const { return width_; }
    int Height() const { return height_; }
    int TexelCount() const { return width_ * height_; }
    const uint8_t* Data() const { return texels_.data(); }
    uint8_t At(int x, int y) const { return texels_[Index(x, y)]; }

    // Every texel to value (255 fill, 0 clear).
    void Fill(uint8_t value);
    // Copies another mask's texels (resampled bilinearly when the sizes differ); this mask keeps its opacity.
    void CopyFrom(const ScratchMask& other);
    // Loads a picture's channel (width x height bytes, row 0 at the bottom), resampled to the mask's size.
    void LoadPixels(const uint8_t* pixels, int width, int height);
    // Replaces every texel with a buffer of exactly TexelCount() bytes.
    void Assign(const uint8_t* texels);

    // Opacity of the surface picture (alpha, width x height bytes), resampled to the mask: texels weigh by it
    // in the opacity-weighted progress. nullptr or an empty size removes it.
    void SetOpacity(const uint8_t* alpha, int width, int height);
    bool HasOpacity() const { return !opacity_.empty(); }
    uint8_t OpacityAt(int x, int y) const { return opacity_.empty() ? 255 : opacity_[Index(x, y)]; }

    // Running sums.
    uint64_t Sum() const { return sum_; }                    // sum of texels
    uint64_t WeightedSum() const { return weightedSum_; }    // sum of texel x opacity
    uint64_t OpacityTotal() const { return opacityTotal_; }  // sum of opacity

    // round(mean x 255): the byte an 8-bit one-pixel read-back of the mean returns. With opacityWeighted
    // (and opacity set) transparent texels are left out; a fully transparent picture measures 0.
    int ProgressByte(bool opacityWeighted) const;
    float Progress(bool opacityWeighted) const { return static_cast<float>(ProgressByte(opacityWeighted)) / 255.0f; }

    // Union of the texels changed since the last take (it may also hold covered texels that kept their value).
    MaskRect DirtyRect() const { return dirty_; }
    MaskRect TakeDirtyRect();

    // The stamping kernel: adds (Erase) or subtracts (Restore) amounts[0..count) to the texels of row y from
    // column x0, with saturation. The span must lie inside the mask. Returns whether any texel changed.
    bool BlendSpan(int y, int x0, int count, const uint8_t* amounts, ScratchMode mode);
    // The same over a block of rows; amounts row r starts at amounts + r x stride. With reach > width the
    // amounts from width to reach are 0 and the kernel may run over them (whole vectors; still inside the
    // mask); they change nothing and stay out of the dirty rectangle.
    bool BlendBlock(int x0, int y0, int width, int height, const uint8_t* amounts, int stride, ScratchMode mode,
                    int reach = 0);

private:
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }
    void Recount();
    void MarkAllDirty() { dirty_ = {0, 0, width_, height_}; }

    int width_ = 1;
    int height_ = 1;
    std::vector<uint8_t> texels_;
    std::vector<uint8_t> opacity_;  // empty: fully opaque
    uint64_t sum_ = 0;
    uint64_t weightedSum_ = 0;
    uint64_t opacityTotal_ = 0;
    MaskRect dirty_;
};

}  // namespace Velmora
