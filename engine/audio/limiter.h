#pragma once
// The master bus limiter: whatever the sources add up to, the output stays at or under its ceiling.
//
//   Process(samples, frames)   interleaved stereo, in place. Both channels share one gain, so the stereo
//                              image does not wander while it works.
//   Below the threshold it is exact (gain 1, not a sample changed). Above it the gain drops at once to
//   what the loudest sample of the frame needs (no overshoot, no look-ahead latency) and comes back up
//   smoothly over the release time, so a single loud hit does not pump the whole mix.
//   Non-finite input (a broken clip or voice) comes out as silence.
#include <cstdint>

namespace eng {

class Limiter {
public:
    explicit Limiter(int sampleRate = 48000, float thresholdDb = -1.0f, float releaseSeconds = 0.2f);

    void Process(float* interleavedStereo, int frames);
    void Reset() { gain_ = 1; }

    float Threshold() const { return threshold_; }  // linear
    float Gain() const { return static_cast<float>(gain_); }  // after the last frame (1: not limiting)

private:
    float threshold_;
    // Double: near unity a float gain stops short of 1 (its last steps are below a float's resolution).
    double release_;  // per-frame step of the gain back towards 1 in dB (one-pole coefficient)
    double gain_ = 1;
};

// Loudness of a stretch of output: peak, RMS and how many samples sat at full scale (clipped).
class AudioMeter {
public:
    void Add(const float* interleaved, int64_t samples);
    void Reset() { *this = {}; }

    float Peak() const { return peak_; }
    double Rms() const;
    double RmsDb() const;   // dBFS; -inf-free: silence reads -120
    double PeakDb() const;
    int64_t Clipped() const { return clipped_; }
    int64_t Samples() const { return samples_; }

private:
    float peak_ = 0;
    double sumSquares_ = 0;
    int64_t samples_ = 0;
    int64_t clipped_ = 0;
};

}  // namespace eng
