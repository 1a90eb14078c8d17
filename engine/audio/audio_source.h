#pragma once
// AudioSource: the engine component over SoundSource.
//   fields   clip ("sound:NAME"), volume (0..1), loop, mute, playOnAwake, outputGroup ("Sfx", "Music", ...)
//   methods  Play, Stop, Pause, UnPause, PlayOneShot("sound:NAME")  (bindable by name)
// Fields may be changed at any time (templates, tweens, code): the sounding voices follow them at
// the next late frame, or at once through the setters. playOnAwake plays whenever the component is
// enabled; disabling it or deactivating its object stops it. It defaults to true, as the component model the
// templates are written against has it: a template that leaves the field out gets that documented default.
// Level templates therefore always say it (the level generator refuses a source that does not). Clips come from ClipLibrary::Default(),
// voices go to AudioMixer::Current().
//
// RegisterAudioTypes registers the component and the "sound" asset kind for the template checker.
// AdvanceAudioEachFrame drives a null backend from the frame loop (unscaled time: sound runs on
// while the game's time scale is 0); it returns the system id for Engine::RemoveSystem.
#include <string>

#include "engine/audio/backend.h"
#include "engine/audio/sound_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace eng {

class AudioSource : public Component {
    ENG_COMPONENT(AudioSource, Component)
public:
    AssetRef clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    std::string outputGroup = "Sfx";

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::string clipRef);
    void PlayOneShot(const ClipPtr& clip, float volumeScale = 1.0f);

    void SetClip(const std::string& clipRef);
    void SetVolume(float v);
    void SetMute(bool m);
    void SetLoop(bool l);
    bool isPlaying() const { return source_.IsPlaying(); }
    double time() const { return source_.Time(); }
    void SetTime(double seconds) { Sync(); source_.SetTime(seconds); }
    const SoundSource& source() const { return source_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnLateFrame() override { Sync(); }
    void OnDestroy() override { source_.Stop(); }

    static void Reflect(TypeBuilder<AudioSource>& t);

private:
    // Brings the source in line with the fields; resolves the clip when its reference changed.
    void Sync();

    SoundSource source_;
    std::string resolvedClip_;
    std::string resolvedGroup_;
};

void RegisterAudioTypes(TypeRegistry& registry = TypeRegistry::Instance());
int AdvanceAudioEachFrame(Engine& engine, NullAudioBackend& backend);

}  // namespace eng
