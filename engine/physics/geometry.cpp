/*
 * Turns shape descriptions into world-space convex pieces and tests those pieces for containment,
 * overlap and ray hits. A piece is a core (point, segment or counter-clockwise polygon) grown by a
 * radius, so circles and capsules stay exact under uniform scale. BuildWorldShape makes the pieces
 * locally, splitting concave outlines by ear clipping and merging, then transforms them and calls
 * Finish for normals and bounds. The tests rely on that winding and on Finish having run after the
 * last change to a piece. A whole shape is the union of its pieces.
 */
#include "engine/physics/geometry.h"

#include <cmath>
#include <limits>

namespace eng::physics {

namespace {

// Absolute slack for the contact tests on finished pieces, so that touching counts despite
// rounding. Outline clean-up uses the size-dependent ScaleEps instead.
constexpr float kEps = 1e-6f;

// Twice the signed area of the triangle o, a, b: positive for a left turn. (0,0), (1,0), (0,1)
// gives 1.
float Cross3(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Projects p on the line and clamps to the ends. For p (5,4) and the segment (0,0)-(2,0), t is
// 10/4, clamped to 1, so the distance is taken from (2,0) and is 5. A zero-length segment acts as
// a point.
float PointSegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    float t = len2 > 0 ? mathf::Clamp01(Vec2::Dot(p - a, ab) / len2) : 0.0f;
    return (a + ab * t - p).Length();
}

// Shoelace sum, positive for counter-clockwise outlines: the unit square's cross products add up
// to 2, giving area 1.
float SignedArea(const std::vector<Vec2>& pts) {
    double area = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) area += Vec2::Cross(pts[i], pts[(i + 1) % n]);
    return static_cast<float>(area * 0.5);
}

// Tolerance for "collinear" and "on the edge", relative to the outline's size.
float ScaleEps(const std::vector<Vec2>& pts) {
    // Size here means the largest absolute coordinate: 50 gives a tolerance of 5e-4. The floor
    // keeps tiny or empty outlines at 1e-8 instead of zero.
    float m = 0;
    for (Vec2 p : pts) m = std::max({m, std::fabs(p.x), std::fabs(p.y)});
    return std::max(m, 1e-3f) * 1e-5f;
}

// Drops repeated points first, including a last point that closes the outline onto the first, then
// flat corners. Order and winding are kept, but fewer than three points may come back.
std::vector<Vec2> Cleaned(const std::vector<Vec2>& in, float eps) {
    std::vector<Vec2> pts;
    for (Vec2 p : in)
        if (pts.empty() || (p - pts.back()).Length() > eps) pts.push_back(p);
    while (pts.size() > 1 && (pts.front() - pts.back()).Length() <= eps) pts.pop_back();
    // Drop collinear points until none is left (removing one can make its neighbour collinear).
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            Vec2 a = pts[(i + n - 1) % n], b = pts[i], c = pts[(i + 1) % n];
            float len = std::max((c - a).Length(), eps);
            // Cross product over base length is the height of b above the line a-c. The lower
            // limit on the length avoids dividing by zero where the outline runs out and straight
            // back, so such spikes go too.
            if (std::fabs(Cross3(a, b, c)) / len <= eps) {
                pts.erase(pts.begin() + static_cast<long>(i));
                // After the erase the next point sits in slot i and ++i steps past it, so another
                // pass has to look at it.
                changed = true;
            }
        }
    }
    return pts;
}

// Flat corners pass. The cross product is an area, hence the squared length tolerance.
bool IsConvexCCW(const std::vector<Vec2>& pts, float eps) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross3(pts[i], pts[(i + 1) % n], pts[(i + 2) % n]) < -eps * eps) return false;
    return true;
}

// True only for a proper crossing, each segment's ends strictly on opposite sides of the other.
// Touching ends and collinear overlap give false; SegmentDistance finds those through its end
// point distances.
bool SegmentsCross(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    float d1 = Cross3(b0, b1, a0), d2 = Cross3(b0, b1, a1);
    float d3 = Cross3(a0, a1, b0), d4 = Cross3(a0, a1, b1);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    return false;
}

// Compares each pair of edges that share no corner. An outline that merely touches itself passes,
// as SegmentsCross is strict.
bool SelfIntersects(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return true;
        }
    return false;
}

// Expects a, b, c counter-clockwise; points on the border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}

