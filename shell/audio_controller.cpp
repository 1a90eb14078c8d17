/*
 * Plays clips on audio sources and applies the stored volumes to the mixer. PlaySfx turns an index
 * into a clip and hands it to PlayAnySfx, which starts DelayedPlay as a routine; the source itself
 * is looked up only after the wait. MusicSource restarts its source with each new clip and keeps a
 * single instance through a static reference claimed on the first frame.
 */
#include "shell/audio_controller.h"

#include "engine/audio/mixer.h"
#include "engine/io/prefs.h"

namespace shine {

void AudioController::Reflect(eng::TypeBuilder<AudioController>& t) {
    t.Field(ENG_FIELD(AudioController, musicParameter))
        .Field(ENG_FIELD(AudioController, sfxParameter))
        .Field(ENG_FIELD(AudioController, UiClick))
        .Field(ENG_FIELD(AudioController, UiClickSource))
        .Field(ENG_FIELD(AudioController, SfxSources))
        .Field(ENG_FIELD(AudioController, AllClips))
        .Method("PlayUiClickSfx", &AudioController::PlayUiClickSfx)
        .Method("SetupThings", &AudioController::SetupThings);
}

// The clip is taken by value because the coroutine outlives the call that started it; a reference
// could dangle during the wait.
eng::Routine AudioController::DelayedPlay(int source, std::string clip, float delay) {
    co_await eng::WaitSeconds(delay);
    if (source < 0 || source >= static_cast<int>(SfxSources.size())) co_return;
    if (eng::AudioSource* s = SfxSources[static_cast<size_t>(source)].Get()) s->PlayOneShot(clip);
}

void AudioController::PlaySfx(int sfxSourceIndex, int clipIndex, float delay) {
    if (clipIndex < 0 || clipIndex >= static_cast<int>(AllClips.size())) return;
    PlayAnySfx(sfxSourceIndex, AllClips[static_cast<size_t>(clipIndex)], delay);
}

void AudioController::PlayAnySfx(int sfxSourceIndex, const eng::AssetRef& anyClip, float delay) {
    if (anyClip.empty()) return;
    eng::StartRoutine(this, DelayedPlay(sfxSourceIndex, anyClip.path, delay));
}

void AudioController::PlayUiClickSfx() {
    if (eng::AudioSource* s = UiClickSource.Get())
        if (!UiClick.empty()) s->PlayOneShot(UiClick.path);
}

void AudioController::SetupThings() {
    auto& prefs = eng::io::Prefs();
    auto& mixer = eng::AudioMixer::Current();
    // With nothing stored the value is 0 dB, which leaves the level unchanged.
    mixer.SetFloat(musicParameter, prefs.GetFloat("MusicVolume", 0));
    mixer.SetFloat(sfxParameter, prefs.GetFloat("SfxVolume", 0));
}

void MusicSource::Reflect(eng::TypeBuilder<MusicSource>& t) {
    t.Field(ENG_FIELD(MusicSource, source)).Method("PlayMusic", &MusicSource::PlayMusicByName);
}

void MusicSource::OnFirstFrame() {
    // A holder already destroyed doesn't count, so a new source can take its place.
    if (MusicSource* first = instance.Get(); first && first != this && !first->destroyed()) {
        eng::Engine::Get().Destroy(&object());
        return;
    }
    instance = this;
    if (!object().parent()) eng::Engine::Get().KeepAcrossScenes(&object());
}

void MusicSource::PlayMusic(const eng::AssetRef& musicClip) {
    eng::AudioSource* s = source.Get();
    // An unset source falls back to an audio source found through this component.
    if (!s) s = GetComponent<eng::AudioSource>();
    if (!s || musicClip.empty()) return;
    s->SetClip(musicClip.path);
    s->Stop();
    s->Play();
}

}  // namespace shine
