// Synthesised sounds: every named sound builds, deterministically, and loops without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/audio/backend.h"
#include "engine/audio/clip_library.h"
#include "engine/audio/sound_source.h"
#include "engine/audio/synth.h"
#include "engine/core/log.h"
#include "tests/support/no_build_cache.h"

namespace eng {
namespace {

using nlohmann::json;
const std::string kSoundDir = std::string(SHINE_ASSET_DIR) + "/sound";

// Bare names, without the "sound:" prefix. A name that ends in _loop or starts with music_ is
// expected to have loopHint set, and the others are expected to end on silence, so a new entry has
// to be named to match.
const char* const kSounds[] = {
    "click", "tick", "pop", "coin", "fanfare", "error", "whoosh", "brush_loop", "sponge_loop", "cloth_loop",
    "shower_loop", "water_loop", "spray_loop", "foam_loop", "scraper_loop", "grinder_loop", "blower_loop",
    "vacuum_loop", "duster_loop", "wiper_loop", "paint_loop", "tape_rip", "peel_loop", "key_click", "sparkle",
    "splash", "meteor", "music_menu", "music_level1", "music_level2"};

// Largest step between neighbouring samples, and the step from the last sample back to the first.
struct Steps {
    float interior = 0, seam = 0;
};
// The samples must not be empty, since front and back are read without a check. For {0, 0.2, 0.1}
// the interior step is 0.2 and the seam 0.1.
Steps MeasureSteps(const std::vector<float>& s) {
    Steps r;
    for (size_t i = 1; i < s.size(); ++i) r.interior = std::max(r.interior, std::fabs(s[i] - s[i - 1]));
    r.seam = std::fabs(s.front() - s.back());
    return r;
}

// Sums in double so that long clips keep their precision. An empty clip would give NaN from 0/0.
double Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float v : s) sum += double(v) * v;
    return std::sqrt(sum / s.size());
}

TEST(SoundLibrary, EveryGameSoundBuildsCleanly) {
    // Set up before the library, so that errors from building are caught as well.
    LogCapture logs;
    ClipLibrary lib(kSoundDir);
    for (const char* name : kSounds) {
        SCOPED_TRACE(name);
        ClipPtr clip = lib.Get(std::string("sound:") + name);
        ASSERT_TRUE(clip);
        // The clip keeps the full reference as its name, prefix included.
        EXPECT_EQ(clip->name, std::string("sound:") + name);
        EXPECT_EQ(clip->sampleRate, 48000);
        float peak = 0;
        for (float v : clip->samples) {
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
        }
        // A sound that builds without error but comes out nearly silent fails here.
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 0.9f);  // headroom for overlapping sounds
        bool loops = std::string(name).ends_with("_loop") || std::string(name).starts_with("music_");
        EXPECT_EQ(clip->loopHint, loops);
        if (!loops) {
            EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f);  // one-shots end on silence
        }
    }
    EXPECT_TRUE(logs.Errors().empty());
    EXPECT_EQ(lib.Get("sound:click"), lib.Get("click"));  // built once, shared
}

TEST(SoundLibrary, UiSoundsHaveTheirLengthsAndMusicSitsUnderEffects) {
    ClipLibrary lib(kSoundDir);
    // A tolerance of 1 ms is 48 samples at this rate.
    EXPECT_NEAR(lib.Get("sound:click")->Length(), 0.030, 1e-3);
    EXPECT_NEAR(lib.Get("sound:tick")->Length(), 0.040, 1e-3);
    double music = Rms(lib.Get("sound:music_level1")->samples);
    double brush = Rms(lib.Get("sound:brush_loop")->samples);
    // -3 dB means the music's RMS stays below about 0.71 of the brush loop's.
    EXPECT_LT(20 * std::log10(music / brush), -3.0);
}

TEST(SoundLibrary, LoopsHaveNoClickAtTheSeam) {
    ClipLibrary lib(kSoundDir);
    for (const char* name : kSounds) {
        ClipPtr clip = lib.Get(name);
        // One-shots have no seam to check. Missing clips are passed over here because
        // EveryGameSoundBuildsCleanly already fails on them.
        if (!clip || !clip->loopHint) continue;
        SCOPED_TRACE(name);
        Steps st = MeasureSteps(clip->samples);
        // The bound is the clip's own largest step rather than a fixed number: noise jumps a lot
        // between samples anyway, while in a smooth tone even a small jump is heard as a click.
        EXPECT_LE(st.seam, st.interior);
    }
}

