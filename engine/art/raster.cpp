/*
 * Draws shapes into a float RGBA canvas, premultiplied by alpha, by signed distance: negative
 * inside a shape, positive outside. Canvas::Draw takes each pixel centre back into the shape's own
 * space, asks Shape::Distance for the edge, scales the answer to pixels, and turns it into
 * coverage that weighs the colour from Fill::Eval and the outline. Shadows use the same coverage
 * as a mask softened by BlurAlpha. Each draw blends over what is already there, so call order
 * shows, and ToImage divides the alpha out again at the end.
 */
#include "engine/art/raster.h"

#include "engine/art/worker_pool.h"

#include <algorithm>
#include <cmath>

namespace eng::raster {

// The product applies o first and this second, so o's translation passes through this matrix:
// scale by 2 times move by 3 takes x = 1 to 8.
Affine Affine::operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::Inverse() const {
    float det = a * d - b * c;
    // A flattened transform has no inverse; a default Affine comes back instead of infinities.
    if (std::fabs(det) < 1e-12f) return {};
    float id = 1.0f / det;
    Affine r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Chosen so that the inverse takes the point (tx, ty) back to the origin.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

// The root of the area change: scales of 2 and 8 give 4. Under uneven scaling, distances
// multiplied by it are therefore averages, not exact.
float Affine::ScaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }

// Positive angles turn +x towards +y, which is clockwise on a canvas whose rows run down.
Affine Affine::Rotate(float degrees) {
    float s = std::sin(degrees * kDeg2Rad), co = std::cos(degrees * kDeg2Rad);
    return {co, s, -s, co, 0, 0};
}

// ---- shapes ----

Shape MakeRect(Rect r, float cornerRadius) {
    Shape s;
    s.type = ShapeType::Rect;
    s.rect = r;
    // Half the shorter side is the most a corner can take: a 40 x 10 rectangle asked for 8 gets 5.
    s.radius = std::clamp(cornerRadius, 0.0f, std::min(r.width, r.height) * 0.5f);
    return s;
}

Shape MakeEllipse(Vec2 center, Vec2 radii) {
    Shape s;
    s.type = ShapeType::Ellipse;
    s.center = center;
    // Kept above zero because EllipseDistance divides by both radii.
    s.radii = {std::max(radii.x, 1e-3f), std::max(radii.y, 1e-3f)};
    return s;
}

// Rounding grows the polygon outwards: Distance subtracts the radius, so corners become arcs, and
// Bounds widens to match.
Shape MakePolygon(std::vector<Vec2> points, float round) {
    Shape s;
    s.type = ShapeType::Polygon;
    s.points = std::move(points);
    s.radius = std::max(round, 0.0f);
    return s;
}

// Vertices alternate between the outer and inner radius, starting straight up at rotation 0. Five
// points give ten vertices, 36 degrees apart.
Shape MakeStar(Vec2 center, int points, float outerRadius, float innerRadius, float rotationDeg, float round) {
    std::vector<Vec2> pts;
    int n = std::max(points, 2);
    for (int i = 0; i < n * 2; ++i) {
        float ang = (rotationDeg + 180.0f * float(i) / float(n)) * kDeg2Rad;
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        pts.push_back({center.x + std::sin(ang) * r, center.y - std::cos(ang) * r});
    }
    return MakePolygon(std::move(pts), round);
}

Shape MakeRing(Vec2 center, float inner, float outer) {
    Shape s;
    s.type = ShapeType::Ring;
    s.center = center;
    // The radii may come in either order; the smaller becomes the inner one.
    s.inner = std::max(0.0f, std::min(inner, outer));
    s.outer = std::max(inner, outer);
    return s;
}

Shape MakeArc(Vec2 center, float inner, float outer, float startDeg, float endDeg) {
    Shape s = MakeRing(center, inner, outer);
    // A sweep of 360 degrees or more stays a plain ring, so it gets no end caps.
    if (std::fabs(endDeg - startDeg) < 360.0f) {
        s.arc = true;
        s.arcStart = startDeg;
        s.arcEnd = endDeg;
    }
    return s;
}

Shape MakeLine(std::vector<Vec2> points, float width) {
    Shape s;
    s.type = ShapeType::Line;
    s.points = std::move(points);
    s.width = std::max(width, 0.0f);
    return s;
}

namespace {

Rect PointBounds(const std::vector<Vec2>& pts, float grow) {
    if (pts.empty()) return {};
    float x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (Vec2 p : pts) {
        x0 = std::min(x0, p.x); y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x); y1 = std::max(y1, p.y);
    }
    return {x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow};
}

// h is how far along the segment the nearest point lies, held to 0..1 so the ends act as round
// caps. A segment of no length is measured as a point.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float bb = Vec2::Dot(ba, ba);
    float h = bb > 0 ? mathf::Clamp01(Vec2::Dot(pa, ba) / bb) : 0.0f;
    return (pa - ba * h).Length();
}

