// Stamps, lines and turned stamps against the brute-force reference.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/log.h"
#include "kit/scratch/scratch_card_renderer.h"
#include "scratch_reference.h"

using namespace Velmora;
using scratch_test::RefMask;
using scratch_test::RefStamp;

namespace {

// A brush with structure in both directions so a flipped or shifted sample shows.
ScratchBrush GradientBrush(int w, int h, uint32_t seed) {
    // The alphas are random bytes and not a ramp. The same seed gives the same brush, so a failing
    // case can be repeated.
    std::mt19937 rng(seed);
    std::vector<uint8_t> a(static_cast<size_t>(w) * h);
    for (auto& v : a) v = static_cast<uint8_t>(rng() % 256);
    return ScratchBrush(w, h, std::move(a));
}

// The stamp rectangle as the card computes it, in picture pixels over the picture size.
eng::Rect RefRect(eng::Vec2 p, float m, const ScratchBrush& b, eng::Vec2 scale, eng::Vec2 image) {
    const float tw = static_cast<float>(b.Width()), th = static_cast<float>(b.Height());
    // The corner is the centre less half the scaled brush, divided by the picture size, so the
    // result does not depend on the mask's resolution. A 16 wide brush at 32 on a 64 wide picture
    // gives (32 - 8) / 64 = 0.375 and width 0.25. A negative scale gives a negative width with the
    // corner on the far side.
    return {(p.x - tw * 0.5f * scale.x * m) / image.x, (p.y - th * 0.5f * scale.y * m) / image.y,
            scale.x * tw * m / image.x, scale.y * th * m / image.y};
}

// Copies the current texels, so the reference starts from the same prefill as the mask under test.
RefMask ToRef(const ScratchMask& m) {
    RefMask r(m.Width(), m.Height());
    for (int y = 0; y < m.Height(); ++y)
        for (int x = 0; x < m.Width(); ++x) r.at(x, y) = m.At(x, y);
    return r;
}

// The comparison is exact, although the reference holds doubles: it adds and subtracts amounts
// already rounded to whole numbers. Reports stop after five texels so that one shifted stamp does
// not flood the log. A failed size check leaves this helper but not the test that called it.
void ExpectSame(const ScratchMask& m, RefMask& ref, const std::string& what) {
    ASSERT_EQ(m.Width(), ref.w);
    ASSERT_EQ(m.Height(), ref.h);
    int bad = 0;
    for (int y = 0; y < m.Height() && bad < 5; ++y) {
        for (int x = 0; x < m.Width() && bad < 5; ++x) {
            if (m.At(x, y) != ref.at(x, y)) {
                ADD_FAILURE() << what << ": texel (" << x << ", " << y << ") is " << int(m.At(x, y)) << ", reference "
                              << ref.at(x, y);
                ++bad;
            }
        }
    }
}

// One stamp with its setup. The position is in picture pixels, the factor multiplies the scale,
// and the angle counts only when turned is set. The prefill is the mask value before the first
// stamp; Restore needs it above 0 to have something to take away.
struct StampCase {
    const char* name;
    eng::Vec2 image;
    ScratchQuality quality;
    int brushW, brushH;
    eng::Vec2 scale;
    float factor;
    eng::Vec2 pos;
    bool turned;
    float angle;
    ScratchMode mode;
    uint8_t prefill;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const StampCase& c, std::ostream* os) { *os << c.name; }

class StampTable : public ::testing::TestWithParam<StampCase> {};

TEST_P(StampTable, MatchesReference) {
    const StampCase& c = GetParam();
    ScratchCardRenderer r(c.image, c.quality);
    r.SetBrush(GradientBrush(c.brushW, c.brushH, 7));
    r.BrushScale = c.scale;
    r.Mode = c.mode;
    r.CanRotateTip = c.turned;
    // Must come before the copy into the reference, or the two would start from different values.
    r.Mask().Fill(c.prefill);
    RefMask ref = ToRef(r.Mask());
    // Twice, so saturation and the amount cache are both exercised.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(r.ScratchHole(c.pos, c.factor, c.angle));
        // The reference places its corner with the renderer's own SnappedCorner, so this test
        // checks filtering and blending for a given snap. How far the snap strays from the exact
        // place is measured by the stroke test further down.
        RefStamp(ref, r.Brush(), RefRect(c.pos, c.factor, r.Brush(), c.scale, c.image), c.turned, c.angle, c.mode);
    }
    EXPECT_TRUE(r.IsScratched);
    ExpectSame(r.Mask(), ref, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Scratch, StampTable,
    ::testing::Values(
        StampCase{"centre", {64, 64}, ScratchQuality::High, 16, 16, {1, 1}, 1, {32, 32}, false, 0, ScratchMode::Erase, 0},
        StampCase{"subpixel", {64, 48}, ScratchQuality::High, 9, 13, {1, 1}, 1, {20.3f, 17.8f}, false, 0, ScratchMode::Erase, 40},
        StampCase{"medium", {101, 77}, ScratchQuality::Medium, 12, 8, {1.5f, 0.7f}, 1.03f, {50.5f, 30.2f}, false, 0, ScratchMode::Erase, 0},
        StampCase{"low", {128, 96}, ScratchQuality::Low, 32, 32, {1, 1}, 1, {10, 90}, false, 0, ScratchMode::Erase, 0},
        StampCase{"upscaled", {64, 64}, ScratchQuality::High, 4, 4, {6, 5}, 1, {31.1f, 33.4f}, false, 0, ScratchMode::Erase, 0},
        StampCase{"downscaled", {64, 64}, ScratchQuality::High, 64, 48, {0.3f, 0.4f}, 1, {31.1f, 33.4f}, false, 0, ScratchMode::Erase, 0},
        StampCase{"mirrored", {64, 64}, ScratchQuality::High, 9, 7, {-1, 1}, 1, {30, 30}, false, 0, ScratchMode::Erase, 0},
        StampCase{"edge", {64, 64}, ScratchQuality::High, 16, 16, {1, 1}, 1, {2, 63}, false, 0, ScratchMode::Erase, 0},
        // Far larger than the mask: filtered only where it lands, never cached whole.
        StampCase{"huge", {64, 48}, ScratchQuality::High, 16, 16, {45, 41}, 1, {20.7f, 3.2f}, false, 0, ScratchMode::Erase, 0},
        StampCase{"huge mirrored", {64, 48}, ScratchQuality::High, 16, 16, {-45, 41}, 1, {20.7f, 3.2f}, false, 0, ScratchMode::Erase, 0},
        StampCase{"restore", {64, 64}, ScratchQuality::High, 16, 16, {1, 1}, 1, {32, 32}, false, 0, ScratchMode::Restore, 255},
        StampCase{"restore half", {64, 64}, ScratchQuality::Medium, 16, 16, {1, 1}, 1, {32, 32}, false, 0, ScratchMode::Restore, 128},
        StampCase{"turned square", {64, 64}, ScratchQuality::High, 20, 8, {1, 1}, 1, {32, 32}, true, 30, ScratchMode::Erase, 0},
        StampCase{"turned sheared", {96, 48}, ScratchQuality::High, 20, 8, {1, 1}, 1, {40.5f, 20.5f}, true, 45, ScratchMode::Erase, 0},
        StampCase{"turned negative", {64, 64}, ScratchQuality::Medium, 16, 10, {1.2f, 1}, 1, {30, 33}, true, -100, ScratchMode::Restore, 255},
        StampCase{"turned edge", {64, 64}, ScratchQuality::High, 16, 16, {1, 1}, 1, {62, 1}, true, 15, ScratchMode::Erase, 0}),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "restore half"
        // becomes "restore_half". Names must also stay unique within the table.
        std::string n = info.param.name;
        for (char& ch : n) if (ch == ' ') ch = '_';
        return n;
    });

