// bench-libs: shine_game engine_core
// Scratch surface core against a naive float mask in the same run: a 128 x 128 brush dragged 30 pixels a
// frame over a 1024 x 1024 mask (also against writing the same texels with memset, the limit), and
// measuring progress (running sums against a full recount), and the filtering a card's stamp cache does
// for one brush stroked with the eight widths of its spreading lines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/texture.h"
#include "kit/scratch/scratch_card.h"
#include "kit/scratch/scratch_card_renderer.h"
#include "kit/scratch/scratch_progress_counter.h"

using namespace Velmora;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double>(b - a).count(); }

// The straightforward CPU version: float texels, every covered texel samples the brush in floats.
struct NaiveMask {
    int w, h;
    std::vector<float> v;
    NaiveMask(int w_, int h_) : w(w_), h(h_), v(static_cast<size_t>(w_) * h_, 0.0f) {}

    float Sample(const ScratchBrush& b, float s, float t) const {
        const float x = s * b.Width() - 0.5f, y = t * b.Height() - 0.5f;
        const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
        const float fx = x - x0, fy = y - y0;
        auto at = [&](int i, int j) {
            i = std::clamp(i, 0, b.Width() - 1);
            j = std::clamp(j, 0, b.Height() - 1);
            return b.At(i, j) / 255.0f;
        };
        const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
        const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
        return top * (1 - fy) + bottom * fy;
    }

    void Stamp(const ScratchBrush& b, eng::Rect r, bool erase) {
        int xa, xb, ya, yb;
        if (!Span(r, xa, xb, ya, yb)) return;
        for (int y = ya; y <= yb; ++y) {
            for (int x = xa; x <= xb; ++x) {
                const float s = ((x + 0.5f) / w - r.x) / r.width, t = ((y + 0.5f) / h - r.y) / r.height;
                if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
                float& d = v[static_cast<size_t>(y) * w + x];
                d = std::clamp(d + (erase ? 1.0f : -1.0f) * Sample(b, s, t), 0.0f, 1.0f);
            }
        }
    }

    // The texels a stamp's rectangle spans, clamped to the mask; false when it misses.
    bool Span(eng::Rect r, int& xa, int& xb, int& ya, int& yb) const {
        xa = std::max(0, static_cast<int>(r.x * w));
        xb = std::min(w - 1, static_cast<int>(r.xMax() * w));
        ya = std::max(0, static_cast<int>(r.y * h));
        yb = std::min(h - 1, static_cast<int>(r.yMax() * h));
        return xa <= xb && ya <= yb;
    }

    float Recount() const {
        double sum = 0;
        for (float t : v) sum += t;
        return static_cast<float>(std::round(sum / v.size() * 255.0) / 255.0);
    }
};

// Frame k's stroke end along a curve (range 0) or along rows (range 1, whole-pixel steps).
eng::Vec2 PathPoint(int k, bool rows) {
    if (rows) {
        const int perRow = 30;  // 30 frames of 30 px per row
        return {62.0f + 30.0f * (k % perRow), 70.0f + 37.0f * ((k / perRow) % 24)};
    }
    const float a = k * 30.0f / 380.0f;  // about 30 px per frame on a 380 px radius
    return {512.0f + 380.0f * std::cos(a), 512.0f + 380.0f * std::sin(a * 1.37f) * 0.9f};
}

