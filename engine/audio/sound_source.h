#pragma once
// A sound source: one clip it owns, plus any number of overlapping one-shots.
//
//   Play()                 the clip from the start (restarts it if playing)
//   PlayOneShot(clip, k)   an extra voice at volume * k; leaves the source's clip and voice alone
//   Pause/UnPause, Stop    act on the clip and every one-shot of this source
//   mute, volume, loop     live: they change what is already sounding
//   enabled                a disabled source is silent: it stops, and plays nothing until enabled
//   IsPlaying()            the clip or a one-shot is sounding (not paused)
//   Time()/SetTime()       seconds into the clip
//   output group           a mixer group by name ("Sfx" by default)
// The source talks to AudioMixer::Current() unless given a mixer; it stops its voices when destroyed.
#include <string>
#include <vector>

#include "engine/audio/mixer.h"

namespace eng {

class SoundSource {
public:
    explicit SoundSource(AudioMixer* mixer = nullptr);
    ~SoundSource();
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    void SetClip(ClipPtr clip);  // stops the old clip
    const ClipPtr& Clip() const { return clip_; }

    void Play();
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    bool IsPlaying() const;
    bool IsPaused() const { return paused_; }
    double Time() const;
    void SetTime(double seconds);

    void SetVolume(float volume);  // 0..1
    float Volume() const { return volume_; }
    void SetMute(bool mute);
    bool Mute() const { return mute_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetEnabled(bool enabled);
    bool Enabled() const { return enabled_; }
    // False (and the group unchanged) when the mixer has no such group.
    bool SetOutputGroup(const std::string& group);
    std::string OutputGroup() const { return Mixer().GroupName(group_); }

private:
    AudioMixer& Mixer() const { return mixer_ ? *mixer_ : AudioMixer::Current(); }
    VoiceParams Params(float scale) const;
    void Prune() const;
    template <class F> void EachVoice(F&& f);

    AudioMixer* mixer_;
    ClipPtr clip_;
    VoiceId voice_;
    mutable std::vector<std::pair<VoiceId, float>> oneShots_;  // voice, volume scale
    float volume_ = 1;
    bool mute_ = false, loop_ = false, paused_ = false, enabled_ = true;
    int group_;
};

}  // namespace eng
