/*
 * Opens asset packs, loads their entries with integrity checks, and builds the index those checks
 * rely on. Open resolves a plain name to a folder and passes it to OpenFolder, which turns
 * index.json into an in-memory table without touching the entry files. LoadBytes reads a file from
 * disk at each call and compares it with that table; LoadJson adds parsing on top. WritePackIndex
 * is the producing side: it must run again after a file in the pack changes, or loading that file
 * fails as damaged.
 */
#include "engine/io/pack.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/sha256.h"

namespace eng::io {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kIndexName = "index.json";

// Shared by OpenFolder and WritePackIndex. It guarantees that "entries" is an object, which lets
// both iterate over it unchecked; the single lines inside are not verified here.
Result<json> ReadIndex(const std::string& folder) {
    std::string path = folder + "/" + kIndexName;
    auto text = ReadFile(path);
    if (!text) return Result<json>::Fail(text.error());
    auto doc = ParseJson(text.value());
    if (!doc) return Result<json>::Fail("'" + path + "' is not valid JSON: " + doc.error());
    if (!doc.value().is_object() || !doc.value().contains("entries") || !doc.value()["entries"].is_object())
        return Result<json>::Fail("'" + path + "' has no \"entries\" object");
    return doc;
}

// Matches the names that atomic writes and KeepAside leave behind, such as "a.json.tmp-12-1", plus
// anything starting with a dot. Such leftovers must not become pack entries.
bool IsWorkFile(const std::string& name) {
    return name.empty() || name[0] == '.' || name.find(".tmp-") != std::string::npos ||
           name.find(".corrupt-") != std::string::npos;
}
}  // namespace

Result<AssetPack> AssetPack::Open(std::string_view name, const std::string& packsRoot) {
    std::string n(name);
    // The slash test comes on top of the path test because a relative path like "a/b" stays inside
    // the root yet is not a plain folder name.
    if (!IsSafeRelativePath(name) || n.find('/') != std::string::npos)
        return Result<AssetPack>::Fail("pack name '" + n + "' refused: it must be a plain folder name");
    auto pack = OpenFolder((packsRoot.empty() ? AssetDir() + "/packs" : packsRoot) + "/" + n);
    if (pack) pack.value().name_ = n;
    return pack;
}

Result<AssetPack> AssetPack::OpenFolder(const std::string& folder) {
    auto index = ReadIndex(folder);
    if (!index) return Result<AssetPack>::Fail("cannot open pack '" + folder + "': " + index.error());
    AssetPack pack;
    pack.folder_ = folder;
    pack.name_ = fs::path(folder).filename().string();
    pack.open_ = true;
    // A bad index line does not fail the whole pack. It is stored with `problem` set, so the other
    // entries stay usable and the fault is reported when this one is loaded.
    for (auto& [name, e] : index.value()["entries"].items()) {
        Entry entry;
        // Types are checked first so that the get calls below cannot throw. is_number_unsigned
        // turns down sizes such as -1 or 12.5.
        if (!e.is_object() || !e.contains("file") || !e["file"].is_string() || !e.contains("sha256") ||
            !e["sha256"].is_string() || !e.contains("size") || !e["size"].is_number_unsigned()) {
            entry.problem = "its index line lacks \"file\", \"size\" or \"sha256\"";
        } else {
            entry.file = e["file"].get<std::string>();
            entry.size = e["size"].get<std::uint64_t>();
            entry.sha256 = e["sha256"].get<std::string>();
            // LoadBytes looks at `problem` before it builds a path, so a file refused here is
            // never opened.
            if (!IsSafeRelativePath(entry.file))
                entry.problem = "its file '" + entry.file + "' lies outside the pack folder";
        }
        pack.entries_.emplace(name, std::move(entry));
    }
    return pack;
}

// Names come out sorted, as the map holds them, and include entries whose index line is unusable.
// Has likewise says only that an entry is listed, not that it will load.
std::vector<std::string> AssetPack::EntryNames() const {
    std::vector<std::string> names;
    if (!open_) return names;
    for (const auto& [name, e] : entries_) names.push_back(name);
    return names;
}

bool AssetPack::Has(std::string_view entry) const { return open_ && entries_.find(entry) != entries_.end(); }

std::string AssetPack::Describe(std::string_view entry) const {
    return "pack '" + name_ + "': entry '" + std::string(entry) + "'";
}

