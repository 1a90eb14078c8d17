#include "engine/audio/limiter.h"

#include <algorithm>
#include <cmath>

namespace eng {

Limiter::Limiter(int sampleRate, float thresholdDb, float releaseSeconds)
    : threshold_(std::min(1.0f, std::pow(10.0f, thresholdDb / 20.0f))),
      release_(1.0 - std::exp(-1.0 / (std::max(1e-3, static_cast<double>(releaseSeconds)) * std::max(1, sampleRate)))) {}

void Limiter::Process(float* s, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& l = s[i * 2];
        float& r = s[i * 2 + 1];
        if (!std::isfinite(l)) l = 0;
        if (!std::isfinite(r)) r = 0;
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // Recover towards unity in decibels (a deep cut comes back as smoothly as a light one), then take at
        // once whatever this frame needs.
        if (gain_ < 1.0) gain_ = std::exp(std::log(gain_) * (1.0 - release_));
        if (peak * gain_ > threshold_) gain_ = threshold_ / static_cast<double>(peak);
        // Within a hair of unity (-0.001 dB) it lets go entirely, so a quiet mix comes out exact again.
        if (gain_ < 1.0 - 1e-4) {
            l = static_cast<float>(l * gain_);
            r = static_cast<float>(r * gain_);
        } else {
            gain_ = 1.0;
        }
        // Rounding can leave a hair over the threshold; never over full scale.
        l = std::clamp(l, -threshold_, threshold_);
        r = std::clamp(r, -threshold_, threshold_);
    }
}

void AudioMeter::Add(const float* x, int64_t n) {
    for (int64_t i = 0; i < n; ++i) {
        const float a = std::fabs(x[i]);
        peak_ = std::max(peak_, a);
        sumSquares_ += static_cast<double>(x[i]) * x[i];
        if (a >= 1.0f) ++clipped_;
    }
    samples_ += n;
}

double AudioMeter::Rms() const { return samples_ > 0 ? std::sqrt(sumSquares_ / static_cast<double>(samples_)) : 0.0; }
double AudioMeter::RmsDb() const { return Rms() > 1e-6 ? 20.0 * std::log10(Rms()) : -120.0; }
double AudioMeter::PeakDb() const { return peak_ > 1e-6f ? 20.0 * std::log10(peak_) : -120.0; }

}  // namespace eng