TEST(SoundLibrary, LoopSeamStaysSmoothThroughTheMixer) {
    ClipLibrary lib(kSoundDir);
    AudioMixer mixer(48000);
    NullAudioBackend backend(mixer);
    backend.SetCapture(true);
    SoundSource source(&mixer);
    ClipPtr clip = lib.Get("sound:music_menu");
    ASSERT_TRUE(clip);
    source.SetClip(clip);
    source.SetLoop(true);
    source.Play();
    // One full pass and 0.1 s more, so the capture runs across the wrap.
    backend.AdvanceFrames(clip->Frames() + 4800);
    std::vector<float> left;
    for (size_t i = 0; i < backend.Captured().size(); i += 2) left.push_back(backend.Captured()[i]);
    size_t seam = static_cast<size_t>(clip->Frames());
    // The last frame of the first pass against the first frame of the second.
    float seamStep = std::fabs(left[seam] - left[seam - 1]);
    // Takes out the two samples on either side of the wrap, seam - 1 and seam; the end of the
    // range is exclusive. Left in, the seam step would count towards the interior maximum and the
    // comparison could not fail.
    left.erase(left.begin() + static_cast<long>(seam) - 1, left.begin() + static_cast<long>(seam) + 1);
    EXPECT_LE(seamStep, MeasureSteps(left).interior);
}

// The seam check has teeth: a tone loop left unjoined clicks, the crossfaded one does not.
TEST(Synth, CrossfadeIsWhatRemovesTheSeamClick) {
    // 110.3 Hz over 0.5 s is 55.15 cycles, so the tone does not end where it began. A frequency
    // with a whole number of cycles would join up by itself and prove nothing.
    json d = {{"duration", 0.5}, {"loop", true}, {"layers", {{{"type", "tone"}, {"freq", 110.3}}}}};
    std::string error;
    d["crossfade"] = 0.0;
    auto raw = SynthesizeClip(d, 48000, error);
    d["crossfade"] = 0.1;
    auto joined = SynthesizeClip(d, 48000, error);
    ASSERT_TRUE(raw && joined) << error;
    Steps a = MeasureSteps(raw->samples), b = MeasureSteps(joined->samples);
    // This half shows that the measurement does detect a click. Without it the check on the joined
    // clip could pass for the wrong reason.
    EXPECT_GT(a.seam, a.interior);
    EXPECT_LE(b.seam, b.interior);
}

