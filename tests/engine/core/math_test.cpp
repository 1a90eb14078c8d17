/*
 * Checks rotations, matrices, rounding, the random generator, the letterboxed screen and the
 * camera against numbers worked out by hand, often by converting a value there and back. Most of
 * it needs no engine; the camera test builds its own. The window size is static state, so the
 * screen test ends by putting back 540 by 960. The camera's expected values rest on the virtual
 * picture of 1080 by 1920.
 */
#include <gtest/gtest.h>

#include "engine/core/math.h"
#include "engine/core/random.h"

using namespace eng;

namespace {

TEST(Math, EulerRoundTripAndMirror) {
    const Vec3 cases[] = {{0, 0, 30}, {0, 180, 0}, {10, 20, 30}, {0, 0, 270}, {45, 0, 0}};
    for (Vec3 e : cases) {
        Quat q = Quat::FromEuler(e);
        Quat back = Quat::FromEuler(q.ToEuler());
        // Rotations are compared by the angle between them, not as Euler triples, because several
        // triples can describe one rotation: 270 about z is the same as -90.
        EXPECT_LT(Quat::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // A y rotation of 180 mirrors a sprite: +x maps to -x.
    Vec3 r = Quat::FromEuler({0, 180, 0}).Rotate({1, 0, 0});
    EXPECT_NEAR(r.x, -1, 1e-5);
    // A quarter turn about z takes +x to +y, which fixes the positive direction as
    // counter-clockwise.
    Vec3 z = Quat::FromEuler({0, 0, 90}).Rotate({1, 0, 0});
    EXPECT_NEAR(z.y, 1, 1e-5);
}

TEST(Math, SlerpAndNlerpClampT) {
    Quat a = Quat::FromEuler({0, 0, 0}), b = Quat::FromEuler({0, 0, 90});
    // Past the ends t is clamped: 2 gives the 90 degrees of b, not an extrapolated 180, and -1
    // gives a.
    EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, 2.0f), b), 0.01f);
    EXPECT_LT(Quat::Angle(Quat::Slerp(a, b, -1.0f), a), 0.01f);
    EXPECT_NEAR(Quat::Angle(Quat::Slerp(a, b, 0.5f), a), 45, 0.01f);
    EXPECT_LT(Quat::Angle(Quat::Nlerp(a, b, 5.0f), b), 0.01f);
}

TEST(Math, MatrixInverseAndRoundHalfEven) {
    Mat4 m = Mat4::TRS({1, 2, 3}, Quat::FromEuler({0, 0, 30}), {2, 3, 1});
    Vec3 p = m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6}));
    EXPECT_NEAR(p.x, 4, 1e-4);
    EXPECT_NEAR(p.y, 5, 1e-4);
    // Ties go to the even neighbour, so 2.5 becomes 2 where rounding half up would give 3.
    EXPECT_EQ(mathf::RoundHalfEven(2.5), 2);
    EXPECT_EQ(mathf::RoundHalfEven(3.5), 4);
    // The difference takes the short way across 360: from 350 to 10 is +20, not -340.
    EXPECT_NEAR(mathf::DeltaAngle(350, 10), 20, 1e-5);
}

TEST(Random, IntRangeExcludesUpperFloatRangeIncludesEnds) {
    // A fixed seed keeps the draws the same on each run, so the sawLow check cannot fail by
    // chance.
    Random r(42);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
        ASSERT_LE(r.InsideUnitCircle().Length(), 1.0001f);
    }
    EXPECT_TRUE(sawLow);
    EXPECT_EQ(r.Range(5, 5), 5);
    Random a(7), b(7);
    EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(Random, IntRangeWithReversedBoundsDrawsBetweenThem) {
    Random r(9);
    struct Case {
        int a, b;
    };
    // With reversed bounds the first is still included and the second excluded: (3, 0) draws 3, 2
    // or 1, and (1, 0) can only give 1.
    for (Case c : {Case{50, -50}, Case{3, 0}, Case{1, 0}, Case{-2, -6}}) {
        bool sawFirst = false, sawOther = false;
        for (int i = 0; i < 4000; ++i) {
            int v = r.Range(c.a, c.b);
            ASSERT_LE(v, c.a) << c.a << ", " << c.b;
            ASSERT_GT(v, c.b) << c.a << ", " << c.b;
            sawFirst |= v == c.a;
            sawOther |= v != c.a;
        }
        EXPECT_TRUE(sawFirst) << c.a << ", " << c.b;
        // A second value exists when the bounds lie more than 1 apart; for (1, 0) the difference
        // is 1, so sawOther must stay false.
        EXPECT_EQ(sawOther, c.a - c.b > 1) << c.a << ", " << c.b;
    }
}

}  // namespace

#include "engine/core/camera.h"
#include "engine/core/engine.h"

namespace {

TEST(Screen, LetterboxRoundTripsAtSeveralWindowSizes) {
    struct Case {
        int w, h;
        Rect viewport;
    };
    // The picture keeps 9:16. At 1000x960 the height limits it: 960 * 9 / 16 = 540 wide, leaving
    // (1000 - 540) / 2 = 230 on each side. At 540x1200 the width does, leaving (1200 - 960) / 2 =
    // 120 above and below.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},      // exact portrait
        {1000, 960, {230, 0, 540, 960}},   // bars left and right
        {540, 1200, {0, 120, 540, 960}},   // bars top and bottom
        {1080, 1920, {0, 0, 1080, 1920}},
    };
    for (const auto& c : cases) {
        Screen::SetWindowSize(c.w, c.h);
        Rect v = Screen::viewport();
        EXPECT_NEAR(v.x, c.viewport.x, 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(v.y, c.viewport.y, 0.01);
        EXPECT_NEAR(v.width, c.viewport.width, 0.01);
        // The window's top-left of the picture is virtual (0, 1920): y points up.
        Vec2 tl = Screen::WindowToVirtual({v.x, v.y});
        EXPECT_NEAR(tl.x, 0, 0.01);
        EXPECT_NEAR(tl.y, 1920, 0.01);
        Vec2 back = Screen::VirtualToWindow(Screen::WindowToVirtual({c.w * 0.3f, c.h * 0.7f}));
        EXPECT_NEAR(back.x, c.w * 0.3f, 0.01);
        EXPECT_NEAR(back.y, c.h * 0.7f, 0.01);
    }
    Screen::SetWindowSize(540, 960);
}

TEST(Camera, ScreenWorldRoundTripLandsAtCameraDepth) {
    // No fixture is used here, so the core types are registered by hand before the engine is
    // built.
    RegisterCoreTypes();
    Engine engine;
    Object* o = engine.CreateObject("Main Camera");
    o->transform().SetPosition({2, 3, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = 4.2f;
    EXPECT_EQ(Camera::main(), cam);
    Vec3 centre = cam->ScreenToWorldPoint({540, 960, 0});
    EXPECT_NEAR(centre.x, 2, 1e-4);
    EXPECT_NEAR(centre.y, 3, 1e-4);
    EXPECT_NEAR(centre.z, -10, 1e-4);
    Vec3 top = cam->ScreenToWorldPoint({1080, 1920, 0});
    // orthographicSize is half the visible height, so the top edge lies at 3 + 4.2 = 7.2; half the
    // width is 4.2 * 1080 / 1920 = 2.3625.
    EXPECT_NEAR(top.y, 3 + 4.2f, 1e-4);
    EXPECT_NEAR(top.x, 2 + 4.2f * 1080 / 1920, 1e-4);
    Vec3 s = cam->WorldToScreenPoint({1, 1, 0});
    Vec3 w = cam->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 1, 1e-4);
}

}  // namespace