// Ear clipping on a CCW simple polygon; triangles as index triples.
bool EarClip(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& tris) {
    // Works on indices so that MergeConvex can later recognise shared diagonals by number. Each
    // clip removes one corner, so n points end as n - 2 triangles.
    std::vector<int> idx(pts.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        size_t n = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < n; ++i) {
            int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            if (Cross3(a, b, c) <= 0) continue;  // reflex or flat
            bool ear = true;
            for (int k : idx) {
                if (k == ia || k == ib || k == ic) continue;
                // An outline may touch itself at a corner, giving two indices at one position.
                // Such a twin lies on the triangle's border and would otherwise block the ear.
                if (pts[k] == a || pts[k] == b || pts[k] == c) continue;
                if (InTriangle(pts[k], a, b, c)) { ear = false; break; }
            }
            if (!ear) continue;
            tris.push_back({ia, ib, ic});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        // With no ear found the index list would stay the same and the loop would never end.
        if (!clipped) return false;
    }
    tris.push_back(idx);
    return true;
}

// Hertel-Mehlhorn: drop diagonals whose removal keeps both sides convex.
void MergeConvex(const std::vector<Vec2>& pts, std::vector<std::vector<int>>& polys, float eps) {
    auto toPts = [&](const std::vector<int>& p) {
        std::vector<Vec2> r;
        for (int i : p) r.push_back(pts[i]);
        return r;
    };
    // Each merge changes the list being walked, so the search starts over from the first pair
    // until a full pass merges nothing.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < polys.size() && !merged; ++i) {
            for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
                const auto& P = polys[i];
                const auto& Q = polys[j];
                for (size_t e = 0; e < P.size() && !merged; ++e) {
                    int a = P[e], b = P[(e + 1) % P.size()];
                    // Q must hold the same diagonal the other way: b -> a.
                    size_t qb = Q.size();
                    for (size_t k = 0; k < Q.size(); ++k)
                        if (Q[k] == b && Q[(k + 1) % Q.size()] == a) { qb = k; break; }
                    if (qb == Q.size()) continue;
                    std::vector<int> m;
                    // For P {0,1,2} and Q {0,2,3} the shared diagonal runs 2 -> 0 in P and 0 -> 2
                    // in Q. P from b on gives 0,1,2, then Q adds what lies between a and b, here
                    // 3, for {0,1,2,3}.
                    for (size_t k = 0; k < P.size(); ++k) m.push_back(P[(e + 1 + k) % P.size()]);  // b .. a
                    for (size_t k = 2; k < Q.size(); ++k) m.push_back(Q[(qb + k) % Q.size()]);      // after a .. before b
                    if (!IsConvexCCW(toPts(m), eps)) continue;
                    polys[i] = std::move(m);
                    polys.erase(polys.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
        }
    }
}

// Ray against a segment seen from the side `n` points to; t along `dir` (unit).
bool RaySegment(Vec2 o, Vec2 dir, Vec2 a, Vec2 b, Vec2 n, float maxT, float& tOut) {
    float denom = Vec2::Dot(n, dir);
    if (denom >= 0) return false;  // parallel or from behind
    // Solves for the point where the ray meets the segment's line. From (0,5) straight down onto a
    // segment at y = 1 with normal (0,1): -4 / -1 = 4.
    float t = Vec2::Dot(n, a - o) / denom;
    if (t < 0 || t > maxT) return false;
    Vec2 p = o + dir * t;
    Vec2 ab = b - a;
    // The projection is left multiplied by the segment's length, so it runs from 0 to the squared
    // length and needs no division.
    float s = Vec2::Dot(p - a, ab);
    if (s < -kEps || s > ab.SqrLength() + kEps) return false;
    tOut = t;
    return true;
}

// Solves the quadratic for a unit `dir` and takes the nearer root only: from (-5,0) along +x to
// radius 2 at the origin, b is -5, disc is 4 and t is 3. A start inside the circle gives a
// negative t and no hit; RayCast has dealt with that case before.
bool RayCircle(Vec2 o, Vec2 dir, Vec2 c, float r, float maxT, float& tOut) {
    Vec2 m = o - c;
    float b = Vec2::Dot(m, dir);
    float cc = m.SqrLength() - r * r;
    float disc = b * b - cc;
    if (disc < 0) return false;
    float t = -b - std::sqrt(disc);
    if (t < 0 || t > maxT) return false;
    tOut = t;
    return true;
}

