// Spreading lines, the smooth clear and the world-to-mask mapping.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "kit/scratch/scratch_effects.h"
#include "kit/scratch/scratch_mapping.h"

using namespace Velmora;

namespace {

// Drives the timed scratch effects frame by frame with chosen frame times and compares the
// resulting mask with known bytes. Segments go into the spreading lines through Add, and Advance
// redraws them and returns how many lines it drew in that frame. The smooth clear makes its first
// fade inside Start and goes on through Step until that returns false. The mapping tests draw
// nothing and check world, pixel and texel coordinates against values worked out by hand.
std::vector<uint8_t> Snapshot(const ScratchMask& m) { return {m.Data(), m.Data() + m.TexelCount()}; }

ScratchCardRenderer SoftRenderer() {
    ScratchCardRenderer r({64, 64});
    r.SetBrush(ScratchBrush::Solid(6, 6, 20));  // faint, so every extra draw shows
    return r;
}

TEST(ScratchSpreadLines, DrawsEightTimesFromTheNextFrame) {
    ScratchCardRenderer spread = SoftRenderer(), direct = SoftRenderer();
    ScratchSpreadLines lines;
    const eng::Vec2 s{20, 30}, e{35.5f, 33};
    lines.Add(s, e);
    std::vector<int> draws;
    for (int frame = 0; frame < 11; ++frame) draws.push_back(lines.Advance(spread, 0.02f, true));
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(lines.Running(), 0u);
    // The second renderer draws the line at factor 1 and once per entry of kFactors, with no
    // timing. Erasing is a saturating add, so the order of the draws cannot change the final
    // bytes.
    direct.ScratchLine(s, e, 1.0f);
    for (float f : ScratchSpreadLines::kFactors) direct.ScratchLine(s, e, f);
    EXPECT_EQ(Snapshot(spread.Mask()), Snapshot(direct.Mask()));
}

TEST(ScratchSpreadLines, WaitsInScaledTimeAndStopsWhenSpreadingEnds) {
    ScratchCardRenderer r = SoftRenderer();
    ScratchSpreadLines lines;
    lines.Add({10, 10}, {30, 10});
    std::vector<int> draws;
    for (int frame = 0; frame < 7; ++frame) draws.push_back(lines.Advance(r, 1.0f / 60.0f, true));
    // 60 fps: a 0.02 s wait spans two frames.
    EXPECT_EQ(draws, (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
    // Spreading switched off: the routine ends at its next wake-up without drawing.
    EXPECT_EQ(lines.Advance(r, 1.0f / 60.0f, false), 0);
    // Three of the eight draws were made; the rest are dropped.
    EXPECT_EQ(lines.Running(), 0u);
}

TEST(ScratchSpreadLines, OverlappingSegmentsEachSpread) {
    ScratchCardRenderer r = SoftRenderer();
    ScratchSpreadLines lines;
    int total = 0;
    for (int frame = 0; frame < 20; ++frame) {
        // Segments start on frames 0, 1 and 2 and so run at the same time. The last one draws on
        // frames 3 to 10, well before the loop ends.
        if (frame < 3) lines.Add({10.0f + frame * 5, 10}, {15.0f + frame * 5, 10});
        total += lines.Advance(r, 0.02f, true);
    }
    EXPECT_EQ(total, 3 * 8);
}

TEST(ScratchSmoothClear, FadesOverTheDurationThenClears) {
    ScratchCardRenderer r({8, 8});
    r.FillInstantly();
    r.IsScratched = false;
    ScratchSmoothClear c;
    ASSERT_TRUE(c.Start(&r, 0.5f, 0.1f));
    EXPECT_FLOAT_EQ(c.Fade(), 0.2f);
    EXPECT_EQ(r.Mask().At(3, 3), 204);  // 255 x 0.8
    EXPECT_TRUE(r.IsScratched);
    // Starts at 1 because Start has already made the fade for t = 0.1.
    int frames = 1;
    while (c.Step(&r, 0.1f)) ++frames;
    EXPECT_EQ(frames, 5);  // fades at t = 0.1 .. 0.5, clears on the frame after
    EXPECT_FLOAT_EQ(c.Fade(), 1.0f);
    EXPECT_EQ(r.Mask().Sum(), 0u);
}

TEST(ScratchSmoothClear, WithoutRendererWarnsAndDoesNothing) {
    eng::log::SetStderrEnabled(false);
    eng::LogCapture log;
    ScratchSmoothClear c;
    EXPECT_FALSE(c.Start(nullptr, 0.5f, 0.1f));
    EXPECT_TRUE(log.Contains("Cannot clear smoothly: cardRenderer or RenderTexture is null."));
    // A mask remade under a running fade ends it untouched.
    ScratchCardRenderer r({8, 8});
    r.FillInstantly();
    ASSERT_TRUE(c.Start(&r, 0.5f, 0.1f));
    r.CreateRenderTexture({16, 16}, ScratchQuality::High);
    // Filled again so that any write by the old fade would pull the mean below 255.
    r.FillInstantly();
    EXPECT_FALSE(c.Step(&r, 0.1f));
    EXPECT_EQ(r.Mask().ProgressByte(false), 255);
    eng::log::SetStderrEnabled(true);
}

TEST(ScratchSurfaceMapping, TipToPicturePixels) {
    // A 200 x 400 picture on a surface at (5, 1) scaled by 2: 4 x 8 world units.
    const ScratchSurfaceMapping map{{200, 400}, {4, 8}};
    const eng::Vec3 scale{2, 2, 1};
    const eng::Mat4 toWorld = eng::Mat4::TRS({5, 1, 0}, eng::Quat::Identity(), scale);
    struct Case { eng::Vec3 tip; eng::Vec2 pixel; };
    for (const Case& c : {Case{{5, 1, 0}, {100, 200}}, Case{{3, -3, 0}, {0, 0}}, Case{{7, 5, 0}, {200, 400}},
                          Case{{6, 1, -2}, {150, 200}}}) {
        // The 4 x 8 size is already in world units, which gives 50 pixels per unit. Tip (3, -3)
        // lies 2 left of and 4 below the centre (5, 1), so it maps to (100 - 100, 200 - 200) = (0,
        // 0).
        const eng::Vec2 p = map.WorldToPixel(c.tip, toWorld, scale);
        EXPECT_NEAR(p.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(p.y, c.pixel.y, 1e-3f);
        const eng::Vec3 back = map.PixelToWorld(p, toWorld, scale);
        EXPECT_NEAR(back.x, c.tip.x, 1e-4f);
        EXPECT_NEAR(back.y, c.tip.y, 1e-4f);
    }
    const ScratchMask mask = ScratchMask::ForImage(map.imageSize, ScratchQuality::Low);
    const eng::Vec2 t = map.PixelToTexel({100, 200}, mask);
    EXPECT_FLOAT_EQ(t.x, 25);
    EXPECT_FLOAT_EQ(t.y, 50);
    // The mask rectangle holds two corners with the end left out, the pixel rectangle a corner and
    // a size: x runs from 1 to 3, so it starts at 4 and is (3 - 1) x 4 = 8 wide.
    EXPECT_EQ(map.TexelRectToPixels({1, 2, 3, 4}, mask), (eng::Rect{4, 8, 8, 8}));
    EXPECT_EQ(ScratchSurfaceMapping::RectBoundsSize({100, 50}, {0.5f, 2, 1}, true), (eng::Vec2{50, 100}));
    EXPECT_EQ(ScratchSurfaceMapping::RectBoundsSize({100, 50}, {0.5f, 2, 1}, false), (eng::Vec2{100, 50}));
}

TEST(ScratchSurfaceMapping, TriangleGivesTextureCoordinates) {
    const Triangle tri = Triangle::ForBounds({4, 2});
    const eng::Vec2 centre = tri.GetUV({0, 0, 0});
    EXPECT_NEAR(centre.x, 0.5f, 1e-6f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-6f);
    const eng::Vec2 corner = tri.GetUV({2, -1, 0});  // outside the triangle, on its plane
    EXPECT_NEAR(corner.x, 1.0f, 1e-6f);
    EXPECT_NEAR(corner.y, 0.0f, 1e-6f);
    EXPECT_EQ(Triangle().GetUV({1, 1, 0}), (eng::Vec2{0, 0}));
}

}  // namespace
