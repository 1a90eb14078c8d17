#pragma once
// 2D collision geometry: shapes in local space, their world form, and the exact tests on them.
//
// Every world shape is a list of convex pieces, each a convex core (1 point, 2 points or a CCW polygon) swollen
// by a radius: a circle is one point + radius, a capsule two points + radius, a box or polygon piece a polygon
// with radius 0. A concave outline is split into convex pieces (ear clipping, then Hertel-Mehlhorn merging).
//
// World transforms are 2D affine (the xy part of the object's world matrix), so parenting, rotation, negative and
// non-uniform scale all apply. Under a similarity (uniform scale, rotation, mirror) circles and capsules stay
// exact. Under non-uniform scale or shear they become ellipses; we then approximate them by polygons inscribed in
// the true outline (kCircleSegments points round a full circle, so the error is below 1 % of the radius).
//
// Boundaries count as inside: a point on an edge is contained, shapes that touch overlap.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng::physics {

constexpr int kCircleSegments = 32;

// x' = a x + c y + tx ; y' = b x + d y + ty
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    constexpr bool operator==(const Affine2&) const = default;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Det() const { return a * d - b * c; }
    Affine2 operator*(const Affine2& o) const;  // this after o
    // Uniform scale factor when the linear part is rotation * uniform scale (mirroring allowed), else < 0.
    float SimilarityScale() const;
    static Affine2 FromMat4(const Mat4& m);  // projection of a 3D world matrix onto the xy plane
    static Affine2 TRS(Vec2 t, float rotationDeg, Vec2 scale);
};

struct Aabb {
    Vec2 min, max;
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y;
    }
    bool Contains(const Aabb& o) const {
        return min.x <= o.min.x && min.y <= o.min.y && o.max.x <= max.x && o.max.y <= max.y;
    }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Aabb Union(const Aabb& o) const {
        return {{std::min(min.x, o.min.x), std::min(min.y, o.min.y)}, {std::max(max.x, o.max.x), std::max(max.y, o.max.y)}};
    }
    Aabb Inflated(float m) const { return {{min.x - m, min.y - m}, {max.x + m, max.y + m}}; }
    float Perimeter() const { return 2.0f * ((max.x - min.x) + (max.y - min.y)); }
};

enum class ShapeKind { Box, Circle, Capsule, Polygon };

// A collider's shape in its object's local space. Box: `size` (full width, height). Circle: `radius`.
// Capsule: `size` is its bounding box; the longer side is its axis and half the shorter side its radius (a
// square capsule is a circle). Polygon: `points`, a closed outline in either winding, convex or concave
// (simple, not self-intersecting). `offset` moves the shape's centre / the polygon's points.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec2 size{1, 1};
    float radius = 0.5f;
    std::vector<Vec2> points;
    Vec2 offset;
    bool operator==(const ShapeDesc&) const = default;

    static ShapeDesc Box(Vec2 size, Vec2 offset = {});
    static ShapeDesc Circle(float radius, Vec2 offset = {});
    static ShapeDesc Capsule(Vec2 size, Vec2 offset = {});
    static ShapeDesc Polygon(std::vector<Vec2> points, Vec2 offset = {});
};

struct ConvexPiece {
    std::vector<Vec2> v;        // core: 1 point, 2 points (segment) or a CCW convex polygon
    std::vector<Vec2> normals;  // outward unit normals of polygon edges (v[i] -> v[i+1]); empty for 1-2 points
    float radius = 0;
    Aabb bounds;
    void Finish();  // derives normals and bounds from v and radius
};

struct WorldShape {
    std::vector<ConvexPiece> pieces;
    Aabb bounds;
    bool Empty() const { return pieces.empty(); }
};

struct RayHit {
    float distance = 0;  // along the ray from its origin; 0 when the origin lies inside
    Vec2 point, normal;  // normal is the ray's reverse when the origin lies inside
};

// Splits a simple outline into convex CCW pieces. Drops repeated and collinear points. Returns false (pieces left
// empty) for fewer than three distinct points, zero area or a self-intersecting outline; `error` says why.
bool DecomposeOutline(const std::vector<Vec2>& outline, std::vector<std::vector<Vec2>>& pieces, std::string* error);

// Builds the world form of a shape. Returns false with `error` set when the description is unusable (negative
// size, bad polygon); `out` is then empty and takes part in nothing.
bool BuildWorldShape(const ShapeDesc& desc, const Affine2& xf, WorldShape& out, std::string* error = nullptr);

bool Overlap(const ConvexPiece& a, const ConvexPiece& b);
bool Overlap(const WorldShape& a, const WorldShape& b);
bool Contains(const ConvexPiece& piece, Vec2 p);
bool Contains(const WorldShape& shape, Vec2 p);
// `dir` need not be unit length; a zero direction tests the origin only. Nearest hit within maxDistance.
bool RayCast(const ConvexPiece& piece, Vec2 origin, Vec2 dir, float maxDistance, RayHit& hit);
bool RayCast(const WorldShape& shape, Vec2 origin, Vec2 dir, float maxDistance, RayHit& hit);

// Distance between two segments (either may be a point); 0 when they cross.
float SegmentDistance(Vec2 a0, Vec2 a1, Vec2 b0, Vec2 b1);

}  // namespace eng::physics