TEST(Synth, SameDescriptorSameSamplesAndSeedMatters) {
    // Two libraries, because one alone would hand back the clip it had already built, and a clip
    // always equals itself.
    ClipLibrary a(kSoundDir), b(kSoundDir);
    for (const char* name : {"brush_loop", "water_loop", "coin", "music_level2"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(a.Get(name)->samples, b.Get(name)->samples);
    }
    json d = {{"duration", 0.2}, {"seed", 1}, {"layers", {{{"type", "noise"}}}}};
    std::string error;
    auto one = SynthesizeClip(d, 48000, error);
    // Only the seed changes between the two builds, so any difference in the samples comes from
    // it.
    d["seed"] = 2;
    auto two = SynthesizeClip(d, 48000, error);
    ASSERT_TRUE(one && two);
    EXPECT_NE(one->samples, two->samples);
}

// A bad descriptor must give no clip and an error that contains the given text, most often the
// path of the field, such as layers[0].filters[0].type.
TEST(Synth, BadDescriptorsNameTheField) {
    struct Case {
        const char* descriptor;
        const char* error;
    };
    // The last two cases are limits on work, not malformed fields. One second at 90 bpm is 1.5
    // beats, which at 1e-9 beats a step would be 1.5 billion steps. Twenty partials over 120 s at
    // 48000 would be about 115 million sine values.
    const Case cases[] = {
        {R"({"layers":[{"type":"noise"}]})", "duration"},
        {R"({"duration":1})", "layers"},
        {R"({"duration":1,"layers":[{"type":"buzz"}]})", "layers[0].type 'buzz'"},
        {R"({"duration":1,"layers":[{"type":"noise","color":"green"}]})", "layers[0].color"},
        {R"({"duration":1,"layers":[{"type":"noise","filters":[{"type":"notch","freq":9}]}]})", "layers[0].filters[0].type"},
        {R"({"duration":1,"layers":[{"type":"noise","filters":[{"type":"bandpass","low":900,"high":100}]}]})", "low < high"},
        {R"({"duration":1,"layers":[{"type":"tone"}]})", "layers[0].freq"},
        {R"({"duration":1,"layers":[{"type":"tone","freq":"loud"}]})", "layers[0].freq must be a number"},
        {R"({"duration":1,"bpm":90,"layers":[{"type":"notes","notes":[[0,"H4",1]]}]})", "'H4' is not a note"},
        {R"({"duration":1,"layers":[{"type":"notes","notes":[[0,"C4",1]]}]})", "bpm"},
        {R"({"duration":1,"layers":[{"type":"noise","am":{"rate":3,"shape":"square"}}]})", "layers[0].am.shape"},
        // Hostile values: each used to mean minutes of work or an undefined conversion.
        {R"({"duration":1,"layers":[{"type":"noise","am":{"rate":1e300,"shape":"random"}}]})", "layers[0].am.rate must be from"},
        {R"({"duration":1,"seed":-5e300,"layers":[{"type":"noise"}]})", "descriptor.seed must be from"},
        {R"({"duration":1,"layers":[{"type":"tone","freq":440,"gain":1e300}]})", "layers[0].gain must be from"},
        {R"({"duration":1,"layers":[{"type":"noise","start":-1e12}]})", "layers[0].start must be from"},
        {R"({"duration":1,"bpm":1e-300,"layers":[{"type":"notes","notes":[[0,"C4",1]]}]})", "bpm must be 0 or from 1"},
        {R"({"duration":1,"bpm":90,"layers":[{"type":"notes","notes":[[-1e15,"C4",1e15]]}]})", "notes[0] beat must be from"},
        {R"({"duration":1,"bpm":90,"layers":[{"type":"chords","chords":[["C4"]],"pattern":[0],"stepBeats":1e-9}]})",
         "more than 4096 steps"},
        {R"({"duration":120,"layers":[{"type":"tone","freq":440,"partials":[[1,1],[2,1],[3,1],[4,1],[5,1],[6,1],[7,1],[8,1],
            [9,1],[10,1],[11,1],[12,1],[13,1],[14,1],[15,1],[16,1],[17,1],[18,1],[19,1],[20,1]]}]})", "too long to render"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.descriptor);
        // Declared inside the loop so that a message from an earlier case cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(SynthesizeClip(json::parse(c.descriptor), 48000, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// Notes are tuned from A4 = 440 Hz. C4 lies nine semitones lower, 440 * 2^(-9/12) = 261.626, and
// C-1 five octaves below that, a 32nd of it. Sharps and flats are both read. An unknown letter, a
// missing octave or one out of range gives -1.
TEST(Synth, NoteNames) {
    const std::pair<const char*, double> cases[] = {
        {"A4", 440.0}, {"C4", 261.626}, {"A#3", 233.082}, {"Bb2", 116.541}, {"C-1", 8.176}, {"H2", -1}, {"C", -1}, {"C44", -1}};
    for (auto& [name, hz] : cases) EXPECT_NEAR(NoteFrequency(name), hz, 1e-3) << name;
}

TEST(ClipLibraryNames, UnknownAndUnsafeNamesFailWithAnError) {
    ClipLibrary lib(kSoundDir);
    for (const char* ref : {"sound:nope", "sound:../secret", "sound:/etc/passwd", "sound:", "sound:a/../../b", "sound:Brush"}) {
        SCOPED_TRACE(ref);
        // A new capture for each reference, so the count of one error belongs to that reference
        // alone.
        LogCapture logs;
        EXPECT_FALSE(lib.Get(ref));
        ASSERT_EQ(logs.Errors().size(), 1u);
    }
    LogCapture logs;
    lib.Get("sound:nope");
    EXPECT_TRUE(logs.Errors().empty());  // reported once, not on every play
    // The names are listed without the "sound:" prefix, as in kSounds.
    auto names = lib.Names();
    for (const char* name : kSounds) EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
}

}  // namespace
}  // namespace eng