// Distance between the two cores, radii left out. Edge distances alone would miss a core lying
// wholly inside the other; then no edges cross, and testing one vertex is enough because all of
// them are inside.
float CoreDistance(const ConvexPiece& A, const ConvexPiece& B) {
    if (A.v.size() >= 3) {
        ConvexPiece core = A;
        core.radius = 0;
        if (Contains(core, B.v[0])) return 0;
    }
    if (B.v.size() >= 3) {
        ConvexPiece core = B;
        core.radius = 0;
        if (Contains(core, A.v[0])) return 0;
    }
    // A point or segment core has one edge. For a point the wrapped index gives the same vertex
    // twice, a zero-length segment.
    auto edges = [](const ConvexPiece& p) { return p.v.size() <= 2 ? size_t{1} : p.v.size(); };
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0, na = edges(A); i < na; ++i) {
        Vec2 a0 = A.v[i], a1 = A.v[(i + 1) % A.v.size()];
        for (size_t j = 0, nb = edges(B); j < nb; ++j) {
            best = std::min(best, SegmentDistance(a0, a1, B.v[j], B.v[(j + 1) % B.v.size()]));
            if (best <= 0) return 0;
        }
    }
    return best;
}

// Largest separation of B from A's edge planes (negative when B's core reaches behind all of them).
float EdgeSeparation(const ConvexPiece& A, const ConvexPiece& B) {
    // For each edge takes the B vertex least far outside it, then the largest of these. With A
    // spanning x 0..1 and B spanning 3..4 at the same height, the right edge gives 2. Needs A's
    // normals, so A must be a polygon.
    float best = -std::numeric_limits<float>::max();
    for (size_t i = 0; i < A.v.size(); ++i) {
        float mn = std::numeric_limits<float>::max();
        for (Vec2 p : B.v) mn = std::min(mn, Vec2::Dot(A.normals[i], p - A.v[i]));
        best = std::max(best, mn);
    }
    return best;
}

}  // namespace

// The product applies `o` first, then this transform.
Affine2 Affine2::operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

// The common scale if both axes keep equal length and stay perpendicular within 1e-4, else -1.
// Scale (2,2) gives 2 and (2,1) gives -1; a mirrored (2,-2) still gives 2, so mirroring has to be
// read from the determinant.
float Affine2::SimilarityScale() const {
    float l1 = std::sqrt(a * a + b * b), l2 = std::sqrt(c * c + d * d);
    float m = std::max(l1, l2);
    if (m <= 0) return -1;
    if (std::fabs(l1 - l2) > 1e-4f * m) return -1;
    if (std::fabs(a * c + b * d) > 1e-4f * m * m) return -1;
    return 0.5f * (l1 + l2);
}

// Keeps the x and y rows of the first two columns and of the translation; z is dropped.
Affine2 Affine2::FromMat4(const Mat4& m) {
    return {m.at(0, 0), m.at(1, 0), m.at(0, 1), m.at(1, 1), m.at(0, 3), m.at(1, 3)};
}

