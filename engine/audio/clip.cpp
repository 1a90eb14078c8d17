/*
 * Turns WAV or OGG bytes into float clips, writes clips back as 16-bit WAV, and converts clips
 * between sample rates. Both decoders check the input, let MakeClip size a clip of one or two
 * channels, and then fill it with samples scaled to about -1..1. A decoder that fails returns null
 * with the reason in error. Decoded clips keep the rate of their source, so a caller that needs
 * another rate passes them on to Resampled.
 */
#include "engine/audio/clip.h"

#include <cstdlib>
#include <cstring>

#if SHINE_HAVE_STB_VORBIS
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>
#endif

namespace eng {
namespace {

// WAV fields are little-endian and may sit at odd addresses, so they are put together byte by
// byte. The top byte is widened to unsigned first, because shifting a set high bit into a signed
// int would overflow.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// Keeps at most two channels: files with more are rare for effects and the mixer is stereo.
std::shared_ptr<AudioClip> MakeClip(int rate, int channelsIn, int64_t frames) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = rate;
    clip->channels = channelsIn >= 2 ? 2 : 1;
    // Sized up front and zero-filled; the decoders then write by index and don't append.
    clip->samples.resize(static_cast<size_t>(frames) * clip->channels);
    return clip;
}

}  // namespace

// Walks the RIFF chunks, remembering the format fields and where the sample data lies, and
// converts only after the walk. The fmt and data chunks may therefore come in either order, with
// unknown chunks between them.
std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error) {
    const uint8_t* d = bytes.data();
    size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    int format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= n) {
        const uint8_t* chunk = d + pos;
        uint32_t size = Le32(chunk + 4);
        size_t body = pos + 8;
        // The loop condition guarantees pos + 8 <= n, so this subtraction can't wrap.
        size_t avail = n - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) { error = "fmt chunk too short"; return nullptr; }
            format = Le16(d + body);
            channels = Le16(d + body + 2);
            rate = Le32(d + body + 4);
            bits = Le16(d + body + 14);
            // In this layout the real format code is in the first two bytes of the sub-format
            // field, 24 bytes into the chunk.
            if (format == 0xFFFE && size >= 26 && avail >= 26) format = Le16(d + body + 24);  // extensible
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = d + body;
            dataSize = size < avail ? size : avail;  // a truncated file keeps what it has
        }
        // The declared size runs past the end of the file, so there is no next chunk to find. A
        // data chunk cut short this way has already been recorded above.
        if (size > avail) break;
        // RIFF pads chunks to an even length: a chunk of 5 bytes takes up 6, and without the extra
        // byte every later header would be read one byte early.
        pos = body + size + (size & 1);
    }
    if (channels == 0) { error = "missing fmt chunk"; return nullptr; }
    if (!data) { error = "missing data chunk"; return nullptr; }
    if (channels < 1 || channels > 8) { error = "unsupported channel count " + std::to_string(channels); return nullptr; }
    if (rate < 1000 || rate > 384000) { error = "unsupported sample rate " + std::to_string(rate); return nullptr; }
    bool isFloat = format == 3 && bits == 32;
    bool isPcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!isFloat && !isPcm) {
        error = "unsupported sample format " + std::to_string(format) + "/" + std::to_string(bits) + " bits";
        return nullptr;
    }
    int bytesPer = bits / 8;
    // Integer division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames and
    // leave 2 bytes unread.
    int64_t frames = static_cast<int64_t>(dataSize / (static_cast<size_t>(bytesPer) * channels));
    auto clip = MakeClip(static_cast<int>(rate), channels, frames);
    for (int64_t f = 0; f < frames; ++f) {
        for (int c = 0; c < clip->channels; ++c) {
            // Steps by the channel count of the file, not of the clip, so a six-channel file
            // yields its first two channels and skips the other four.
            const uint8_t* p = data + (f * channels + c) * bytesPer;
            float v = 0;
            if (isFloat) {
                uint32_t u = Le32(p);
                std::memcpy(&v, &u, 4);
                if (!(v == v)) v = 0;  // NaN in a file is silence, not poison for the mix
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -1 and 255 becomes
                // about 0.992.
                v = (static_cast<int>(p[0]) - 128) / 128.0f;
            } else if (bits == 16) {
                v = static_cast<int16_t>(Le16(p)) / 32768.0f;
            } else if (bits == 24) {
                // The three bytes go into the top of a 32-bit integer and are shifted back down,
                // which copies the sign bit: FF FF FF becomes FFFFFF00 and then -1.
                int32_t s = static_cast<int32_t>((p[0] << 8) | (p[1] << 16) | (uint32_t(p[2]) << 24)) >> 8;
                v = s / 8388608.0f;
            } else {
                v = static_cast<int32_t>(Le32(p)) / 2147483648.0f;
            }
            clip->samples[static_cast<size_t>(f * clip->channels + c)] = v;
        }
    }
    return clip;
}

