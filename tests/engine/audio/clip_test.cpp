// Decoding sound files: what real files contain, and what broken ones must not do.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/audio/clip.h"
#include "engine/audio/clip_library.h"
#include "engine/core/log.h"
#include "engine/io/content_cache.h"

namespace eng {
namespace {

// Builds a small WAV file in memory around the given sample bytes. The parameters go into the
// header unchecked, which lets tests make files with a zero rate or an unsupported format.
std::vector<uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<uint8_t>& data) {
    // WAV numbers are stored with the low byte first: 8000, or 0x1F40, becomes 40 1F 00 00.
    auto put32 = [](std::vector<uint8_t>& o, uint32_t v) { for (int i = 0; i < 4; ++i) o.push_back(uint8_t(v >> (8 * i))); };
    auto put16 = [](std::vector<uint8_t>& o, uint16_t v) { o.push_back(uint8_t(v)); o.push_back(uint8_t(v >> 8)); };
    std::vector<uint8_t> o = {'R', 'I', 'F', 'F'};
    put32(o, uint32_t(36 + data.size()));
    o.insert(o.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(o, 16);
    put16(o, uint16_t(format));
    put16(o, uint16_t(channels));
    put32(o, uint32_t(rate));
    // Bytes per second, then bytes per frame: 44100 Hz, 2 channels and 16 bits give 176400 and 4.
    put32(o, uint32_t(rate * channels * bits / 8));
    put16(o, uint16_t(channels * bits / 8));
    put16(o, uint16_t(bits));
    // An unknown chunk first: readers must skip what they do not know.
    o.insert(o.end(), {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0});
    // The LIST chunk before this has a size of 3 but takes up 4 bytes, as RIFF pads odd chunks. A
    // reader that skips only the stated size would miss this tag.
    o.insert(o.end(), {'d', 'a', 't', 'a'});
    put32(o, uint32_t(data.size()));
    o.insert(o.end(), data.begin(), data.end());
    return o;
}

// Copies the floats in the byte order of the host, which is the order WAV needs on little-endian
// machines.
std::vector<uint8_t> FloatBytes(std::initializer_list<float> v) {
    std::vector<uint8_t> o(v.size() * 4);
    std::memcpy(o.data(), v.begin(), o.size());
    return o;
}

TEST(Wav, DecodesEverySampleFormat) {
    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        int channels;
        std::vector<float> expect;
    };
    // 8-bit samples are unsigned around 128, so 255 gives 127 / 128 and 0 gives -1. Wider integers
    // are signed: 0x4000 is 16384 / 32768 = 0.5 and 0xC000 is -0.5. Of the four surround channels
    // only the first two are kept.
    const Case cases[] = {
        {"8-bit", Wav(1, 1, 8000, 8, {128, 255, 0}), 1, {0.0f, 127 / 128.0f, -1.0f}},
        {"16-bit stereo", Wav(1, 2, 44100, 16, {0x00, 0x40, 0x00, 0xC0}), 2, {0.5f, -0.5f}},
        {"24-bit", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0x00, 0x00, 0x80}), 1, {0.5f, -1.0f}},
        {"32-bit float", Wav(3, 1, 48000, 32, FloatBytes({0.25f, -0.75f})), 1, {0.25f, -0.75f}},
        {"surround keeps two channels", Wav(1, 4, 48000, 16, {0x00, 0x40, 0x00, 0xC0, 1, 0, 1, 0}), 2, {0.5f, -0.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        auto clip = DecodeWav(c.file, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels, c.channels);
        // Counts samples over all channels, and stops the test here so that the loop cannot read
        // past the end.
        ASSERT_EQ(clip->samples.size(), c.expect.size());
        for (size_t i = 0; i < c.expect.size(); ++i) EXPECT_NEAR(clip->samples[i], c.expect[i], 1e-4);
    }
}

TEST(Wav, BrokenFilesFailWithAReason) {
    auto truncated = Wav(1, 1, 48000, 16, {0, 0x40, 0, 0x40});
    // The header still promises 4 bytes but only 2 are left, which is one 16-bit mono frame.
    truncated.resize(truncated.size() - 2);  // a cut download keeps what arrived
    std::string error;
    auto clip = DecodeWav(truncated, error);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 1);

