#pragma once
// Backends pull audio out of a mixer.
//   SdlAudioBackend   the real device: float stereo at the mixer's rate, SDL's callback calls Mix().
//                     Open() fails softly (no device, SHINE_HEADLESS set): the game stays silent.
//   NullAudioBackend  no device: the frame loop calls Advance(seconds) or AdvanceFrames(n) and the
//                     mixer moves exactly that far (fractions of a frame carry over). Can keep the
//                     output for tests to inspect, or hand each mixed block to a tap (meters, recorders).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

class NullAudioBackend {
public:
    explicit NullAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}

    void Advance(double seconds);
    void AdvanceFrames(int64_t frames);
    // Keeps every mixed frame (interleaved stereo) until cleared.
    void SetCapture(bool on) { capture_ = on; }
    const std::vector<float>& Captured() const { return captured_; }
    void ClearCapture() { captured_.clear(); }
    // Called with every mixed block: interleaved stereo, `frames` frames.
    void SetTap(std::function<void(const float* samples, int frames)> tap) { tap_ = std::move(tap); }

private:
    AudioMixer& mixer_;
    double seconds_ = 0;
    int64_t frames_ = 0;
    bool capture_ = false;
    std::vector<float> buffer_;
    std::vector<float> captured_;
    std::function<void(const float*, int)> tap_;
};

class SdlAudioBackend {
public:
    explicit SdlAudioBackend(AudioMixer& mixer) : mixer_(mixer) {}
    ~SdlAudioBackend();
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    bool Open();
    void Close();
    bool IsOpen() const { return device_ != 0; }

private:
    static void Callback(void* self, uint8_t* stream, int len);
    AudioMixer& mixer_;
    uint32_t device_ = 0;
    bool initedSubsystem_ = false;
};

}  // namespace eng
