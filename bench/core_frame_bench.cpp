// bench-libs: engine_core engine_tween
// Frame cost of a busy scene (10,000 objects, 2,000 running tweens, 1,000 waiting routines) against an empty
// frame in the same run, and the allocations of an idle frame (which should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/tween/object_tweens.h"

namespace {

// Running total for the whole process, so a reader takes the difference of two loads. Relaxed
// order is enough because no other data is published through it.
std::atomic<long> g_allocs{0};

}  // namespace

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
// Replaces the global allocator, which must be done outside any namespace; allocations made inside
// the engine through new are counted too.
void* operator new(std::size_t n) {
    g_allocs.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Memory comes from malloc above, so both delete forms must hand it to free.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Cheap per-frame work for the scene; it also serves as the owner that routines are started on.
struct Spin : eng::Component {
    float angle = 0;
    void OnFrame() override { angle += 1.0f; }
};

// Waits a billion seconds, about 6e10 frames at 1/60 s, so the routine stays pending for the whole
// run.
eng::Routine Waiter() {
    while (true) co_await eng::WaitSeconds(1e9f);
}

void BM_EmptyFrame(benchmark::State& state) {
    eng::Engine engine;
    eng::tween::Install(engine);
    for (auto _ : state) engine.Frame(1.0f / 60);
}
BENCHMARK(BM_EmptyFrame);

// Times 20,000 empty frames by hand, because BM_BusyFrame needs the mean as a plain number to
// divide by.
double EmptyFrameSeconds() {
    eng::Engine engine;
    eng::tween::Install(engine);
    const int n = 20000;
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) engine.Frame(1.0f / 60);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / n;
}

void BM_BusyFrame(benchmark::State& state) {
    // Measured before the busy engine exists; the helper's own engine is gone by the time it
    // returns.
    double empty = EmptyFrameSeconds();
    eng::Engine engine;
    eng::tween::Install(engine);
    std::vector<eng::Object*> objs;
    for (int i = 0; i < 10000; ++i) {
        eng::Object* o = engine.CreateObject("o");
        // Every tenth object gets one, so 1,000 of the 10,000 run OnFrame.
        if (i % 10 == 0) o->AddComponent<Spin>();
        objs.push_back(o);
    }
    // At 1e6 seconds a leg with endless loops, no tween finishes while frames are timed.
    for (int i = 0; i < 2000; ++i)
        eng::tween::MoveX(objs[static_cast<size_t>(i)], 10.0f, 1e6f).SetLoops(-1, eng::tween::LoopType::Yoyo);
    // objs[0] already has a Spin from the loop, so this is a second one on the same object.
    auto* owner = objs[0]->AddComponent<Spin>();
    for (int i = 0; i < 1000; ++i) eng::StartRoutine(owner, Waiter());
    // One frame outside the timing takes the first-frame work of the new tweens and routines.
    engine.Frame(1.0f / 60);
    auto t0 = std::chrono::steady_clock::now();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    double busy = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / double(frames);
    // A ratio: 50 µs busy over 2 µs empty gives 25.
    state.counters["vs_empty_frame"] = busy / empty;
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

// An idle frame of a loaded scene must not allocate: counts operator new calls per frame.
void BM_IdleFrameAllocations(benchmark::State& state) {
    eng::Engine engine;
    // Argument 0 runs without the tween system and 1 with it, so the two results show whether it
    // allocates when idle.
    if (state.range(0)) eng::tween::Install(engine);
    for (int i = 0; i < 1000; ++i) engine.CreateObject("o")->AddComponent<Spin>();
    auto* owner = engine.CreateObject("r")->AddComponent<Spin>();
    for (int i = 0; i < 100; ++i) eng::StartRoutine(owner, Waiter());
    // Lets start-up allocations happen before the count is taken.
    engine.Step(3);
    long before = g_allocs.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(1.0f / 60);
        ++frames;
    }
    // Averaged over the loop: 30 allocations in 60 frames report 0.5, so even an occasional one
    // shows.
    state.counters["allocs_per_frame"] = frames ? double(g_allocs.load() - before) / double(frames) : 0.0;
}
BENCHMARK(BM_IdleFrameAllocations)->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
