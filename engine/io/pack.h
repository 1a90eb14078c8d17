#pragma once
// Asset packs: a folder (assets/packs/NAME/) of named entries listed in index.json:
//   {"version": 1, "entries": {"Assets/BundledLevels/Level21.prefab":
//       {"file": "Assets/BundledLevels/Level21.prefab", "size": 1234, "sha256": "..."}}}
// Every load checks size and SHA-256, so a damaged or truncated download is reported
// instead of half-read. Files named by the index must stay inside the pack folder.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/result.h"

namespace eng::io {

class AssetPack {
public:
    // Opens PACKS_ROOT/NAME (PACKS_ROOT defaults to AssetDir() + "/packs").
    static Result<AssetPack> Open(std::string_view name, const std::string& packsRoot = {});
    static Result<AssetPack> OpenFolder(const std::string& folder);

    const std::string& Name() const { return name_; }
    const std::string& Folder() const { return folder_; }
    bool IsOpen() const { return open_; }
    std::vector<std::string> EntryNames() const;
    bool Has(std::string_view entry) const;

    Result<std::string> LoadBytes(std::string_view entry) const;
    Result<nlohmann::json> LoadJson(std::string_view entry) const;
    // Later loads fail with "closed".
    void Close();

private:
    struct Entry {
        std::string file;
        std::uint64_t size = 0;
        std::string sha256;
        std::string problem;  // set when the index line itself is unusable
    };
    std::string Describe(std::string_view entry) const;

    std::string name_;
    std::string folder_;
    bool open_ = false;
    std::map<std::string, Entry, std::less<>> entries_;
};

// Build tool: (re)writes FOLDER/index.json over every file below FOLDER. An entry is
// named by its relative path, unless the old index gave that file another name.
// Returns the number of entries.
Result<int> WritePackIndex(const std::string& folder);

}  // namespace eng::io
