/*
 * Plays one clip and overlapping one-shots by holding voice ids and turning each request into
 * calls on the mixer. Settings are stored for voices started later and also pushed to the voices
 * already held. The mixer does not report a voice that ends by itself, so the source asks IsActive
 * when it needs to know. One paused flag covers the clip and the one-shots together.
 */
#include "engine/audio/sound_source.h"

#include <algorithm>
#include <cmath>


#include "engine/core/log.h"

namespace eng {

SoundSource::SoundSource(AudioMixer* mixer) : mixer_(mixer) {
    group_ = std::max(0, Mixer().FindGroup("Sfx"));
}

SoundSource::~SoundSource() { Stop(); }

template <class F>
void SoundSource::EachVoice(F&& f) {
    if (voice_.Valid()) f(voice_, 1.0f);
    for (auto& [id, scale] : oneShots_) f(id, scale);
}

// Drops one-shots that have ended. It runs when a one-shot is added or IsPlaying gets as far as
// the list, so finished ids can linger between those calls. It can be const because the list is
// mutable.
void SoundSource::Prune() const {
    AudioMixer& m = Mixer();
    oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                   [&](const auto& v) { return !m.IsActive(v.first); }),
                    oneShots_.end());
}

VoiceParams SoundSource::Params(float scale) const {
    VoiceParams p;
    p.gain = volume_ * scale;
    p.group = group_;
    p.mute = mute_;
    return p;
}

void SoundSource::SetClip(ClipPtr clip) {
    if (clip == clip_) return;
    Mixer().Stop(voice_);
    voice_ = {};
    clip_ = std::move(clip);
}

void SoundSource::Play() {
    if (!enabled_) {
        log::Warning("audio: a disabled sound source cannot play");
        return;
    }
    AudioMixer& m = Mixer();
    m.Stop(voice_);
    voice_ = {};
    paused_ = false;
    // Play clears the pause for the whole source, so held one-shots must resume too. This happens
    // even when there is no clip to start.
    for (auto& [id, scale] : oneShots_) m.SetVoicePaused(id, false);
    if (!clip_) return;
    VoiceParams p = Params(1);
    p.loop = loop_;
    voice_ = m.Start(clip_, p);
}

void SoundSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
    if (!enabled_ || !clip) return;
    Prune();
    // A negative or non-finite scale becomes 0. The scale is stored beside the id so that
    // SetVolume can work out volume_ * scale again: volume 0.5 and scale 0.8 give 0.4.
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    VoiceParams p = Params(scale);
    p.paused = paused_;
    VoiceId id = Mixer().Start(clip, p);
    if (id.Valid()) oneShots_.emplace_back(id, scale);
}

void SoundSource::Stop() {
    AudioMixer& m = Mixer();
    EachVoice([&](VoiceId id, float) { m.Stop(id); });
    voice_ = {};
    oneShots_.clear();
    paused_ = false;
}

void SoundSource::Pause() {
    if (paused_) return;
    paused_ = true;
    AudioMixer& m = Mixer();
    EachVoice([&](VoiceId id, float) { m.SetVoicePaused(id, true); });
}

void SoundSource::UnPause() {
    if (!paused_) return;
    paused_ = false;
    AudioMixer& m = Mixer();
    EachVoice([&](VoiceId id, float) { m.SetVoicePaused(id, false); });
}

bool SoundSource::IsPlaying() const {
    if (paused_) return false;
    if (Mixer().IsActive(voice_)) return true;
    Prune();
    return !oneShots_.empty();
}

double SoundSource::Time() const {
    AudioMixer& m = Mixer();
    if (!m.IsActive(voice_)) return 0.0;
    return static_cast<double>(m.Position(voice_)) / m.SampleRate();
}

void SoundSource::SetTime(double seconds) {
    if (!clip_ || !std::isfinite(seconds)) return;
    AudioMixer& m = Mixer();
    int64_t frame = std::clamp<int64_t>(static_cast<int64_t>(seconds * m.SampleRate()), 0, clip_->Frames() - 1);
    // Without an active voice the time is dropped, not kept for the next Play, which starts at
    // frame 0.
    if (m.IsActive(voice_)) m.Seek(voice_, frame);
}

void SoundSource::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    AudioMixer& m = Mixer();
    EachVoice([&](VoiceId id, float scale) { m.SetVoiceGain(id, volume_ * scale); });
}

void SoundSource::SetMute(bool mute) {
    mute_ = mute;
    AudioMixer& m = Mixer();
    EachVoice([&](VoiceId id, float) { m.SetVoiceMute(id, mute); });
}

void SoundSource::SetLoop(bool loop) {
    loop_ = loop;
    Mixer().SetVoiceLoop(voice_, loop);
}

void SoundSource::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (!enabled) Stop();
}

bool SoundSource::SetOutputGroup(const std::string& group) {
    AudioMixer& m = Mixer();
    int g = m.FindGroup(group);
    if (g < 0) return false;  // the caller knows which object asked
    group_ = g;
    EachVoice([&](VoiceId id, float) { m.SetVoiceGroup(id, g); });
    return true;
}

}  // namespace eng
