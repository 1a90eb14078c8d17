// bench-libs: engine_audio engine_core
// Mixing 32 voices for one second of audio (48 000 frames in 512-frame device blocks). The
// "realtime" counter is the share of that second's real-time budget the mix used; lower is better.
// The naive baseline mixes the same voices sample by sample with per-sample dB maths and looping,
// as a first attempt would; "silent" has every voice at -80 dB, which should cost next to nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "engine/audio/mixer.h"

namespace {

constexpr int kRate = 48000;
constexpr int kVoices = 32;
constexpr int kBlock = 512;

std::vector<eng::ClipPtr> Clips() {
    std::vector<eng::ClipPtr> clips;
    for (int v = 0; v < kVoices; ++v) {
        auto c = std::make_shared<eng::AudioClip>();
        c->channels = v % 4 == 0 ? 2 : 1;
        c->samples.resize(static_cast<size_t>(kRate / 2 + v * 977) * c->channels);
        for (size_t i = 0; i < c->samples.size(); ++i) c->samples[i] = 0.1f * std::sin(0.01f * i * (v + 1));
        clips.push_back(c);
    }
    return clips;
}

double naiveRealtime = 0;  // the baseline runs first and leaves its figure here

void Report(benchmark::State& state, double seconds, bool baseline) {
    // Each iteration renders one second of audio.
    double realtime = seconds / static_cast<double>(state.iterations());
    state.counters["realtime"] = realtime;
    if (baseline) naiveRealtime = realtime;
    else if (naiveRealtime > 0) state.counters["vs_naive"] = realtime / naiveRealtime;
}

template <class F>
void Timed(benchmark::State& state, F&& mixOneSecond, bool baseline = false) {
    double total = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        mixOneSecond();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    Report(state, total, baseline);
}

void MixerRun(benchmark::State& state, float dB) {
    auto clips = Clips();
    eng::AudioMixer mixer(kRate, 64);
    mixer.SetFloat("SfxVolume", dB);
    eng::VoiceParams p;
    p.group = mixer.FindGroup("Sfx");
    p.loop = true;
    p.gain = 0.5f;
    for (auto& c : clips) mixer.Start(c, p);
    std::vector<float> out(kBlock * 2);
    Timed(state, [&] {
        for (int f = 0; f < kRate; f += kBlock) mixer.Mix(out.data(), kBlock);
        benchmark::DoNotOptimize(out.data());
    });
}

void BM_Mix32Voices(benchmark::State& state) { MixerRun(state, 0.0f); }
void BM_Mix32SilentVoices(benchmark::State& state) { MixerRun(state, -80.0f); }

void BM_NaiveMix32Voices(benchmark::State& state) {
    auto clips = Clips();
    std::vector<size_t> pos(kVoices, 0);
    std::vector<float> out(kBlock * 2);
    float dB = 0.0f;
    benchmark::DoNotOptimize(dB);
    Timed(state, [&] {
        for (int f = 0; f < kRate; f += kBlock) {
            for (int i = 0; i < kBlock; ++i) {
                float l = 0, r = 0;
                for (int v = 0; v < kVoices; ++v) {
                    const eng::AudioClip& c = *clips[static_cast<size_t>(v)];
                    float g = 0.5f * std::pow(10.0f, dB / 20.0f);
                    size_t frames = c.samples.size() / static_cast<size_t>(c.channels);
                    size_t k = pos[static_cast<size_t>(v)] % frames;
                    l += c.samples[k * static_cast<size_t>(c.channels)] * g;
                    r += c.samples[k * static_cast<size_t>(c.channels) + static_cast<size_t>(c.channels - 1)] * g;
                    ++pos[static_cast<size_t>(v)];
                }
                out[static_cast<size_t>(i) * 2] = std::fmax(-1.0f, std::fmin(1.0f, l));
                out[static_cast<size_t>(i) * 2 + 1] = std::fmax(-1.0f, std::fmin(1.0f, r));
            }
            benchmark::DoNotOptimize(out.data());
        }
    }, true);
}

BENCHMARK(BM_NaiveMix32Voices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32Voices)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Mix32SilentVoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