// Finds the nearest edge by squared distance, taking one root at the end, and flips the sign at
// each edge crossed by a horizontal ray from p. An even number of crossings means outside, so
// areas a polygon overlaps twice are holes. With fewer than three points there is no inside and
// the result is not negative.
float PolygonDistance(const std::vector<Vec2>& v, Vec2 p) {
    size_t n = v.size();
    if (n == 0) return 1e9f;
    if (n < 3) return n == 1 ? Vec2::Distance(p, v[0]) : SegmentDistance(p, v[0], v[1]);
    float d = (p - v[0]).SqrLength();
    float s = 1;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float ee = Vec2::Dot(e, e);
        Vec2 b = w - e * (ee > 0 ? mathf::Clamp01(Vec2::Dot(w, e) / ee) : 0.0f);
        d = std::min(d, Vec2::Dot(b, b));
        // One end of the edge's height range is included and the other is not, so a ray through a
        // shared vertex does not count it twice.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// A cheap estimate that is zero on the edge and approximate elsewhere, except for circles, which
// are exact. For radii 4 and 2 and the point (8, 0), k0 = 2 and k1 = 0.5, giving 4.
float EllipseDistance(Vec2 p, Vec2 r) {
    if (std::fabs(r.x - r.y) < 1e-4f) return p.Length() - r.x;
    Vec2 q{p.x / r.x, p.y / r.y};
    Vec2 q2{p.x / (r.x * r.x), p.y / (r.y * r.y)};
    float k0 = q.Length(), k1 = q2.Length();
    // At the centre the formula would be 0 / 0; the edge is the shorter radius away.
    if (k1 < 1e-9f) return -std::min(r.x, r.y);
    return k0 * (k0 - 1.0f) / k1;
}

// 0 degrees is up and angles run clockwise, so 90 is to the right.
Vec2 ArcPoint(Vec2 c, float r, float deg) {
    return {c.x + std::sin(deg * kDeg2Rad) * r, c.y - std::cos(deg * kDeg2Rad) * r};
}

}  // namespace

Rect Shape::Bounds() const {
    switch (type) {
    case ShapeType::Rect: return rect;
    case ShapeType::Ellipse: return {center.x - radii.x, center.y - radii.y, radii.x * 2, radii.y * 2};
    case ShapeType::Ring: return {center.x - outer, center.y - outer, outer * 2, outer * 2};
    case ShapeType::Polygon: return PointBounds(points, radius);
    case ShapeType::Line: return PointBounds(points, width * 0.5f);
    }
    return {};
}

