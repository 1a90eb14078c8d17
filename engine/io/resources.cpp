/*
 * Turns resource names into files under the assets folder and shares one parsed, immutable JSON
 * document per file. Load resolves the name first, then looks up the resolved path in a
 * mutex-guarded map, and reads and parses only on a miss. Failures are returned and not cached, so
 * a later call tries again.
 */
#include "engine/io/resources.h"

#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"

namespace eng::io {

Result<std::string> ResolveResource(std::string_view path, const std::string& root) {
    std::string name(path);
    if (!IsSafeRelativePath(path))
        return Result<std::string>::Fail("resource path '" + name + "' refused: it must stay inside the assets folder");
    // For "a.json" this tries "a.json.json" before "a.json", so "a" and "a.json" normally resolve
    // to the same file and share a cache entry.
    std::string base = (root.empty() ? AssetDir() : root) + "/" + name;
    if (FileExists(base + ".json")) return base + ".json";
    if (FileExists(base)) return base;
    return Result<std::string>::Fail("resource '" + name + "' not found (tried '" + base + ".json' and '" + base + "')");
}

ResourceCache::ResourceCache(std::string root) : root_(std::move(root)) {}

Result<JsonDoc> ResourceCache::Load(std::string_view path) {
    auto file = ResolveResource(path, root_);
    if (!file) return Result<JsonDoc>::Fail(file.error());
    // Held through reading and parsing, so two threads asking for the same new file parse it once;
    // loads of other files wait meanwhile.
    std::lock_guard lock(mutex_);
    auto it = docs_.find(file.value());
    if (it != docs_.end()) return it->second;
    auto text = ReadFile(file.value());
    if (!text) return Result<JsonDoc>::Fail(text.error());
    auto parsed = ParseJson(text.value());
    if (!parsed)
        return Result<JsonDoc>::Fail("resource '" + std::string(path) + "' ('" + file.value() +
                                     "') is not valid JSON: " + parsed.error());
    JsonDoc doc = std::make_shared<const nlohmann::json>(std::move(parsed).value());
    docs_.emplace(file.value(), doc);
    return doc;
}

int ResourceCache::ReleaseUnused() {
    std::lock_guard lock(mutex_);
    int released = 0;
    for (auto it = docs_.begin(); it != docs_.end();) {
        // A count of 1 means the map holds the last reference. Load copies from the map under this
        // same lock, so it cannot hand the document out between the test and the erase.
        if (it->second.use_count() == 1) {
            it = docs_.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    return released;
}

size_t ResourceCache::CachedCount() const {
    std::lock_guard lock(mutex_);
    return docs_.size();
}

ResourceCache& Resources() {
    static ResourceCache cache;
    return cache;
}

}  // namespace eng::io