// Checks run from cheap to costly: open, listed, usable line, readable, size, then hash. A closed
// pack or an unknown name is only returned as an error; damage is also logged. ReadFile's default
// cap applies, so a file above 64 MiB is reported as damaged too.
Result<std::string> AssetPack::LoadBytes(std::string_view entry) const {
    using R = Result<std::string>;
    if (!open_) return R::Fail(Describe(entry) + " not loaded: the pack is closed");
    auto it = entries_.find(entry);
    if (it == entries_.end()) return R::Fail(Describe(entry) + " not found");
    const Entry& e = it->second;
    auto damaged = [&](const std::string& why) {
        std::string msg = Describe(entry) + " is damaged: " + why;
        log::Error("io: " + msg);
        return R::Fail(msg);
    };
    if (!e.problem.empty()) return damaged(e.problem);
    auto data = ReadFile(folder_ + "/" + e.file);
    if (!data) return damaged(data.error());
    // Compared before hashing, which spares the work and gives a clearer message for a truncated
    // file: "size 1000 bytes, index says 1234".
    if (data.value().size() != e.size)
        return damaged("size " + std::to_string(data.value().size()) + " bytes, index says " + std::to_string(e.size));
    std::string sum = Sha256Hex(data.value());
    if (sum != e.sha256) return damaged("checksum mismatch (sha256 " + sum + ", index says " + e.sha256 + ")");
    return data;
}

Result<nlohmann::json> AssetPack::LoadJson(std::string_view entry) const {
    auto data = LoadBytes(entry);
    if (!data) return Result<json>::Fail(data.error());
    auto doc = ParseJson(data.value());
    // LoadBytes has logged its own damage, so only the parse failure is logged here. A matching
    // checksum does not rule this out: the file may have been indexed with bad JSON in it.
    if (!doc) {
        std::string msg = Describe(entry) + " is damaged: not valid JSON: " + doc.error();
        log::Error("io: " + msg);
        return Result<json>::Fail(msg);
    }
    return doc;
}

// name_ and folder_ are kept, so Describe can still name the pack in later errors.
void AssetPack::Close() {
    open_ = false;
    entries_.clear();
}

Result<int> WritePackIndex(const std::string& folderArg) {
    std::string folder = folderArg;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // Lets a renamed entry keep its name across rebuilds. If two old entries point to one file,
    // the later name in key order wins.
    std::map<std::string, std::string> oldNames;  // file -> entry name
    if (FileExists(folder + "/" + kIndexName)) {
        auto old = ReadIndex(folder);
        if (old) {
            for (auto& [name, e] : old.value()["entries"].items())
                if (e.is_object() && e.contains("file") && e["file"].is_string())
                    oldNames[e["file"].get<std::string>()] = name;
        } else {
            log::Warning("io: old pack index ignored: " + old.error());
        }
    }
    json entries = json::object();
    std::map<std::string, std::string> files;  // entry name -> file, so no entry silently replaces another
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, ec), end;
    if (ec) return Result<int>::Fail("cannot list pack folder '" + folder + "': " + ec.message());
    for (; it != end; it.increment(ec)) {
        if (ec) return Result<int>::Fail("cannot list pack folder '" + folder + "': " + ec.message());
        std::string leaf = it->path().filename().string();
        std::error_code typeEc;
        if (IsWorkFile(leaf)) {
            // Without this the walk would go on into the skipped folder and list its files.
            if (it->is_directory(typeEc)) it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(typeEc)) continue;
        std::string rel = it->path().lexically_relative(folder).generic_string();
        // The index cannot hold its own checksum. Only the one at the top is left out;
        // "sub/index.json" is listed like any other file.
        if (rel == kIndexName || !IsSafeRelativePath(rel)) continue;
        auto data = ReadFile(it->path().string());
        // One unreadable file ends the run before anything is written, so the old index stays as
        // it was.
        if (!data) return Result<int>::Fail(data.error());
        auto named = oldNames.find(rel);
        std::string name = named != oldNames.end() ? named->second : rel;
        // Happens when the old index calls x.png "hero.png" and a new file hero.png appears: both
        // would claim the same name.
        if (auto taken = files.find(name); taken != files.end())
            return Result<int>::Fail("pack index not written: entry name '" + name + "' belongs to both '" +
                                     taken->second + "' and '" + rel + "'; rename one of them");
        files[name] = rel;
        entries[name] = {{"file", rel}, {"size", data.value().size()}, {"sha256", Sha256Hex(data.value())}};
    }
    // Counted before `entries` is moved into the index below.
    int count = static_cast<int>(entries.size());
    json index = {{"version", 1}, {"entries", std::move(entries)}};
    Status st = WriteJsonFile(folder + "/" + kIndexName, index);
    if (!st) return Result<int>::Fail(st.error());
    return count;
}

}  // namespace eng::io
