/*
 * Resolves a sound reference to a shared clip by reading its JSON descriptor and then decoding the
 * audio file it names or synthesising the sound. Get reduces the reference to a checked name,
 * looks in the in-memory map and calls Build on a miss, all under one mutex. Build brings decoded
 * files to the library's rate and sends synthesised sounds through a second cache on disk.
 * Failures are logged and come back as null.
 */
#include "engine/audio/clip_library.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <iterator>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/audio/synth.h"
#include "engine/io/content_cache.h"
#include "sound_build_version.h"
#include "engine/io/json.h"
#include "engine/core/log.h"

#ifndef SHINE_ASSET_DIR
#define SHINE_ASSET_DIR "assets"
#endif

namespace eng {
namespace fs = std::filesystem;

namespace {
// A function-local static is initialised on first use, so the slot is ready even if another file's
// static initialiser asks for it.
ClipLibrary*& DefaultSlot() {
    static ClipLibrary* library = nullptr;
    return library;
}

// Lower-case letters, digits, '_' and '-', optionally in sub-folders; nothing that climbs out.
bool SafeName(std::string_view name) {
    if (name.empty() || name.size() > 128 || name.front() == '/' || name.back() == '/') return false;
    size_t segStart = 0;
    // Runs one step past the last character so that the final segment goes through the same checks
    // as those ended by a slash.
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/') {
            if (i == segStart) return false;
            // Rejects segments made only of dots, such as "..", while a dot inside a name, as in
            // "tap.wav", passes.
            if (name.substr(segStart, i - segStart).find_first_not_of('.') == std::string_view::npos) return false;
            segStart = i + 1;
            continue;
        }
        char c = name[i];
        bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

bool ReadBytes(const fs::path& path, std::vector<uint8_t>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The fixed part of a cached synthesised clip; the samples follow as they are in memory.
struct CachedClipHeader {
    // The header is copied to and from the cache as raw bytes. The four 32-bit fields fill 16
    // bytes, so the 64-bit count follows with no padding.
    int32_t sampleRate = 0, channels = 0, loop = 0, reserved = 0;
    uint64_t samples = 0;
};

// Synthesis is the costly part of a sound (a music track takes a good part of a second), so its result is kept
// in the sound cache, keyed by the synthesiser's sources, the rate, the name and the descriptor.
std::shared_ptr<AudioClip> SynthesizedCached(const std::string& name, const nlohmann::json& d, int rate,
                                             std::string& error, bool& fromCache) {
    fromCache = false;
    const fs::path root = io::CacheRoot();
    const io::ContentCache cache(root.empty() ? root : root / "sound", ".pcm");
    io::ContentKey key;
    key.Add(SHINE_SOUND_BUILD_VERSION).Add(std::to_string(rate)).Add(name).Add(d.dump());
    std::vector<uint8_t> payload;
    if (cache.enabled() && cache.Load(key, payload) && payload.size() >= sizeof(CachedClipHeader)) {
        CachedClipHeader h;
        std::memcpy(&h, payload.data(), sizeof h);
        // An entry is used only if its rate and channel count fit and the bytes after the header
        // match the sample count exactly. Otherwise control falls through to synthesis, and the
        // result is stored under the same key.
        if (h.sampleRate == rate && h.channels >= 1 && h.channels <= 2 &&
            payload.size() - sizeof h == h.samples * sizeof(float)) {
            auto clip = std::make_shared<AudioClip>();
            clip->sampleRate = h.sampleRate;
            clip->channels = h.channels;
            clip->loopHint = h.loop != 0;
            clip->samples.resize(size_t(h.samples));
            std::memcpy(clip->samples.data(), payload.data() + sizeof h, payload.size() - sizeof h);
            fromCache = true;
            return clip;
        }
    }
    auto clip = SynthesizeClip(d, rate, error);
    // Only successes are stored, so a descriptor that fails is tried again by the next library
    // that asks for it.
    if (clip && cache.enabled()) {
        CachedClipHeader h{clip->sampleRate, clip->channels, clip->loopHint ? 1 : 0, 0, clip->samples.size()};
        payload.resize(sizeof h + clip->samples.size() * sizeof(float));
        std::memcpy(payload.data(), &h, sizeof h);
        std::memcpy(payload.data() + sizeof h, clip->samples.data(), clip->samples.size() * sizeof(float));
        cache.Store(key, payload);
    }
    return clip;
}
}  // namespace

ClipLibrary::ClipLibrary(std::string soundDir, int sampleRate) : dir_(std::move(soundDir)), sampleRate_(sampleRate) {}

ClipLibrary& ClipLibrary::Default() {
    static ClipLibrary builtIn(std::string(SHINE_ASSET_DIR) + "/sound");
    // The library set through SetDefault is held by plain pointer and not owned, so it must stay
    // alive until it is replaced or reset with null.
    return DefaultSlot() ? *DefaultSlot() : builtIn;
}

void ClipLibrary::SetDefault(ClipLibrary* library) { DefaultSlot() = library; }

// The prefix is optional: "sound:ui/tap" and "ui/tap" both give "ui/tap", while "sound:../x" gives
// an empty string.
std::string ClipLibrary::NameOf(std::string_view ref) {
    if (ref.starts_with("sound:")) ref.remove_prefix(6);
    return SafeName(ref) ? std::string(ref) : std::string();
}

ClipPtr ClipLibrary::Get(std::string_view ref) {
    std::string name = NameOf(ref);
    if (name.empty()) {
        log::Error(fmt::format("audio: '{}' is not a sound reference (want sound:NAME)", ref));
        return nullptr;
    }
    // Held while Build runs, so two threads asking for the same new sound build it once. The cost
    // is that a slow build also holds up requests for other sounds.
    std::lock_guard lock(mutex_);
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    ClipPtr clip = Build(name);
    cache_[name] = clip;  // a failure is remembered too: one error per bad sound, not one per play
    return clip;
}

ClipPtr ClipLibrary::Build(const std::string& name) {
    fs::path path = fs::path(dir_) / (name + ".json");
    std::ifstream in(path);
    if (!in) {
        log::Error(fmt::format("audio: unknown sound 'sound:{}' (no {})", name, path.string()));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = io::ParseJson(text.str());
    // A parse failure becomes a JSON null, which the object check below reports together with
    // valid JSON of the wrong type.
    nlohmann::json d = parsed ? std::move(parsed).value() : nlohmann::json();
    if (!d.is_object()) {
        log::Error(fmt::format("audio: sound 'sound:{}': {} is not a JSON object", name, path.string()));
        return nullptr;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip;
    // A "file" field takes precedence: when it is there, the descriptor is not passed to the
    // synthesiser.
    if (auto file = d.find("file"); file != d.end()) {
        std::string f = file->is_string() ? file->get<std::string>() : std::string();
        // A value that isn't a string has become an empty string by now, and SafeName rejects that
        // as well.
        if (!SafeName(f)) {
            log::Error(fmt::format("audio: sound 'sound:{}': field file must name a file in {}", name, dir_));
            return nullptr;
        }
        std::vector<uint8_t> bytes;
        if (!ReadBytes(fs::path(dir_) / f, bytes)) {
            error = "cannot read " + f;
        } else if (f.ends_with(".wav")) {
            clip = DecodeWav(bytes, error);
        } else if (f.ends_with(".ogg")) {
            clip = DecodeOgg(bytes, error);
        } else {
            error = "file " + f + " is neither .wav nor .ogg";
        }
        if (clip) {
            // Must be set before resampling, because Resampled reads the hint to decide whether
            // the last frame blends into the first.
            clip->loopHint = d.value("loop", false);
            clip = Resampled(clip, sampleRate_);
        }
    } else {
        bool fromCache = false;
        clip = SynthesizedCached(name, d, sampleRate_, error, fromCache);
        cacheHits_ += fromCache;
    }
    if (!clip) {
        log::Error(fmt::format("audio: sound 'sound:{}': {}", name, error));
        return nullptr;
    }
    // Set last so that decoded, resampled, synthesised and cached clips all carry the library
    // name, which the mixer writes to its log and journal.
    clip->name = "sound:" + name;
    return clip;
}

size_t ClipLibrary::ReleaseUnused() {
    std::lock_guard lock(mutex_);
    // A count of 1 means that only this map holds the clip. A remembered failure is a null pointer
    // with count 0, so it stays.
    return std::erase_if(cache_, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> out;
    std::error_code ec;
    // The error_code overloads don't throw on a missing or unreadable folder; the walk simply ends
    // with the names found so far.
    for (auto it = fs::recursive_directory_iterator(dir_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), dir_, ec);
        // Turns <dir>/ui/tap.json into "ui/tap", with forward slashes on every platform, which is
        // the form Get takes.
        std::string s = rel.replace_extension().generic_string();
        if (SafeName(s)) out.push_back(s);
    }
    // Directory order is unspecified, so sorting is what makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace eng