// Each round strokes kBatch frames with the fast stamp, then writes the same stamps' texels with memset,
// each pass back to back as a stroke runs in the game; the naive stamp, far slower, draws the first frame
// of the round. Ratios are per stamp.
void BM_ScratchStampVsNaive(benchmark::State& state) {
    constexpr int kBatch = 8;
    const bool rows = state.range(0) == 1;
    const eng::Vec2 image{1024, 1024};
    ScratchCardRenderer fast(image, ScratchQuality::High);
    fast.SetBrush(ScratchBrush::Disc(128, 128));
    NaiveMask naive(1024, 1024);
    // The limit: every texel of each stamp's rectangle written once, a row at a time.
    std::vector<uint8_t> plain(1024 * 1024);
    double fastTime = 0, naiveTime = 0, memsetTime = 0;
    int frame = 0, fastStamps = 0, naiveStamps = 0, memsetStamps = 0;
    auto stroke = [&](int f, eng::Vec2& s, eng::Vec2& e) {
        s = PathPoint(f, rows);
        e = s + (PathPoint(f + 1, rows) - s).Normalized() * 30.0f;
        return (f / 64) % 2 == 0;  // erase or restore, to keep the mask from saturating
    };
    for (auto _ : state) {
        eng::Vec2 s, e;
        auto t0 = Clock::now();
        for (int f = frame; f < frame + kBatch; ++f) {
            fast.Mode = stroke(f, s, e) ? ScratchMode::Erase : ScratchMode::Restore;
            fastStamps += fast.ScratchLine(s, e);
        }
        auto t1 = Clock::now();
        for (int f = frame; f < frame + kBatch; ++f) {
            stroke(f, s, e);
            const int n = ScratchCardRenderer::LineStampCount(s, e, 1);
            for (int i = 0; i < n; ++i) {
                int xa, xb, ya, yb;
                if (!naive.Span(fast.StampRect(s + (e - s) / float(n) * float(i), 1), xa, xb, ya, yb)) continue;
                for (int y = ya; y <= yb; ++y) {
                    std::memset(plain.data() + static_cast<size_t>(y) * 1024 + xa, f + i, static_cast<size_t>(xb - xa + 1));
                }
                benchmark::ClobberMemory();
                ++memsetStamps;
            }
        }
        auto t2 = Clock::now();
        const bool erase = stroke(frame, s, e);
        const int n = ScratchCardRenderer::LineStampCount(s, e, 1);
        for (int i = 0; i < n; ++i) naive.Stamp(fast.Brush(), fast.StampRect(s + (e - s) / float(n) * float(i), 1), erase);
        naiveStamps += n;
        auto t3 = Clock::now();
        fastTime += Seconds(t0, t1);
        memsetTime += Seconds(t1, t2);
        naiveTime += Seconds(t2, t3);
        frame += kBatch;
        benchmark::DoNotOptimize(fast.Mask().Sum());
        benchmark::DoNotOptimize(naive.v.data());
        benchmark::DoNotOptimize(plain.data());
    }
    const double fastPer = fastTime / fastStamps, naivePer = naiveTime / naiveStamps, memsetPer = memsetTime / memsetStamps;
    state.counters["fast_us_per_stamp"] = fastPer * 1e6;
    state.counters["naive_us_per_stamp"] = naivePer * 1e6;
    state.counters["memset_us_per_stamp"] = memsetPer * 1e6;
    state.counters["stamp_speedup"] = naivePer / fastPer;
    state.counters["x_memset"] = fastPer / memsetPer;
    state.counters["stamps_per_frame"] = static_cast<double>(fastStamps) / frame;
}
BENCHMARK(BM_ScratchStampVsNaive)->Arg(0)->Arg(1)->ArgName("whole_pixel_rows")->Unit(benchmark::kMillisecond);

void BM_ScratchMeasureVsRecount(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    ScratchCardRenderer fast({static_cast<float>(size), static_cast<float>(size)}, ScratchQuality::High);
    fast.SetBrush(ScratchBrush::Disc(128, 128));
    NaiveMask naive(size, size);
    for (int k = 0; k < 40; ++k) {
        fast.ScratchLine(PathPoint(k, false) * (size / 1024.0f), PathPoint(k + 1, false) * (size / 1024.0f));
    }
    ScratchProgressCounter counter;
    constexpr int kFastCalls = 1000;
    double fastTime = 0, naiveTime = 0;
    int rounds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kFastCalls; ++i) benchmark::DoNotOptimize(counter.GiveProgress(fast.Mask()));
        auto t1 = Clock::now();
        benchmark::DoNotOptimize(naive.Recount());
        auto t2 = Clock::now();
        fastTime += Seconds(t0, t1) / kFastCalls;
        naiveTime += Seconds(t1, t2);
        ++rounds;
    }
    state.counters["fast_ns_per_measure"] = fastTime / rounds * 1e9;
    state.counters["recount_ns_per_measure"] = naiveTime / rounds * 1e9;
    state.counters["measure_speedup"] = naiveTime / fastTime;
}
BENCHMARK(BM_ScratchMeasureVsRecount)->Arg(256)->Arg(1024)->ArgName("mask")->Unit(benchmark::kMicrosecond);

