/*
 * Converts points between world space, the surface's local space, picture pixels and mask texels,
 * and finds texture coordinates on a triangle. World points pass through local space, where the
 * world scale is applied to match boundsSize. Nothing is clamped, so points off the surface give
 * coordinates outside the picture.
 */
#include "kit/scratch/scratch_mapping.h"

#include <cmath>

namespace Velmora {

eng::Vec2 ScratchSurfaceMapping::RectBoundsSize(eng::Vec2 rectSize, eng::Vec3 worldScale, bool orthographicOrOverlay) {
    if (!orthographicOrOverlay) return rectSize;
    return {rectSize.x * worldScale.x, rectSize.y * worldScale.y};
}

eng::Vec2 ScratchSurfaceMapping::LocalToPixel(eng::Vec3 local, eng::Vec3 s) const {
    // With bounds 2, image size 200 and scale 1, local 0.5 becomes (0.5 + 1) x 200 / 2 = pixel
    // 150.
    return {(local.x * s.x + boundsSize.x / 2) * imageSize.x / boundsSize.x,
            (local.y * s.y + boundsSize.y / 2) * imageSize.y / boundsSize.y};
}

eng::Vec3 ScratchSurfaceMapping::PixelToLocal(eng::Vec2 pixel, eng::Vec3 s) const {
    return {(pixel.x * boundsSize.x / imageSize.x - boundsSize.x / 2) / s.x,
            (pixel.y * boundsSize.y / imageSize.y - boundsSize.y / 2) / s.y, 0.0f};
}

eng::Vec2 ScratchSurfaceMapping::WorldToPixel(eng::Vec3 world, const eng::Mat4& surfaceLocalToWorld,
                                              eng::Vec3 surfaceWorldScale) const {
    // The inverse matrix takes the scale out of the point, so LocalToPixel needs it passed
    // separately to get back to world units.
    return LocalToPixel(surfaceLocalToWorld.Inverse().MultiplyPoint(world), surfaceWorldScale);
}

eng::Vec3 ScratchSurfaceMapping::PixelToWorld(eng::Vec2 pixel, const eng::Mat4& surfaceLocalToWorld,
                                              eng::Vec3 surfaceWorldScale) const {
    return surfaceLocalToWorld.MultiplyPoint(PixelToLocal(pixel, surfaceWorldScale));
}

eng::Vec2 ScratchSurfaceMapping::PixelToTexel(eng::Vec2 pixel, const ScratchMask& mask) const {
    const eng::Vec2 uv = PixelToUv(pixel);
    return {uv.x * static_cast<float>(mask.Width()), uv.y * static_cast<float>(mask.Height())};
}

eng::Rect ScratchSurfaceMapping::TexelRectToPixels(const MaskRect& r, const ScratchMask& mask) const {
    // For a 400-pixel picture and a 100-texel mask, texels [10, 20) become x 40, width 40.
    const float sx = imageSize.x / static_cast<float>(mask.Width());
    const float sy = imageSize.y / static_cast<float>(mask.Height());
    return {r.x0 * sx, r.y0 * sy, (r.x1 - r.x0) * sx, (r.y1 - r.y0) * sy};
}

Triangle Triangle::ForBounds(eng::Vec2 boundsSize) {
    const float bx = boundsSize.x / 2, by = boundsSize.y / 2;
    return {{-bx, -by, 0}, {-bx, by, 0}, {bx, by, 0}, {0, 0}, {0, 1}, {1, 1}};
}

eng::Vec2 Triangle::GetUV(eng::Vec3 p) const {
    const eng::Vec3 e0 = v1_ - v0_, e1 = v2_ - v0_, ep = p - v0_;
    const float d00 = eng::Vec3::Dot(e0, e0), d01 = eng::Vec3::Dot(e0, e1), d11 = eng::Vec3::Dot(e1, e1);
    const float dp0 = eng::Vec3::Dot(ep, e0), dp1 = eng::Vec3::Dot(ep, e1);
    const float denom = d00 * d11 - d01 * d01;
    // Collinear or coinciding corners make the determinant vanish, and the weights below divide by
    // it.
    if (std::fabs(denom) < 1e-20f) return {};
    // Weights may leave 0..1, so the card's one triangle serves its whole rectangle: for 2 x 2
    // bounds, (1, -1) gets b0 = 1, b1 = -1, b2 = 1 and thus UV (1, 0).
    const float b1 = (d11 * dp0 - d01 * dp1) / denom;
    const float b2 = (d00 * dp1 - d01 * dp0) / denom;
    const float b0 = 1.0f - b1 - b2;
    return uv0_ * b0 + uv1_ * b1 + uv2_ * b2;
}

}  // namespace Velmora
