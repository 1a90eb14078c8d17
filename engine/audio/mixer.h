#pragma once
// The mixer: voices (a clip playing at a position), output groups with exposed dB parameters,
// a global pause, and a journal of what played when. Float stereo at 48 kHz.
//
// Threads: the game calls everything except Mix() from its main thread; a backend calls Mix()
// from the audio thread (SDL) or from the frame loop (null backend). Voice changes are queued
// under a lock that Mix() takes only to swap the queue; voice status comes back through atomics.
//
//   groups      "Master"; "Music" and "Sfx" route to it. FindGroup(name) -> index or -1.
//   parameters  "MasterVolume", "MusicVolume", "SfxVolume" in dB: SetFloat/GetFloat by name;
//               gain = 10^(dB/20), -80 dB and below is silence.
//   voices      Start(clip, params) -> VoiceId; Stop/Pause/SetGain/SetMute/SetLoop/Seek;
//               IsActive and Position (frames into the clip). A silent voice only advances.
//   journal     EnableJournal(true); Journal() lists Play / Stop / End with mixer time.
//   master bus  the sum goes through a limiter (limiter.h) with its ceiling at kCeilingDb: no mix of
//               sources can clip, and a mix under the ceiling passes untouched.
#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"
#include "engine/audio/limiter.h"

namespace eng {

struct VoiceId {
    uint32_t slot = 0;
    uint32_t gen = 0;  // 0 = no voice
    bool Valid() const { return gen != 0; }
    bool operator==(const VoiceId&) const = default;
};

struct VoiceParams {
    float gain = 1;        // linear
    int group = 0;         // mixer group index
    bool loop = false;
    bool mute = false;     // a muted voice keeps its place, silently
    bool paused = false;
    int64_t startFrame = 0;
};

enum class AudioEventKind { Play, Stop, End };

struct AudioEvent {
    AudioEventKind kind;
    double time;           // mixer time in seconds when it happened
    int64_t frame;         // same, in frames
    std::string clip;
    std::string group;
    VoiceId voice;
};

// 10^(dB/20); -80 dB and below is exactly 0.
float DbToGain(float dB);
float GainToDb(float gain);

class AudioMixer {
public:
    static constexpr int kChannels = 2;
    static constexpr float kSilentDb = -80.0f;
    static constexpr float kCeilingDb = -1.0f;

    explicit AudioMixer(int sampleRate = 48000, int maxVoices = 128);
    ~AudioMixer();
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    int SampleRate() const { return sampleRate_; }

    // The mixer engine components talk to. Never null: a default one exists until replaced.
    static AudioMixer& Current();
    static void SetCurrent(AudioMixer* mixer);  // null restores the default

    // --- groups and parameters (main thread)
    int FindGroup(std::string_view name) const;
    // Adds a group under `parent` (a group name) with an optional exposed dB parameter; -1 on error.
    int AddGroup(const std::string& name, std::string_view parent, const std::string& parameter = "");
    std::string GroupName(int group) const;
    bool SetFloat(std::string_view parameter, float dB);
    bool GetFloat(std::string_view parameter, float& dB) const;
    float GroupGain(int group) const;  // effective linear gain, parents included
    void SetPaused(bool paused) { paused_.store(paused); }
    bool IsPaused() const { return paused_.load(); }

    // --- voices (main thread)
    VoiceId Start(ClipPtr clip, const VoiceParams& params);
    void Stop(VoiceId id);
    void SetVoicePaused(VoiceId id, bool paused);
    void SetVoiceGain(VoiceId id, float gain);
    void SetVoiceMute(VoiceId id, bool mute);
    void SetVoiceLoop(VoiceId id, bool loop);
    void SetVoiceGroup(VoiceId id, int group);
    void Seek(VoiceId id, int64_t frame);
    bool IsActive(VoiceId id) const;           // started, not stopped, not at its end
    int64_t Position(VoiceId id) const;        // frames into the clip; 0 for a dead voice
    int ActiveVoices() const;                  // voices the audio side holds (after the last Mix)

    // --- output (audio thread / null backend). `out` gets frames * 2 interleaved floats.
    void Mix(float* out, int frames);
    int64_t FramesMixed() const { return framesMixed_.load(); }
    double Time() const { return static_cast<double>(FramesMixed()) / sampleRate_; }

    // --- journal (off by default; tests and debugging)
    void EnableJournal(bool on) { journalOn_.store(on); }
    std::vector<AudioEvent> Journal() const;
    void ClearJournal();

private:
    enum class Cmd { Start, Stop, Pause, Gain, Mute, Loop, Group, Seek };
    struct Command {
        Cmd cmd;
        VoiceId id;
        ClipPtr clip;
        VoiceParams params;
        float value = 0;
        bool flag = false;
        int64_t frame = 0;
    };
    struct Voice {
        ClipPtr clip;
        VoiceId id;
        bool attached = true;  // still reports to its slot
        int64_t pos = 0;
        float gain = 1, current = 1;
        int group = 0;
        bool loop = false, mute = false, paused = false;
        bool stopping = false;
    };
    struct Slot {
        std::atomic<uint32_t> endedGen{0};
        std::atomic<uint32_t> posGen{0};
        std::atomic<int64_t> position{0};
        // main thread only
        uint32_t gen = 0;
        bool inUse = false;
        bool stopped = false;
        int64_t startFrame = 0;
    };
    struct Group {
        std::string name, parameter;
        int parent = -1;
        float dB = 0;
        std::atomic<float> gain{1};
    };
    static constexpr int kMaxGroups = 16;

    void Push(Command c);
    const Slot* Live(VoiceId id) const;
    void Apply(const Command& c);
    void Record(AudioEventKind kind, const Voice& v, int64_t offset);
    void Publish(const Voice& v);
    void UpdateGains();
    // Adds the voice into out; returns false when a non-looping clip ran out.
    bool Render(Voice& v, int64_t& pos, float* out, int frames, float from, float to, int ramp);

    int sampleRate_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> freeSlots_;
    bool warnedBusy_ = false;

    std::array<Group, kMaxGroups> groups_;
    std::atomic<int> groupCount_{0};
    std::atomic<bool> paused_{false};

    std::mutex queueMutex_;
    std::vector<Command> pending_;
    std::vector<Command> processing_;  // audio side
    std::vector<Voice> voices_;        // audio side
    Limiter limiter_;                  // audio side
    std::atomic<int> activeVoices_{0};
    std::atomic<int64_t> framesMixed_{0};

    std::atomic<bool> journalOn_{false};
    mutable std::mutex journalMutex_;
    std::vector<AudioEvent> journal_;
};

}  // namespace eng
