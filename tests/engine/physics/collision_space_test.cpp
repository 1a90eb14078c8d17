/*
 * Drives a CollisionSpace through adds, moves, trigger flips and removals, then checks the events
 * returned by Step, the pairs it keeps and the narrow tests it spends. Proxy changes turn into
 * events at the next Step, so the tests step before they look at pairs, while point, ray and shape
 * queries answer at once. The fixture renders events as short strings so that a whole step can be
 * compared in one line. The last test checks the incremental pair set against brute force after
 * each step.
 */
#include <gtest/gtest.h>

#include "engine/physics/collision_space.h"

using namespace eng;
using namespace eng::physics;

namespace {

// No rotation and unit scale, so the sizes given to the shapes are also their world sizes.
Affine2 At(float x, float y) { return Affine2::TRS({x, y}, 0, {1, 1}); }

struct Space : ::testing::Test {
    CollisionSpace space;
    // Events of one Step as "E/S/X" + 't'/'c' + users, e.g. "Et1-2".
    std::vector<std::string> StepNames() {
        std::vector<std::string> out;
        // Events keep the order Step returned them in, so comparing the lists also pins that
        // order.
        for (const auto& e : space.Step()) {
            char ph = e.phase == PairPhase::Enter ? 'E' : e.phase == PairPhase::Stay ? 'S' : 'X';
            out.push_back(std::string(1, ph) + (e.trigger ? "t" : "c") + std::to_string(e.userA) + "-" +
                          std::to_string(e.userB));
        }
        return out;
    }
};

using V = std::vector<std::string>;

}  // namespace

TEST_F(Space, EnterStayExitOncePerOverlap) {
    ProxyId tip = space.Add(ShapeDesc::Circle(0.5f), At(-5, 0), 1, true, 1);
    space.Add(ShapeDesc::Box({2, 2}), At(0, 0), 2, false, 2);
    EXPECT_EQ(StepNames(), V{});
    // The box spans -1 to 1 and the circle has radius 0.5: at x = -1.2 it reaches -0.7 and
    // overlaps, while at -3 it stops at -2.5.
    space.SetTransform(tip, At(-1.2f, 0));
    EXPECT_EQ(StepNames(), V{"Et1-2"});
    // Nothing moved since the last step, yet a trigger pair still reports its stay.
    EXPECT_EQ(StepNames(), V{"St1-2"});
    space.SetTransform(tip, At(-1.0f, 0.2f));  // moves but still inside
    EXPECT_EQ(StepNames(), V{"St1-2"});
    space.SetTransform(tip, At(-3, 0));
    EXPECT_EQ(StepNames(), V{"Xt1-2"});
    EXPECT_EQ(StepNames(), V{});
    space.SetTransform(tip, At(0, 0));
    EXPECT_EQ(StepNames(), V{"Et1-2"});
}

TEST_F(Space, FirstPassEntersRemovalExitsAndKindFlips) {
    ProxyId a = space.Add(ShapeDesc::Box({2, 2}), At(0, 0), 1, false, 1);
    ProxyId b = space.Add(ShapeDesc::Box({2, 2}), At(1, 0), 2, false, 2);
    space.Add(ShapeDesc::Box({2, 2}), At(0.5f, 0), 1, true, 3);  // same group as a: never pairs with it
    // Two solid proxies make a contact pair; one trigger among the two is enough for a trigger
    // pair.
    EXPECT_EQ(StepNames(), (V{"Ec1-2", "Et2-3"}));
    space.SetTrigger(a, true);
    // A kind change during an overlap is an exit of the old kind followed by an enter of the new
    // one. Pair 2-3 is unaffected and just stays.
    EXPECT_EQ(StepNames(), (V{"Xc1-2", "Et1-2", "St2-3"}));
    space.Remove(b);
    // The exits still carry b's user value although b was removed before this step.
    EXPECT_EQ(StepNames(), (V{"Xt1-2", "Xt2-3"}));
    EXPECT_EQ(space.PairCount(), 0u);
    // A freed slot is reused only after the step that reported its exits.
    ProxyId c = space.Add(ShapeDesc::Box({2, 2}), At(1, 0), 4, false, 4);
    EXPECT_EQ(StepNames(), (V{"Et1-4", "Et3-4"}));
    (void)c;
}

TEST_F(Space, UnchangedProxiesAreNotRetested) {
    // A grid of 100 touching static boxes and one mover.
    for (int i = 0; i < 100; ++i)
        space.Add(ShapeDesc::Box({1, 1}), At(static_cast<float>(i % 10), static_cast<float>(i / 10)), 100 + i,
                  false, 100 + i);
    space.Step();
    const size_t staticPairs = space.PairCount();
    // Neighbouring boxes only share an edge or a corner, so touching counts as overlapping.
    EXPECT_GT(staticPairs, 0u);
    EXPECT_EQ(space.Step().size(), 0u) << "contact pairs of statics have no stay events to hand out";
    EXPECT_EQ(space.LastNarrowTests(), 0);

    ProxyId mover = space.Add(ShapeDesc::Circle(0.2f), At(-5, -5), 1, true, 1);
    space.Step();
    space.SetTransform(mover, At(4.5f, 4.5f));
    auto events = space.Step();
    EXPECT_LE(space.LastNarrowTests(), 9) << "only the mover's neighbours";
    // Boxes are centred on whole numbers, so (4.5, 4.5) is the corner shared by the four at (4,
    // 4), (5, 4), (4, 5) and (5, 5).
    EXPECT_EQ(space.PairCount(), staticPairs + 4);
    space.SetTransform(mover, At(4.5f, 4.5f));  // same place: nothing to do
    space.Step();
    EXPECT_EQ(space.LastNarrowTests(), 0);
}

