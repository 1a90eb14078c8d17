/*
 * Mixes playing clips into stereo float blocks and lets the game control them while another thread
 * pulls the audio. Control calls check a voice id against its slot and queue a command; Mix takes
 * the whole queue, applies it in order, renders each voice and runs the limiter over the sum. Only
 * Mix touches the voice list. Results come back through atomics in the slots: the position, and
 * the generation of a voice that ended. Group volumes are multiplied out on the control side, so
 * Mix reads one ready gain per group.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace eng {
namespace {
// Gain changes, pauses and stops glide over this many frames (~1.3 ms) so they never click.
constexpr int kRamp = 64;

// Voice generations are unique across mixers, so an id kept past a change of mixer matches nothing.
std::atomic<uint32_t> nextGeneration{1};

AudioMixer*& CurrentSlot() {
    static AudioMixer* current = nullptr;
    return current;
}
}  // namespace

// Levels at or below the silent floor give exactly 0, not a tiny gain, so Mix can take its cheap
// path for silent voices. Above it, -20 dB gives 0.1.
float DbToGain(float dB) { return dB <= AudioMixer::kSilentDb ? 0.0f : std::pow(10.0f, dB / 20.0f); }
float GainToDb(float gain) {
    // Small gains are caught first because the logarithm of 0 is minus infinity.
    return gain <= 0.0001f ? AudioMixer::kSilentDb : std::max(AudioMixer::kSilentDb, 20.0f * std::log10(gain));
}

AudioMixer::AudioMixer(int sampleRate, int maxVoices)
    : sampleRate_(sampleRate), slots_(std::max(1, maxVoices)), limiter_(sampleRate, kCeilingDb) {
    // Pushed from high to low because Start takes from the back, so slot 0 is used first.
    for (int i = static_cast<int>(slots_.size()) - 1; i >= 0; --i) freeSlots_.push_back(static_cast<uint32_t>(i));
    // This capacity is also a hard limit: Apply adds a voice only while there is room, so the list
    // never reallocates during a mix.
    voices_.reserve(slots_.size() * 2);  // stopping voices fade out beside new ones
    pending_.reserve(256);
    processing_.reserve(256);
    // Master must come first: it gets index 0, which Start falls back to for a bad group, and the
    // other two look it up as their parent.
    AddGroup("Master", "", "MasterVolume");
    AddGroup("Music", "Master", "MusicVolume");
    AddGroup("Sfx", "Master", "SfxVolume");
}

AudioMixer::~AudioMixer() {
    // Clears the global pointer so that Current doesn't return a destroyed mixer.
    if (CurrentSlot() == this) CurrentSlot() = nullptr;
}

AudioMixer& AudioMixer::Current() {
    static AudioMixer fallback;
    return CurrentSlot() ? *CurrentSlot() : fallback;
}

void AudioMixer::SetCurrent(AudioMixer* mixer) { CurrentSlot() = mixer; }

// ---------------------------------------------------------------- groups

int AudioMixer::FindGroup(std::string_view name) const {
    int n = groupCount_.load();
    for (int i = 0; i < n; ++i)
        if (groups_[static_cast<size_t>(i)].name == name) return i;
    return -1;
}

int AudioMixer::AddGroup(const std::string& name, std::string_view parent, const std::string& parameter) {
    int n = groupCount_.load();
    if (name.empty() || FindGroup(name) >= 0 || n >= kMaxGroups) {
        log::Error(fmt::format("audio: cannot add mixer group '{}' (empty, taken or too many)", name));
        return -1;
    }
    // A parent must already exist, so it has a lower index than its child and the chain can't form
    // a loop.
    int parentIndex = parent.empty() ? -1 : FindGroup(parent);
    if (!parent.empty() && parentIndex < 0) {
        log::Error(fmt::format("audio: mixer group '{}' has unknown parent '{}'", name, parent));
        return -1;
    }
    Group& g = groups_[static_cast<size_t>(n)];
    g.name = name;
    g.parameter = parameter;
    g.parent = parentIndex;
    g.dB = 0;
    // The count goes up only after the fields are filled in, so a reader that loops up to it
    // doesn't meet a half-written group. UpdateGains comes after because it covers just the
    // counted groups.
    groupCount_.store(n + 1);
    UpdateGains();
    return n;
}

std::string AudioMixer::GroupName(int group) const {
    return group >= 0 && group < groupCount_.load() ? groups_[static_cast<size_t>(group)].name : std::string();
}

bool AudioMixer::SetFloat(std::string_view parameter, float dB) {
    int n = groupCount_.load();
    for (int i = 0; i < n; ++i) {
        Group& g = groups_[static_cast<size_t>(i)];
        if (!g.parameter.empty() && g.parameter == parameter) {
            // NaN and infinities become silence. Finite levels are capped at 20 dB, a gain of 10.
            g.dB = std::isfinite(dB) ? std::min(dB, 20.0f) : kSilentDb;
            UpdateGains();
            return true;
        }
    }
    log::Warning(fmt::format("audio: no exposed mixer parameter '{}'", parameter));
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& dB) const {
    int n = groupCount_.load();
    for (int i = 0; i < n; ++i) {
        const Group& g = groups_[static_cast<size_t>(i)];
        if (!g.parameter.empty() && g.parameter == parameter) {
            dB = g.dB;
            return true;
        }
    }
    return false;
}

float AudioMixer::GroupGain(int group) const {
    return group >= 0 && group < groupCount_.load() ? groups_[static_cast<size_t>(group)].gain.load() : 0.0f;
}

void AudioMixer::UpdateGains() {
    int n = groupCount_.load();
    for (int i = 0; i < n; ++i) {
        // Multiplies the gains from the group up to its root: Sfx at -6 dB under Master at -6 dB
        // gives 0.501 * 0.501, about 0.251. All groups are recomputed because a change to a parent
        // reaches its children.
        float g = 1;
        for (int k = i, guard = 0; k >= 0 && guard < kMaxGroups; k = groups_[static_cast<size_t>(k)].parent, ++guard)
            g *= DbToGain(groups_[static_cast<size_t>(k)].dB);
        groups_[static_cast<size_t>(i)].gain.store(g);
    }
}

// ---------------------------------------------------------------- voices, main thread

void AudioMixer::Push(Command c) {
    std::lock_guard lock(queueMutex_);
    // Nothing is mixing (no backend attached): keep the queue bounded, the oldest changes go.
    if (pending_.size() >= 4096) pending_.erase(pending_.begin(), pending_.begin() + 2048);
    pending_.push_back(std::move(c));
}

const AudioMixer::Slot* AudioMixer::Live(VoiceId id) const {
    if (!id.Valid() || id.slot >= slots_.size()) return nullptr;
    // Slots are reused, so the index alone proves nothing. The generation must match too, which
    // turns calls with an old id into no-ops.
    const Slot& s = slots_[id.slot];
    return s.inUse && s.gen == id.gen ? &s : nullptr;
}

VoiceId AudioMixer::Start(ClipPtr clip, const VoiceParams& params) {
    // Empty clips are refused here; the clamp of the start frame below relies on at least one
    // frame.
    if (!clip || clip->Frames() == 0) return {};
    if (freeSlots_.empty()) {
        // Reclaim voices that ended on their own since we last looked.
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            Slot& s = slots_[i];
            // The audio side marks an ended voice by storing its generation and doesn't touch the
            // free list, which belongs to the control side. The slot is therefore taken back here,
            // once no free one is left.
            if (s.inUse && s.endedGen.load() == s.gen) { s.inUse = false; freeSlots_.push_back(i); }
        }
    }
    if (freeSlots_.empty()) {
        if (!warnedBusy_)
            log::Warning(fmt::format("audio: all {} voices busy, '{}' not played", slots_.size(), clip->name));
        warnedBusy_ = true;  // once until a voice frees up, not on every tap
        return {};
    }
    warnedBusy_ = false;
    uint32_t index = freeSlots_.back();
    freeSlots_.pop_back();
    Slot& s = slots_[index];
    s.inUse = true;
    s.stopped = false;
    s.gen = nextGeneration.fetch_add(1);
    // Generation 0 is skipped when the counter wraps, because Seek stores 0 to mean that no
    // position has been published.
    if (s.gen == 0) s.gen = nextGeneration.fetch_add(1);
    // Kept in the slot as well as in the command, so Position has an answer before the first mix
    // picks the voice up.
    s.startFrame = std::clamp<int64_t>(params.startFrame, 0, clip->Frames() - 1);
    VoiceId id{index, s.gen};
    Command c{Cmd::Start, id, std::move(clip), params};
    c.params.startFrame = s.startFrame;
    if (c.params.group < 0 || c.params.group >= groupCount_.load()) c.params.group = 0;
    Push(std::move(c));
    return id;
}

void AudioMixer::Stop(VoiceId id) {
    if (!Live(id)) return;
    Slot& s = slots_[id.slot];
    s.inUse = false;
    // The slot is free at once, although the old voice still has to fade out. A new voice may take
    // the same slot meanwhile; its new generation and the detached flag keep the two apart.
    freeSlots_.push_back(id.slot);
    Push({Cmd::Stop, id});
}

void AudioMixer::SetVoicePaused(VoiceId id, bool paused) {
    if (Live(id)) Push({Cmd::Pause, id, nullptr, {}, 0, paused});
}
void AudioMixer::SetVoiceGain(VoiceId id, float gain) {
    // Negative and non-finite gains become 0 here, so the mix doesn't have to check for them.
    if (Live(id)) Push({Cmd::Gain, id, nullptr, {}, std::isfinite(gain) ? std::max(gain, 0.0f) : 0.0f});
}
void AudioMixer::SetVoiceMute(VoiceId id, bool mute) {
    if (Live(id)) Push({Cmd::Mute, id, nullptr, {}, 0, mute});
}
void AudioMixer::SetVoiceLoop(VoiceId id, bool loop) {
    if (Live(id)) Push({Cmd::Loop, id, nullptr, {}, 0, loop});
}
void AudioMixer::SetVoiceGroup(VoiceId id, int group) {
    // The group index travels in the command's float field, which holds small integers exactly.
    if (Live(id) && group >= 0 && group < groupCount_.load()) Push({Cmd::Group, id, nullptr, {}, static_cast<float>(group)});
}
void AudioMixer::Seek(VoiceId id, int64_t frame) {
    if (!Live(id)) return;
    Slot& s = slots_[id.slot];
    // Only the lower bound is applied here. The upper bound needs the clip, which the voice holds,
    // so Apply limits it to the last frame.
    s.startFrame = std::max<int64_t>(frame, 0);
    s.posGen.store(0);  // until the audio side has moved, report the new place
    Push({Cmd::Seek, id, nullptr, {}, 0, false, s.startFrame});
}

bool AudioMixer::IsActive(VoiceId id) const {
    const Slot* s = Live(id);
    // A voice still waiting in the queue counts as active, because no end has been stored for its
    // generation.
    return s && s->endedGen.load() != id.gen;
}

int64_t AudioMixer::Position(VoiceId id) const {
    const Slot* s = Live(id);
    if (!s) return 0;
    // Pairs with the release store in Publish: once this generation is seen, the position read
    // next belongs to this voice and not to an earlier user of the slot.
    if (s->posGen.load(std::memory_order_acquire) == id.gen) return s->position.load(std::memory_order_relaxed);
    return s->startFrame;
}

int AudioMixer::ActiveVoices() const { return activeVoices_.load(); }

// ---------------------------------------------------------------- audio side

void AudioMixer::Record(AudioEventKind kind, const Voice& v, int64_t offset) {
    // Checked before anything else, so a journal that is off costs no lock, string copy or
    // allocation on the audio thread.
    if (!journalOn_.load(std::memory_order_relaxed)) return;
    // framesMixed_ is raised at the end of Mix, so here it is still the first frame of the current
    // block and offset counts from there.
    int64_t f = framesMixed_.load() + offset;
    std::lock_guard lock(journalMutex_);
    journal_.push_back({kind, static_cast<double>(f) / sampleRate_, f, v.clip ? v.clip->name : std::string(),
                        GroupName(v.group), v.id});
}

std::vector<AudioEvent> AudioMixer::Journal() const {
    std::lock_guard lock(journalMutex_);
    return journal_;
}

void AudioMixer::ClearJournal() {
    std::lock_guard lock(journalMutex_);
    journal_.clear();
}

void AudioMixer::Publish(const Voice& v) {
    // A stopped voice has given up its slot, which may already belong to another voice, so it must
    // not write there.
    if (!v.attached) return;
    Slot& s = slots_[v.id.slot];
    s.position.store(v.pos, std::memory_order_relaxed);
    s.posGen.store(v.id.gen, std::memory_order_release);
}

void AudioMixer::Apply(const Command& c) {
    if (c.cmd == Cmd::Start) {
        Voice v;
        v.clip = c.clip;
        v.id = c.id;
        v.pos = c.params.startFrame;
        // The applied level starts at the voice's gain and not at 0, so the attack of a short
        // sound isn't faded in. Voices that start muted or paused begin at 0 instead and glide up
        // when released.
        v.gain = v.current = c.params.gain;
        v.group = c.params.group;
        v.loop = c.params.loop;
        v.mute = c.params.mute;
        v.paused = c.params.paused;
        if (v.mute || v.paused) v.current = 0;
        if (voices_.size() < voices_.capacity()) {
            voices_.push_back(std::move(v));
            Record(AudioEventKind::Play, voices_.back(), 0);
            Publish(voices_.back());
        } else {
            slots_[c.id.slot].endedGen.store(c.id.gen);  // no room: report it over at once
        }
        return;
    }
    for (Voice& v : voices_) {
        if (!v.attached || v.id != c.id) continue;
        switch (c.cmd) {
            case Cmd::Stop:
                v.stopping = true;
                // Detaching hides the voice from later commands and from Publish; it stays in the
                // list only until Mix has faded it out.
                v.attached = false;
                Record(AudioEventKind::Stop, v, 0);
                break;
            case Cmd::Pause: v.paused = c.flag; break;
            case Cmd::Gain: v.gain = c.value; break;
            case Cmd::Mute: v.mute = c.flag; break;
            case Cmd::Loop: v.loop = c.flag; break;
            case Cmd::Group: v.group = static_cast<int>(c.value); break;
            case Cmd::Seek:
                // Stops at the last frame, so a seek past the end still leaves one frame to play.
                v.pos = std::min<int64_t>(c.frame, v.clip->Frames() - 1);
                Publish(v);
                break;
            case Cmd::Start: break;
        }
        return;
    }
}

// Adds the voice to out, gliding the gain over the first ramp frames and holding it at the target
// after that. It moves pos by the frames read and returns false when a one-shot runs out before
// the block is full. A clip that ends exactly with the block still returns true; the next call
// finds it finished.
bool AudioMixer::Render(Voice& v, int64_t& pos, float* out, int frames, float from, float to, int ramp) {
    const AudioClip& clip = *v.clip;
    const int64_t len = clip.Frames();
    const float* data = clip.samples.data();
    const bool stereo = clip.channels == 2;
    int i = 0;
    while (i < frames) {
        if (pos >= len) {
            if (!v.loop) return false;
            pos = 0;
        }
        // Each run stops at the end of the block or of the clip, so the inner loops need no wrap
        // check. A looping clip of 100 frames fills a block of 256 in runs of 100, 100 and 56.
        int n = static_cast<int>(std::min<int64_t>(frames - i, len - pos));
        float* o = out + static_cast<size_t>(i) * 2;
        if (i < ramp || from != to) {
            for (int k = 0; k < n; ++k) {
                int at = i + k;
                // Counting from at + 1 makes the last ramp frame land on the target: from 0 to 1
                // over 64 frames, the first gets 1/64 and the last exactly 1.
                float g = at < ramp ? from + (to - from) * static_cast<float>(at + 1) / ramp : to;
                float l = stereo ? data[(pos + k) * 2] : data[pos + k];
                float r = stereo ? data[(pos + k) * 2 + 1] : l;
                o[k * 2] += l * g;
                o[k * 2 + 1] += r * g;
            }
        } else if (stereo) {
            const float* d = data + pos * 2;
            for (int k = 0; k < n * 2; ++k) o[k] += d[k] * to;
        } else {
            const float* d = data + pos;
            for (int k = 0; k < n; ++k) {
                float s = d[k] * to;
                o[k * 2] += s;
                o[k * 2 + 1] += s;
            }
        }
        pos += n;
        i += n;
        // With the glide over, equal gains let later runs of this block use the constant-gain
        // loops.
        if (i >= ramp) from = to;
    }
    return true;
}

void AudioMixer::Mix(float* out, int frames) {
    // Render adds to what is there, so the block has to start as silence.
    std::fill(out, out + static_cast<size_t>(frames) * kChannels, 0.0f);
    if (frames <= 0) return;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short: control calls wait for an exchange of buffers, not for a
        // mix. Both vectors keep their capacity as they trade places.
        processing_.swap(pending_);
    }
    for (const Command& c : processing_) Apply(c);
    processing_.clear();

    // While the whole mixer is paused, voices hold their positions, but commands are still applied
    // and the frame clock still runs.
    if (!paused_.load()) {
        for (size_t i = 0; i < voices_.size();) {
            Voice& v = voices_[i];
            float target = v.stopping || v.paused || v.mute ? 0.0f : v.gain * GroupGain(v.group);
            bool alive = true;
            // Taken before rendering moves the position, because it gives the exact frame of the
            // end event inside this block.
            int64_t left = v.clip->Frames() - v.pos;  // frames until a one-shot ends
            if (v.stopping || (v.paused && v.current > 0)) {
                // Fade the next few samples out without moving the voice: a resumed voice picks up
                // exactly where it paused.
                int64_t p = v.pos;
                // The fade has to fit in this block, as the level is set to 0 straight after it: a
                // block of 32 frames fades over 32, not 64.
                int n = std::min(frames, kRamp);
                if (v.current > 0) Render(v, p, out, n, v.current, 0.0f, n);
                v.current = 0;
                alive = !v.stopping;
            } else if (v.paused) {
                // frozen
            } else if (target == 0 && v.current == 0) {
                // Silent: only the position moves.
                v.pos += frames;
                int64_t len = v.clip->Frames();
                if (v.pos >= len) {
                    // The remainder handles blocks longer than the clip: at frame 900 of 1000, a
                    // block of 512 leads to 1412 and so to frame 412.
                    if (v.loop) v.pos %= len;
                    else alive = false;
                }
            } else {
                // A steady level gets a ramp of 0, which lets Render take its constant-gain loops
                // from the first frame.
                int ramp = v.current != target ? std::min(frames, kRamp) : 0;
                alive = Render(v, v.pos, out, frames, v.current, target, ramp);
                v.current = target;
            }
            if (!alive) {
                // A stopped voice already logged its Stop event and gave back its slot, so only
                // voices that ended by themselves report here.
                if (v.attached) {
                    Record(AudioEventKind::End, v, std::min<int64_t>(left, frames));
                    slots_[v.id.slot].endedGen.store(v.id.gen);
                }
                // Fills the gap with the last voice instead of shifting the list. The index stays
                // where it is, so the voice moved in is mixed next and not skipped.
                voices_[i] = std::move(voices_.back());
                voices_.pop_back();
                continue;
            }
            Publish(v);
            ++i;
        }
    }
    // Runs on silent blocks too, so a lowered limiter gain keeps recovering between sounds.
    limiter_.Process(out, frames);
    activeVoices_.store(static_cast<int>(voices_.size()));
    framesMixed_.fetch_add(frames);
}

}  // namespace eng
