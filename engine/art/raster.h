#pragma once
// Anti-aliased vector rasteriser for the procedural art. Shapes are signed distance functions
// (negative inside) evaluated at pixel centres; coverage is the distance mapped over one pixel,
// which is exact for axis-aligned edges and close to analytic elsewhere, and needs no supersampling.
// Canvas coordinates are pixels, x right, y down, (0,0) the top-left corner of the top-left pixel.
#include <cstdint>
#include <vector>

#include "engine/art/image.h"
#include "engine/core/math.h"

namespace eng::raster {

// Affine map: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const;  // this after o
    Affine Inverse() const;                   // identity when singular
    float ScaleFactor() const;                // sqrt(|det|): how much distances grow
    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Rotate(float degrees);  // clockwise on screen (y down)
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
};

enum class ShapeType { Rect, Ellipse, Polygon, Ring, Line };

struct Shape {
    ShapeType type = ShapeType::Rect;
    Rect rect;                 // Rect
    float radius = 0;          // Rect: corner radius; Polygon: grows the outline with round corners
    Vec2 center, radii;        // Ellipse (radii x, y); Ring (center)
    float inner = 0, outer = 0;  // Ring radii
    bool arc = false;          // Ring: only the arc from arcStart to arcEnd (degrees, 0 up, clockwise), round caps
    float arcStart = 0, arcEnd = 360;
    std::vector<Vec2> points;  // Polygon (closed), Line (open polyline)
    float width = 0;           // Line stroke width

    Rect Bounds() const;          // local bounds of the covered area
    float Distance(Vec2 p) const;  // signed distance, negative inside
};

Shape MakeRect(Rect r, float cornerRadius = 0);
Shape MakeEllipse(Vec2 center, Vec2 radii);
Shape MakePolygon(std::vector<Vec2> points, float round = 0);
Shape MakeStar(Vec2 center, int points, float outerRadius, float innerRadius, float rotationDeg = 0, float round = 0);
Shape MakeRing(Vec2 center, float inner, float outer);
Shape MakeArc(Vec2 center, float inner, float outer, float startDeg, float endDeg);
Shape MakeLine(std::vector<Vec2> points, float width);

enum class FillType { Solid, Linear, Radial, Noise, Stripes, Bubbles };

struct GradientStop {
    float t = 0;
    Color color;
};

struct Fill {
    FillType type = FillType::Solid;
    std::vector<GradientStop> stops{{0, Color::White()}};  // Solid uses the first; Noise/Bubbles the first two
    // Linear: from -> to in fractions of the shape's bounds (default top to bottom).
    Vec2 from{0.5f, 0}, to{0.5f, 1};
    // Radial: centre in fractions of the bounds; radius in fractions of half the larger side.
    Vec2 center{0.5f, 0.5f};
    float radius = 1;
    // Noise: fbm value noise of feature size `scale` px, thresholded into ragged blobs.
    float scale = 40, threshold = 0.5f, softness = 0.08f, opacity = 0.85f;
    int octaves = 4;
    uint32_t seed = 1;
    // Stripes: band width in px and direction in degrees (0: vertical bands).
    float stripeWidth = 20, angle = 0;
    // Bubbles: radius range in px and the chance that a grid cell holds one.
    float minRadius = 6, maxRadius = 18, density = 0.7f;

    // Straight RGBA at local point p; `px` is the size of one canvas pixel in local units.
    Color Eval(Vec2 p, const Rect& bounds, float px) const;
    Color BaseColor() const;  // the colour an outline is derived from
};

struct Outline {
    float width = 0;  // px, centred on the edge; 0 = none
    Color color = Color::Black();
};

struct Shadow {
    bool enabled = false;
    Color color{0, 0, 0, 0.18f};
    Vec2 offset{0, 8};  // canvas px (y down: 8 px below)
    float blur = 12;    // px
};

// Value noise and fbm in [0, 1], seeded and platform-independent in their integer part.
float ValueNoise(Vec2 p, uint32_t seed);
float Fbm(Vec2 p, int octaves, uint32_t seed);

// Three box passes approximate a gaussian of sigma ~ radius; runs in O(w*h) whatever the radius.
void BlurAlpha(std::vector<float>& alpha, int width, int height, float blur);

// Premultiplied float RGBA accumulation buffer.
class Canvas {
public:
    Canvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    struct DrawParams {
        Affine toCanvas;       // local shape space -> canvas pixels
        float opacity = 1;
        bool erase = false;    // cut the coverage out of what is below instead of painting
        Outline outline;
        Shadow shadow;
    };
    void Draw(const Shape& shape, const Fill& fill, const DrawParams& params);
    // A soft shadow of everything drawn so far, placed underneath it.
    void DropShadow(const Shadow& shadow);

    // Premultiplied RGBA at a pixel (tests).
    const float* Pixel(int x, int y) const { return &px_[(size_t(y) * size_t(width_) + size_t(x)) * 4]; }
    Image ToImage() const;
    // Pixels visited by the draws so far (each draw's box, its shadow's too): what a sprite costs to build.
    int64_t pixelWork() const { return pixelWork_; }

private:
    void Blend(size_t i, Color c, float cov);
    int width_, height_;
    std::vector<float> px_;
    int64_t pixelWork_ = 0;
};

inline float CoverageFromDistance(float d) { return mathf::Clamp01(0.5f - d); }

}  // namespace eng::raster
