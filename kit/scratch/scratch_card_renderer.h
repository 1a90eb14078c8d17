#pragma once
// CPU side of a scratch card's renderer: owns the mask and draws brush stamps, lines and fills into it.
//
// Positions are in picture pixels (the card's imageSize), as the card's input produces them. A stamp is the
// brush rectangle of the picture-pixel size brush x BrushScale x factor around its centre, in mask
// coordinates (0..1 on both axes); it covers the mask texels whose centres fall inside it and adds (Erase)
// or subtracts (Restore) the bilinearly sampled brush alpha, saturating at 0 and 255.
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

private:
    void DrawStamp(const eng::Rect& rect, float tipAngle);
    void DrawAxisAligned(const eng::Rect& rect);
    void DrawTurned(const eng::Rect& rect, float tipAngle);
    bool ColumnTaps(float origin, float size, int texels, int brushTexels, int& first, std::vector<BilinearTap>& taps) const;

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
    // The last axis-aligned stamp's amounts, reused while the taps stay the same (a stroke moving a whole
    // number of texels per stamp); the taps decide every amount, so reuse is exact.
    std::vector<BilinearTap> cachedCols_, cachedRows_;
    std::vector<uint8_t> cachedAmounts_;
};

}  // namespace Velmora
