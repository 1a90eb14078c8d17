// Sources and the mixer on the null backend: what plays, when, and how loud.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"

namespace eng {
namespace {

// At 48000 the times used here come to whole frames, 0.1 s being 4800, so journal frames can be
// compared exactly.
constexpr int kRate = 48000;

// A constant level makes each captured sample readable as a sum of gains: two voices at the
// default 0.25 give 0.5 wherever they overlap. The clip is mono, one sample per frame.
ClipPtr Dc(const std::string& name, double seconds, float value = 0.25f) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(static_cast<size_t>(seconds * kRate), value);
    return c;
}

// The backend is built on the mixer, so the mixer has to be declared first. Sources are locals of
// each test and are gone before either of them.
struct MixerFixture : ::testing::Test {
    AudioMixer mixer{kRate};
    NullAudioBackend backend{mixer};
    void SetUp() override {
        mixer.EnableJournal(true);
        backend.SetCapture(true);
    }
    // Left-channel sample at a time in seconds from the start of the capture.
    float At(double seconds) const { return backend.Captured()[static_cast<size_t>(seconds * kRate) * 2]; }
    // Drops frame, time and group, so a test can compare the whole sequence with a literal list.
    std::vector<std::pair<AudioEventKind, std::string>> Events() const {
        std::vector<std::pair<AudioEventKind, std::string>> out;
        for (auto& e : mixer.Journal()) out.emplace_back(e.kind, e.clip);
        return out;
    }
};

TEST(NullBackend, AdvancesExactFramesFromFrameDeltas) {
    AudioMixer mixer(kRate);
    NullAudioBackend backend(mixer);
    for (int i = 0; i < 600; ++i) backend.Advance(1.0 / 60.0);  // fractions carry over, no drift
    EXPECT_EQ(mixer.FramesMixed(), 10 * kRate);
    // A frame count and a time in seconds feed the same counter: 480000 + 7 + 24000 frames.
    backend.AdvanceFrames(7);
    backend.Advance(0.5);
    EXPECT_EQ(mixer.FramesMixed(), 10 * kRate + 7 + kRate / 2);
}

// The first shot sounds from 0.1 to 0.3 s and the second from 0.2 to 0.4 s, over a loop that never
// stops. The samples below are taken inside each stretch of that timeline, away from its edges.
TEST_F(MixerFixture, OneShotsOverlapAndLeaveTheClipAlone) {
    SoundSource source(&mixer);
    auto loop = Dc("loop", 1.0, 0.1f);
    auto shot = Dc("shot", 0.2);
    source.SetClip(loop);
    source.SetLoop(true);
    source.Play();
    backend.Advance(0.1);
    source.PlayOneShot(shot);
    backend.Advance(0.1);
    source.PlayOneShot(shot, 0.5f);
    backend.Advance(0.05);

    EXPECT_EQ(source.Clip(), loop);
    EXPECT_NEAR(At(0.05), 0.1f, 1e-6);                      // loop alone
    EXPECT_NEAR(At(0.15), 0.1f + 0.25f, 1e-6);              // + first shot
    EXPECT_NEAR(At(0.22), 0.1f + 0.25f + 0.125f, 1e-6);     // + second shot at half volume
    backend.Advance(0.3);
    EXPECT_NEAR(At(0.35), 0.1f + 0.125f, 1e-6);             // first shot over at 0.3 s
    EXPECT_NEAR(At(0.45), 0.1f, 1e-6);
    EXPECT_TRUE(source.IsPlaying());
    // Time follows the source's own clip: 0.1 + 0.1 + 0.05 + 0.3 s, whatever the one-shots did.
    EXPECT_NEAR(source.Time(), 0.55, 1e-9);

    auto j = mixer.Journal();
    // Three starts and two ends. The loop is still running, so it has no end entry.
    ASSERT_EQ(j.size(), 5u);
    EXPECT_EQ(j[0].kind, AudioEventKind::Play);
    EXPECT_EQ(j[1].kind, AudioEventKind::Play);
    EXPECT_EQ(j[1].frame, kRate / 10);
    EXPECT_EQ(j[2].frame, kRate / 5);
    EXPECT_EQ(j[3].kind, AudioEventKind::End);
    EXPECT_EQ(j[3].clip, "shot");
    EXPECT_EQ(j[3].frame, kRate * 3 / 10);  // exactly when the clip ran out, mid-block
    EXPECT_EQ(j[4].frame, kRate * 4 / 10);
    EXPECT_EQ(j[0].group, "Sfx");
}

TEST_F(MixerFixture, MuteKeepsTimeRunningSilently) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 1.0));
    source.Play();
    backend.Advance(0.1);
    source.SetMute(true);
    backend.Advance(0.2);
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    EXPECT_TRUE(source.IsPlaying());
    // Taken halfway through the muted stretch from 0.1 to 0.3 s, so a short gain ramp at either
    // switch cannot affect it.
    EXPECT_EQ(At(0.2), 0.0f);
    source.SetMute(false);
    backend.Advance(0.1);
    EXPECT_NEAR(At(0.35), 0.25f, 1e-6);
}