// The result is in the shape's own units, before any canvas scaling. Shapes without points answer
// about 1e9, far enough to cover nothing.
float Shape::Distance(Vec2 p) const {
    switch (type) {
    case ShapeType::Rect: {
        Vec2 half{rect.width * 0.5f, rect.height * 0.5f};
        Vec2 c{rect.x + half.x, rect.y + half.y};
        // Measures from a box shrunk by the corner radius, which is subtracted again at the end.
        // For a 20 x 10 rectangle at the origin with radius 2, the point (23, 5) gives q = (5,
        // -3), and 5 - 2 = 3.
        Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
        Vec2 qm{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        return qm.Length() + std::min(std::max(q.x, q.y), 0.0f) - radius;
    }
    case ShapeType::Ellipse: return EllipseDistance(p - center, radii);
    case ShapeType::Ring: {
        // A ring is a circle of radius mid with a thick stroke: for 6 and 10, mid is 8 and half is
        // 2, so a point 5 from the centre is |5 - 8| - 2 = 1 away.
        float mid = (inner + outer) * 0.5f, half = (outer - inner) * 0.5f;
        Vec2 q = p - center;
        if (arc) {
            // Angle measured from up, clockwise, matching ArcPoint.
            float ang = std::atan2(q.x, -q.y) * kRad2Deg;
            float lo = std::min(arcStart, arcEnd), span = std::fabs(arcEnd - arcStart);
            // Wrapping from the lower end lets an arc pass 360: for 300 to 420, an angle of 30
            // becomes 90, within the span of 120.
            float rel = mathf::Repeat(ang - lo, 360.0f);
            // Beyond the sweep the nearest part is a round cap centred on an arc end, so caps
            // reach past the given angles.
            if (rel > span) {
                float d0 = Vec2::Distance(p, ArcPoint(center, mid, lo));
                float d1 = Vec2::Distance(p, ArcPoint(center, mid, lo + span));
                return std::min(d0, d1) - half;
            }
        }
        return std::fabs(q.Length() - mid) - half;
    }
    case ShapeType::Polygon: return PolygonDistance(points, p) - radius;
    case ShapeType::Line: {
        if (points.empty()) return 1e9f;
        float d = Vec2::Distance(p, points[0]);
        for (size_t i = 1; i < points.size(); ++i) d = std::min(d, SegmentDistance(p, points[i - 1], points[i]));
        return d - width * 0.5f;
    }
    }
    return 1e9f;
}

// ---- noise ----

namespace {

// Unsigned arithmetic wraps by definition, so a cell and seed give the same bits on each run and
// thread.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B9u ^ (uint32_t(x) * 0x85EBCA6Bu) ^ (uint32_t(y) * 0xC2B2AE35u);
    h ^= h >> 16; h *= 0x7FEB352Du;
    h ^= h >> 15; h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

// The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
float Hash01(int32_t x, int32_t y, uint32_t seed) { return float(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f); }

float Smooth(float t) { return t * t * (3 - 2 * t); }
float SmoothStep(float e0, float e1, float x) {
    // With no width the ramp is a hard step, and the division below is avoided.
    if (e1 <= e0) return x < e0 ? 0.0f : 1.0f;
    return Smooth(mathf::Clamp01((x - e0) / (e1 - e0)));
}

Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

// Stops must ascend in t; beyond the ends the end colours hold. Two stops at the same t make a
// hard edge, the first serving up to that t and the second past it.
Color EvalStops(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return Color::White();
    if (t <= stops.front().t) return stops.front().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            return Mix(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].t) / span : 1.0f);
        }
    }
    return stops.back().color;
}

}  // namespace

// Blends the hashed values of the four surrounding grid corners. Flooring, rather than truncating,
// keeps negative positions continuous: -0.25 lies in cell -1 at fraction 0.75.
float ValueNoise(Vec2 p, uint32_t seed) {
    float fx = std::floor(p.x), fy = std::floor(p.y);
    int32_t ix = int32_t(fx), iy = int32_t(fy);
    float tx = Smooth(p.x - fx), ty = Smooth(p.y - fy);
    float a = Hash01(ix, iy, seed), b = Hash01(ix + 1, iy, seed);
    float c = Hash01(ix, iy + 1, seed), d = Hash01(ix + 1, iy + 1, seed);
    return mathf::LerpUnclamped(mathf::LerpUnclamped(a, b, tx), mathf::LerpUnclamped(c, d, tx), ty);
}

// Each octave has half the weight and, as the step (1.6, 1.2) has length 2, twice the frequency.
// Dividing by the weight used, 0.875 for three octaves, keeps the range at 0..1.
float Fbm(Vec2 p, int octaves, uint32_t seed) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < std::max(octaves, 1); ++i) {
        sum += ValueNoise(p, seed + uint32_t(i) * 101u) * amp;
        norm += amp;
        // Rotate a little per octave so the grid does not show.
        p = Vec2{p.x * 1.6f - p.y * 1.2f, p.x * 1.2f + p.y * 1.6f};
        amp *= 0.5f;
    }
    return sum / norm;
}

// ---- fills ----

Color Fill::BaseColor() const {
    if (stops.empty()) return Color::White();
    if (type == FillType::Linear || type == FillType::Radial) {
        // Outlines follow the darkest stop so they stay darker than the whole fill.
        Color best = stops[0].color;
        float lum = 9;
        for (auto& s : stops) {
            float l = s.color.r * 0.3f + s.color.g * 0.59f + s.color.b * 0.11f;
            if (l < lum) { lum = l; best = s.color; }
        }
        return best;
    }
    return stops[0].color;
}