TEST(ScratchStamp, RandomStampsAndLinesMatchReference) {
    // The fixed seed makes a run repeatable within one build. Another compiler may draw other
    // brushes, since the order in which call arguments are evaluated is not specified.
    std::mt19937 rng(1234);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int round = 0; round < 40; ++round) {
        const eng::Vec2 image{uni(8, 90), uni(8, 90)};
        const ScratchQuality q = std::array{ScratchQuality::High, ScratchQuality::Medium, ScratchQuality::Low}[rng() % 3];
        ScratchCardRenderer r(image, q);
        r.SetBrush(rng() % 2 ? GradientBrush(1 + rng() % 20, 1 + rng() % 20, rng()) : ScratchBrush::Disc(1 + rng() % 24, 1 + rng() % 24));
        r.BrushScale = {uni(0.2f, 2.5f), uni(0.2f, 2.5f)};
        r.CanRotateTip = rng() % 3 == 0;
        // The reference starts at 0, which relies on a new mask being clear.
        RefMask ref(r.Mask().Width(), r.Mask().Height());
        for (int op = 0; op < 12; ++op) {
            r.Mode = rng() % 3 == 0 ? ScratchMode::Restore : ScratchMode::Erase;
            // Drawn and passed in every case; rounds with CanRotateTip off check that the angle is
            // then ignored.
            const float angle = uni(-360, 360);
            const float m = uni(0.8f, 1.2f);
            const eng::Vec2 s{uni(-10, image.x + 10), uni(-10, image.y + 10)};
            if (rng() % 2) {
                r.ScratchHole(s, m, angle);
                RefStamp(ref, r.Brush(), RefRect(s, m, r.Brush(), r.BrushScale, image), r.CanRotateTip, angle, r.Mode);
            } else {
                const eng::Vec2 e = s + eng::Vec2{uni(-25, 25), uni(-25, 25)};
                r.ScratchLine(s, e, m, angle);
                // The count comes from the renderer itself, so this part checks where the stamps
                // land and how they blend. The counts are pinned down by the table of line lengths
                // below.
                const int n = ScratchCardRenderer::LineStampCount(s, e, QualityDivisor(q));
                for (int i = 0; i < n; ++i) {
                    // Runs over i = 0 to n - 1, so the end point gets no stamp. With n = 0 the
                    // loop is skipped and nothing is divided by zero.
                    const eng::Vec2 c = s + (e - s) / static_cast<float>(n) * static_cast<float>(i);
                    RefStamp(ref, r.Brush(), RefRect(c, m, r.Brush(), r.BrushScale, image), r.CanRotateTip, angle, r.Mode);
                }
            }
        }
        ExpectSame(r.Mask(), ref, "round " + std::to_string(round));
        // One bad round is enough to look into; the rest are skipped to keep the report short.
        if (HasFailure()) return;
    }
}