// A frame's mask upload: the card copies the dirty rectangle of one 30 px stroke into the surface's mask
// texture, against copying the whole mask every frame.
void BM_MaskUploadDirtyVsWhole(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const float scale = size / 1024.0f;
    ScratchCardRenderer renderer({static_cast<float>(size), static_cast<float>(size)}, ScratchQuality::High);
    renderer.SetBrush(ScratchBrush::Disc(128, 128));
    auto dirtyTex = eng::RenderTexture::Create(size, size, 1);
    auto wholeTex = eng::RenderTexture::Create(size, size, 1);
    double dirtyTime = 0, wholeTime = 0;
    int frame = 0;
    for (auto _ : state) {
        const eng::Vec2 s = PathPoint(frame, false) * scale, e = PathPoint(frame + 1, false) * scale;
        renderer.Mode = (frame / 64) % 2 == 0 ? ScratchMode::Erase : ScratchMode::Restore;
        renderer.ScratchLine(s, e);
        auto t0 = Clock::now();
        shine::UploadMaskDirtyRect(renderer.Mask(), *dirtyTex);
        dirtyTex->MarkUploaded();
        auto t1 = Clock::now();
        wholeTex->SetAllPixels(renderer.Mask().Data());
        wholeTex->MarkUploaded();
        auto t2 = Clock::now();
        dirtyTime += Seconds(t0, t1);
        wholeTime += Seconds(t1, t2);
        ++frame;
        benchmark::DoNotOptimize(dirtyTex->Data());
        benchmark::DoNotOptimize(wholeTex->Data());
    }
    state.counters["dirty_us_per_frame"] = dirtyTime / frame * 1e6;
    state.counters["whole_us_per_frame"] = wholeTime / frame * 1e6;
    state.counters["upload_speedup"] = wholeTime / dirtyTime;
}
BENCHMARK(BM_MaskUploadDirtyVsWhole)->Arg(512)->Arg(1024)->ArgName("mask")->Unit(benchmark::kMicrosecond);

}  // namespace

// A brush of `size` texels stroked over the card as a player does, each segment widened over eight frames
// by the spreading lines (factor 1 to 1.1) at every sub-texel phase: the stamps a scratch step of a level
// draws. After the first half every size and phase has been met, so the second half should filter nothing.
// Range 1 = 1 holds the budget at its first size (the fixed cache it grew from), for comparison.
void BM_StampCacheFilterCalls(benchmark::State& state) {
    const float size = static_cast<float>(state.range(0));
    const bool fixed = state.range(1) != 0;
    const bool rows = false;  // along the curve: every sub-texel phase
    uint64_t filters = 0, steady = 0, refilters = 0;
    size_t budget = 0, peak = 0;
    for (auto _ : state) {
        ScratchCardRenderer card({1024, 1024}, ScratchQuality::High);
        card.SetBrush(ScratchBrush::Disc(128, 128));
        card.BrushScale = {size / 128.0f, size / 128.0f};
        if (fixed) card.SetStampCacheCeiling(ScratchCardRenderer::kStampCacheBytes);
        constexpr int kSegments = 1600;
        uint64_t half = 0;
        for (int f = 0; f < kSegments; ++f) {
            if (f == kSegments / 2) half = card.FilterCalls();
            const eng::Vec2 s = PathPoint(f, rows);
            const eng::Vec2 e = s + (PathPoint(f + 1, rows) - s).Normalized() * 6.0f;
            card.Mode = (f / 64) % 2 == 0 ? ScratchMode::Erase : ScratchMode::Restore;
            card.ScratchLine(s, e, 1.0f + 0.1f * static_cast<float>(f % 8) / 7.0f);
            peak = std::max(peak, card.StampCacheBytes());
        }
        filters = card.FilterCalls();
        steady = filters - half;
        refilters = card.Refilters();
        budget = card.StampCacheBudget();
        benchmark::DoNotOptimize(card.Mask().Sum());
    }
    state.counters["filter_calls"] = static_cast<double>(filters);
    state.counters["steady_filter_calls"] = static_cast<double>(steady);
    state.counters["refilters"] = static_cast<double>(refilters);
    state.counters["budget_MB"] = static_cast<double>(budget) / (1 << 20);
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
}
BENCHMARK(BM_StampCacheFilterCalls)
    ->ArgsProduct({{180, 211}, {0, 1}})
    ->ArgNames({"brush_texels", "fixed_budget"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
