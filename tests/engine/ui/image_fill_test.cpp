// Image geometry: simple, sliced and every fill method.
#include <cmath>

#include "engine/render/sprite.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::ui::test {
namespace {

// Checks the meshes Image builds by measuring them, so a fill may be cut into triangles in any way
// that covers the right region. A table of fill cases is compared by area, by one point that must
// be covered and one that must not, and by texture coordinates. A second test sweeps the fill
// amount and a third covers simple, sliced and aspect-preserving images on a real canvas. The
// point test walks the index list three at a time and stops at the first triangle that holds the
// point.
bool InMesh(const UiMesh::Part& p, Vec2 q) {
    for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        const Vertex &a = p.vertices[p.indices[i]], &b = p.vertices[p.indices[i + 1]], &c = p.vertices[p.indices[i + 2]];
        const float d1 = Vec2::Cross({b.x - a.x, b.y - a.y}, {q.x - a.x, q.y - a.y});
        const float d2 = Vec2::Cross({c.x - b.x, c.y - b.y}, {q.x - b.x, q.y - b.y});
        const float d3 = Vec2::Cross({a.x - c.x, a.y - c.y}, {q.x - c.x, q.y - c.y});
        // The point is outside a triangle only when the cross products have mixed signs. This
        // accepts either winding, and a point exactly on an edge counts as inside.
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

// One row of the fill table. A negative inside.x means that no point should be covered, and the
// inside check is then skipped.
struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method. For linear fills 0 is left or bottom and 1 is right or
    // top. Radial360 counts bottom, right, top, left. Radial180 has bottom, left, top for 0 to 2.
    // Radial90 starts with bottom-left, and 2 is top-right.
    int origin;
    bool clockwise;
    float amount;
    float area;  // of a 100 x 100 square
    Vec2 inside, outside;
};

// Where a ray 22.5 degrees off the left edge, drawn from the bottom-left corner, meets the top of
// the square. The triangle it cuts off has area 100 * 41.42 / 2, about 2071. A quarter of a
// Radial90 fill is a quarter of the angle, not of the area, which would be 2500.
constexpr float kTan22 = 41.421356f;  // 100 * tan(22.5 deg)

// The points are picked to tell neighbours apart: turning the direction round swaps inside and
// outside. The eighth from the top sweeps 45 degrees, the triangle (50, 50), (50, 100), (100,
// 100), with area 50 * 50 / 2 = 1250.
const FillCase kFills[] = {
    {"horizontal from left", FillMethod::Horizontal, 0, true, 0.3f, 3000, {10, 50}, {50, 50}},
    {"horizontal from right", FillMethod::Horizontal, 1, true, 0.3f, 3000, {90, 50}, {50, 50}},
    {"vertical from bottom", FillMethod::Vertical, 0, true, 0.25f, 2500, {50, 10}, {50, 40}},
    {"vertical from top", FillMethod::Vertical, 1, true, 0.4f, 4000, {50, 90}, {50, 40}},
    {"360 top clockwise quarter", FillMethod::Radial360, 2, true, 0.25f, 2500, {75, 75}, {25, 75}},
    {"360 top clockwise eighth", FillMethod::Radial360, 2, true, 0.125f, 1250, {60, 90}, {90, 60}},
    {"360 top counter-clockwise quarter", FillMethod::Radial360, 2, false, 0.25f, 2500, {25, 75}, {75, 75}},
    {"360 bottom clockwise quarter", FillMethod::Radial360, 0, true, 0.25f, 2500, {25, 25}, {75, 25}},
    {"360 left clockwise half", FillMethod::Radial360, 3, true, 0.5f, 5000, {50, 90}, {50, 10}},
    {"360 right counter-clockwise three quarters", FillMethod::Radial360, 1, false, 0.75f, 7500, {25, 25}, {75, 25}},
    {"360 full", FillMethod::Radial360, 0, true, 1, 10000, {99, 1}, {101, 50}},
    {"180 bottom clockwise half", FillMethod::Radial180, 0, true, 0.5f, 5000, {25, 50}, {75, 50}},
    {"180 bottom counter-clockwise half", FillMethod::Radial180, 0, false, 0.5f, 5000, {75, 50}, {25, 50}},
    {"180 left clockwise half", FillMethod::Radial180, 1, true, 0.5f, 5000, {50, 75}, {50, 25}},
    {"180 top full", FillMethod::Radial180, 2, true, 1, 10000, {1, 1}, {50, 101}},
    {"90 bottom-left clockwise half", FillMethod::Radial90, 0, true, 0.5f, 5000, {20, 80}, {80, 20}},
    {"90 bottom-left counter-clockwise half", FillMethod::Radial90, 0, false, 0.5f, 5000, {80, 20}, {20, 80}},
    {"90 bottom-left clockwise quarter", FillMethod::Radial90, 0, true, 0.25f, 50 * kTan22, {10, 90}, {60, 90}},
    {"90 top-right clockwise half", FillMethod::Radial90, 2, true, 0.5f, 5000, {80, 20}, {20, 80}},
    {"empty", FillMethod::Radial360, 0, true, 0, 0, {-1, -1}, {50, 50}},
};

TEST(ImageFill, GeometryPerFillMethod) {
    for (const FillCase& c : kFills) {
        UiMesh::Part part;
        Image::BuildFilled({0, 0, 100, 100}, {0, 0, 1, 1}, c.method, c.origin, c.amount, c.clockwise, Color::White(),
                           part);
        // Area() belongs to the whole mesh, so the single part is wrapped in one to be measured.
        UiMesh mesh;
        mesh.parts.push_back(part);
        EXPECT_NEAR(mesh.Area(), c.area, 0.05f) << c.name;
        if (c.inside.x >= 0) {
            EXPECT_TRUE(InMesh(part, c.inside)) << c.name;
        }
        EXPECT_FALSE(InMesh(part, c.outside)) << c.name;
        // Texture coordinates follow the position over the whole rect.
        for (const Vertex& v : part.vertices) {
            // The texture rect is 0 to 1 over 100 units, so u must be x / 100 even at cut edges. A
            // partial fill crops the picture and does not squeeze it.
            EXPECT_NEAR(v.u, v.x / 100, 1e-4f) << c.name;
            EXPECT_NEAR(v.v, v.y / 100, 1e-4f) << c.name;
            EXPECT_GE(v.x, -1e-3f);
            EXPECT_LE(v.x, 100 + 1e-3f);
        }
    }
}

TEST(ImageFill, RadialAreaGrowsWithTheAmount) {
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360}) {
        // Below any area, so the first step, with amount 0, passes.
        float last = -1;
        for (int i = 0; i <= 20; ++i) {
            UiMesh mesh;
            mesh.parts.resize(1);
            // A wide rect away from the origin, unlike the square in the table. 200 * 50 gives the
            // 10000 expected at full amount.
            Image::BuildFilled({-100, -25, 200, 50}, {0, 0, 1, 1}, m, 1, i / 20.0f, true, Color::White(), mesh.parts[0]);
            EXPECT_GE(mesh.Area(), last) << int(m) << " " << i;
            last = mesh.Area();
        }
        EXPECT_NEAR(last, 10000, 0.5f) << int(m);
    }
}

