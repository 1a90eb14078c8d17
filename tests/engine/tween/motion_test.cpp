/*
 * Exercises the manager's ready-made motions on the fixture's vector p: rotation, shake, punch,
 * jump and paths, plus plain tweens of colour, quaternion and integer values. A test creates a
 * tween from getter and setter lambdas, moves the clock by hand with Update and compares the value
 * written at chosen moments. Linear easing is set where a value is to be read straight off the
 * elapsed time.
 */
#include "tween_fixture.h"

namespace tweentest {

using Motions = TweenFixture;

TEST_F(Motions, RotateTakesTheShortWayOrThePresentPlusDelta) {
    p = {0, 0, 350};
    // From 350 to 10 the short way is +20 degrees, not -340. The result is not wrapped, so the
    // value passes 360 and ends at 370.
    m.Rotate(Mine(), GetP(), SetP(), {0, 0, 10}, 1).SetEase(Ease::Linear);
    m.Update(0.5f, 0.5f);
    EXPECT_NEAR(p.z, 360, 1e-3f);
    m.Update(0.5f, 0.5f);
    EXPECT_NEAR(p.z, 370, 1e-3f);

    p = {0, 0, 90};
    // Relative mode adds the delta as it stands, whole turns included: 90 + 720 * 0.25 = 270.
    m.Rotate(Mine(), GetP(), SetP(), {0, 0, 720}, 1, TweenManager::RotateMode::Relative).SetEase(Ease::Linear);
    m.Update(0.25f, 0.25f);
    EXPECT_NEAR(p.z, 270, 1e-3f);
}

TEST_F(Motions, ShakeIsSeededBoundedAndComesHome) {
    // Plays one full shake from the same rest position, 20 steps of 0.05 s for a duration of 1,
    // and returns the position after each step. The last one must be exactly the rest position, so
    // a following call starts undisturbed.
    auto record = [&](std::uint64_t seed, bool fade) {
        p = {1, 2, 3};
        ShakeOptions o;
        o.strength = {0.5f, 0.5f, 0.5f};
        o.seed = seed;
        o.fadeOut = fade;
        m.Shake(Mine(), GetP(), SetP(), 1, o);
        std::vector<Vec3> seen;
        float maxOffset = 0;
        for (int i = 0; i < 20; ++i) {
            m.Update(0.05f, 0.05f);
            seen.push_back(p);
            maxOffset = std::max(maxOffset, (p - Vec3{1, 2, 3}).Length());
        }
        EXPECT_LE(maxOffset, 0.5f + 1e-4f);
        EXPECT_GT(maxOffset, 0.1f);
        EXPECT_EQ(p, (Vec3{1, 2, 3}));
        return seen;
    };
    EXPECT_EQ(record(7, true), record(7, true));
    EXPECT_NE(record(7, true), record(8, true));
    // Both runs share a seed and differ in the fade alone. Sample 17 is taken at 18 * 0.05 = 0.9
    // s, late enough for the fade to show but before both come home.
    auto faded = record(9, true), flat = record(9, false);
    float lateFaded = (faded[17] - Vec3{1, 2, 3}).Length(), lateFlat = (flat[17] - Vec3{1, 2, 3}).Length();
    EXPECT_LT(lateFaded, lateFlat);
}

TEST_F(Motions, PunchSwingsAndSettles) {
    m.Punch(Mine(), GetP(), SetP(), {1, 0, 0}, 1, 4, 0);
    float maxX = 0, minX = 0;
    for (int i = 0; i < 40; ++i) {
        m.Update(0.025f, 0.025f);
        maxX = std::max(maxX, p.x);
        minX = std::min(minX, p.x);
    }
    EXPECT_GT(maxX, 0.5f);
    EXPECT_GE(minX, 0.0f);  // elasticity 0: never swings past the start
    EXPECT_EQ(p, Vec3{});
}

TEST_F(Motions, JumpHopsAndLands) {
    // Two hops of height 2 share one second, so a hop takes 0.5 s and peaks at 0.25 s, while x
    // runs evenly to 4.
    m.Jump(Mine(), GetP(), SetP(), {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    m.Update(0.25f, 0.25f);
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);  // top of the first hop
    m.Update(0.25f, 0.25f);
    EXPECT_NEAR(p.y, 0, 1e-4f);  // between hops
    m.Update(0.5f, 0.5f);
    EXPECT_EQ(p, (Vec3{4, 0, 0}));
}

TEST_F(Motions, PathsPassTheWaypoints) {
    // Two segments of length 1 and 3: at constant speed the middle of the time is inside the long one.
    std::vector<Vec3> way = {{1, 0, 0}, {1, 3, 0}};
    m.Path(Mine(), GetP(), SetP(), way, 1).SetEase(Ease::Linear);
    // The path starts at the present p, the origin, and is 4 long. Half the time covers 2 units: 1
    // along x, then 1 up, which gives (1, 1).
    m.Update(0.5f, 0.5f);
    EXPECT_NEAR(p.x, 1, 1e-3f);
    EXPECT_NEAR(p.y, 1, 1e-3f);
    m.Update(0.5f, 0.5f);
    EXPECT_EQ(p, (Vec3{1, 3, 0}));

    p = {};
    PathOptions perSegment;
    // Without constant speed each segment gets the same share of the time, whatever its length, so
    // the halfway moment falls on the first waypoint.
    perSegment.constantSpeed = false;
    m.Path(Mine(), GetP(), SetP(), way, 1, perSegment).SetEase(Ease::Linear);
    m.Update(0.5f, 0.5f);
    EXPECT_NEAR(p.x, 1, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);

    // A curved path still goes through every waypoint, and orientation follows the direction of travel.
    m.KillAll();
    p = {};
    PathOptions curved;
    curved.type = PathType::CatmullRom;
    curved.constantSpeed = false;
    Vec3 dir;
    curved.orient = [&](Vec3 d) { dir = d; };
    m.Path(Mine(), GetP(), SetP(), {{2, 2, 0}, {4, 0, 0}}, 2, curved).SetEase(Ease::Linear);
    // Two segments share 2 seconds, so 0.5 s is inside the climb, 1 s is the waypoint (2, 2) and
    // 1.5 s is inside the descent. The sign of dir.y tells the two legs apart.
    m.Update(0.5f, 0.5f);
    EXPECT_GT(dir.y, 0);
    m.Update(0.5f, 0.5f);
    EXPECT_NEAR(p.x, 2, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    m.Update(0.5f, 0.5f);
    EXPECT_LT(dir.y, 0);
    m.Update(0.5f, 0.5f);
    EXPECT_EQ(p, (Vec3{4, 0, 0}));
}

TEST_F(Motions, VectorColourAndRotationValues) {
    Color c = Color::White();
    m.To(Mine(), [&] { return c; }, [&](Color v) { c = v; }, Color::Clear(), 1).SetEase(Ease::Linear);
    Quat q = Quat::Identity();
    m.To(Mine(), [&] { return q; }, [&](Quat v) { q = v; }, Quat::AngleAxis(90, {0, 0, 1}), 1).SetEase(Ease::Linear);
    int n = 0;
    m.To(Mine(), [&] { return n; }, [&](int v) { n = v; }, 10, 1).SetEase(Ease::Linear);
    // One Update advances all three tweens to their middle: alpha from 1 to 0 gives 0.5, the turn
    // of 90 degrees gives 45, and the integer gives 5.
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    EXPECT_NEAR(Quat::Angle(q, Quat::Identity()), 45, 1e-2f);
    EXPECT_EQ(n, 5);
}

}  // namespace tweentest
