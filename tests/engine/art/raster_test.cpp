/*
 * Draws shapes into a float canvas and checks the pixels read back, above all the alpha at channel
 * index 3. The coverage tests compare summed alpha with areas known from geometry, while the fill,
 * outline, shadow and blur tests probe a few chosen pixels or totals. The worker tests paint one
 * picture with and without the thread pool and compare the bytes, then count how often each pool
 * task ran. Canvas coordinates have y pointing down throughout.
 */
#include <gtest/gtest.h>

#include "engine/art/raster.h"

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/art/worker_pool.h"

using namespace eng;
using namespace eng::raster;

namespace {

// Sums alpha, so with the opaque default fill an inner pixel adds 1 and an edge pixel its covered
// fraction: the total is the area in pixels. The shape must lie inside w by h after the transform
// m, as what falls outside is not counted.
double CoveredArea(const Shape& shape, int w, int h, const Affine& m = {}) {
    Canvas c(w, h);
    Fill f;
    Canvas::DrawParams p;
    p.toCanvas = m;
    c.Draw(shape, f, p);
    double sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sum += c.Pixel(x, y)[3];
    return sum;
}

Fill TwoStopFill(FillType type, Color a, Color b) {
    Fill f;
    f.type = type;
    f.stops = {{0, a}, {1, b}};
    return f;
}

}  // namespace

TEST(RasterCoverage, PixelAlignedRectFillsExactlyItsPixels) {
    struct Case { Rect r; };
    // An inner rect, the whole canvas, the single top right corner pixel and a strip only 3 pixels
    // high.
    for (Case k : {Case{{10, 12, 30, 20}}, Case{{0, 0, 64, 64}}, Case{{63, 0, 1, 1}}, Case{{5, 40, 50, 3}}}) {
        Canvas c(64, 64);
        c.Draw(MakeRect(k.r), Fill{}, {});
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Half-open bounds: a rect at x 10 with width 30 covers columns 10 to 39, and
                // column 40 must already be empty.
                bool inside = x >= k.r.x && x < k.r.xMax() && y >= k.r.y && y < k.r.yMax();
                ASSERT_FLOAT_EQ(c.Pixel(x, y)[3], inside ? 1.0f : 0.0f) << "pixel " << x << "," << y;
            }
        }
    }
}

TEST(RasterCoverage, AreasMatchGeometry) {
    struct Case {
        const char* what;
        Shape shape;
        double area;
        double tolerance;  // relative
    };
    // Expected areas come from plain geometry. Rounding the corners removes (4 - pi) * 20 * 20,
    // about 343, from 9600. The half ring is 30 wide, so its two round caps of radius 15 add up to
    // one full disc. The line is a 120 by 20 box plus one disc of radius 10.
    const Case cases[] = {
        {"circle", MakeEllipse({100, 100}, {60, 60}), kPi * 60 * 60, 0.01},
        {"wide ellipse", MakeEllipse({100, 100}, {90, 25}), kPi * 90 * 25, 0.01},
        {"tall ellipse", MakeEllipse({100, 100}, {12, 80}), kPi * 12 * 80, 0.01},
        {"small ellipse", MakeEllipse({50.3f, 50.7f}, {6, 4}), kPi * 6 * 4, 0.01},
        {"half-pixel rect", MakeRect({10.5f, 10.5f, 40, 30}), 40 * 30, 0.002},
        {"rounded rect", MakeRect({20, 20, 120, 80}, 20), 120 * 80 - (4 - kPi) * 20 * 20, 0.01},
        {"triangle", MakePolygon({{10, 10}, {190, 10}, {10, 150}}), 0.5 * 180 * 140, 0.01},
        {"ring", MakeRing({100, 100}, 40, 70), kPi * (70 * 70 - 40 * 40), 0.01},
        {"half ring with caps", MakeArc({100, 100}, 40, 70, 0, 180),
         kPi * (70 * 70 - 40 * 40) / 2 + kPi * 15 * 15, 0.01},
        {"capsule line", MakeLine({{40, 100}, {160, 100}}, 20), 120 * 20 + kPi * 10 * 10, 0.01},
    };
    for (const auto& k : cases) {
        double a = CoveredArea(k.shape, 200, 200);
        EXPECT_NEAR(a, k.area, k.area * k.tolerance) << k.what;
    }
}

