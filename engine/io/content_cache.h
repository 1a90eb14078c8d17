#pragma once
// Things the game builds from descriptors (sprites, synthesised sounds) kept on disk between runs, so each is
// built once per descriptor. An entry is named by a 128-bit hash of everything it follows from (the builder's
// own sources, hashed at build time, the name, the descriptor and what it includes): a changed input simply
// misses. Each entry carries its size and a checksum; a damaged or foreign file is ignored (and replaced by the
// next store). Entries are written to a temporary file and renamed into place, so processes sharing one cache
// (tests run in parallel) never read half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng::io {

// A 128-bit content hash fed piece by piece (two 64-bit FNV-1a lanes; each piece length-prefixed, so that
// "ab"+"c" and "a"+"bc" differ).
class ContentKey {
public:
    ContentKey();
    ContentKey& Add(std::string_view piece);
    std::string Hex() const;

private:
    uint64_t a_, b_;
};

class ContentCache {
public:
    ContentCache() = default;  // off
    ContentCache(std::filesystem::path dir, std::string extension) : dir_(std::move(dir)), ext_(std::move(extension)) {}
    bool enabled() const { return !dir_.empty(); }
    const std::filesystem::path& dir() const { return dir_; }

    // The entry's payload whole and checked; false when there is none or it does not read back intact. A hit
    // marks the entry as just used (its time), for PruneCache.
    bool Load(const ContentKey& key, std::vector<uint8_t>& payload) const;
    // Writes the entry (the folder made as needed); false, and nothing left behind, when it cannot.
    bool Store(const ContentKey& key, std::span<const uint8_t> payload) const;
    std::filesystem::path PathOf(const ContentKey& key) const { return dir_ / (key.Hex() + ext_); }

private:
    std::filesystem::path dir_;
    std::string ext_;
};

// Every change to a builder's sources renames all its entries, so old ones would pile up from version to
// version: removes the entries under `root` (its caches' folders, one level down) used least lately until
// they hold at most `maxBytes`, and the temporary files a killed writer left. Other files are left alone.
// Returns how many bytes went.
uint64_t PruneCache(const std::filesystem::path& root, uint64_t maxBytes);
inline constexpr uint64_t kCacheBytes = uint64_t{256} << 20;  // the game's cap: several times one full set

// The folder the caches live under (each in a sub-folder of its own): the one SetCacheRoot gave, else
// SHINE_CACHE when set (empty: no cache), else the build tree's folder for tools and tests.
std::filesystem::path CacheRoot();
// The game: its data folder's cache (nullopt: back to the environment's or the build's).
void SetCacheRoot(std::optional<std::filesystem::path> root);

}  // namespace eng::io