// p and b are in the shape's space, and px is the size of one canvas pixel there, which keeps
// edges inside a pattern about a pixel soft at any scale. The colour returned is not
// premultiplied; Blend does that.
Color Fill::Eval(Vec2 p, const Rect& b, float px) const {
    switch (type) {
    case FillType::Solid: return stops.empty() ? Color::White() : stops[0].color;
    case FillType::Linear: {
        Vec2 A{b.x + from.x * b.width, b.y + from.y * b.height};
        Vec2 B{b.x + to.x * b.width, b.y + to.y * b.height};
        Vec2 ab = B - A;
        float len2 = ab.SqrLength();
        float t = len2 > 0 ? Vec2::Dot(p - A, ab) / len2 : 0.0f;
        return EvalStops(stops, mathf::Clamp01(t));
    }
    case FillType::Radial: {
        Vec2 C{b.x + center.x * b.width, b.y + center.y * b.height};
        // The radius is a share of half the longer side: 1 on a 200 x 100 shape reaches 100.
        float r = std::max(radius * 0.5f * std::max(b.width, b.height), 1e-3f);
        return EvalStops(stops, mathf::Clamp01(Vec2::Distance(p, C) / r));
    }
    case FillType::Noise: {
        Vec2 q = p / std::max(scale, 1e-3f);
        float n = Fbm(q, octaves, seed);
        // Noise below the threshold leaves the pixel clear; softness is how much further it must
        // rise for full strength.
        float a = SmoothStep(threshold, threshold + softness, n);
        if (a <= 0) return Color::Clear();
        Color c0 = stops[0].color;
        Color c = stops.size() > 1 ? Mix(c0, stops[1].color, SmoothStep(0.3f, 0.7f, ValueNoise(q * 2.3f, seed + 7u))) : c0;
        // Denser in the middle of a blotch, thinner at its ragged rim.
        float body = SmoothStep(threshold, threshold + softness * 3.0f, n);
        return c.WithAlpha(c.a * opacity * a * (0.7f + 0.3f * body));
    }
    case FillType::Stripes: {
        if (stops.empty()) return Color::White();
        float w = std::max(stripeWidth, 1e-3f);
        Vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
        // Counts stripe widths from the bounds' corner along the angle, so the stripes themselves
        // run across that direction.
        float u = Vec2::Dot(p - Vec2{b.x, b.y}, dir) / w;
        float fu = std::floor(u);
        float frac = u - fu;
        int n = int(stops.size());
        float band = std::fmod(fu, float(n));  // fu may be far past the int range
        // fmod keeps the sign, so with three colours stripe -1 gives -1 and is moved to 2.
        if (!(band >= 0)) band = std::isnan(band) ? 0 : band + float(n);
        int i = std::clamp(int(band), 0, n - 1);
        Color c = stops[size_t(i)].color;
        // Distance to the nearest stripe edge in pixels. On the edge both colours weigh half; from
        // half a pixel inwards the stripe's own colour stands alone.
        float edgePx = std::min(frac, 1 - frac) * w / std::max(px, 1e-6f);
        if (edgePx < 0.5f) {
            int j = frac < 0.5f ? (i + n - 1) % n : (i + 1) % n;
            c = Mix(stops[size_t(j)].color, c, 0.5f + edgePx);
        }
        return c;
    }
    case FillType::Bubbles: {
        // One possible bubble per cell, its centre kept to the middle half. With maxRadius 10 the
        // cell is 22 and centres lie 5.5 to 16.5 in, so a bubble pokes at most 4.5 into a
        // neighbour and the 3 x 3 search finds it.
        float cell = std::max(maxRadius * 2.2f, 1.0f);
        Color inside = stops[0].color;
        Color rim = stops.size() > 1 ? stops[1].color : stops[0].color;
        float gxf = std::floor(p.x / cell), gyf = std::floor(p.y / cell);
        // Written so that NaN fails as well; either would make the conversion to int undefined.
        if (!(std::fabs(gxf) < 1e8f && std::fabs(gyf) < 1e8f)) return Color::Clear();
        int cx = int(gxf), cy = int(gyf);
        Color out = Color::Clear();
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                int gx = cx + dx, gy = cy + dy;
                // density is the share of cells that hold a bubble; at 1 no cell is skipped.
                if (Hash01(gx, gy, seed) > density) continue;
                float r = minRadius + (maxRadius - minRadius) * Hash01(gx, gy, seed + 1u);
                Vec2 c{(float(gx) + 0.5f + (Hash01(gx, gy, seed + 2u) - 0.5f) * 0.5f) * cell,
                       (float(gy) + 0.5f + (Hash01(gx, gy, seed + 3u) - 0.5f) * 0.5f) * cell};
                float d = Vec2::Distance(p, c);
                float cov = mathf::Clamp01(0.5f - (d - r) / px);
                if (cov <= 0) continue;
                // The rim lies inside the bubble's edge and stays at least 1.5 pixels wide, so
                // small bubbles keep one.
                float rimW = std::max(r * 0.16f, 1.5f * px);
                float rimCov = mathf::Clamp01(0.5f - (std::fabs(d - (r - rimW * 0.5f)) - rimW * 0.5f) / px);
                Color bub = Mix(inside, rim, rimCov);
                Vec2 hl = c + Vec2{-0.38f, -0.38f} * r;
                float hlCov = mathf::Clamp01(0.5f - (Vec2::Distance(p, hl) - r * 0.2f) / px);
                bub = Mix(bub, Color::White(), hlCov);
                bub.a = std::max(bub.a, hlCov) * cov;
                // Later bubbles sit on top of earlier ones.
                out = Color{bub.r * bub.a + out.r * out.a * (1 - bub.a), bub.g * bub.a + out.g * out.a * (1 - bub.a),
                            bub.b * bub.a + out.b * out.a * (1 - bub.a), bub.a + out.a * (1 - bub.a)};
                // The sum above is premultiplied; dividing restores the plain colour that the next
                // bubble's blend expects.
                if (out.a > 0) { out.r /= out.a; out.g /= out.a; out.b /= out.a; }
            }
        }
        return out.WithAlpha(out.a * opacity);
    }
    }
    return Color::White();
}