// The one-shot is started and paused with no mixing in between. The pause lasts 1 s, ten times the
// shot's length, so a shot that kept running would be over before UnPause.
TEST_F(MixerFixture, PauseFreezesTimeAndOneShotsTogether) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 1.0));
    source.Play();
    backend.Advance(0.25);
    source.PlayOneShot(Dc("shot", 0.1));
    source.Pause();
    backend.Advance(1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25, 1e-9);
    EXPECT_EQ(At(0.8), 0.0f);
    source.UnPause();
    backend.Advance(0.05);
    EXPECT_NEAR(source.Time(), 0.30, 1e-9);
    // The capture keeps filling with silence during the pause, so playback resumes at 1.25 s of
    // the capture while the source's own time is still 0.25 s.
    EXPECT_NEAR(At(1.27), 0.5f, 1e-6);  // clip and the one-shot, both resumed
    // Pausing and resuming leave no entries, and the shot still has 0.05 s to go, so there is no
    // End either.
    EXPECT_EQ(Events(), (std::vector<std::pair<AudioEventKind, std::string>>{
                            {AudioEventKind::Play, "c"}, {AudioEventKind::Play, "shot"}}));
}

TEST_F(MixerFixture, StopSilencesEverythingAndIsJournalled) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 1.0));
    source.Play();
    source.PlayOneShot(Dc("shot", 1.0));
    backend.Advance(0.5);
    source.Stop();
    backend.Advance(0.1);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0);
    EXPECT_EQ(At(0.55), 0.0f);
    auto j = mixer.Journal();
    ASSERT_EQ(j.size(), 4u);
    // The two starts fill entries 0 and 1, so entry 2 is the first one caused by Stop. It carries
    // the time of the call, 0.5 s, not the 0.6 s reached when the journal is read.
    EXPECT_EQ(j[2].kind, AudioEventKind::Stop);
    EXPECT_DOUBLE_EQ(j[2].time, 0.5);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    // Playing again starts from the top.
    source.Play();
    backend.Advance(0.1);
    EXPECT_NEAR(source.Time(), 0.1, 1e-9);
}

// Without a restart the second 0.3 s would run past the end of the 0.5 s clip. With it the time
// reads 0.3 again, and only the third advance goes over the end.
TEST_F(MixerFixture, PlayRestartsAndNonLoopingClipEnds) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 0.5));
    source.Play();
    backend.Advance(0.3);
    source.Play();
    backend.Advance(0.3);
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    backend.Advance(0.3);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Events().back(), std::make_pair(AudioEventKind::End, std::string("c")));
}

