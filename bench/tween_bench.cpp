// bench-libs: engine_tween engine_core
// One frame of 2,000 running position tweens (endless yoyo loops, so they never finish), against an empty
// manager's update and against a naive baseline: a plain loop over 2,000 records that eases and writes the same
// values through the same kind of std::function setter. "vs_naive" is the tween frame's time over the baseline's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <vector>

#include "engine/tween/manager.h"

namespace {

using namespace eng;
using namespace eng::tween;

constexpr int kCount = 2000;
constexpr float kDt = 1.0f / 60;
double naiveSeconds = 0;

struct Naive {
    Vec3 from, to;
    float t = 0;
    std::function<void(Vec3)> set;
};

void BM_NaiveBaseline(benchmark::State& state) {
    std::vector<Vec3> values(kCount);
    std::vector<Naive> items(kCount);
    for (int i = 0; i < kCount; ++i) items[i] = {{0, 0, 0}, {float(i), 1, 0}, 0, [&values, i](Vec3 v) { values[i] = v; }};
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (auto& n : items) {
            n.t += kDt;
            if (n.t > 1) n.t -= 1;
            n.set(Vec3::Lerp(n.from, n.to, Evaluate(Ease::OutQuad, n.t)));
        }
        benchmark::DoNotOptimize(values.data());
    }
    naiveSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                   double(state.iterations());
}
BENCHMARK(BM_NaiveBaseline);

void BM_EmptyUpdate(benchmark::State& state) {
    TweenManager m;
    for (auto _ : state) m.Update(kDt, kDt);
}
BENCHMARK(BM_EmptyUpdate);

void BM_Running2000(benchmark::State& state) {
    TweenManager m;
    std::vector<Vec3> values(kCount);
    AliveToken token;
    for (int i = 0; i < kCount; ++i)
        m.To(Owner::Watching(token, TweenTarget::FromId(std::uint64_t(i + 1))), [&values, i] { return values[i]; },
             [&values, i](Vec3 v) { values[i] = v; }, Vec3{float(i), 1, 0}, 1)
            .SetLoops(-1, LoopType::Yoyo);
    m.Update(0, 0);
    auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        m.Update(kDt, kDt);
        benchmark::DoNotOptimize(values.data());
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() /
                     double(state.iterations());
    if (naiveSeconds > 0) state.counters["vs_naive"] = seconds / naiveSeconds;
}
BENCHMARK(BM_Running2000);

}  // namespace

BENCHMARK_MAIN();
