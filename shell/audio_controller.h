#pragma once
// Sound services of the shell.
//  AudioController: effect sources and clips addressed by index, the interface click, and the stored music
//    and effect volumes applied to the mixer's "MusicVolume" and "SfxVolume" dB parameters.
//  MusicSource: the one music source; the first one lives for the app, later scenes' copies remove
//    themselves on their first frame.
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/reflect.h"

namespace shine {

class AudioController : public eng::Component {
    ENG_COMPONENT(AudioController, eng::Component)
public:
    static inline eng::Ref<AudioController> instance;

    std::string musicParameter = "MusicVolume";  // the mixer's exposed dB parameters
    std::string sfxParameter = "SfxVolume";
    eng::AssetRef UiClick;
    eng::Ref<eng::AudioSource> UiClickSource;
    std::vector<eng::Ref<eng::AudioSource>> SfxSources;
    std::vector<eng::AssetRef> AllClips;

    void OnCreate() override { instance = this; }
    void OnFirstFrame() override { SetupThings(); }

    void PlaySfx(int sfxSourceIndex, int clipIndex, float delay = 0);
    void PlayAnySfx(int sfxSourceIndex, const eng::AssetRef& anyClip, float delay = 0);
    void PlayUiClickSfx();
    void SetupThings();

    static void Reflect(eng::TypeBuilder<AudioController>& t);

private:
    eng::Routine DelayedPlay(int source, std::string clip, float delay);
};

class MusicSource : public eng::Component {
    ENG_COMPONENT(MusicSource, eng::Component)
public:
    static inline eng::Ref<MusicSource> instance;
    eng::Ref<eng::AudioSource> source;

    void OnFirstFrame() override;
    void PlayMusic(const eng::AssetRef& musicClip);
    // Bindable form ("sound:menu_music").
    void PlayMusicByName(std::string clip) { PlayMusic(eng::AssetRef{clip}); }

    static void Reflect(eng::TypeBuilder<MusicSource>& t);
};

}  // namespace shine
