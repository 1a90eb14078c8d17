/*
 * Pulls mixed audio out of an AudioMixer, either on request or from SDL's audio callback. The null
 * backend turns elapsed seconds into a frame target, mixes up to it in blocks of at most 512
 * frames, and offers each block to the tap and the capture buffer. The SDL backend opens a device
 * that calls Mix from SDL's own thread until Close, so the mixer must outlive an open backend.
 */
#include "engine/audio/backend.h"

#include <cmath>
#include <cstdlib>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace eng {

void NullAudioBackend::Advance(double seconds) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // steps.
    if (!(seconds > 0)) return;
    seconds_ += seconds;
    int64_t target = std::llround(seconds_ * mixer_.SampleRate());
    AdvanceFrames(target - frames_);
}

void NullAudioBackend::AdvanceFrames(int64_t frames) {
    constexpr int kBlock = 512;
    if (frames <= 0) return;
    buffer_.resize(kBlock * AudioMixer::kChannels);
    while (frames > 0) {
        // A request for 1200 frames goes out as 512, 512 and 176, so a tap must use the count it
        // is given and not assume full blocks.
        int n = static_cast<int>(std::min<int64_t>(frames, kBlock));
        mixer_.Mix(buffer_.data(), n);
        if (tap_) tap_(buffer_.data(), n);
        if (capture_) captured_.insert(captured_.end(), buffer_.begin(), buffer_.begin() + n * AudioMixer::kChannels);
        frames -= n;
        frames_ += n;
    }
    // Keep the seconds clock in step when frames are advanced directly.
    seconds_ = static_cast<double>(frames_) / mixer_.SampleRate();
}

SdlAudioBackend::~SdlAudioBackend() { Close(); }

bool SdlAudioBackend::Open() {
    if (device_) return true;
    if (const char* headless = std::getenv("SHINE_HEADLESS"); headless && *headless && *headless != '0') {
        log::Info("audio: headless, no audio device");
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log::Warning(fmt::format("audio: cannot start SDL audio: {}", SDL_GetError()));
            return false;
        }
        // Remembered so that Close shuts down the audio subsystem only if this object started it.
        initedSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = mixer_.SampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = AudioMixer::kChannels;
    want.samples = 512;  // ~10 ms at 48 kHz: short enough for taps to feel immediate
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts to the device, the mixer always runs at its own rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        log::Warning(fmt::format("audio: cannot open audio device: {}", SDL_GetError()));
        if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
        return false;
    }
    // SDL opens a device paused; callbacks begin only after this call.
    SDL_PauseAudioDevice(device_, 0);
    log::Info(fmt::format("audio: device open, {} Hz stereo", have.freq));
    return true;
}

void SdlAudioBackend::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (initedSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedSubsystem_ = false;
    }
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int len) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    // SDL gives the length in bytes: 4096 bytes of stereo float are 512 frames.
    int frames = len / static_cast<int>(sizeof(float) * AudioMixer::kChannels);
    backend->mixer_.Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace eng