    struct Case {
        const char* name;
        std::vector<uint8_t> file;
        const char* error;
    };
    auto noData = Wav(1, 1, 48000, 16, {});
    // With no samples the last 8 bytes are the "data" tag and its size, so this removes the whole
    // chunk.
    noData.resize(noData.size() - 8);
    const Case cases[] = {
        {"empty", {}, "RIFF"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "RIFF"},
        {"adpcm", Wav(2, 1, 48000, 4, {1, 2}), "unsupported sample format"},
        {"zero rate", Wav(1, 1, 0, 16, {1, 2}), "sample rate"},
        {"no data", noData, "data"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string err;
        EXPECT_FALSE(DecodeWav(c.file, err));
        EXPECT_NE(err.find(c.error), std::string::npos) << err;
    }
    std::string err;
    // Starts like an Ogg file but holds nothing usable after that; it must give null and a reason.
    EXPECT_FALSE(DecodeOgg(std::vector<uint8_t>{'O', 'g', 'g', 'S', 0, 1, 2}, err));
    EXPECT_FALSE(err.empty());
}

TEST(Wav, RoundTripAndResampleToTheMixerRate) {
    AudioClip src;
    src.sampleRate = 24000;
    src.channels = 2;
    // 2400 stereo frames at 24000 Hz last 0.1 s, which makes 4800 frames at 48000 Hz. The signal
    // is constant, so interpolation may not change its values.
    for (int i = 0; i < 2400; ++i) src.samples.insert(src.samples.end(), {0.5f, -0.25f});
    std::string error;
    auto back = DecodeWav(EncodeWav16(src), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sampleRate, 24000);
    auto up = Resampled(back, 48000);
    EXPECT_EQ(up->Frames(), 4800);
    // Output frame 1001 falls between source frames 500 and 501. Samples are interleaved, hence
    // the factor 2 and the + 1 for the right channel.
    EXPECT_NEAR(up->samples[1001 * 2], 0.5f, 1e-3);
    EXPECT_NEAR(up->samples[1001 * 2 + 1], -0.25f, 1e-3);
}

TEST(ClipLibraryFiles, FileDescriptorsDecodeAndStayInTheirFolder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("shine_audio_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    AudioClip src;
    src.sampleRate = 48000;
    src.samples.assign(480, 0.5f);
    auto bytes = EncodeWav16(src);
    std::ofstream(dir / "beep.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::ofstream(dir / "beep.json") << R"({"file": "beep.wav", "loop": true})";
    std::ofstream(dir / "escape.json") << R"({"file": "../beep.wav"})";
    std::ofstream(dir / "missing.json") << R"({"file": "gone.ogg"})";
    std::ofstream(dir / "broken.json") << R"({"file": )";

    ClipLibrary lib(dir.string());
    auto clip = lib.Get("sound:beep");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->loopHint);
    EXPECT_EQ(clip->Frames(), 480);
    for (const char* bad : {"sound:escape", "sound:missing", "sound:broken"}) {
        SCOPED_TRACE(bad);
        // A new capture for each name, so exactly one error has to come from this Get.
        LogCapture logs;
        EXPECT_FALSE(lib.Get(bad));
        ASSERT_EQ(logs.Errors().size(), 1u);
        EXPECT_NE(logs.Errors()[0].find(std::string(bad)), std::string::npos);
    }
    // Between scenes: a clip nobody holds goes, a held one stays, a failed one stays remembered (told once).
    std::ofstream(dir / "boop.json") << R"({"file": "beep.wav"})";
    // A weak pointer, so the test itself does not keep the clip alive. "sound:beep" is still held
    // by clip, which is why ReleaseUnused may drop only one.
    std::weak_ptr<const AudioClip> boop = lib.Get("sound:boop");
    ASSERT_FALSE(boop.expired());
    EXPECT_EQ(lib.ReleaseUnused(), 1u);
    EXPECT_TRUE(boop.expired());
    EXPECT_EQ(lib.Get("sound:beep"), clip);
    LogCapture logs;
    EXPECT_FALSE(lib.Get("sound:missing"));
    EXPECT_TRUE(logs.Errors().empty());
    // A released clip is not lost: asking for it again loads it from its file.
    EXPECT_TRUE(lib.Get("sound:boop"));
    fs::remove_all(dir);
}

// A synthesised sound is kept in the sound cache: a second library reads the same samples back, and a changed
// descriptor is synthesised anew.
TEST(ClipLibraryCache, ASynthesisedSoundIsReadBackAndAChangedOneBuiltAnew) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("shine_audio_cache_" + std::to_string(::getpid()));
    // Entries left by an earlier run would upset the cache file counts below.
    fs::remove_all(dir);
    fs::create_directories(dir / "sound");
    io::SetCacheRoot(dir / "cache");
    const std::string tone = R"({"duration": 0.2, "layers": [{"type": "tone", "wave": "sine", "freq": 440}]})";
    std::ofstream(dir / "sound" / "tone.json") << tone;
    // The library is a temporary and is gone after this line, so the second one can only find the
    // sound on disk.
    auto built = ClipLibrary((dir / "sound").string()).Get("sound:tone");
    ASSERT_TRUE(built);
    ASSERT_EQ(std::distance(fs::directory_iterator(dir / "cache" / "sound"), fs::directory_iterator()), 1);
    ClipLibrary second((dir / "sound").string());
    auto read = second.Get("sound:tone");
    ASSERT_TRUE(read);
    EXPECT_EQ(second.CacheHits(), 1u);
    // Compared exactly: the cache must return the samples without any loss.
    EXPECT_EQ(read->samples, built->samples);
    EXPECT_EQ(read->name, "sound:tone");
    EXPECT_EQ(read->loopHint, built->loopHint);
    std::string changed = tone;
    // Only the frequency changes, while the name stays the same. A cache that looked at the name
    // alone would return the old sound.
    changed.replace(changed.find("440"), 3, "660");
    std::ofstream(dir / "sound" / "tone.json", std::ios::trunc) << changed;
    ClipLibrary third((dir / "sound").string());
    auto rebuilt = third.Get("sound:tone");
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(third.CacheHits(), 0u);
    EXPECT_NE(rebuilt->samples, built->samples);
    // The changed sound gets an entry of its own beside the old one, which is not overwritten.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "cache" / "sound"), fs::directory_iterator()), 2);
    // The cache root is global, so it is reset before its folder is deleted; later tests would
    // otherwise still use it.
    io::SetCacheRoot(fs::path());
    fs::remove_all(dir);
}

}  // namespace
}  // namespace eng