TEST(RasterCoverage, StarIsConcaveAndInsideItsCircle) {
    Shape star = MakeStar({100, 100}, 5, 80, 35);
    EXPECT_LT(star.Distance({100, 100}), 0);
    EXPECT_LT(star.Distance({100, 30}), 0);   // near the top tip
    // This point is 78 from the centre, so within the outer radius of 80, and is outside only
    // because of the notch between the tips.
    EXPECT_GT(star.Distance({100, 178}), 0);  // below: between two lower tips
    double a = CoveredArea(star, 200, 200);
    // A sharp star of these radii has the area 5 * 80 * 35 * sin(36 degrees), about 8229, which
    // lies between the two bounds of about 12064 and 3848.
    EXPECT_LT(a, kPi * 80 * 80 * 0.6);
    EXPECT_GT(a, kPi * 35 * 35);
}

TEST(RasterCoverage, TransformsKeepAreaAndMoveShapes) {
    Shape r = MakeRect({0, 0, 40, 20});
    // Read from right to left: the rect's centre (20, 10) goes to the origin, is turned there,
    // then moves to the middle of the canvas, so no corner is cut off.
    Affine rot = Affine::Translate({100, 100}) * Affine::Rotate(30) * Affine::Translate({-20, -10});
    EXPECT_NEAR(CoveredArea(r, 200, 200, rot), 800, 8);
    Affine scaled = Affine::Translate({50, 50}) * Affine::Scale({2, 3});
    // Scaling by 2 and 3 multiplies the area by 6, from 800 to 4800; 48 is 1 percent of that.
    EXPECT_NEAR(CoveredArea(r, 200, 200, scaled), 800 * 6, 48);

    Canvas c(64, 64);
    Canvas::DrawParams p;
    p.toCanvas = Affine::Translate({30, 0});
    c.Draw(MakeRect({0, 0, 10, 10}), Fill{}, p);
    EXPECT_EQ(c.Pixel(5, 5)[3], 0.0f);
    EXPECT_EQ(c.Pixel(35, 5)[3], 1.0f);
}

TEST(RasterCoverage, OutlineAndEraseAndShadow) {
    Canvas c(100, 100);
    Canvas::DrawParams p;
    // The outline is centred on the edge: width 6 at x = 20 covers 17 to 23, so pixels 18 and 20
    // are black and pixel 15 stays empty.
    p.outline = {6, Color::Black()};
    c.Draw(MakeRect({20, 20, 60, 60}), Fill{}, p);
    EXPECT_FLOAT_EQ(c.Pixel(50, 50)[0], 1.0f);  // white fill inside
    EXPECT_FLOAT_EQ(c.Pixel(20, 50)[0], 0.0f);  // black outline on the edge
    EXPECT_FLOAT_EQ(c.Pixel(18, 50)[3], 1.0f);  // outline reaches 3 px outside
    EXPECT_FLOAT_EQ(c.Pixel(15, 50)[3], 0.0f);

    Canvas::DrawParams erase;
    erase.erase = true;
    c.Draw(MakeRect({40, 40, 20, 20}), Fill{}, erase);
    EXPECT_FLOAT_EQ(c.Pixel(50, 50)[3], 0.0f);

    Canvas s(100, 100);
    Canvas::DrawParams sp;
    sp.shadow.enabled = true;
    s.Draw(MakeRect({30, 30, 40, 40}), Fill{}, sp);
    EXPECT_FLOAT_EQ(s.Pixel(50, 50)[3], 1.0f);
    EXPECT_GT(s.Pixel(50, 75)[3], 0.05f);  // below the shape (y down)
    EXPECT_LT(s.Pixel(50, 75)[3], 0.18f);
    // Row 26 is nearer to the rect (rows 30 to 69) than row 75 is, yet must be fainter, which only
    // a shadow shifted downwards gives.
    EXPECT_LT(s.Pixel(50, 26)[3], s.Pixel(50, 75)[3]);  // less above: offset downwards
}

TEST(RasterFills, GradientRunsTopToBottomAndNoiseIsSeeded) {
    Canvas c(10, 100);
    Fill g;
    g.type = FillType::Linear;
    g.stops = {{0, Color::White()}, {1, Color::Black()}};
    c.Draw(MakeRect({0, 0, 10, 100}), g, {});
    EXPECT_GT(c.Pixel(5, 2)[0], 0.95f);
    EXPECT_LT(c.Pixel(5, 97)[0], 0.05f);
    // The centre of row 50 is at 50.5 of 100, so the exact value is near 0.495.
    EXPECT_NEAR(c.Pixel(5, 50)[0], 0.5f, 0.02f);

    for (float v : {0.0f, 0.37f, 12.5f, -40.2f}) {
        float n = Fbm({v, v * 0.7f}, 4, 9);
        EXPECT_GE(n, 0.0f);
        EXPECT_LE(n, 1.0f);
        EXPECT_EQ(n, Fbm({v, v * 0.7f}, 4, 9));
    }
    EXPECT_NE(ValueNoise({3.5f, 2.5f}, 1), ValueNoise({3.5f, 2.5f}, 2));
}