// Scales, then rotates, then translates. At 90 degrees with scale (2,1) the x axis becomes (0,2)
// and the y axis (-1,0).
Affine2 Affine2::TRS(Vec2 t, float rotationDeg, Vec2 s) {
    float cs = std::cos(rotationDeg * kDeg2Rad), sn = std::sin(rotationDeg * kDeg2Rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// Like the other factories, it only stores values; sizes and outlines are checked in
// BuildWorldShape.
ShapeDesc ShapeDesc::Box(Vec2 size, Vec2 offset) {
    ShapeDesc d;
    d.kind = ShapeKind::Box;
    d.size = size;
    d.offset = offset;
    return d;
}
ShapeDesc ShapeDesc::Circle(float radius, Vec2 offset) {
    ShapeDesc d;
    d.kind = ShapeKind::Circle;
    d.radius = radius;
    d.offset = offset;
    return d;
}
// `size` is the full extent with the round ends included, and its longer side sets the axis.
ShapeDesc ShapeDesc::Capsule(Vec2 size, Vec2 offset) {
    ShapeDesc d;
    d.kind = ShapeKind::Capsule;
    d.size = size;
    d.offset = offset;
    return d;
}
ShapeDesc ShapeDesc::Polygon(std::vector<Vec2> points, Vec2 offset) {
    ShapeDesc d;
    d.kind = ShapeKind::Polygon;
    d.points = std::move(points);
    d.offset = offset;
    return d;
}

// Call after `v` and `radius` are final; `v` must not be empty. Turning an edge clockwise points
// its normal outward only on a counter-clockwise polygon: the bottom edge (1,0) gives (0,-1).
void ConvexPiece::Finish() {
    normals.clear();
    if (v.size() >= 3)
        for (size_t i = 0; i < v.size(); ++i) {
            Vec2 e = v[(i + 1) % v.size()] - v[i];
            normals.push_back(Vec2{e.y, -e.x}.Normalized());
        }
    bounds = {v[0], v[0]};
    for (Vec2 p : v) bounds = bounds.Union({p, p});
    bounds = bounds.Inflated(radius);
}

// Two segments in a plane that do not cross are closest at an end point of one of them, so four
// point distances cover every case.
float SegmentDistance(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1) {
    if (SegmentsCross(a0, a1, b0, b1)) return 0;
    return std::min({PointSegmentDistance(a0, b0, b1), PointSegmentDistance(a1, b0, b1),
                     PointSegmentDistance(b0, a0, a1), PointSegmentDistance(b1, a0, a1)});
}

// Accepts either winding and concave outlines. On failure `pieces` is empty and `error`, if given,
// holds the reason; on success `error` is not touched.
bool DecomposeOutline(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces, std::string* error) {
    pieces.clear();
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    float eps = ScaleEps(outline);
    std::vector<Vec2> pts = Cleaned(outline, eps);
    if (pts.size() < 3) return fail("polygon needs at least three distinct, non-collinear points");
    float area = SignedArea(pts);
    if (std::fabs(area) <= eps * eps) return fail("polygon has no area");
    // The convexity test and ear clipping both take left turns as convex, so clockwise outlines
    // are turned round first.
    if (area < 0) std::reverse(pts.begin(), pts.end());
    if (IsConvexCCW(pts, eps)) {
        pieces.push_back(std::move(pts));
        return true;
    }
    if (SelfIntersects(pts)) return fail("polygon outline crosses itself");
    std::vector<std::vector<int>> polys;
    if (!EarClip(pts, polys)) return fail("polygon outline could not be split into convex pieces");
    MergeConvex(pts, polys, eps);
    for (const auto& p : polys) {
        std::vector<Vec2> piece;
        for (int i : p) piece.push_back(pts[i]);
        // Merging can leave a corner flat where a diagonal ended, and clipping can leave slivers;
        // the first lose a point, the second fall below three and are dropped.
        piece = Cleaned(piece, eps);
        if (piece.size() >= 3) pieces.push_back(std::move(piece));
    }
    return true;
}

bool BuildWorldShape(const ShapeDesc& desc, const Affine2& xf, WorldShape& out, std::string* error) {
    out = {};
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        out = {};
        return false;
    };
    const float simScale = xf.SimilarityScale();
    const bool mirrored = xf.Det() < 0;
    // Also catches a scale of zero on one axis only, which would flatten polygons and leave edges
    // without a normal. simScale can't serve here, since its -1 also stands for usable non-uniform
    // scales.
    if (std::fabs(xf.Det()) < 1e-12f) return fail("world transform has zero scale");

    // Local convex pieces with radius; transformed below.
    std::vector<ConvexPiece> local;
    auto roundLocal = [&](std::vector<Vec2> core, float r) {
        ConvexPiece p;
        p.v = std::move(core);
        p.radius = r;
        local.push_back(std::move(p));
    };
    auto arcPolygon = [&](Vec2 c0, Vec2 c1, float r) {
        // Outline of a capsule (or a circle when c0 == c1), CCW.
        std::vector<Vec2> pts;
        Vec2 axis = c1 - c0;
        // A circle has no axis, so its arcs simply start from angle 0.
        float base = axis.SqrLength() > 0 ? std::atan2(axis.y, axis.x) : 0.0f;
        const int half = kCircleSegments / 2;
        for (int i = 0; i <= half; ++i) {  // around c1, from -90 to +90 degrees off the axis
            float ang = base - kPi / 2 + kPi * static_cast<float>(i) / half;
            pts.push_back(c1 + Vec2{std::cos(ang), std::sin(ang)} * r);
        }
        for (int i = 0; i <= half; ++i) {
            float ang = base + kPi / 2 + kPi * static_cast<float>(i) / half;
            pts.push_back(c0 + Vec2{std::cos(ang), std::sin(ang)} * r);
        }
        ConvexPiece p;
        p.v = Cleaned(pts, 1e-5f * r);  // a circle's two halves share their end points
        local.push_back(std::move(p));
    };

    switch (desc.kind) {
        case ShapeKind::Box: {
            // Written as a negated test so that NaN is refused as well.
            if (!(desc.size.x > 0 && desc.size.y > 0)) return fail("box size must be positive");
            Vec2 h = desc.size * 0.5f, o = desc.offset;
            roundLocal({o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}}, 0);
            break;
        }
        case ShapeKind::Circle: {
            if (!(desc.radius > 0)) return fail("circle radius must be positive");
            // A single radius can only follow a uniform scale. Under scale (2,1) a circle becomes
            // an ellipse, so its outline is laid down as points and these are transformed.
            if (simScale > 0)
                roundLocal({desc.offset}, desc.radius);
            else
                arcPolygon(desc.offset, desc.offset, desc.radius);
            break;
        }
        case ShapeKind::Capsule: {
            if (!(desc.size.x > 0 && desc.size.y > 0)) return fail("capsule size must be positive");
            bool vertical = desc.size.y >= desc.size.x;
            // Size (1,3) gives radius 0.5 and half length 1, so the core runs from (0,-1) to (0,1)
            // around the offset. Equal sides give half length 0, and the core shrinks to one
            // point, a circle.
            float r = 0.5f * std::min(desc.size.x, desc.size.y);
            float halfLen = 0.5f * std::max(desc.size.x, desc.size.y) - r;
            Vec2 axis = vertical ? Vec2{0, halfLen} : Vec2{halfLen, 0};
            Vec2 c0 = desc.offset - axis, c1 = desc.offset + axis;
            if (simScale > 0)
                roundLocal(halfLen > 0 ? std::vector<Vec2>{c0, c1} : std::vector<Vec2>{desc.offset}, r);
            else
                arcPolygon(c0, c1, r);
            break;
        }
        case ShapeKind::Polygon: {
            std::vector<Vec2> pts;
            for (Vec2 p : desc.points) pts.push_back(p + desc.offset);
            std::vector<std::vector<Vec2>> pieces;
            std::string why;
            if (!DecomposeOutline(pts, pieces, &why)) return fail(why);
            for (auto& p : pieces) roundLocal(std::move(p), 0);
            break;
        }
    }

    for (auto& p : local) {
        for (Vec2& q : p.v) q = xf.Apply(q);
        // Mirroring turns the winding clockwise; without the reversal Finish would compute inward
        // normals.
        if (mirrored && p.v.size() >= 3) std::reverse(p.v.begin(), p.v.end());
        // Pieces get a radius above zero only when simScale is positive, so the -1 never reaches
        // this product.
        if (p.radius > 0) p.radius *= simScale;
        p.Finish();
        // The first piece sets the bounds outright, so the default box is not joined in.
        out.bounds = out.pieces.empty() ? p.bounds : out.bounds.Union(p.bounds);
        out.pieces.push_back(std::move(p));
    }
    return true;
}

