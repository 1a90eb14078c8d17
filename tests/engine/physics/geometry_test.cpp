/*
 * Checks the geometry beneath the collision code: splitting outlines into convex pieces, placing
 * shapes in the world, and testing points, overlaps and rays against them. Most tests build a
 * WorldShape from a ShapeDesc and a transform through Make, then probe it just inside and just
 * outside a boundary worked out by hand. Tables of named cases cover rejected outlines, shape
 * pairs and rays, with the name printed on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/geometry.h"

using namespace eng;
using namespace eng::physics;

namespace {

// A failed build is recorded with its error text but does not stop the test, so the caller goes on
// with whatever shape came back.
WorldShape Make(const ShapeDesc& d, const Affine2& xf = {}) {
    WorldShape w;
    std::string err;
    EXPECT_TRUE(BuildWorldShape(d, xf, w, &err)) << err;
    return w;
}

// Signed area by the shoelace sum: the cross products of successive corners add up to twice the
// area, positive for counter-clockwise order. The modulo closes the last edge back to the first
// corner.
float PieceArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i) a += Vec2::Cross(p[i], p[(i + 1) % p.size()]);
    return a * 0.5f;
}

// A 2 x 2 square without its upper right 1 x 1 quarter, listed counter-clockwise, so its area is
// 3.
const std::vector<Vec2> kLShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};

}  // namespace

TEST(PolygonSplit, ConcaveLShapeLeavesTheNotchOutside) {
    // Outlines may come in either winding; the pieces must be counter-clockwise in both cases.
    for (bool clockwise : {false, true}) {
        std::vector<Vec2> outline = kLShape;
        if (clockwise) std::reverse(outline.begin(), outline.end());
        std::vector<std::vector<Vec2>> pieces;
        std::string err;
        ASSERT_TRUE(DecomposeOutline(outline, pieces, &err)) << err;
        EXPECT_EQ(pieces.size(), 2u);  // merging leaves the fewest pieces an L needs
        float area = 0;
        for (const auto& p : pieces) {
            EXPECT_GT(PieceArea(p), 0) << "pieces are CCW";
            area += PieceArea(p);
        }
        // A total of 3 shows that the notch was not filled and that no pieces overlap or leave
        // gaps.
        EXPECT_NEAR(area, 3.0f, 1e-5f);

        WorldShape w = Make(ShapeDesc::Polygon(outline));
        EXPECT_FALSE(Contains(w, {1.5f, 1.5f})) << "notch";
        EXPECT_TRUE(Contains(w, {1.5f, 0.5f}));
        EXPECT_TRUE(Contains(w, {0.5f, 1.5f}));
        EXPECT_TRUE(Contains(w, {1.0f, 1.0f})) << "inner corner is on the boundary";
        // A circle sitting in the notch does not overlap; one reaching into an arm does.
        EXPECT_FALSE(Overlap(w, Make(ShapeDesc::Circle(0.3f), Affine2::TRS({1.6f, 1.6f}, 0, {1, 1}))));
        // Lowered to y = 1.2, the circle reaches down to 0.9 and into the arm whose top is at y =
        // 1; at 1.6 it stopped at 1.3.
        EXPECT_TRUE(Overlap(w, Make(ShapeDesc::Circle(0.3f), Affine2::TRS({1.6f, 1.2f}, 0, {1, 1}))));
    }
}

TEST(PolygonSplit, ManyVerticesAndCollinearPoints) {
    // A comb: five teeth, with repeated and collinear points along the base.
    std::vector<Vec2> comb{{0, 0}, {5, 0}, {10, 0}, {10, 0}};
    // The base ran left to right, so the teeth are added right to left to keep the outline
    // counter-clockwise. For i = 4 the tooth spans x = 9 to 10, then the gap floor runs to (8, 1),
    // where the next tooth rises.
    for (int i = 4; i >= 0; --i) {
        float x = i * 2.0f;
        comb.push_back({x + 2, 3});
        comb.push_back({x + 1, 3});
        comb.push_back({x + 1, 1});
        // The last tooth has no floor point after it; the outline goes from (1, 1) straight to (0,
        // 3) and closes down the left side.
        if (i > 0) comb.push_back({x, 1});
    }
    comb.push_back({0, 3});
    std::vector<std::vector<Vec2>> pieces;
    std::string err;
    ASSERT_TRUE(DecomposeOutline(comb, pieces, &err)) << err;
    WorldShape w = Make(ShapeDesc::Polygon(comb));
    EXPECT_TRUE(Contains(w, {1.5f, 2.5f}));
    EXPECT_FALSE(Contains(w, {0.5f + 2, 2.0f})) << "gap between teeth";
    EXPECT_TRUE(Contains(w, {9.5f, 0.5f}));
}

TEST(PolygonSplit, RejectsUnusableOutlines) {
    struct Case { const char* name; std::vector<Vec2> pts; };
    // In order: too few points, no area, and edges (0, 0)-(1, 1) and (1, 0)-(0, 1) that cross at
    // (0.5, 0.5).
    const Case cases[] = {
        {"two points", {{0, 0}, {1, 0}}},
        {"collinear", {{0, 0}, {1, 0}, {2, 0}}},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        std::string err;
        EXPECT_FALSE(DecomposeOutline(c.pts, pieces, &err)) << c.name;
        EXPECT_FALSE(err.empty()) << c.name;
        WorldShape w;
        // The error string is optional here, and a failed build must leave the shape empty.
        EXPECT_FALSE(BuildWorldShape(ShapeDesc::Polygon(c.pts), {}, w)) << c.name;
        EXPECT_TRUE(w.Empty());
    }
}

TEST(WorldTransform, RotatedScaledAndParentedShapes) {
    // 2 x 1 box turned a quarter: now tall.
    WorldShape box = Make(ShapeDesc::Box({2, 1}), Affine2::TRS({}, 90, {1, 1}));
    // The half extents 1 and 0.5 have swapped, so 0.9 is inside along y but outside along x.
    EXPECT_TRUE(Contains(box, {0, 0.9f}));
    EXPECT_FALSE(Contains(box, {0.9f, 0}));

    // Parent at (10, 0) scaled 2, child offset (1, 0) rotated 45: the box's offset follows both.
    Affine2 parent = Affine2::TRS({10, 0}, 0, {2, 2});
    Affine2 child = Affine2::TRS({1, 0}, 45, {1, 1});
    WorldShape nested = Make(ShapeDesc::Box({1, 1}, {0.5f, 0}), parent * child);
    Vec2 centre = (parent * child).Apply({0.5f, 0});
    // The child applies first: (0.5, 0) turned by 45 degrees is (0.354, 0.354), the offset makes
    // it (1.354, 0.354), and doubling plus 10 gives x = 12.707.
    EXPECT_NEAR(centre.x, 12 + std::sqrt(2.0f) * 0.5f, 1e-4f);
    EXPECT_TRUE(Contains(nested, centre));
    // A corner of the rotated, doubled box lies 1.414 from its centre along an axis.
    EXPECT_TRUE(Contains(nested, centre + Vec2{0, 1.35f}));
    // Diagonally the faces are only 1 from the centre, while (1.05, 1.05) is about 1.48 away.
    EXPECT_FALSE(Contains(nested, centre + Vec2{1.05f, 1.05f}));

    // Non-uniform scale turns a circle into an ellipse.
    WorldShape ellipse = Make(ShapeDesc::Circle(1), Affine2::TRS({}, 0, {2, 1}));
    EXPECT_TRUE(Contains(ellipse, {1.95f, 0}));
    EXPECT_FALSE(Contains(ellipse, {0, 1.05f}));
    // With radii 2 and 1, 0.75 squared plus 0.8 squared is 1.2, which is over 1.
    EXPECT_FALSE(Contains(ellipse, {1.5f, 0.8f}));  // inside the bounding box, outside the ellipse
    // Uniform scale keeps it an exact circle of the scaled radius.
    WorldShape circle = Make(ShapeDesc::Circle(1, {1, 0}), Affine2::TRS({}, 90, {3, 3}));
    ASSERT_EQ(circle.pieces.size(), 1u);
    EXPECT_NEAR(circle.pieces[0].radius, 3, 1e-5f);
    // For a circle v[0] holds the centre: (1, 0) scaled to (3, 0) and turned a quarter is (0, 3).
    EXPECT_NEAR(circle.pieces[0].v[0].y, 3, 1e-5f);

    // Mirroring keeps polygons inside-out correct.
    WorldShape mirrored = Make(ShapeDesc::Polygon(kLShape), Affine2::TRS({}, 0, {-1, 1}));
    // These two points mirror one in the upper arm and one in the notch. A negative scale reverses
    // the winding, so the build has to allow for it.
    EXPECT_TRUE(Contains(mirrored, {-0.5f, 1.5f}));
    EXPECT_FALSE(Contains(mirrored, {-1.5f, 1.5f}));

    // A non-uniformly scaled capsule: long axis stretched.
    WorldShape capsule = Make(ShapeDesc::Capsule({1, 3}), Affine2::TRS({}, 0, {1, 2}));
    // The stretched end caps are half ellipses centred at y = 2 and -2 with radii 0.5 and 1, so
    // (0.45, 2.9) lies beyond the curve although x and y are each within the bounds.
    EXPECT_TRUE(Contains(capsule, {0, 2.9f}));
    EXPECT_FALSE(Contains(capsule, {0.45f, 2.9f}));
}

TEST(ShapeOverlap, PairsOfShapes) {
    struct Case {
        const char* name;
        ShapeDesc a;
        Affine2 xa;
        ShapeDesc b;
        Affine2 xb;
        bool overlap;
    };
    auto at = [](float x, float y, float rot = 0) { return Affine2::TRS({x, y}, rot, {1, 1}); };
    // Cases sit close to the touching distance. From the box corner (1, 1), a circle at (1.4, 1.4)
    // is 0.57 away and misses with radius 0.5, while at (1.3, 1.3) it is 0.42 away and hits. A box
    // turned by 45 degrees reaches 1.414 sideways, so from 2.3 it gets to 0.886, past the face at
    // 1, but from 2.5 only to 1.086.
    const Case cases[] = {
        {"circles apart", ShapeDesc::Circle(1), at(0, 0), ShapeDesc::Circle(1), at(2.1f, 0), false},
        {"circles touching", ShapeDesc::Circle(1), at(0, 0), ShapeDesc::Circle(1), at(2, 0), true},
        {"circle near box corner", ShapeDesc::Box({2, 2}), at(0, 0), ShapeDesc::Circle(0.5f), at(1.4f, 1.4f), false},
        {"circle on box corner", ShapeDesc::Box({2, 2}), at(0, 0), ShapeDesc::Circle(0.5f), at(1.3f, 1.3f), true},
        {"circle inside box", ShapeDesc::Box({4, 4}), at(0, 0), ShapeDesc::Circle(0.5f), at(0.5f, 0), true},
        {"boxes apart", ShapeDesc::Box({2, 2}), at(0, 0), ShapeDesc::Box({2, 2}), at(2.1f, 0), false},
        {"rotated box reaches", ShapeDesc::Box({2, 2}), at(0, 0), ShapeDesc::Box({2, 2}), at(2.3f, 0, 45), true},
        {"rotated box misses", ShapeDesc::Box({2, 2}), at(0, 0), ShapeDesc::Box({2, 2}), at(2.5f, 0, 45), false},
        {"capsule end touches box", ShapeDesc::Capsule({1, 3}), at(0, 0), ShapeDesc::Box({1, 1}), at(0, 1.9f), true},
        {"capsule side misses box", ShapeDesc::Capsule({1, 3}), at(0, 0), ShapeDesc::Box({1, 1}), at(1.05f, 0), false},
        {"capsules crossing", ShapeDesc::Capsule({4, 1}), at(0, 0), ShapeDesc::Capsule({1, 4}), at(1, 0), true},
        {"offset moves shape", ShapeDesc::Box({1, 1}, {5, 0}), at(0, 0), ShapeDesc::Circle(0.5f), at(5.9f, 0), true},
        {"polygon contains circle", ShapeDesc::Polygon(kLShape), at(0, 0), ShapeDesc::Circle(0.1f), at(0.5f, 0.5f), true},
    };
    for (const auto& c : cases) {
        WorldShape a = Make(c.a, c.xa), b = Make(c.b, c.xb);
        EXPECT_EQ(Overlap(a, b), c.overlap) << c.name;
        // The answer must not depend on which shape comes first.
        EXPECT_EQ(Overlap(b, a), c.overlap) << c.name << " (swapped)";
    }
}

TEST(RayCast, HitsDistancesAndNormals) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        ShapeDesc shape;
        Affine2 xf;
        Vec2 origin, dir;
        float maxDist;
        bool hit;
        float distance;
        Vec2 normal;
    };
    // Distances are in world units whatever the length of dir, so (0, -10) still gives 4. An
    // origin inside hits at distance 0 with a normal facing back along the ray. For the rotated
    // box, the left edge at y = 0.2 lies at x = 0.2 - 1.414, which is 5.2 - 1.414 from the origin.
    // The last ray crosses the notch and stops at the upper arm, x = 1.
    const Case cases[] = {
        {"box from the left", ShapeDesc::Box({2, 2}), {}, {-5, 0}, {1, 0}, inf, true, 4, {-1, 0}},
        {"box, unnormalised dir", ShapeDesc::Box({2, 2}), {}, {0, 5}, {0, -10}, inf, true, 4, {0, 1}},
        {"box too far", ShapeDesc::Box({2, 2}), {}, {-5, 0}, {1, 0}, 3.9f, false, 0, {}},
        {"box passed by", ShapeDesc::Box({2, 2}), {}, {-5, 1.1f}, {1, 0}, inf, false, 0, {}},
        {"box behind", ShapeDesc::Box({2, 2}), {}, {5, 0}, {1, 0}, inf, false, 0, {}},
        {"origin inside", ShapeDesc::Box({2, 2}), {}, {0.5f, 0}, {1, 0}, inf, true, 0, {-1, 0}},
        {"zero direction inside", ShapeDesc::Circle(1), {}, {0.5f, 0}, {0, 0}, inf, true, 0, {}},
        {"zero direction outside", ShapeDesc::Circle(1), {}, {1.5f, 0}, {0, 0}, inf, false, 0, {}},
        {"circle", ShapeDesc::Circle(1), Affine2::TRS({3, 0}, 0, {1, 1}), {0, 0}, {1, 0}, inf, true, 2, {-1, 0}},
        {"rotated box diagonal", ShapeDesc::Box({2, 2}), Affine2::TRS({}, 45, {1, 1}), {-5, 0.2f}, {1, 0}, inf, true,
         5.2f - std::sqrt(2.0f), {-std::sqrt(0.5f), std::sqrt(0.5f)}},
        {"capsule side", ShapeDesc::Capsule({1, 3}), {}, {-5, 0.5f}, {1, 0}, inf, true, 4.5f, {-1, 0}},
        {"capsule cap", ShapeDesc::Capsule({1, 3}), {}, {0, 5}, {0, -1}, inf, true, 3.5f, {0, 1}},
        {"L notch passes", ShapeDesc::Polygon(kLShape), {}, {5, 1.5f}, {-1, 0}, inf, true, 4, {1, 0}},
    };
    for (const auto& c : cases) {
        WorldShape w = Make(c.shape, c.xf);
        RayHit h;
        ASSERT_EQ(RayCast(w, c.origin, c.dir, c.maxDist, h), c.hit) << c.name;
        if (!c.hit) continue;
        EXPECT_NEAR(h.distance, c.distance, 1e-4f) << c.name;
        // Without a direction the table gives no expected normal, so only the distance is
        // compared.
        if (c.dir.SqrLength() > 0) {
            EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f) << c.name;
            EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f) << c.name;
        }
    }
}