// ---- blur ----

namespace {

void BoxPass(const float* src, float* dst, int n, int stride, int r) {
    // Running sum with clamped (zero) borders.
    float inv = 1.0f / float(2 * r + 1);
    float sum = 0;
    for (int i = 0; i <= r && i < n; ++i) sum += src[i * stride];
    for (int i = 0; i < n; ++i) {
        dst[i * stride] = sum * inv;
        int add = i + r + 1, sub = i - r;
        if (add < n) sum += src[add * stride];
        if (sub >= 0) sum -= src[sub * stride];
    }
}

}  // namespace

void BlurAlpha(std::vector<float>& alpha, int width, int height, float blur) {
    // Three box passes of radius r give sigma^2 = r(r+1); a "blur" of B px reads as sigma = B/2.
    // A radius past the picture blurs no more than the picture's size does.
    float sigma = std::clamp(blur, 0.0f, float(4 * std::max(width, height))) * 0.5f;
    // Phrased so that a NaN blur also returns here.
    if (!(sigma > 0)) return;
    // Solves r(r + 1) = sigma^2 and rounds: blur 8 gives sigma 4 and 3.53, so r = 4. Blurs under
    // about 1.7 round to 0 and change nothing.
    int r = int(std::lround((-1.0f + std::sqrt(1.0f + 4.0f * sigma * sigma)) * 0.5f));
    if (r <= 0 || width <= 0 || height <= 0) return;
    std::vector<float> tmp(alpha.size());
    std::vector<float> line(size_t(std::max(width, height))), line2(line.size());
    // Rows go from alpha to tmp and columns back, so each pass ends in alpha.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y) BoxPass(&alpha[size_t(y) * width], &tmp[size_t(y) * width], width, 1, r);
        for (int x = 0; x < width; ++x) BoxPass(&tmp[size_t(x)], &alpha[size_t(x)], height, width, r);
    }
}

// ---- canvas ----

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), px_(size_t(width_) * size_t(height_) * 4, 0.0f) {}

