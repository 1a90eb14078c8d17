#pragma once
// Finds clips by asset reference: "sound:NAME" (or plain "NAME") -> <dir>/NAME.json. A descriptor
// either synthesises the sound (see synth.h) or names a file beside it: {"file": "NAME.wav"} or
// .ogg, with an optional "loop". Clips are built once and shared. A missing or bad sound logs an
// error naming it and returns null; callers play nothing and go on.
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/clip.h"

namespace eng {

class ClipLibrary {
public:
    explicit ClipLibrary(std::string soundDir, int sampleRate = 48000);

    // The library components use; assets/sound of the build tree until replaced.
    static ClipLibrary& Default();
    static void SetDefault(ClipLibrary* library);  // null restores the built-in one

    ClipPtr Get(std::string_view ref);
    std::vector<std::string> Names() const;  // every descriptor in the folder, sorted
    // Lets go of every clip that nothing plays or holds; a sound that failed stays remembered (one error per
    // bad sound). Returns how many went.
    size_t ReleaseUnused();
    const std::string& Dir() const { return dir_; }
    // Synthesised sounds read from the sound cache (io::CacheRoot()/sound) rather than made.
    size_t CacheHits() const { return cacheHits_; }

    // "sound:brush_loop" -> "brush_loop"; empty when the name could leave the folder or is malformed.
    static std::string NameOf(std::string_view ref);

private:
    ClipPtr Build(const std::string& name);

    std::string dir_;
    int sampleRate_;
    std::mutex mutex_;
    std::map<std::string, ClipPtr, std::less<>> cache_;
    size_t cacheHits_ = 0;
};

}  // namespace eng
