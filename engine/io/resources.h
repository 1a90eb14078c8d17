#pragma once
// Resources: read-only JSON documents under the assets folder, addressed by path
// such as "Levels/Level7" or "scenes/Game". The cache shares one parsed copy per file;
// a document stays cached while anyone holds it, or until ReleaseUnused() after the
// last holder let go.
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/io/result.h"

namespace eng::io {

using JsonDoc = std::shared_ptr<const nlohmann::json>;

// Tries ROOT/PATH.json, then ROOT/PATH. Paths that could leave ROOT ("..",
// absolute) are refused. An empty root means AssetDir().
Result<std::string> ResolveResource(std::string_view path, const std::string& root = {});

class ResourceCache {
public:
    explicit ResourceCache(std::string root = {});  // empty: AssetDir() at each load

    Result<JsonDoc> Load(std::string_view path);
    // Drops cached documents that nobody holds; returns how many.
    int ReleaseUnused();
    size_t CachedCount() const;

private:
    std::string root_;
    mutable std::mutex mutex_;
    std::map<std::string, JsonDoc> docs_;  // by resolved file path
};

// The game's cache over AssetDir().
ResourceCache& Resources();

}  // namespace eng::io
