#pragma once
// CPU side of a scratch card's renderer: owns the mask and draws brush stamps, lines and fills into it.
//
// Positions are in picture pixels (the card's imageSize), as the card's input produces them. A stamp is the
// brush rectangle of the picture-pixel size brush x BrushScale x factor around its centre, in mask
// coordinates (0..1 on both axes); it covers the mask texels whose centres fall inside it and adds (Erase)
// or subtracts (Restore) the bilinearly sampled brush alpha, saturating at 0 and 255.
//
// An axis-aligned stamp has its corner snapped to a fraction of a texel (SnappedCorner), so stamps of one
// size fall into a few sub-texel phases and each phase's amounts are filtered once and then reused.
#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/math.h"
#include "kit/scratch/scratch_brush.h"
#include "kit/scratch/scratch_mask.h"
#include "kit/scratch/scratch_types.h"

namespace Velmora {

class ScratchCardRenderer {
public:
    explicit ScratchCardRenderer(eng::Vec2 imageSize, ScratchQuality quality = ScratchQuality::High);

    // A fresh mask of (int)(imageSize / quality) texels, cleared (a new render texture).
    void CreateRenderTexture(eng::Vec2 imageSize, ScratchQuality quality);

    ScratchMask& Mask() { return mask_; }
    const ScratchMask& Mask() const { return mask_; }
    eng::Vec2 ImageSize() const { return imageSize_; }
    ScratchQuality Quality() const { return quality_; }

    // Something was drawn into the mask since the last scratch start.
    bool IsScratched = false;

    // The card's brush settings, forwarded by the card.
    void SetBrush(ScratchBrush brush);
    const ScratchBrush& Brush() const { return brush_; }
    eng::Vec2 BrushScale{1, 1};
    ScratchMode Mode = ScratchMode::Erase;
    bool CanRotateTip = false;

    // The stamp rectangle in mask coordinates for a stamp centred at pixel with factor.
    eng::Rect StampRect(eng::Vec2 pixel, float factor) const;
    // Whether that stamp (turned by tipAngle when CanRotateTip) overlaps the unit square.
    bool StampReachesSurface(const eng::Rect& rect, float tipAngle) const;

    // One stamp; tipAngle (degrees) turns it when CanRotateTip. Returns whether it was drawn.
    bool ScratchHole(eng::Vec2 pixel, float factor = 1.0f, float tipAngle = 0.0f);
    // Stamps every `quality` pixels from start towards end, end itself left out. Returns the stamps drawn.
    int ScratchLine(eng::Vec2 start, eng::Vec2 end, float factor = 1.0f, float tipAngle = 0.0f);

    void FillInstantly();   // every texel scratched
    void ClearInstantly();  // every texel clear

    // (int)|end - start| / quality: the number of stamps along a segment.
    static int LineStampCount(eng::Vec2 start, eng::Vec2 end, int quality);

    // Sub-texel positions an axis-aligned stamp of size texels (on one axis) snaps its corner to. The
    // corner moves by half a phase at most: 1/32 of a texel up to 32 texels, 1/16 up to 96, 1/8 beyond.
    static int CornerPhases(float sizeTexels);
    // The corner, in texels, of an axis-aligned stamp on one axis: corner01 x texels snapped to
    // 1/CornerPhases(size01 x texels); a covered texel x samples the brush at
    // (x + 0.5 - corner) / (size01 x texels), computed in doubles.
    static double SnappedCorner(float corner01, float size01, int texels);

    // Bytes the cached stamp amounts may take at first before the least recently used are dropped. The
    // budget doubles each time a dropped block is needed again (the card's stamps in use do not fit), up
    // to kStampCacheMaxBytes, so steady play filters each size and phase once.
    static constexpr size_t kStampCacheBytes = size_t{4} << 20;
    static constexpr size_t kStampCacheMaxBytes = size_t{64} << 20;
    size_t StampCacheBytes() const { return blockBytes_; }
    size_t StampCacheBudget() const { return stampBudget_; }
    // Caps how far the budget may grow (at least the first budget; benches compare with a fixed one).
    void SetStampCacheCeiling(size_t bytes) { ceiling_ = std::max(bytes, kStampCacheBytes); }
    // Blocks filtered since the renderer was made, and of them those filtered again after being dropped.
    uint64_t FilterCalls() const { return filterCalls_; }
    uint64_t Refilters() const { return refilters_; }

private:
    // One axis of an axis-aligned stamp: the covered texels are corner + j for j in [lo, hi] whose
    // brush coordinate ((j + 0.5 - phase / phases) / size) lies in [0, 1).
    struct StampAxis {
        int64_t corner = 0;
        int phase = 0, phases = 1;
        float size = 0;
        int64_t lo = 0, hi = -1;
    };
    // The filtered amounts of one stamp size and phase pair; amounts[r x stride + k] is the texel
    // (corner.x + firstX + k, corner.y + firstY + r); columns from width to stride are 0.
    struct StampBlock {
        int64_t firstX = 0, firstY = 0;
        int width = 0, height = 0, stride = 0;
        std::vector<uint8_t> amounts;
        uint64_t lastUse = 0;
    };
    struct BlockKey {
        uint32_t width, height;  // the sizes' float bits
        int phaseX, phaseY;
        bool operator==(const BlockKey&) const = default;
    };
    struct BlockKeyHash {
        size_t operator()(const BlockKey& k) const;
    };

    void DrawStamp(const eng::Rect& rect, float tipAngle);
    void DrawAxisAligned(const eng::Rect& rect);
    void DrawTurned(const eng::Rect& rect, float tipAngle);
    static bool MakeAxis(float corner01, float size01, int texels, StampAxis& axis);
    // Taps of the covered offsets in [a, b]; first is the offset of taps[0].
    static bool AxisTaps(const StampAxis& axis, int64_t a, int64_t b, int brushTexels, int64_t& first,
                         std::vector<BilinearTap>& taps);
    // Filters the brush through the taps into block.amounts (colTaps_ across, rowTaps_ down).
    void FilterBlock(StampBlock& block);
    const StampBlock* CachedBlock(const StampAxis& ax, const StampAxis& ay);
    void ClearStampCache();

    eng::Vec2 imageSize_;
    ScratchQuality quality_;
    ScratchMask mask_;
    ScratchBrush brush_;

    // Scratch buffers reused between stamps.
    std::vector<BilinearTap> colTaps_, rowTaps_;
    std::vector<uint16_t> rowBlend_;  // horizontally filtered brush rows, in 1/256
    std::vector<int> rowBlendIndex_;  // brush row -> slot in rowBlend_, -1 when not filtered yet
    std::vector<uint8_t> amounts_;
    struct TapRun {
        int first, count;
        bool pairs;  // taps (i, i + 1), (i + 1, i + 2), ... with one weight
    };
    std::vector<TapRun> runs_;
    std::unordered_map<BlockKey, StampBlock, BlockKeyHash> blocks_;
    size_t blockBytes_ = 0;
    size_t stampBudget_ = kStampCacheBytes, ceiling_ = kStampCacheMaxBytes;
    uint64_t useClock_ = 0;
    uint64_t filterCalls_ = 0, refilters_ = 0;
    bool grownSinceDrop_ = false;
    std::unordered_set<BlockKey, BlockKeyHash> dropped_;  // keys evicted since the brush was set
    StampBlock scratchBlock_;  // a stamp too large to cache, clipped to the mask
};

}  // namespace Velmora