TEST(SpaceQueries, PointRayAndShape) {
    CollisionSpace space;
    ProxyId box = space.Add(ShapeDesc::Box({2, 2}), At(0, 0), 1, false, 1);
    ProxyId circle = space.Add(ShapeDesc::Circle(1), At(5, 0), 2, true, 2);
    // Two points make no polygon. The proxy still gets an id, but its shape is empty and it must
    // not turn up in queries.
    ProxyId bad = space.Add(ShapeDesc::Polygon({{0, 0}, {1, 1}}), At(0, 0), 3, false, 3);
    EXPECT_TRUE(space.Shape(bad).Empty());

    auto points = space.QueryPoint({0.5f, 0.5f});
    ASSERT_EQ(points.size(), 1u);
    EXPECT_EQ(points[0].proxy, box);

    // Hits come nearest first: the box face at x = -1 is 4 away and the circle's edge at x = 4 is
    // 9 away. A ray of length 3 ends at x = -2, short of both.
    auto ray = space.QueryRay({-5, 0}, {1, 0}, 100);
    ASSERT_EQ(ray.size(), 2u);
    EXPECT_EQ(ray[0].proxy, box);
    EXPECT_NEAR(ray[0].hit.distance, 4, 1e-4f);
    EXPECT_EQ(ray[1].proxy, circle);
    EXPECT_NEAR(ray[1].hit.distance, 9, 1e-4f);
    EXPECT_EQ(space.QueryRay({-5, 0}, {1, 0}, 3).size(), 0u);
    EXPECT_EQ(space.QueryRay({5, 0.5f}, {0, 0}, 0).size(), 1u) << "zero direction is a point query";

    WorldShape probe;
    BuildWorldShape(ShapeDesc::Box({10, 0.5f}), At(2.5f, 0), probe);
    EXPECT_EQ(space.QueryShape(probe).size(), 2u);
    // Queries see a move at once, before any Step.
    space.SetTransform(circle, At(50, 0));
    EXPECT_EQ(space.QueryShape(probe).size(), 1u);
}

// The incremental pair set must always equal an all-pairs test, however the proxies move, change or go.
TEST(SpaceAgainstAllPairs, RandomMovesKeepTheSamePairs) {
    CollisionSpace space;
    // The fixed seed repeats the same sequence on each run, so a failing frame can be reproduced.
    uint32_t seed = 12345;
    auto rnd = [&](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, and dividing by 2^24 gives a fraction below 1.
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    std::vector<ProxyId> ids;
    auto shapeFor = [&](int i) {
        switch (i % 4) {
            case 0: return ShapeDesc::Box({rnd(0.2f, 2), rnd(0.2f, 2)});
            case 1: return ShapeDesc::Circle(rnd(0.1f, 1));
            case 2: return ShapeDesc::Capsule({rnd(0.2f, 1), rnd(1, 2)});
            // The vertex at (0.5, 0.3) dents the top edge, which brings concave outlines into the
            // mix.
            default: return ShapeDesc::Polygon({{0, 0}, {1, 0}, {1, 1}, {0.5f, 0.3f}, {0, 1}});
        }
    };
    auto randomXf = [&] { return Affine2::TRS({rnd(-10, 10), rnd(-10, 10)}, rnd(0, 360), {rnd(0.5f, 2), rnd(0.5f, 2)}); };
    // Each proxy has a group of its own, so no overlap is left out for sharing one. Replacements
    // use 1000 + frame, clear of the first 0 to 119.
    for (int i = 0; i < 120; ++i) ids.push_back(space.Add(shapeFor(i), randomXf(), static_cast<uint64_t>(i), i % 3 == 0, 0));
    for (int frame = 0; frame < 40; ++frame) {
        for (int k = 0; k < 10; ++k) {
            // Subtracting 0.01 keeps the index in range: with 120 ids the upper bound is 119.99,
            // which truncates to 119.
            size_t i = static_cast<size_t>(rnd(0, static_cast<float>(ids.size()) - 0.01f));
            if (k == 0 && frame % 5 == 4) {
                space.Remove(ids[i]);
                ids[i] = space.Add(shapeFor(static_cast<int>(i)), randomXf(), 1000 + static_cast<uint64_t>(frame), false, 0);
            } else {
                space.SetTransform(ids[i], randomXf());
            }
        }
        space.Step();
        size_t expected = 0;
        for (size_t a = 0; a < ids.size(); ++a)
            for (size_t b = a + 1; b < ids.size(); ++b) {
                bool overlap = Overlap(space.Shape(ids[a]), space.Shape(ids[b]));
                expected += overlap;
                ASSERT_EQ(space.Overlapping(ids[a], ids[b]), overlap) << "frame " << frame;
            }
        // The loop checks live pairs only; the total also catches pairs left behind by removed
        // proxies.
        ASSERT_EQ(space.PairCount(), expected);
    }
}