// True inside the core or within the radius of it, borders included. The bounds already contain
// the radius, so the early exit loses no rounded rim.
bool Contains(const ConvexPiece& piece, Vec2 p) {
    if (!piece.bounds.Contains(p)) return false;
    if (piece.v.size() >= 3) {
        bool inside = true;
        for (size_t i = 0; i < piece.v.size() && inside; ++i)
            if (Vec2::Dot(piece.normals[i], p - piece.v[i]) > kEps) inside = false;
        if (inside) return true;
        if (piece.radius <= 0) return false;
        // The point is outside the core here, so its distance to the nearest edge is its distance
        // to the core.
        float best = std::numeric_limits<float>::max();
        for (size_t i = 0; i < piece.v.size(); ++i)
            best = std::min(best, PointSegmentDistance(p, piece.v[i], piece.v[(i + 1) % piece.v.size()]));
        return best <= piece.radius;
    }
    Vec2 a = piece.v[0], b = piece.v.size() == 2 ? piece.v[1] : piece.v[0];
    return PointSegmentDistance(p, a, b) <= piece.radius;
}

bool Contains(const WorldShape& shape, Vec2 p) {
    if (shape.Empty() || !shape.bounds.Contains(p)) return false;
    for (const auto& piece : shape.pieces)
        if (Contains(piece, p)) return true;
    return false;
}