// The corner snap is the one liberty the stamp takes: a stroke's progress stays within one 8-bit step of
// stamps placed exactly, on a stroke like a level's (a soft disc, its spreading redraws, erase then restore).
TEST(ScratchStamp, SnappedStrokesKeepTheProgressOfExactStamps) {
    struct Case {
        const char* name;
        eng::Vec2 image;
        ScratchQuality quality;
        int brush;
        float scale;
    };
    for (const Case& c : {Case{"half resolution", {300, 140}, ScratchQuality::Medium, 32, 1.6f},
                          Case{"small brush", {120, 90}, ScratchQuality::High, 6, 1.3f},
                          Case{"large stamp", {400, 400}, ScratchQuality::Medium, 64, 3.2f}}) {
        SCOPED_TRACE(c.name);
        ScratchCardRenderer r(c.image, c.quality);
        r.SetBrush(ScratchBrush::Disc(c.brush, c.brush));
        r.BrushScale = {c.scale, c.scale};
        // Gets the same stamps as the renderer but without the corner snap, so the difference
        // between the two is the effect of snapping.
        RefMask exact(r.Mask().Width(), r.Mask().Height());
        const float q = static_cast<float>(QualityDivisor(c.quality));
        // Rounds the mean as the mask's own progress byte does, halves up, so that both numbers
        // are on the same scale.
        auto progress = [](RefMask& m) {
            double sum = 0;
            for (double v : m.v) sum += v;
            return static_cast<int>(std::floor(sum / static_cast<double>(m.v.size()) + 0.5));
        };
        int worst = 0;
        double worstMean = 0;
        for (int k = 0; k < 20; ++k) {
            r.Mode = k < 15 ? ScratchMode::Erase : ScratchMode::Restore;
            // Each stroke ends at a + 0.37, where the next one starts, so the twenty strokes form
            // one continuous path. The cosine and sine keep it between 0.2 and 0.8 of the picture
            // in both directions.
            const float a = 0.37f * static_cast<float>(k);
            const eng::Vec2 s{c.image.x * (0.5f + 0.3f * std::cos(a)), c.image.y * (0.5f + 0.3f * std::sin(1.3f * a))};
            const eng::Vec2 e{c.image.x * (0.5f + 0.3f * std::cos(a + 0.37f)), c.image.y * (0.5f + 0.3f * std::sin(1.3f * (a + 0.37f)))};
            // The second pass redraws the stroke slightly wider, as spreading does, so that small
            // errors get a chance to add up.
            for (float m : {1.0f, 1.1f}) {
                r.ScratchLine(s, e, m);
                const int n = ScratchCardRenderer::LineStampCount(s, e, static_cast<int>(q));
                for (int i = 0; i < n; ++i) {
                    const eng::Vec2 p = s + (e - s) / static_cast<float>(n) * static_cast<float>(i);
                    RefStamp(exact, r.Brush(), RefRect(p, m, r.Brush(), r.BrushScale, c.image), false, 0, r.Mode, false);
                }
            }
            // Taken after each stroke and not just at the end, because errors of opposite sign
            // could cancel by then.
            worst = std::max(worst, std::abs(r.Mask().ProgressByte(false) - progress(exact)));
            // The mean itself, unrounded, stays well inside the step (snapping to whole texels misses).
            double sum = 0;
            for (double v : exact.v) sum += v;
            // The difference of the sums over the texel count is the error of the mean in 8-bit
            // steps.
            worstMean = std::max(worstMean, std::fabs(static_cast<double>(r.Mask().Sum()) - sum) / static_cast<double>(exact.v.size()));
        }
        // Rounding alone can turn a tiny difference into a whole step: means of 41.49 and 41.51
        // give 41 and 42. That is why one step is allowed here and the unrounded mean has the
        // tighter bound.
        EXPECT_LE(worst, 1);
        EXPECT_LE(worstMean, 0.25);
        // Two empty masks would agree perfectly, so this makes sure that something was drawn.
        EXPECT_GT(progress(exact), 0);
    }
}