bool OggSupported() { return SHINE_HAVE_STB_VORBIS != 0; }

std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error) {
#if SHINE_HAVE_STB_VORBIS
    int channels = 0, rate = 0;
    short* pcm = nullptr;
    int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &rate, &pcm);
    if (frames < 0 || !pcm || channels < 1 || rate < 1000) {
        // The decoder allocates pcm with malloc, so it is freed on this path too; freeing null
        // does nothing.
        std::free(pcm);
        error = "not a readable OGG Vorbis stream";
        return nullptr;
    }
    auto clip = MakeClip(rate, channels, frames);
    for (int64_t f = 0; f < frames; ++f)
        for (int c = 0; c < clip->channels; ++c)
            clip->samples[static_cast<size_t>(f * clip->channels + c)] = pcm[f * channels + c] / 32768.0f;
    std::free(pcm);
    return clip;
#else
    (void)bytes;
    error = "OGG decoding is not built in (WAV only)";
    return nullptr;
#endif
}

std::vector<uint8_t> EncodeWav16(const AudioClip& clip) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts everything after its own field: 4 bytes for WAVE, 24 for the fmt chunk,
    // 8 for the data header, then the samples.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint16_t>(clip.channels));
    Put32(out, static_cast<uint32_t>(clip.sampleRate));
    Put32(out, static_cast<uint32_t>(clip.sampleRate * clip.channels * 2));
    Put16(out, static_cast<uint16_t>(clip.channels * 2));
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // Clamping comes before scaling, because a value above 1 would not fit in 16 bits. Both
        // ends scale by 32767, so -1 becomes -32767.
        float c = s > 1 ? 1 : (s < -1 ? -1 : s);
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(c * 32767.0f)));
    }
    return out;
}

std::shared_ptr<AudioClip> Resampled(std::shared_ptr<AudioClip> clip, int rate) {
    // Besides a matching rate, a null clip or a rate of zero or less also gives the argument back
    // unchanged.
    if (!clip || clip->sampleRate == rate || rate <= 0) return clip;
    int64_t inFrames = clip->Frames();
    // The product is taken before the division to keep precision: 441 frames at 44100 Hz become
    // 480 at 48000 Hz.
    int64_t outFrames = inFrames * rate / clip->sampleRate;
    auto out = std::make_shared<AudioClip>();
    out->name = clip->name;
    out->sampleRate = rate;
    out->channels = clip->channels;
    out->loopHint = clip->loopHint;
    out->samples.resize(static_cast<size_t>(outFrames) * out->channels);
    double step = static_cast<double>(clip->sampleRate) / rate;
    for (int64_t f = 0; f < outFrames; ++f) {
        // Output frame 1 of a 44100 to 48000 Hz conversion reads source position 0.91875, so it
        // blends frame 0 with frame 1 at t = 0.91875. At the end of a clip that doesn't loop, the
        // last frame is blended with itself and so held.
        double src = f * step;
        int64_t i = static_cast<int64_t>(src);
        float t = static_cast<float>(src - i);
        // Looping clips interpolate across the seam so it stays smooth.
        int64_t j = i + 1 < inFrames ? i + 1 : (clip->loopHint ? 0 : i);
        for (int c = 0; c < out->channels; ++c) {
            float a = clip->samples[static_cast<size_t>(i * clip->channels + c)];
            float b = clip->samples[static_cast<size_t>(j * clip->channels + c)];
            out->samples[static_cast<size_t>(f * out->channels + c)] = a + (b - a) * t;
        }
    }
    return out;
}

}  // namespace eng
