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
        EXPECT_LT(Quat::Angle(q, back), 0.01f) << e.x << "," << e.y << "," << e.z;
    }
    // A y rotation of 180 mirrors a sprite: +x maps to -x.
    Vec3 r = Quat::FromEuler({0, 180, 0}).Rotate({1, 0, 0});
    EXPECT_NEAR(r.x, -1, 1e-5);
    Vec3 z = Quat::FromEuler({0, 0, 90}).Rotate({1, 0, 0});
    EXPECT_NEAR(z.y, 1, 1e-5);
}

TEST(Math, SlerpAndNlerpClampT) {
    Quat a = Quat::FromEuler({0, 0, 0}), b = Quat::FromEuler({0, 0, 90});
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
    EXPECT_EQ(mathf::RoundHalfEven(2.5), 2);
    EXPECT_EQ(mathf::RoundHalfEven(3.5), 4);
    EXPECT_NEAR(mathf::DeltaAngle(350, 10), 20, 1e-5);
}

TEST(Random, IntRangeExcludesUpperFloatRangeIncludesEnds) {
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

}  // namespace