// Stamps of many sizes and phases overflow the cache of filtered stamps: it stays within its budget and
// every stamp still matches the reference.
TEST(ScratchStamp, StampCacheStaysWithinItsBudget) {
    const eng::Vec2 image{420, 400};
    ScratchCardRenderer r(image, ScratchQuality::High);
    r.SetBrush(GradientBrush(24, 20, 3));
    RefMask ref(r.Mask().Width(), r.Mask().Height());
    size_t peak = 0;
    for (int k = 0; k < 70; ++k) {
        // Every third stamp restores, which keeps texels from staying at 255, where a wrong amount
        // would no longer show.
        r.Mode = k % 3 == 2 ? ScratchMode::Restore : ScratchMode::Erase;
        // No size repeats, so earlier stamps cannot be reused: the first is 216 x 250 pixels and
        // the last about 382 x 181. Both fit on the picture, so they are not cut at its edge.
        r.BrushScale = {9.0f + 0.1f * static_cast<float>(k), 12.5f - 0.05f * static_cast<float>(k)};
        const eng::Vec2 p{210.3f + static_cast<float>(k % 7) * 0.29f, 199.6f - static_cast<float>(k % 5) * 0.43f};
        r.ScratchHole(p);
        RefStamp(ref, r.Brush(), RefRect(p, 1, r.Brush(), r.BrushScale, image), false, 0, r.Mode);
        // Read after each stamp, since the total can fall again when old stamps are dropped.
        peak = std::max(peak, r.StampCacheBytes());
    }
    EXPECT_LE(peak, ScratchCardRenderer::kStampCacheBytes);
    EXPECT_GT(peak, ScratchCardRenderer::kStampCacheBytes / 2);  // it did fill up
    ExpectSame(r.Mask(), ref, "after the cache dropped stamps");
}

