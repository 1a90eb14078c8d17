#pragma once
// Built sprites on disk (engine/io/content_cache.h): a picture is rasterised once per descriptor and
// rasteriser, then read back. Its key is the rasteriser's source hash, the sprite's name (its noise seed), its
// descriptor and every descriptor it includes; the pixels are kept deflated.
#include <filesystem>

#include "engine/art/sprite_art.h"
#include "engine/io/content_cache.h"

namespace eng {

// A key holding the rasteriser's source hash this build was made with; the caller adds the rest.
io::ContentKey ArtKey();

class ArtDiskCache {
public:
    explicit ArtDiskCache(std::filesystem::path dir) : cache_(std::move(dir), ".art") {}
    bool enabled() const { return cache_.enabled(); }
    const std::filesystem::path& dir() const { return cache_.dir(); }
    // Fills `out`'s pixels and settings from the entry; false when there is none or it does not read whole.
    bool Load(const io::ContentKey& key, SpriteAsset& out) const;
    bool Store(const io::ContentKey& key, const SpriteAsset& sprite) const;
    std::filesystem::path PathOf(const io::ContentKey& key) const { return cache_.PathOf(key); }

private:
    io::ContentCache cache_;
};

}  // namespace eng
