#pragma once
// World <-> picture-pixel <-> mask mapping of a scratch surface (orthographic cameras and overlay canvases;
// perspective cameras go through Triangle).
//
// boundsSize is the surface's size in world units (the renderer's world bounds, or a UI rectangle's size x
// world scale), imageSize the picture's size in pixels. Picture pixels run from the surface's lower-left
// corner; the mask spans the picture on both axes whatever its own texel count.
#include "engine/core/math.h"
#include "kit/scratch/scratch_mask.h"

namespace Velmora {

struct ScratchSurfaceMapping {
    eng::Vec2 imageSize{1, 1};
    eng::Vec2 boundsSize{1, 1};

    // A UI rectangle's bounds: its size times the world scale for an orthographic camera or an overlay
    // canvas, else its size.
    static eng::Vec2 RectBoundsSize(eng::Vec2 rectSize, eng::Vec3 worldScale, bool orthographicOrOverlay);

    // p (a point in the surface's local space): (p x worldScale + boundsSize / 2) x imageSize / boundsSize.
    // A zero bounds axis gives a non-finite position, which the renderer does not draw.
    eng::Vec2 LocalToPixel(eng::Vec3 local, eng::Vec3 surfaceWorldScale) const;
    eng::Vec3 PixelToLocal(eng::Vec2 pixel, eng::Vec3 surfaceWorldScale) const;
    // The tip's world position through the surface's local-to-world matrix.
    eng::Vec2 WorldToPixel(eng::Vec3 world, const eng::Mat4& surfaceLocalToWorld, eng::Vec3 surfaceWorldScale) const;
    eng::Vec3 PixelToWorld(eng::Vec2 pixel, const eng::Mat4& surfaceLocalToWorld, eng::Vec3 surfaceWorldScale) const;

    // Mask coordinates (0..1 on both axes).
    eng::Vec2 PixelToUv(eng::Vec2 pixel) const { return {pixel.x / imageSize.x, pixel.y / imageSize.y}; }
    // Mask texel coordinates (texel x covers [x, x + 1)).
    eng::Vec2 PixelToTexel(eng::Vec2 pixel, const ScratchMask& mask) const;
    // A dirty texel rectangle back in picture pixels (for a partial upload of a picture-sized texture).
    eng::Rect TexelRectToPixels(const MaskRect& rect, const ScratchMask& mask) const;
};

// One textured triangle: turns a point of its plane into a texture coordinate by barycentric weights.
class Triangle {
public:
    Triangle() = default;
    Triangle(eng::Vec3 v0, eng::Vec3 v1, eng::Vec3 v2, eng::Vec2 uv0, eng::Vec2 uv1, eng::Vec2 uv2)
        : v0_(v0), v1_(v1), v2_(v2), uv0_(uv0), uv1_(uv1), uv2_(uv2) {}
    // The card's triangle for half sizes boundsSize / 2: (-bx, -by), (-bx, by), (bx, by) with (0,0), (0,1), (1,1).
    static Triangle ForBounds(eng::Vec2 boundsSize);
    // A degenerate triangle gives (0, 0).
    eng::Vec2 GetUV(eng::Vec3 point) const;

private:
    eng::Vec3 v0_, v1_, v2_;
    eng::Vec2 uv0_, uv1_, uv2_;
};

}  // namespace Velmora