TEST_F(MixerFixture, LoopWrapsTimeAndCanBeTurnedOffLive) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 0.5));
    source.SetLoop(true);
    source.Play();
    backend.Advance(1.2);
    EXPECT_TRUE(source.IsPlaying());
    // 1.2 s into a 0.5 s loop is two full passes and 0.2 s of the third.
    EXPECT_NEAR(source.Time(), 0.2, 1e-9);
    source.SetLoop(false);
    // Once looping is off, the pass under way plays out: 0.3 s are left and 0.4 s are mixed.
    backend.Advance(0.4);
    EXPECT_FALSE(source.IsPlaying());
}

// Covers both orders: a voice already playing when the source is disabled, and Play and
// PlayOneShot called while it is disabled. Neither may sound, and at least one warning has to be
// logged.
TEST_F(MixerFixture, DisabledSourceIsSilent) {
    LogCapture logs;
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 1.0));
    source.Play();
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(Dc("shot", 1.0));
    backend.Advance(0.2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(At(0.1), 0.0f);
    EXPECT_FALSE(logs.Warnings().empty());
    source.SetEnabled(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
}

// The inner scope destroys the source with 0.9 s of its clip left. The sample at 0.15 s comes from
// the block mixed after that.
TEST_F(MixerFixture, DestroyedSourceStopsItsVoices) {
    {
        SoundSource source(&mixer);
        source.SetClip(Dc("c", 1.0));
        source.Play();
        backend.Advance(0.1);
    }
    backend.Advance(0.1);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_EQ(At(0.15), 0.0f);
}

TEST_F(MixerFixture, GlobalPauseFreezesEveryVoice) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 1.0));
    source.Play();
    backend.Advance(0.1);
    mixer.SetPaused(true);
    // The backend still captures while the mixer is paused, so 0.3 s falls in the silent stretch
    // from 0.1 to 0.6 s.
    backend.Advance(0.5);
    EXPECT_NEAR(source.Time(), 0.1, 1e-9);
    EXPECT_EQ(At(0.3), 0.0f);
    mixer.SetPaused(false);
    backend.Advance(0.1);
    EXPECT_NEAR(source.Time(), 0.2, 1e-9);
}

// The pairs in set are parameter and decibels; gain is the expected linear factor, 10^(dB/20).
// Decibels along the group chain add up, so -6 and -6 give -12 dB, or 0.251189.
struct DbCase {
    const char* name;
    std::vector<std::pair<const char*, float>> set;
    const char* group;
    float gain;
};

TEST_F(MixerFixture, GroupParametersScaleTheirVoices) {
    const DbCase cases[] = {
        {"unity", {}, "Sfx", 1.0f},
        {"sfx -6 dB", {{"SfxVolume", -6}}, "Sfx", 0.501187f},
        {"master and sfx add up", {{"MasterVolume", -6}, {"SfxVolume", -6}}, "Sfx", 0.251189f},
        {"music does not touch sfx", {{"MusicVolume", -20}}, "Sfx", 1.0f},
        {"music -20 dB", {{"MusicVolume", -20}}, "Music", 0.1f},
        {"master reaches music", {{"MasterVolume", -20}}, "Music", 0.1f},
        {"-80 dB is silence", {{"SfxVolume", -80}}, "Sfx", 0.0f},
        {"below -80 dB is silence", {{"MasterVolume", -120}}, "Music", 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new mixer for each case keeps one case's volumes out of the next. The fixture's own
        // mixer stays unused here.
        AudioMixer m(kRate);
        NullAudioBackend b(m);
        b.SetCapture(true);
        for (auto& [param, db] : c.set) {
            ASSERT_TRUE(m.SetFloat(param, db));
            float back = 0;
            ASSERT_TRUE(m.GetFloat(param, back));
            // The value reads back as it was set, even -120, although anything from -80 dB down
            // plays as silence.
            EXPECT_EQ(back, db);
        }
        SoundSource s(&m);
        ASSERT_TRUE(s.SetOutputGroup(c.group));
        s.SetClip(Dc("c", 1.0, 0.5f));
        s.Play();
        b.Advance(0.1);
        // Index 2000 is the left sample of frame 1000, about 21 ms in and past the fade-in. For
        // "sfx -6 dB" it should be 0.5 * 0.501187, about 0.2506.
        EXPECT_NEAR(b.Captured()[2000], 0.5f * c.gain, 1e-5);
        EXPECT_NEAR(s.Time(), 0.1, 1e-9);  // silent or not, time runs
    }
}

// Cutting from 0.5 straight to silence would be a step of 0.5 between neighbouring frames. The
// bound of 0.02 forces a ramp, and 50 ms after the change the output must be exactly zero.
TEST_F(MixerFixture, GroupChangeWhilePlayingGlidesWithoutAStep) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 1.0, 0.5f));
    source.Play();
    backend.Advance(0.1);
    mixer.SetFloat("SfxVolume", -80);
    backend.Advance(0.1);
    const auto& out = backend.Captured();
    float maxStep = 0;
    // The samples are interleaved, so going back two compares left with left.
    for (size_t i = 2; i < out.size(); i += 2) maxStep = std::max(maxStep, std::fabs(out[i] - out[i - 2]));
    EXPECT_LT(maxStep, 0.02f);
    EXPECT_EQ(At(0.15), 0.0f);
}

