#pragma once
// Built sprites kept on disk, so a picture is rasterised once per descriptor rather than once per run. An entry
// is named by a 128-bit hash of everything its pixels follow from: the rasteriser's own sources (hashed at
// build time), the sprite's name (its noise seed), its descriptor and every descriptor it includes. A changed
// descriptor or rasteriser simply misses; a damaged or foreign file is ignored and built anew.
// Entries are written to a temporary file and renamed into place, so processes sharing one cache (a test run
// in parallel) never read half a file.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/art/sprite_art.h"

namespace eng {

// A 128-bit content hash, fed piece by piece (two independent 64-bit FNV-1a lanes, each piece length-prefixed
// so that "ab"+"c" and "a"+"bc" differ).
class ArtCacheKey {
public:
    ArtCacheKey();
    void Add(std::string_view piece);
    std::string Hex() const;

private:
    uint64_t a_, b_;
};

// The rasteriser's source hash this build was made with.
std::string_view ArtBuildVersion();

class ArtDiskCache {
public:
    ArtDiskCache() = default;  // off
    explicit ArtDiskCache(std::filesystem::path dir) : dir_(std::move(dir)) {}
    bool enabled() const { return !dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }

    // Fills `out`'s pixels and settings from the entry; false when there is none or it does not read whole.
    bool Load(const ArtCacheKey& key, SpriteAsset& out) const;
    // Writes the entry (the folder made as needed); false, and nothing left behind, when it cannot.
    bool Store(const ArtCacheKey& key, const SpriteAsset& sprite) const;
    std::filesystem::path PathOf(const ArtCacheKey& key) const { return dir_ / (key.Hex() + ".art"); }

private:
    std::filesystem::path dir_;
};

}  // namespace eng
