// The master bus limiter on its own and behind the mixer, and the meter that measures a mix.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/audio/backend.h"
#include "engine/audio/limiter.h"
#include "engine/audio/sound_source.h"

namespace eng {
namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;

// Interleaved stereo: a sine of `amp` on the left, `right` times it on the right.
std::vector<float> Sine(double seconds, float amp, double hz = 220, float right = 1.0f) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < s.size() / 2; ++i) {
        float v = amp * static_cast<float>(std::sin(2 * kPi * hz * static_cast<double>(i) / kRate));
        s[i * 2] = v;
        s[i * 2 + 1] = v * right;
    }
    return s;
}

float PeakOf(const std::vector<float>& s, size_t from = 0) {
    float p = 0;
    for (size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

ClipPtr SineClip(const std::string& name, double seconds, float amp, double hz) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    auto st = Sine(seconds, amp, hz);
    for (size_t i = 0; i < st.size(); i += 2) c->samples.push_back(st[i]);
    return c;
}

TEST(Limiter, LeavesAMixUnderItsThresholdUntouchedAndHoldsALoudOneAtIt) {
    struct Case {
        const char* name;
        float amp;
        bool limits;
    };
    const Case cases[] = {{"quiet", 0.3f, false}, {"just under", 0.88f, false}, {"full scale", 1.0f, true},
                          {"three sources over full scale", 2.7f, true}, {"far over", 40.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Limiter lim(kRate);
        const auto in = Sine(0.5, c.amp);
        auto out = in;
        lim.Process(out.data(), static_cast<int>(out.size() / 2));
        EXPECT_LE(PeakOf(out), lim.Threshold());
        if (!c.limits) {
            EXPECT_EQ(out, in);  // exact, not merely close
            EXPECT_EQ(lim.Gain(), 1.0f);
        } else {
            // Held at the threshold, not squashed below it or bent out of shape: once settled the sine keeps
            // nearly the RMS of a sine that peaks at the threshold.
            EXPECT_GT(PeakOf(out, out.size() / 2), lim.Threshold() * 0.97f);
            AudioMeter settled;
            settled.Add(out.data() + out.size() / 2, static_cast<int64_t>(out.size() / 2));
            EXPECT_GT(settled.Rms(), 0.9 * lim.Threshold() / std::sqrt(2.0));
        }
    }
}

TEST(Limiter, RecoversAfterALoudHitAndKeepsTheStereoImage) {
    Limiter lim(kRate, -1.0f, 0.2f);
    auto loud = Sine(0.2, 3.0f, 220, 0.5f);
    lim.Process(loud.data(), static_cast<int>(loud.size() / 2));
    // Both sides share one gain: the right keeps half the left.
    for (size_t i = 0; i < loud.size(); i += 2) ASSERT_NEAR(loud[i + 1], loud[i] * 0.5f, 1e-6f);
    EXPECT_LT(lim.Gain(), 0.5f);
    auto quiet = Sine(0.05, 0.1f);
    lim.Process(quiet.data(), static_cast<int>(quiet.size() / 2));
    EXPECT_LT(lim.Gain(), 0.95f);  // it comes back smoothly, not at once
    auto rest = Sine(1.5, 0.1f);
    lim.Process(rest.data(), static_cast<int>(rest.size() / 2));
    EXPECT_GT(lim.Gain(), 0.999f);
}

TEST(Limiter, SameOutputWhateverTheBlockSizeAndSilenceForBrokenSamples) {
    const auto in = Sine(0.3, 2.0f, 97);
    auto whole = in, blocks = in;
    Limiter a(kRate), b(kRate);
    a.Process(whole.data(), static_cast<int>(whole.size() / 2));
    for (size_t f = 0; f < blocks.size() / 2; f += 37)
        b.Process(blocks.data() + f * 2, static_cast<int>(std::min<size_t>(37, blocks.size() / 2 - f)));
    EXPECT_EQ(whole, blocks);

    std::vector<float> broken = {std::numeric_limits<float>::quiet_NaN(), 0.5f,
                                 std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    Limiter c(kRate);
    c.Process(broken.data(), 2);
    EXPECT_EQ(broken, (std::vector<float>{0, 0.5f, 0, 0}));
}

// Many loud sources at once on the real mixer: the sum is limited, a lone quiet source is not.
TEST(Limiter, NoSumOfSourcesClipsOnTheMasterBus) {
    AudioMixer mixer(kRate);
    NullAudioBackend backend(mixer);
    backend.SetCapture(true);
    std::vector<std::unique_ptr<SoundSource>> sources;
    for (int i = 0; i < 6; ++i) {
        sources.push_back(std::make_unique<SoundSource>(&mixer));
        sources.back()->SetClip(SineClip("s" + std::to_string(i), 1.0, 0.7f, 110.0 * (i + 1)));
        sources.back()->SetLoop(true);
        sources.back()->Play();
    }
    backend.Advance(1.0);
    AudioMeter m;
    m.Add(backend.Captured().data(), static_cast<int64_t>(backend.Captured().size()));
    EXPECT_EQ(m.Clipped(), 0);
    EXPECT_LE(m.Peak(), DbToGain(AudioMixer::kCeilingDb) + 1e-6f);
    EXPECT_GT(m.Peak(), 0.85f);

    for (auto& s : sources) s->Stop();
    backend.Advance(2.0);  // the limiter lets go
    backend.ClearCapture();
    SoundSource lone(&mixer);
    auto clip = SineClip("lone", 0.5, 0.4f, 440);
    lone.SetClip(clip);
    lone.Play();
    backend.Advance(0.25);
    const auto& out = backend.Captured();
    for (size_t i = 200; i < out.size() / 2; i += 997)  // past the fade-in ramp: the clip as it is
        ASSERT_NEAR(out[i * 2], clip->samples[i], 1e-6f) << "frame " << i;
}

TEST(AudioMeter, PeakRmsAndClippedSamples) {
    AudioMeter m;
    EXPECT_EQ(m.RmsDb(), -120.0);
    const auto s = Sine(1.0, 0.5f, 1000);
    m.Add(s.data(), static_cast<int64_t>(s.size()));
    EXPECT_NEAR(m.Peak(), 0.5f, 1e-4f);
    EXPECT_NEAR(m.RmsDb(), 20 * std::log10(0.5 / std::sqrt(2.0)), 0.01);
    EXPECT_EQ(m.Clipped(), 0);
    const float full[] = {1.0f, -1.0f, 0.999f, -1.2f};
    m.Add(full, 4);
    EXPECT_EQ(m.Clipped(), 3);
    EXPECT_EQ(m.Peak(), 1.2f);
    EXPECT_EQ(m.Samples(), static_cast<int64_t>(s.size()) + 4);
}

}  // namespace
}  // namespace eng