TEST(RasterBlur, KeepsTotalAlphaAwayFromEdges) {
    std::vector<float> a(64 * 64, 0.0f);
    // One opaque pixel in the middle, far enough from the borders for the blur to spread without
    // losing alpha.
    a[32 * 64 + 32] = 1.0f;
    BlurAlpha(a, 64, 64, 12);
    double sum = 0;
    for (float v : a) sum += v;
    EXPECT_NEAR(sum, 1.0, 1e-4);
    EXPECT_LT(a[32 * 64 + 32], 0.1f);
    EXPECT_GT(a[32 * 64 + 36], 0.0f);
}

// Large draws share their rows out over the workers: the same pixels as drawing every row on the
// calling thread, and no thread started per draw.
TEST(RasterWorkers, LargeDrawsMatchTheSingleThreadPathOnAFixedPool) {
    const Fill noise = TwoStopFill(FillType::Noise, Color{0.9f, 0.4f, 0.2f, 1}, Color{0.2f, 0.5f, 0.9f, 1});
    const Fill gradient = TwoStopFill(FillType::Linear, Color::White(), Color{0, 0, 0, 0.5f});
    const Fill plain = TwoStopFill(FillType::Solid, Color::White(), Color::White());
    Canvas::DrawParams p, erase;
    p.outline = {5, Color{0.1f, 0.2f, 0.3f, 1}};
    p.shadow.enabled = true;
    p.shadow.blur = 9;
    erase.erase = true;
    erase.opacity = 0.6f;
    auto paint = [&] {
        Canvas c(640, 700);
        c.Draw(MakeEllipse({320, 340}, {280, 300}), noise, p);
        c.Draw(MakeStar({300, 360}, 7, 290, 150, 12, 6), gradient, p);
        c.Draw(MakeRing({330, 330}, 60, 220), plain, erase);
        return c;
    };
    WorkerPool& pool = WorkerPool::Shared();
    // With a limit of 1 the calling thread paints the reference picture alone. The pool is shared
    // by the whole process, so the limit goes back to 0 before anything is asserted.
    pool.SetMaxThreads(1);
    const Canvas alone = paint();
    pool.SetMaxThreads(0);
    const uint64_t started = pool.threadsStarted();
    Canvas shared = paint();
    for (int i = 0; i < 5; ++i) shared = paint();
    EXPECT_EQ(pool.threadsStarted(), started) << "draws started threads of their own";
    // The calling thread counts as one of the pool's size, hence one thread fewer is started.
    EXPECT_EQ(started, pool.size() - 1);
    ASSERT_EQ(shared.width(), alone.width());
    // Rows are compared byte for byte, so sharing out the rows may not change even the last bit of
    // a float.
    bool same = true;
    for (int y = 0; y < alone.height() && same; ++y)
        same = std::memcmp(alone.Pixel(0, y), shared.Pixel(0, y), sizeof(float) * 4 * size_t(alone.width())) == 0;
    EXPECT_TRUE(same) << "the pool drew other pixels than one thread";
}

// Tasks may draw from inside a task and from several threads at once: each job still runs every task once.
TEST(RasterWorkers, NestedAndConcurrentJobsRunEveryTaskOnce) {
    WorkerPool pool(4);
    std::vector<std::atomic<int>> hits(64 * 8);
    // More outer tasks than threads, each waiting for an inner job: a Run that only waited for a
    // free worker would hang here. Slot t * 8 + u is unique, for example 29 for t = 3 and u = 5.
    pool.Run(64, [&](int t) {
        pool.Run(8, [&](int u) { hits[size_t(t) * 8 + size_t(u)].fetch_add(1); });
    });
    std::vector<std::thread> callers;
    std::vector<std::atomic<int>> more(4 * 100);
    for (int k = 0; k < 4; ++k)
        callers.emplace_back([&, k] { pool.Run(100, [&](int t) { more[size_t(k) * 100 + size_t(t)].fetch_add(1); }); });
    // Joining first makes the counts final before they are read, and keeps the pool and the
    // counters alive while callers use them.
    for (auto& th : callers) th.join();
    for (auto& h : hits) EXPECT_EQ(h.load(), 1);
    for (auto& h : more) EXPECT_EQ(h.load(), 1);
    EXPECT_EQ(pool.threadsStarted(), 3u);
}