// A card whose stamps in use need more than the first budget: the budget grows once they come back, and
// from then on no stamp is filtered again. Held at the first budget, every round filters dropped stamps again.
TEST(ScratchStamp, StampCacheGrowsToTheStampsInUse) {
    // Runs the same rounds twice, first with a budget free to grow and then with it capped, so the
    // capped run shows what growth saves.
    for (const bool held : {false, true}) {
        const eng::Vec2 image{420, 400};
        ScratchCardRenderer r(image, ScratchQuality::High);
        r.SetBrush(GradientBrush(24, 20, 3));
        if (held) r.SetStampCacheCeiling(ScratchCardRenderer::kStampCacheBytes);
        RefMask ref(r.Mask().Width(), r.Mask().Height());
        constexpr int kSizes = 80;  // about 70 KB each: more than the first budget together
        std::vector<uint64_t> filtersAfterRound;
        for (int round = 0; round < 3; ++round) {
            for (int k = 0; k < kSizes; ++k) {
                r.Mode = k % 2 ? ScratchMode::Restore : ScratchMode::Erase;
                // The width grows by 24 x 0.01 = 0.24 pixels per step, from 288 to about 307, at a
                // height of 240. That makes 80 separate stamps that come back in the same order
                // each round.
                r.BrushScale = {12.0f + 0.01f * static_cast<float>(k), 12.0f};
                const eng::Vec2 p{210.3f, 199.6f};
                r.ScratchHole(p);
                RefStamp(ref, r.Brush(), RefRect(p, 1, r.Brush(), r.BrushScale, image), false, 0, r.Mode);
            }
            // The counter runs on across rounds, so the work of one round is the difference
            // between neighbouring entries.
            filtersAfterRound.push_back(r.FilterCalls());
        }
        // In the first round each size is new and is filtered exactly once.
        EXPECT_EQ(filtersAfterRound[0], uint64_t{kSizes});
        EXPECT_GT(r.Refilters(), 0u) << "the first budget was meant to overflow";
        EXPECT_LE(r.StampCacheBytes(), r.StampCacheBudget());
        if (held) {
            EXPECT_GT(filtersAfterRound[2], filtersAfterRound[1]) << "a fixed budget too small should thrash";
            EXPECT_EQ(r.StampCacheBudget(), ScratchCardRenderer::kStampCacheBytes);
        } else {
            // Equal totals mean that the third round filtered nothing. The second round may still
            // do so, as it is the return of dropped stamps that makes the budget grow.
            EXPECT_EQ(filtersAfterRound[2], filtersAfterRound[1]) << "steady play filtered dropped stamps again";
            EXPECT_GT(r.StampCacheBudget(), ScratchCardRenderer::kStampCacheBytes);
        }
        // Dropping and filtering again may cost time but must not change a single texel.
        ExpectSame(r.Mask(), ref, held ? "held at the first budget" : "after the budget grew");
    }
}

TEST(ScratchStamp, OpaqueBrushSetsAndClearsTexels) {
    ScratchCardRenderer r({32, 32});
    r.SetBrush(ScratchBrush::Solid(8, 8));
    r.ScratchHole({16, 16});
    EXPECT_EQ(r.Mask().At(16, 16), 255);
    EXPECT_EQ(r.Mask().At(12, 12), 255);
    // The 8 x 8 stamp around (16, 16) covers texels 12 to 19, so 12 is the first one inside and 11
    // the last one outside.
    EXPECT_EQ(r.Mask().At(11, 16), 0);
    EXPECT_EQ(r.Mask().Sum(), 64u * 255u);
    r.Mode = ScratchMode::Restore;
    // Fills the whole mask with 255 although the mode is Restore, so the next stamp has 64 full
    // texels to clear.
    r.FillInstantly();
    r.ScratchHole({16, 16});
    EXPECT_EQ(r.Mask().At(16, 16), 0);
    EXPECT_EQ(r.Mask().Sum(), (32u * 32u - 64u) * 255u);
}

struct LineCase {
    float length;
    ScratchQuality quality;
    std::vector<float> offsets;  // stamp centres from the start
};

TEST(ScratchLine, StampsEveryQualityPixelsAndLeavesTheEndOut) {
    const std::vector<LineCase> cases{
        {10, ScratchQuality::Medium, {0, 2, 4, 6, 8}},
        {10, ScratchQuality::High, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3.9f, ScratchQuality::High, {0, 1.3f, 2.6f}},
        {7, ScratchQuality::Low, {0}},
        {0.5f, ScratchQuality::High, {}},  // slower than a pixel a frame: no mark
        {3, ScratchQuality::Low, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " quality " << int(c.quality));
        ScratchCardRenderer line({64, 16}, c.quality), holes({64, 16}, c.quality);
        // An alpha of 100 lets the number of overlapping stamps show: one leaves 100, two leave
        // 200, and the third saturates.
        for (auto* r : {&line, &holes}) r->SetBrush(ScratchBrush::Solid(3, 3, 100));
        const eng::Vec2 s{20.3f, 8}, e{20.3f + c.length, 8};
        EXPECT_EQ(line.ScratchLine(s, e), static_cast<int>(c.offsets.size()));
        for (float o : c.offsets) holes.ScratchHole({s.x + o, s.y});
        EXPECT_EQ(std::vector<uint8_t>(line.Mask().Data(), line.Mask().Data() + line.Mask().TexelCount()),
                  std::vector<uint8_t>(holes.Mask().Data(), holes.Mask().Data() + holes.Mask().TexelCount()));
        // A line too short for a stamp must not raise the flag, or a frame without a mark would
        // count as drawn.
        EXPECT_EQ(line.IsScratched, !c.offsets.empty());
        if (c.offsets.empty()) {
            EXPECT_EQ(line.Mask().Sum(), 0u);
        }
    }
}

