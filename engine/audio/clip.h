#pragma once
// Audio clips: immutable float PCM at the mixer's rate, shared between sources.
//
//   AudioClip          name, sample rate, channel count (1 or 2), interleaved samples, loop hint
//   DecodeWav/DecodeOgg bytes -> clip (PCM 8/16/24/32-bit or float WAV; OGG when built with the
//                      vorbis decoder, see OggSupported()); errors come back as text, nothing throws
//   Resampled          linear resample to another rate (decoded files are brought to the mixer rate)
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct AudioClip {
    std::string name;           // "sound:NAME" for library clips
    int sampleRate = 48000;
    int channels = 1;           // 1 = mono (played on both sides), 2 = interleaved stereo
    bool loopHint = false;      // made to loop seamlessly
    std::vector<float> samples; // interleaved, frames * channels

    int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    double Length() const { return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

// On failure returns null and sets `error` to a short reason.
std::shared_ptr<AudioClip> DecodeWav(std::span<const uint8_t> bytes, std::string& error);
std::shared_ptr<AudioClip> DecodeOgg(std::span<const uint8_t> bytes, std::string& error);
bool OggSupported();

// Encodes 16-bit PCM WAV (used by tests and to audition synthesised sounds).
std::vector<uint8_t> EncodeWav16(const AudioClip& clip);

// Linear-interpolated copy at `rate`; returns the clip itself when the rate already matches.
std::shared_ptr<AudioClip> Resampled(std::shared_ptr<AudioClip> clip, int rate);

}  // namespace eng
