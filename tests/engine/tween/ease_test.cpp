/*
 * Checks the easing curves as pure functions of a time fraction from 0 to 1. One test walks the
 * whole enum for end points and name round trips, one uses a table of in, out and in-out triples
 * to check symmetry, and the last pins single values and the name parser.
 */
#include <gtest/gtest.h>

#include "engine/tween/ease.h"

using eng::tween::Ease;
using eng::tween::Evaluate;

namespace {

struct Family {
    const char* name;
    Ease in, out, inOut;
};

const Family kFamilies[] = {
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

}  // namespace

TEST(Ease, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < eng::tween::kEaseCount; ++i) {
        // The cast needs the enumerators to run from 0 to kEaseCount - 1 without gaps.
        Ease e = Ease(i);
        SCOPED_TRACE(std::string(eng::tween::EaseName(e)));
        // The ends are compared exactly, so a curve that only comes close to 0 or 1 fails here.
        EXPECT_EQ(Evaluate(e, 0), 0.0f);
        EXPECT_EQ(Evaluate(e, 1), 1.0f);
        // Close to the ends the curve must already be near them (no jump at the last instant).
        EXPECT_NEAR(Evaluate(e, 1e-4f), 0.0f, 0.02f);
        EXPECT_NEAR(Evaluate(e, 1 - 1e-4f), 1.0f, 0.02f);
        EXPECT_EQ(eng::tween::ParseEase(eng::tween::EaseName(e)), e);
    }
}

TEST(Ease, OutMirrorsInAndInOutPassesTheMiddle) {
    for (const auto& f : kFamilies) {
        SCOPED_TRACE(f.name);
        // Out is In turned by half a turn. For Quad at t = 0.25, 1 - 0.75 * 0.75 = 0.4375.
        for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) EXPECT_NEAR(Evaluate(f.out, t), 1 - Evaluate(f.in, 1 - t), 1e-5f);
        EXPECT_NEAR(Evaluate(f.inOut, 0.5f), 0.5f, 1e-5f);
        // The two halves of an in-out curve mirror each other around (0.5, 0.5): Quad gives 0.125
        // at 0.25 and 0.875 at 0.75.
        EXPECT_NEAR(Evaluate(f.inOut, 0.25f), 1 - Evaluate(f.inOut, 0.75f), 1e-5f);
    }
}

TEST(Ease, ShapesAndParameters) {
    EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    // Back overshoots past 1; more overshoot, further.
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f));
    // With an overshoot of 0 the Back curve reduces to the plain cubic, here 1 - 0.3^3 = 0.973.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutBack, 0.7f, 0.0f), Evaluate(Ease::OutCubic, 0.7f));
    // Parsing ignores case, and an unknown name gives an empty optional instead of some default
    // ease.
    EXPECT_EQ(eng::tween::ParseEase("outquad"), Ease::OutQuad);
    EXPECT_FALSE(eng::tween::ParseEase("OutWobble").has_value());
}
