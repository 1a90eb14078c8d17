// Running sums, measured progress and the dirty rectangle.
#include <gtest/gtest.h>

#include <random>

#include "kit/scratch/scratch_card_renderer.h"
#include "kit/scratch/scratch_effects.h"
#include "kit/scratch/scratch_progress_counter.h"

using namespace Velmora;

namespace {

// What the one-pixel read-back returns, from a full recount.
int RecountByte(const ScratchMask& m, bool weighted) {
    // The weights stay on the 0 to 255 scale, since the same factor is in both sums and cancels in
    // the division.
    double num = 0, den = 0;
    for (int y = 0; y < m.Height(); ++y) {
        for (int x = 0; x < m.Width(); ++x) {
            const double w = weighted ? m.OpacityAt(x, y) : 1.0;
            num += m.At(x, y) * w;
            den += w;
        }
    }
    // Without any weight the answer is 0 instead of 0 / 0. Adding 0.5 before the floor sends
    // halves up, so a mean of 0.5 gives 1.
    return den == 0 ? 0 : static_cast<int>(std::floor(num / den + 0.5));
}

// Recounts in integers, so the running sums must match exactly. A drift of a single texel step
// fails at once instead of hiding in a tolerance.
void ExpectSumsMatchRecount(const ScratchMask& m) {
    uint64_t sum = 0, weighted = 0, total = 0;
    for (int y = 0; y < m.Height(); ++y) {
        for (int x = 0; x < m.Width(); ++x) {
            sum += m.At(x, y);
            weighted += static_cast<uint64_t>(m.At(x, y)) * m.OpacityAt(x, y);
            total += m.OpacityAt(x, y);
        }
    }
    EXPECT_EQ(m.Sum(), sum);
    EXPECT_EQ(m.WeightedSum(), weighted);
    EXPECT_EQ(m.OpacityTotal(), total);
    EXPECT_EQ(m.ProgressByte(false), RecountByte(m, false));
    EXPECT_EQ(m.ProgressByte(true), RecountByte(m, true));
}

// Returns a copy, so a snapshot taken before a draw keeps the old texels for comparison.
std::vector<uint8_t> Snapshot(const ScratchMask& m) { return {m.Data(), m.Data() + m.TexelCount()}; }

TEST(ScratchProgress, IncrementalSumsEqualRecountAfterRandomWork) {
    std::mt19937 rng(99);
    auto uni = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    for (int round = 0; round < 12; ++round) {
        const eng::Vec2 image{uni(20, 120), uni(20, 120)};
        ScratchCardRenderer r(image, std::array{ScratchQuality::High, ScratchQuality::Medium, ScratchQuality::Low}[rng() % 3]);
        r.SetBrush(ScratchBrush::Disc(8 + rng() % 20, 8 + rng() % 20));
        // Lives for the whole round at its own random size, so copying there and back usually
        // changes the resolution.
        ScratchMask other(1 + rng() % 40, 1 + rng() % 40);
        ScratchSmoothClear fade;
        for (int op = 0; op < 60; ++op) {
            SCOPED_TRACE(testing::Message() << "round " << round << " op " << op);
            const std::vector<uint8_t> before = Snapshot(r.Mask());
            // Emptied before the operation, so what the rectangle holds afterwards comes from this
            // operation alone.
            r.Mask().TakeDirtyRect();
            r.Mode = rng() % 3 == 0 ? ScratchMode::Restore : ScratchMode::Erase;
            r.CanRotateTip = rng() % 4 == 0;
            // Points may lie up to 10 pixels outside the picture, which brings in clipped stamps
            // and stamps that miss.
            const eng::Vec2 s{uni(-10, image.x + 10), uni(-10, image.y + 10)};
            switch (rng() % 10) {
                case 0: r.Mask().Fill(static_cast<uint8_t>(rng() % 256)); break;
                case 1: r.ClearInstantly(); break;
                case 2: other.CopyFrom(r.Mask()); r.Mask().CopyFrom(other); break;  // resampled both ways
                case 3: {
                    std::vector<uint8_t> alpha(64);
                    // About a third of the alphas are forced to 0, so the weighted sums differ
                    // clearly from the plain ones.
                    for (auto& a : alpha) a = static_cast<uint8_t>(rng() % 3 == 0 ? 0 : rng() % 256);
                    if (rng() % 4 == 0) r.Mask().SetOpacity(nullptr, 0, 0);
                    else r.Mask().SetOpacity(alpha.data(), 8, 8);
                    break;
                }
                case 4:
                    // A running fade moves one step each time this case comes up, so strokes,
                    // fills and copies land between its steps. The duration of 0.35 is no multiple
                    // of 0.1, so the steps do not land exactly on the end.
                    if (fade.Running()) fade.Step(&r, 0.1f);
                    else fade.Start(&r, 0.35f, 0.1f);
                    break;
                case 5: r.ScratchHole(s, uni(0.5f, 1.5f), uni(0, 360)); break;
                default: r.ScratchLine(s, s + eng::Vec2{uni(-30, 30), uni(-30, 30)}, 1, uni(0, 360)); break;
            }
            ExpectSumsMatchRecount(r.Mask());
            const MaskRect dirty = r.Mask().DirtyRect();
            const std::vector<uint8_t> after = Snapshot(r.Mask());
            for (int i = 0; i < r.Mask().TexelCount(); ++i) {
                if (before[i] != after[i]) {
                    // Texels are stored row by row, so the index splits into column and row by the
                    // width. The check goes one way: a rectangle larger than the change passes,
                    // one that misses a changed texel fails.
                    ASSERT_TRUE(dirty.Contains(i % r.Mask().Width(), i / r.Mask().Width()))
                        << "changed texel " << i << " outside the dirty rectangle";
                }
            }
            // Stops at the first bad operation, because the mask carries over and the later ones
            // would report the same fault again.
            if (HasFailure()) return;
        }
    }
}

TEST(ScratchProgress, RoundsTheMeanLikeAnEightBitReadBack) {
    struct Case { std::vector<uint8_t> texels; std::vector<uint8_t> alpha; bool cutOff; int expected; };
    const std::vector<Case> cases{
        {{1, 0}, {}, false, 1},                // mean 0.5 / 255: halves round up
        {{128, 0, 0}, {}, false, 43},          // 42.67
        {{255, 0}, {255, 0}, true, 255},       // the transparent half is left out
        {{255, 0}, {255, 0}, false, 128},      // without cut-off it counts
        {{0, 255}, {255, 0}, true, 0},
        {{200, 100}, {255, 85}, true, 175},    // (200 x 255 + 100 x 85) / 340 = 175
        {{255, 255}, {0, 0}, true, 0},         // nothing opaque to clean
    };
    for (const Case& c : cases) {
        ScratchMask m(static_cast<int>(c.texels.size()), 1);
        m.Assign(c.texels.data());
        // The alpha has the size of the mask, so each value belongs to one texel. Cases without
        // alpha keep the opacity a new mask has.
        if (!c.alpha.empty()) m.SetOpacity(c.alpha.data(), static_cast<int>(c.alpha.size()), 1);
        EXPECT_EQ(m.ProgressByte(c.cutOff), c.expected) << int(c.texels[0]) << ", " << int(c.texels[1]);
        EXPECT_FLOAT_EQ(ScratchProgressCounter::Measure(m, c.cutOff), c.expected / 255.0f);
    }
}

TEST(ScratchProgress, DirtyRectangleCoversStampsAndIsTaken) {
    ScratchCardRenderer r({64, 64});
    r.SetBrush(ScratchBrush::Solid(8, 8));
    r.Mask().TakeDirtyRect();  // the new mask starts all dirty
    r.ScratchHole({10, 10});
    r.ScratchHole({40, 50});
    // The 8 x 8 stamps cover 6 to 14 in both directions, and 36 to 44 by 46 to 54. Their union is
    // kept as two corners with the end left out.
    EXPECT_EQ(r.Mask().TakeDirtyRect(), (MaskRect{6, 6, 44, 54}));
    EXPECT_TRUE(r.Mask().DirtyRect().Empty());
    r.FillInstantly();
    r.Mask().TakeDirtyRect();
    r.ScratchHole({10, 10});  // erasing a full mask changes nothing
    EXPECT_TRUE(r.Mask().DirtyRect().Empty());
    EXPECT_TRUE(r.IsScratched);
}

TEST(ScratchProgressCounter, EraseCompletesOnceWhenFilled) {
    ScratchCardRenderer r({16, 16});
    ScratchProgressCounter p;
    p.Start(ScratchMode::Erase);
    r.ClearInstantly();
    auto f = p.Frame(&r.Mask(), ScratchMode::Erase, r.IsScratched);
    EXPECT_TRUE(f.measured);
    EXPECT_EQ(f.progress, 0.0f);
    EXPECT_FALSE(f.completed);
    EXPECT_FALSE(p.Frame(&r.Mask(), ScratchMode::Erase, false).measured);  // nothing drawn this frame
    r.FillInstantly();
    f = p.Frame(&r.Mask(), ScratchMode::Erase, true);
    EXPECT_TRUE(f.completed);
    EXPECT_EQ(f.progress, 1.0f);
    EXPECT_FALSE(p.Frame(&r.Mask(), ScratchMode::Erase, true).measured);  // measuring stopped
    EXPECT_EQ(p.GiveProgress(r.Mask()), 1.0f);                             // asking still measures
    r.ClearInstantly();
    EXPECT_EQ(p.GiveProgress(r.Mask()), 0.0f);
    // GetProgress takes no mask: it gives back the value that GiveProgress measured last.
    EXPECT_EQ(p.GetProgress(), 0.0f);
    // A mode change lets per-frame measuring run again.
    f = p.Frame(&r.Mask(), ScratchMode::Restore, true);
    EXPECT_TRUE(f.measured);
    EXPECT_TRUE(f.completed);  // a clear mask is the end of Restore
    // After completion a reset also lets measuring resume, here without a change of mode.
    p.ResetProgress();
    EXPECT_TRUE(p.Frame(&r.Mask(), ScratchMode::Restore, true).measured);
    EXPECT_FALSE(p.Frame(nullptr, ScratchMode::Restore, true).measured);
}

TEST(ScratchProgressCounter, RestoreFallsToZero) {
    ScratchCardRenderer r({32, 32});
    r.SetBrush(ScratchBrush::Solid(16, 16));
    r.Mode = ScratchMode::Restore;
    ScratchProgressCounter p;
    p.Start(ScratchMode::Restore);
    r.FillInstantly();
    // A full mask is the starting point of Restore, so progress 1 must not count as completed
    // here.
    EXPECT_EQ(p.Frame(&r.Mask(), ScratchMode::Restore, true).progress, 1.0f);
    r.ScratchHole({8, 8});
    auto f = p.Frame(&r.Mask(), ScratchMode::Restore, true);
    EXPECT_FLOAT_EQ(f.progress, 191 / 255.0f);  // 0.75 x 255 = 191.25
    EXPECT_FALSE(f.completed);
    // The three remaining quarters. The four 16 x 16 stamps tile the 32 x 32 mask exactly, so the
    // sum ends at 0 and not just near it.
    for (eng::Vec2 c : {eng::Vec2{24, 8}, eng::Vec2{8, 24}, eng::Vec2{24, 24}}) r.ScratchHole(c);
    f = p.Frame(&r.Mask(), ScratchMode::Restore, true);
    EXPECT_EQ(f.progress, 0.0f);
    EXPECT_TRUE(f.completed);
}

}  // namespace