TEST_F(MixerFixture, GroupsAndParametersByName) {
    EXPECT_EQ(mixer.FindGroup("Master"), 0);
    EXPECT_GE(mixer.FindGroup("Music"), 0);
    EXPECT_GE(mixer.FindGroup("Sfx"), 0);
    EXPECT_EQ(mixer.FindGroup("Voice"), -1);
    LogCapture logs;
    EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", -3));
    float db = 1;
    EXPECT_FALSE(mixer.GetFloat("NoSuchVolume", db));
    SoundSource source(&mixer);
    EXPECT_FALSE(source.SetOutputGroup("Voice"));
    EXPECT_EQ(source.OutputGroup(), "Sfx");
    // The new group hangs under Sfx and its own volume is left alone, so the 0.1 gain below comes
    // from the parent's -20 dB. Its index must be above 0, which is Master.
    int ui = mixer.AddGroup("Ui", "Sfx", "UiVolume");
    ASSERT_GT(ui, 0);
    mixer.SetFloat("SfxVolume", -20);
    EXPECT_NEAR(mixer.GroupGain(ui), 0.1f, 1e-6);
    // Both a name already taken and an unknown parent are refused with -1.
    EXPECT_EQ(mixer.AddGroup("Ui", "Sfx"), -1);
    EXPECT_EQ(mixer.AddGroup("Orphan", "Nowhere"), -1);
}

TEST(Mixer, RunningOutOfVoicesPlaysNothingAndRecovers) {
    LogCapture logs;
    // With room for two voices, the third shot is dropped with a warning and the first two play
    // on.
    AudioMixer mixer(kRate, 2);
    NullAudioBackend backend(mixer);
    SoundSource source(&mixer);
    auto shot = Dc("shot", 0.1);
    for (int i = 0; i < 3; ++i) source.PlayOneShot(shot);
    backend.Advance(0.05);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    EXPECT_FALSE(logs.Warnings().empty());
    backend.Advance(0.1);
    source.PlayOneShot(shot);  // the ended voices are free again
    backend.Advance(0.01);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
}

TEST_F(MixerFixture, SetTimeSeeks) {
    SoundSource source(&mixer);
    source.SetClip(Dc("c", 2.0));
    source.Play();
    source.SetTime(1.5);
    // The new position is readable at once, before anything has been mixed.
    EXPECT_NEAR(source.Time(), 1.5, 1e-9);
    backend.Advance(0.25);
    EXPECT_NEAR(source.Time(), 1.75, 1e-9);
}

}  // namespace
}  // namespace eng