TEST(ScratchStamp, BrushLargerThanTheSurfaceStillDraws) {
    for (bool turned : {false, true}) {
        ScratchCardRenderer r({16, 16});
        r.SetBrush(ScratchBrush::Solid(8, 8));
        r.BrushScale = {4, 4};  // 32 x 32 pixels over a 16 x 16 picture: every corner is off the surface
        r.CanRotateTip = turned;
        EXPECT_TRUE(r.ScratchHole({8, 8}, 1, 10));
        // At 10 degrees the stamp still covers the whole picture: its sides are 16 pixels from the
        // centre and the picture's corners just 11.3. All 256 texels must therefore be full.
        EXPECT_EQ(r.Mask().Sum(), 255u * 256u) << "turned " << turned;
        EXPECT_EQ(r.Mask().ProgressByte(false), 255);
    }
}

TEST(ScratchStamp, StampOffTheSurfaceIsNotDrawn) {
    ScratchCardRenderer r({32, 32});
    r.SetBrush(ScratchBrush::Solid(8, 8));
    EXPECT_FALSE(r.ScratchHole({-5, 16}));          // reaches x = -1 at most
    EXPECT_FALSE(r.ScratchHole({1000, 0}));         // the input's "no position"
    EXPECT_FALSE(r.ScratchHole({NAN, 3}));
    EXPECT_FALSE(r.IsScratched);
    // The stamp spans x = -7.4 to 0.6, just past the first texel centre at 0.5. That fills one
    // column over 8 rows.
    EXPECT_TRUE(r.ScratchHole({-3.4f, 16}));        // one texel column in
    EXPECT_EQ(r.Mask().At(0, 16), 255);
    EXPECT_EQ(r.Mask().Sum(), 255u * 8u);
    EXPECT_TRUE(r.IsScratched);
}

TEST(ScratchMask, NeverHasAZeroSize) {
    struct Case { eng::Vec2 image; ScratchQuality q; int w, h; };
    // Sizes are divided by the quality divisor and rounded down, then raised to at least 1: 1001 /
    // 2 gives 500, 7.9 / 4 gives 1, and 3 / 4 gives 0 and so 1. Negative and NaN sizes end at 1 as
    // well.
    for (const Case& c : {Case{{3, 3}, ScratchQuality::Low, 1, 1}, Case{{0, 0}, ScratchQuality::High, 1, 1},
                          Case{{-5, NAN}, ScratchQuality::High, 1, 1}, Case{{1001, 10}, ScratchQuality::Medium, 500, 5},
                          Case{{7.9f, 8}, ScratchQuality::Low, 1, 2}}) {
        int w = 0, h = 0;
        ScratchMask::SizeFor(c.image, c.q, w, h);
        EXPECT_EQ(w, c.w) << c.image.x;
        EXPECT_EQ(h, c.h) << c.image.y;
    }
    ScratchCardRenderer r({2, 3}, ScratchQuality::Low);
    ASSERT_EQ(r.Mask().TexelCount(), 1);
    EXPECT_EQ(r.Mask().ProgressByte(false), 0);
    r.SetBrush(ScratchBrush::Solid(4, 4));
    // The 4 x 4 stamp reaches from -1 to 3 and from -0.5 to 3.5, so it covers the 2 x 3 picture
    // and its single texel completely.
    EXPECT_TRUE(r.ScratchHole({1, 1.5f}));
    EXPECT_EQ(r.Mask().At(0, 0), 255);
    EXPECT_EQ(r.Mask().ProgressByte(false), 255);
}

TEST(ScratchBrush, BadSizeLogsAndDrawsNothing) {
    eng::log::SetStderrEnabled(false);
    eng::LogCapture log;
    // A 4 x 4 brush needs 16 alphas and gets 5. The log capture has to exist before this line,
    // because the constructor itself reports the error.
    ScratchBrush b(4, 4, std::vector<uint8_t>(5, 255));
    EXPECT_EQ(log.Errors().size(), 1u);
    ScratchCardRenderer r({16, 16});
    // A brush that failed to build can still be set and stamped; it just adds nothing to the mask.
    r.SetBrush(b);
    r.ScratchHole({8, 8});
    EXPECT_EQ(r.Mask().Sum(), 0u);
    eng::log::SetStderrEnabled(true);
}

}  // namespace
