// bench-libs: shine_autoplay
// A level's logic frame against an empty frame in the same run. Each level is played through by the scripted
// player, headless; each frame's logic (input, physics, pointer, the kit and its scratch surfaces, routines,
// tweens, the UI's layout: the engine from its input phase to the end of its late phase, drawing left out)
// is timed and counted under the step being played. The heaviest step's frames are compared with the
// same span of an engine with an empty scene.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "shell/game_manager.h"
#include "shell/level_data.h"
#include "tools/autoplay/session.h"

namespace {

using Clock = std::chrono::steady_clock;

// Marks the logic span of every frame: from the input phase (after the systems already there) to the
// end of the late phase.
struct LogicSpan {
    Clock::time_point start;
    double last = 0;  // seconds
    void Install(eng::Engine& e) {
        e.AddSystem(eng::FramePhase::Input, [this] { start = Clock::now(); });
        e.AddSystem(eng::FramePhase::Late,
                    [this] { last = std::chrono::duration<double>(Clock::now() - start).count(); });
    }
};

double EmptyFrameSeconds(int frames) {
    eng::Engine engine;
    LogicSpan span;
    span.Install(engine);
    engine.Step(10);
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        engine.Step(1);
        total += span.last;
    }
    return total / frames;
}

void BM_LevelFrameVsEmptyFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    std::map<int, std::vector<double>> byStep;  // step being played -> logic seconds of its frames
    bool ok = true;
    for (auto _ : state) {
        byStep.clear();
        eng::log::SetStderrEnabled(false);
        LogicSpan span;
        int step = 1;
        shine::autoplay::SessionOptions o;
        o.level = level;
        o.quiet = true;
        o.onStepEvent = [&](int k) { step = k + 1; };
        bool levelCame = false;
        o.afterFrame = [&](int frame, eng::Engine& e) {
            if (frame == 0) span.Install(e);
            // The frames of play after the level's first: the boot, the menu and the scene's loading (behind
            // the loading screen) before it are not play.
            if (!levelCame) {
                const shine::GameManager* gm = shine::GameManager::instance.Get();
                levelCame = gm && gm->currentLevel.Get();
                return;
            }
            byStep[step].push_back(span.last);
        };
        const auto r = shine::autoplay::PlayLevel(o);
        eng::log::SetStderrEnabled(true);
        ok = ok && r.ok();
    }
    if (!ok) {
        state.SkipWithError("the level did not play through");
        return;
    }
    const double empty = EmptyFrameSeconds(2000);
    // The heaviest step is the one whose median frame is heaviest: a one-off stall (a clip or a picture
    // made on first use) shows in the worst frames, not in the choice.
    int heaviest = 0, worstStep = 0;
    double heaviestMedian = -1, heaviestMean = 0, heaviestWorst = 0, worstAnywhere = 0;
    for (auto& [k, times] : byStep) {
        double sum = 0;
        for (double t : times) sum += t;
        std::vector<double> sorted = times;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2], worst = sorted.back();
        if (worst > worstAnywhere) {
            worstAnywhere = worst;
            worstStep = k;
        }
        if (median > heaviestMedian) {
            heaviest = k;
            heaviestMedian = median;
            heaviestMean = sum / static_cast<double>(times.size());
            heaviestWorst = worst;
        }
    }
    state.counters["heaviest_step"] = heaviest;
    state.counters["heaviest_step_us_per_frame"] = heaviestMean * 1e6;
    state.counters["heaviest_step_median_us"] = heaviestMedian * 1e6;
    state.counters["heaviest_step_worst_frame_us"] = heaviestWorst * 1e6;
    state.counters["worst_frame_us"] = worstAnywhere * 1e6;
    state.counters["worst_frame_step"] = worstStep;
    state.counters["empty_frame_us"] = empty * 1e6;
    state.counters["x_empty_frame"] = heaviestMean / empty;
}
BENCHMARK(BM_LevelFrameVsEmptyFrame)->DenseRange(1, 41)->ArgName("level")->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