TEST_F(UiFixture, SimpleSlicedAndPreserveAspectMeshes) {
    Canvas* canvas = MakeCanvas("C");
    Image* img = MakeImage("Panel", &canvas->object(), {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 300});
    // The mesh is built from the laid-out rect, so a refresh must follow every size change before
    // BuildMesh.
    UiSystem::Instance().Refresh();
    UiMesh mesh;
    img->BuildMesh(mesh);
    ASSERT_EQ(mesh.parts.size(), 1u);
    EXPECT_EQ(mesh.VertexCount(), 4u);
    EXPECT_NEAR(mesh.Area(), 120000, 1e-2f);

    // "art:ui/panel" has insets 56, 60, 56, 52 (left, bottom, right, top) on a 200 x 200 picture.
    img->sprite.path = "art:ui/panel";
    img->imageType = ImageType::Sliced;
    // Stops the test here if the sprite did not load, since its UV rect is read through the
    // pointer below.
    ASSERT_TRUE(img->GetSprite());
    EXPECT_EQ(img->SpriteBorder(), (Vec4{56, 60, 56, 52}));
    img->BuildMesh(mesh);
    ASSERT_EQ(mesh.parts.size(), 1u);
    // Nine pieces with four vertices each. Dropping the centre leaves eight, so 32.
    EXPECT_EQ(mesh.parts[0].vertices.size(), 36u);
    EXPECT_NEAR(mesh.Area(), 120000, 1e-2f);
    const auto& v = mesh.parts[0].vertices;
    // The first piece is the bottom-left corner at its pixel size, with the corner of the picture.
    EXPECT_NEAR(v[2].x - v[0].x, 56, 1e-3f);
    EXPECT_NEAR(v[2].y - v[0].y, 60, 1e-3f);
    const Rect uv = img->GetSprite()->UvRect();
    // Measured against the sprite's own UV rect, not the whole texture: the corner takes 56 / 200
    // = 0.28 of its width and 60 / 200 = 0.3 of its height.
    EXPECT_NEAR(v[2].u - v[0].u, uv.width * 56 / 200, 1e-4f);
    EXPECT_NEAR(v[2].v - v[0].v, uv.height * 60 / 200, 1e-4f);
    img->fillCenter = false;
    img->BuildMesh(mesh);
    EXPECT_EQ(mesh.parts[0].vertices.size(), 32u);

    // Too small for its borders: they shrink together and still cover the rect.
    img->fillCenter = true;
    img->rectTransform()->sizeDelta = {100, 80};
    UiSystem::Instance().Refresh();
    img->BuildMesh(mesh);
    EXPECT_NEAR(mesh.Area(), 8000, 1e-2f);
    // Left and right need 56 + 56 = 112 but only 100 is there, so each becomes 56 * 100 / 112 =
    // 50. The height is tighter still, 80 for 112, yet it does not affect the widths.
    EXPECT_NEAR(mesh.parts[0].vertices[2].x - mesh.parts[0].vertices[0].x, 50, 1e-3f);

    // preserveAspect letterboxes the picture in the rect (the bar is 200 x 56).
    img->sprite.path = "art:ui/bar_fill";
    img->imageType = ImageType::Simple;
    img->preserveAspect = true;
    img->rectTransform()->sizeDelta = {400, 400};
    UiSystem::Instance().Refresh();
    img->BuildMesh(mesh);
    // The width limits the scale to 400 / 200 = 2, so the picture is 56 * 2 = 112 high.
    EXPECT_NEAR(mesh.Area(), 400 * 112, 1e-1f);
    EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace
}  // namespace eng::ui::test