bool Overlap(const ConvexPiece& a, const ConvexPiece& b) {
    if (!a.bounds.Overlaps(b.bounds)) return false;
    const float r = a.radius + b.radius;
    if (a.v.size() >= 3 && b.v.size() >= 3) {
        // The larger separation never exceeds the true distance between the cores, so a value
        // above the summed radii proves a gap.
        float sep = std::max(EdgeSeparation(a, b), EdgeSeparation(b, a));
        if (sep > r + kEps) return false;
        if (sep <= kEps) return true;  // the cores touch or cross: exact for polygons, and rounding only adds
    }
    // Corner against corner the separation is too small to decide. Boxes with gaps of 3 in x and 4
    // in y separate by 4 but lie 5 apart: with radii adding up to 4.5 only this distance shows
    // that they miss. Two polygons without radius are always settled above.
    return CoreDistance(a, b) <= r + kEps;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    if (a.Empty() || b.Empty() || !a.bounds.Overlaps(b.bounds)) return false;
    for (const auto& pa : a.pieces)
        for (const auto& pb : b.pieces)
            if (Overlap(pa, pb)) return true;
    return false;
}

bool RayCast(const ConvexPiece& piece, Vec2 origin, Vec2 dir, float maxDistance, RayHit& hit) {
    // A start inside is a hit at distance 0 with the normal facing back along the ray, whatever
    // the direction. The code below can then assume an outside start.
    if (Contains(piece, origin)) {
        hit.distance = 0;
        hit.point = origin;
        hit.normal = -dir.Normalized();
        return true;
    }
    Vec2 d = dir.Normalized();
    if (d.SqrLength() == 0) return false;
    float best = std::numeric_limits<float>::max();
    Vec2 bestNormal;
    const size_t n = piece.v.size();
    auto tryT = [&](float t, Vec2 normal) {
        if (t < best) { best = t; bestNormal = normal; }
    };
    if (n >= 3) {
        for (size_t i = 0; i < n; ++i) {
            // The rounded outline is each edge pushed out by the radius plus a circle at each
            // vertex. Circle parts inside the outline do no harm, because the ray meets the outer
            // border first and the smallest t wins.
            Vec2 nn = piece.normals[i], off = nn * piece.radius;
            float t;
            if (RaySegment(origin, d, piece.v[i] + off, piece.v[(i + 1) % n] + off, nn, maxDistance, t)) tryT(t, nn);
        }
    } else if (n == 2) {
        Vec2 e = piece.v[1] - piece.v[0];
        Vec2 nn = Vec2{e.y, -e.x}.Normalized();
        // RaySegment only sees a segment from its normal's side, so a capsule needs both flanks,
        // each with its own normal.
        for (Vec2 side : {nn, -nn}) {
            float t;
            Vec2 off = side * piece.radius;
            if (RaySegment(origin, d, piece.v[0] + off, piece.v[1] + off, side, maxDistance, t)) tryT(t, side);
        }
    }
    // For a one-vertex core this circle is the whole test; for a capsule it adds the round ends.
    if (piece.radius > 0)
        for (Vec2 c : piece.v) {
            float t;
            if (RayCircle(origin, d, c, piece.radius, maxDistance, t)) tryT(t, (origin + d * t - c).Normalized());
        }
    if (best == std::numeric_limits<float>::max()) return false;
    hit.distance = best;
    hit.point = origin + d * best;
    hit.normal = bestNormal;
    return true;
}

// Keeps the nearest hit over all pieces, the earlier piece on a tie. `hit` is written only on
// success, and its incoming value is never compared.
bool RayCast(const WorldShape& shape, Vec2 origin, Vec2 dir, float maxDistance, RayHit& hit) {
    bool any = false;
    for (const auto& piece : shape.pieces) {
        RayHit h;
        if (RayCast(piece, origin, dir, maxDistance, h) && (!any || h.distance < hit.distance)) {
            hit = h;
            any = true;
        }
    }
    return any;
}

}  // namespace eng::physics
