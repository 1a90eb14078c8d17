#pragma once
// Procedural sprites: JSON descriptors under assets/art/ rasterised at load (docs/art.md has the format).
// "art:FOLDER/NAME" reads assets/art/FOLDER/NAME.json. Built sprites are cached by name; the same
// descriptor always gives the same bytes (noise is seeded from the name unless a seed is given).
#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/art/image.h"
#include "engine/core/math.h"

namespace eng {

struct SpriteAsset {
    std::string name;            // "art:folder/name"
    Image image;                 // straight alpha, row 0 at the top
    Vec2 pivot{0.5f, 0.5f};      // normalised, (0, 0) = bottom-left, (1, 1) = top-right
    float pixelsPerUnit = 100;
    Vec4 border;                 // 9-slice insets in px: x left, y bottom, z right, w top; all 0 = none
    bool HasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

struct ArtBuildResult {
    std::shared_ptr<const SpriteAsset> sprite;  // null on failure
    std::string error;                          // names the sprite, its file and the layer
};

// Fetches another descriptor by "art:" name (for "include" layers). Returns false and sets error if missing.
using ArtDescriptorLoader = std::function<bool(const std::string& name, nlohmann::json& out, std::string& error)>;

// Builds one sprite from a parsed descriptor. `source` names the file in error messages.
ArtBuildResult BuildSprite(const nlohmann::json& descriptor, const std::string& name, const std::string& source,
                           const ArtDescriptorLoader& loader = {});

// Resolves a palette name ("green", "mud-20", "white+40") or "#RRGGBB[AA]". False when malformed.
bool ParseArtColor(std::string_view text, Color& out);

class ArtLibrary {
public:
    explicit ArtLibrary(std::filesystem::path artDir = DefaultArtDir());
    ~ArtLibrary();
    static std::filesystem::path DefaultArtDir();

    // Cached build (in memory, and on disk when a disk cache is set); on failure logs the error once and
    // returns null (callers may use MissingSprite()).
    std::shared_ptr<const SpriteAsset> Get(std::string_view name);
    // Uncached build, nothing logged.
    ArtBuildResult Build(std::string_view name) const;
    bool Exists(std::string_view name) const;
    // Every descriptor under the art folder as "art:folder/name", sorted.
    std::vector<std::string> Names() const;
    void ClearCache();
    size_t CachedCount() const;
    // Keeps a cached sprite's settings (pivot, border, pixels per unit) but lets go of its pixels, once a
    // texture holds them: one copy of each picture. Get then returns it with an empty image; Build makes
    // the pixels again.
    void DropPixels(std::string_view name);
    // Forgets one cached build; the next Get builds it anew.
    void Forget(std::string_view name);

    // A small magenta/black checker that stands in for a sprite that failed to build.
    static std::shared_ptr<const SpriteAsset> MissingSprite();
    // "art:folder/name" or "folder/name" -> "folder/name"; false for anything that could leave the art folder.
    static bool NormaliseName(std::string_view name, std::string& out);

    const std::filesystem::path& artDir() const { return dir_; }

    // Built sprites kept in `dir` between runs (empty: none); without a call, the "art" folder under
    // io::CacheRoot().
    void SetDiskCache(std::filesystem::path dir) { diskDir_ = std::move(dir); }
    std::filesystem::path diskCacheDir() const;
    // Sprites Get built from their descriptors and read from the disk cache, since the library was made.
    size_t BuiltCount() const { return built_; }
    size_t DiskHits() const { return diskHits_; }

private:
    bool LoadDescriptor(const std::string& name, nlohmann::json& out, std::string& error) const;
    ArtBuildResult BuildCached(const std::string& key);

    std::filesystem::path dir_;
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const SpriteAsset>> cache_;
    std::optional<std::filesystem::path> diskDir_;
    std::atomic<size_t> built_{0}, diskHits_{0};
};

}  // namespace eng
