// check-templates [paths...]: loads scenes, level templates, prefabs and pack entries, and prints one line per
// fault (unknown type, field or method, a bad value, an unresolved reference, a required field left empty, a
// reference of a level class left unset). A folder with an index.json is an asset pack: it is opened as the
// game opens it and every entry is checked through it (size and checksum, JSON, the template with the pack's
// own prefabs), and a file of the folder its index does not list is a fault.
// Exit 0 when every file is clean, 1 otherwise (a folder with no templates in it included). Without paths it checks
// everything under the assets folder. A template that builds nothing is a fault, and so is a level template
// (under a Levels or BundledLevels folder) whose root has no LevelData: the game cannot play either.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/registration.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/template.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/paths.h"
#include "engine/io/pack.h"
#include "engine/io/resources.h"
#include "shell/level_pack.h"

namespace fs = std::filesystem;

namespace {

bool IsTemplateFile(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".json" || ext == ".prefab";
}

bool IsPackFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec) && fs::is_regular_file(p / "index.json", ec);
}

// Template files to check one by one, and pack folders to check through their index; false when a folder
// holds neither.
bool Collect(const fs::path& p, std::vector<fs::path>& files, std::vector<fs::path>& packs) {
    std::error_code ec;
    if (IsPackFolder(p)) {
        packs.push_back(p);
        return true;
    }
    if (!fs::is_directory(p, ec)) {
        files.push_back(p);
        return true;
    }
    const size_t before = files.size() + packs.size();
    for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (it->is_directory() && IsPackFolder(it->path())) {
            packs.push_back(it->path());
            it.disable_recursion_pending();
        } else if (it->is_regular_file() && IsTemplateFile(it->path())) {
            files.push_back(it->path());
        }
    }
    return files.size() + packs.size() != before;
}

bool IsLevelTemplate(const fs::path& p) {
    for (auto& part : p.parent_path())
        if (part == "Levels" || part == "BundledLevels") return true;
    return false;
}

// Faults of what was built as a whole, beyond the loader's own.
std::vector<std::string> CheckBuilt(const std::vector<std::unique_ptr<eng::Object>>& roots, const fs::path& f,
                                    bool loaderFaults) {
    std::vector<std::string> faults;
    const std::string file = f.string();
    if (roots.empty()) {
        if (!loaderFaults) faults.push_back(file + ": builds no objects");
        return faults;
    }
    const eng::Object& first = *roots.front();
    if (roots.size() == 1 && first.components().empty() && first.childCount() == 0)
        faults.push_back(file + ": " + first.name() + ": empty template (no components, no children)");
    else if (IsLevelTemplate(f)) {
        const eng::TypeInfo* level = eng::TypeRegistry::Instance().Find("LevelData");
        bool has = false;
        for (auto& c : first.components()) has = has || (level && c->type() && c->type()->IsA(*level));
        if (!has) faults.push_back(file + ": " + first.name() + ": a level template needs LevelData on its root object");
    }
    return faults;
}

eng::TemplateLoader CheckingLoader() {
    eng::TemplateLoader loader;
    loader.SetQuiet(true);
    loader.SetCheckRequired(true);
    loader.SetReferencesRequiredOf(eng::TypeRegistry::Instance().Find("LevelData"));
    return loader;
}

// One pack, as the game reads it. Returns the faults printed.
int CheckPack(const fs::path& folder, size_t& checked) {
    int faults = 0;
    auto fault = [&](const std::string& line) {
        std::printf("%s\n", line.c_str());
        ++faults;
    };
    auto pack = eng::io::AssetPack::OpenFolder(folder.string());
    if (!pack) {
        fault(folder.string() + ": " + pack.error());
        return faults;
    }
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string rel = it->path().lexically_relative(folder).generic_string();
        if (rel != "index.json" && !pack.value().Has(rel))
            fault(it->path().string() + ": not in the pack's index (the game never loads it)");
    }
    const eng::io::AssetPack& open = pack.value();
    eng::TemplateLoader::SetPrefabSource(
        [&open](const std::string& path) { return shine::LoadPrefabDocument(path, &open); });
    const std::string levels = "Assets/BundledLevels/";
    for (const std::string& entry : open.EntryNames()) {
        ++checked;
        const std::string where = (folder / entry).string();
        if (entry.rfind(levels, 0) == 0) {
            int n = 0;
            const std::string leaf = entry.substr(levels.size());
            if (std::sscanf(leaf.c_str(), "Level%d", &n) != 1 || shine::LevelPackEntry(n) != entry)
                fault(where + ": not a level entry's name (\"" + shine::LevelPackEntry(21) + "\" and so on)");
            else if (n <= shine::kLastResourceLevel)
                fault(where + ": level " + std::to_string(n) + " loads from Levels/, never from the pack");
        }
        std::string error;
        auto doc = shine::LoadPackDocument(open, entry, error);
        if (!doc) {
            fault(where + ": " + error);
            continue;
        }
        auto loader = CheckingLoader();
        auto roots = loader.Build(doc.value(), where);
        for (auto& e : loader.errors()) fault(e);
        for (auto& e : CheckBuilt(roots, folder / entry, !loader.errors().empty())) fault(e);
    }
    shine::UseGamePrefabs();
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    eng::log::SetStderrEnabled(false);
    shine::RegisterAllTypes();
    shine::UseGamePrefabs();

    std::vector<fs::path> files, packs;
    int faults = 0;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            if (!Collect(argv[i], files, packs)) {
                std::printf("%s: no template files in this folder\n", argv[i]);
                ++faults;
            }
    } else {
        fs::path root = eng::io::AssetDir();
        for (const char* sub : {"scenes", "Levels", "prefabs", "packs"})
            if (fs::exists(root / sub)) Collect(root / sub, files, packs);
    }
    std::sort(files.begin(), files.end());
    std::sort(packs.begin(), packs.end());
    if (files.empty() && packs.empty()) {
        std::printf("no template files found\n");
        return 1;
    }

    for (auto& f : files) {
        auto text = eng::io::ReadFile(f.string());
        if (!text) {
            std::printf("%s: cannot read: %s\n", f.string().c_str(), text.error().c_str());
            ++faults;
            continue;
        }
        auto doc = eng::io::ParseOrderedJson(text.value());
        if (!doc) {
            std::printf("%s: not valid JSON: %s\n", f.string().c_str(), doc.error().c_str());
            ++faults;
            continue;
        }
        auto loader = CheckingLoader();
        auto roots = loader.Build(doc.value(), f.string());
        std::vector<std::string> found = loader.errors();
        for (auto& e : CheckBuilt(roots, f, !found.empty())) found.push_back(e);
        for (auto& e : found) std::printf("%s\n", e.c_str());
        faults += static_cast<int>(found.size());
    }
    size_t checked = files.size();
    for (auto& p : packs) faults += CheckPack(p, checked);
    if (faults) std::printf("%d fault(s) in %zu file(s)\n", faults, checked);
    else std::printf("%zu file(s) checked, no faults\n", checked);
    return faults ? 1 : 0;
}
