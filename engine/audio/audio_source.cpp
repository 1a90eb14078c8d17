/*
 * Keeps a component's public fields and the playback source behind it in step, and registers the
 * component with the type registry and asset catalog. Fields hold the wanted state; Sync compares
 * them with what was last applied and pushes only the differences to source_. Setters, Play,
 * PlayOneShot and OnEnable go through Sync, so a field written directly takes effect at the next
 * of those calls.
 */
#include "engine/audio/audio_source.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/audio/clip_library.h"
#include "engine/core/log.h"

namespace eng {

void AudioSource::Sync() {
    // The path is recorded before the lookup, so an unchanged path is not looked up again,
    // whatever the lookup returned.
    if (clip.path != resolvedClip_) {
        resolvedClip_ = clip.path;
        source_.SetClip(clip.empty() ? nullptr : ClipLibrary::Default().Get(clip.path));
    }
    if (outputGroup != resolvedGroup_) {
        // Recorded even when the group is rejected, so a bad name is logged once per change, not
        // on every Sync.
        resolvedGroup_ = outputGroup;
        if (!source_.SetOutputGroup(outputGroup))
            log::Error(fmt::format("audio: {} AudioSource.outputGroup '{}' is not a mixer group", object().path(),
                                   outputGroup));
    }
    if (volume != source_.Volume()) source_.SetVolume(volume);
    if (mute != source_.Mute()) source_.SetMute(mute);
    if (loop != source_.Loop()) source_.SetLoop(loop);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        log::Warning(fmt::format("audio: {} AudioSource.Play on a disabled source", object().path()));
        return;
    }
    Sync();
    source_.Play();
}

void AudioSource::Stop() { source_.Stop(); }
void AudioSource::Pause() { source_.Pause(); }
void AudioSource::UnPause() { source_.UnPause(); }

void AudioSource::PlayOneShot(std::string clipRef) {
    // Checked before the lookup, so a disabled source does not fetch the clip.
    if (!isActiveAndEnabled()) return;
    PlayOneShot(ClipLibrary::Default().Get(clipRef));
}

void AudioSource::PlayOneShot(const ClipPtr& c, float volumeScale) {
    if (!isActiveAndEnabled() || !c) return;
    Sync();
    source_.PlayOneShot(c, volumeScale);
}

void AudioSource::SetClip(const std::string& clipRef) {
    clip.path = clipRef;
    Sync();
}
void AudioSource::SetVolume(float v) {
    volume = v;
    Sync();
    // Without this copy back, an out-of-range volume would differ from source_.Volume() and be set
    // again on every Sync.
    volume = source_.Volume();  // clamped
}
void AudioSource::SetMute(bool m) {
    mute = m;
    Sync();
}
void AudioSource::SetLoop(bool l) {
    loop = l;
    Sync();
}

void AudioSource::OnEnable() {
    source_.SetEnabled(true);
    Sync();
    // Runs on every enable, not just the first.
    if (playOnAwake && !clip.empty()) source_.Play();
}

void AudioSource::OnDisable() { source_.SetEnabled(false); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field(ENG_FIELD(AudioSource, clip))
        .Field(ENG_FIELD(AudioSource, volume))
        .Field(ENG_FIELD(AudioSource, loop))
        .Field(ENG_FIELD(AudioSource, mute))
        .Field(ENG_FIELD(AudioSource, playOnAwake))
        .Field(ENG_FIELD(AudioSource, outputGroup))
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause)
        .Method<AudioSource, void, std::string>("PlayOneShot", &AudioSource::PlayOneShot);
}

void RegisterAudioTypes(TypeRegistry& registry) {
    // Once per registry: components cache their type info.
    if (!registry.Find(AudioSource::StaticTypeName())) registry.Register<AudioSource>();
    // The error_code overload makes a filesystem error count as not found instead of throwing.
    AssetCatalog::RegisterKind("sound", [](std::string_view name) {
        std::string n = ClipLibrary::NameOf(name);
        std::error_code ec;
        return !n.empty() && std::filesystem::exists(std::filesystem::path(ClipLibrary::Default().Dir()) / (n + ".json"), ec);
    });
}

int AdvanceAudioEachFrame(Engine& engine, NullAudioBackend& backend) {
    // The backend is captured by reference, so it must outlive the registered system.
    return engine.AddSystem(FramePhase::Render, [&backend] { backend.Advance(Time::unscaledDeltaTime()); });
}

}  // namespace eng