// Source-over on premultiplied values: opaque red at coverage 0.5 over opaque blue leaves (0.5, 0,
// 0.5, 1).
void Canvas::Blend(size_t i, Color c, float cov) {
    float a = c.a * cov;
    if (a <= 0) return;
    float* d = &px_[i * 4];
    float k = 1 - a;
    d[0] = c.r * a + d[0] * k;
    d[1] = c.g * a + d[1] * k;
    d[2] = c.b * a + d[2] * k;
    d[3] = a + d[3] * k;
}

namespace {

// Rows are independent, so large draws are split over the shared workers; the result does not depend on
// how the rows were shared out.
template <typename RowFn>
void ForRows(int y0, int y1, size_t pixels, RowFn&& row) {
    WorkerPool& pool = WorkerPool::Shared();
    const unsigned hw = pool.maxThreads();
    int rows = y1 - y0;
    // Small jobs stay on the calling thread. Above that each worker gets at least 8 rows, and the
    // row function must write to its own row alone.
    if (pixels < 40000 || hw == 1 || rows < 16) {
        for (int y = y0; y < y1; ++y) row(y);
        return;
    }
    const int n = int(std::min<unsigned>(hw, unsigned(rows / 8)));
    pool.Run(n, [&](int t) {
        // Workers take every n-th row, so a costly band of the picture is spread among them.
        for (int y = y0 + t; y < y1; y += n) row(y);
    });
}

struct PixelBox {
    int x0, y0, x1, y1;  // inclusive-exclusive
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
};

// All four corners are mapped, since rotation can make any of them the extreme. grow is in canvas
// pixels, and a box wholly off the canvas comes out empty.
PixelBox DeviceBox(const Rect& local, const Affine& m, float grow, int w, int h) {
    Vec2 c[4] = {m.Apply({local.x, local.y}), m.Apply({local.xMax(), local.y}), m.Apply({local.x, local.yMax()}),
                 m.Apply({local.xMax(), local.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    // Clamped while still floats: a far or NaN corner must not reach the integer conversion.
    auto px = [](float v, int hi) {
        return v >= 0 ? (v <= float(hi) ? int(v) : hi) : 0;  // NaN fails both tests and lands on 0
    };
    PixelBox b{px(std::floor(x0 - grow), w), px(std::floor(y0 - grow), h), px(std::ceil(x1 + grow), w),
               px(std::ceil(y1 + grow), h)};
    if (std::isnan(x0 + x1 + y0 + y1 + grow)) b = {0, 0, 0, 0};
    return b;
}

}  // namespace

// Paints the shadow, then the fill, then the outline centred on the edge, so the outline hides the
// fill's rim. toCanvas places the shape; outline and shadow sizes are in canvas pixels and do not
// scale with it.
void Canvas::Draw(const Shape& shape, const Fill& fill, const DrawParams& prm) {
    const Affine inv = prm.toCanvas.Inverse();
    const float s = std::max(prm.toCanvas.ScaleFactor(), 1e-6f);
    const float pxLocal = 1.0f / s;
    const Rect bounds = shape.Bounds();
    const float halfOutline = prm.outline.width * 0.5f;
    const float opacity = mathf::Clamp01(prm.opacity);

    if (prm.shadow.enabled && !prm.erase) {
        // Three box passes of radius near blur / 2 spread the mask by about 1.5 times the blur; a
        // tighter box would cut the soft rim off straight.
        float grow = halfOutline + prm.shadow.blur * 1.5f + 2;
        // Shifting after toCanvas keeps the offset in canvas directions, however the shape is
        // turned.
        Affine shifted = Affine::Translate(prm.shadow.offset) * prm.toCanvas;
        PixelBox sb = DeviceBox(bounds, shifted, grow, width_, height_);
        if (!sb.Empty()) {
            int bw = sb.x1 - sb.x0, bh = sb.y1 - sb.y0;
            pixelWork_ += int64_t(bw) * bh;
            std::vector<float> mask(size_t(bw) * size_t(bh), 0.0f);
            Affine sinv = shifted.Inverse();
            ForRows(0, bh, size_t(bw) * size_t(bh), [&](int y) {
                for (int x = 0; x < bw; ++x) {
                    Vec2 p = sinv.Apply({float(sb.x0 + x) + 0.5f, float(sb.y0 + y) + 0.5f});
                    // Taking off half the outline makes the shadow fit the outlined shape.
                    float d = shape.Distance(p) * s - halfOutline;
                    mask[size_t(y) * bw + x] = CoverageFromDistance(d);
                }
            });
            BlurAlpha(mask, bw, bh, prm.shadow.blur);
            for (int y = 0; y < bh; ++y)
                for (int x = 0; x < bw; ++x)
                    Blend(size_t(sb.y0 + y) * width_ + size_t(sb.x0 + x), prm.shadow.color,
                          mask[size_t(y) * bw + x] * opacity);
        }
    }

    PixelBox box = DeviceBox(bounds, prm.toCanvas, halfOutline + 2, width_, height_);
    if (box.Empty()) return;
    pixelWork_ += int64_t(box.x1 - box.x0) * (box.y1 - box.y0);
    ForRows(box.y0, box.y1, size_t(box.x1 - box.x0) * size_t(box.y1 - box.y0), [&](int y) {
        for (int x = box.x0; x < box.x1; ++x) {
            Vec2 p = inv.Apply({float(x) + 0.5f, float(y) + 0.5f});
            float d = shape.Distance(p) * s;
            if (d > 0.5f + halfOutline) continue;
            size_t i = size_t(y) * width_ + size_t(x);
            float cov = CoverageFromDistance(d);
            if (prm.erase) {
                // Scaling all four premultiplied channels fades the pixel without changing its
                // hue.
                float k = 1 - cov * opacity;
                for (int ch = 0; ch < 4; ++ch) px_[i * 4 + ch] *= k;
                continue;
            }
            // Skip the fill where the outline covers it completely anyway.
            float oc = halfOutline > 0 ? CoverageFromDistance(std::fabs(d) - halfOutline) * opacity : 0.0f;
            if (cov > 0 && !(oc >= 1.0f && prm.outline.color.a >= 1.0f)) {
                Color c = fill.Eval(p, bounds, pxLocal);
                Blend(i, c, cov * opacity);
            }
            if (oc > 0) Blend(i, prm.outline.color, oc);
        }
    });
}

// Works from the alpha already on the canvas, so it belongs after the art it should shade; later
// draws get no shadow from it.
void Canvas::DropShadow(const Shadow& sh) {
    if (!sh.enabled || width_ == 0 || height_ == 0) return;
    std::vector<float> mask(size_t(width_) * size_t(height_), 0.0f);
    // A shift of the full size already moves everything off, so clamping loses nothing and keeps
    // the rounding in int range.
    auto shift = [](float v, int size) { return int(std::lround(std::clamp(std::isnan(v) ? 0.0f : v, -float(size), float(size)))); };
    int ox = shift(sh.offset.x, width_), oy = shift(sh.offset.y, height_);
    for (int y = 0; y < height_; ++y) {
        int sy = y - oy;
        if (sy < 0 || sy >= height_) continue;
        for (int x = 0; x < width_; ++x) {
            int sx = x - ox;
            if (sx < 0 || sx >= width_) continue;
            mask[size_t(y) * width_ + x] = px_[(size_t(sy) * width_ + size_t(sx)) * 4 + 3];
        }
    }
    BlurAlpha(mask, width_, height_, sh.blur);
    // Shadow goes underneath: result = art over shadow.
    for (size_t i = 0; i < mask.size(); ++i) {
        float sa = sh.color.a * mask[i];
        if (sa <= 0) continue;
        float* d = &px_[i * 4];
        // Shadow fills only what the art leaves open: under alpha 0.25 a shadow of 0.5 adds 0.375,
        // and under opaque art none.
        float k = 1 - d[3];
        d[0] += sh.color.r * sa * k;
        d[1] += sh.color.g * sa * k;
        d[2] += sh.color.b * sa * k;
        d[3] += sa * k;
    }
}

Image Canvas::ToImage() const {
    Image img(width_, height_);
    auto& out = img.pixels();
    for (size_t i = 0; i < out.size(); ++i) {
        const float* p = &px_[i * 4];
        float a = mathf::Clamp01(p[3]);
        auto q = [](float v) { return uint8_t(std::lround(mathf::Clamp01(v) * 255.0f)); };
        // Empty pixels become all zero, which also avoids dividing by zero alpha. Otherwise red
        // 0.25 at alpha 0.5 is 0.5, stored as 128.
        if (a <= 0) { out[i] = {}; continue; }
        out[i] = {q(p[0] / a), q(p[1] / a), q(p[2] / a), q(a)};
    }
    return img;
}

}  // namespace eng::raster
