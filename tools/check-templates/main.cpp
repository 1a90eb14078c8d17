// check-templates [paths...]: loads scenes, level templates, prefabs and pack entries, and prints one line per
// fault (unknown type, field or method, a bad value, an unresolved reference, a required field left empty, a
// reference of a level class left unset). A folder with an index.json is an asset pack: it is opened as the
// game opens it and every entry is checked through it (size and checksum, JSON, the template with the pack's
// own prefabs), and a file of the folder its index does not list is a fault.
// Exit 0 when every file is clean, 1 otherwise. Without paths it checks everything under the assets folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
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

// Template files to check one by one, and pack folders to check through their index.
void Collect(const fs::path& p, std::vector<fs::path>& files, std::vector<fs::path>& packs) {
    std::error_code ec;
    if (IsPackFolder(p)) {
        packs.push_back(p);
    } else if (fs::is_directory(p, ec)) {
        for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec)) {
            if (it->is_directory() && IsPackFolder(it->path())) {
                packs.push_back(it->path());
                it.disable_recursion_pending();
            } else if (it->is_regular_file() && IsTemplateFile(it->path())) {
                files.push_back(it->path());
            }
        }
    } else {
        files.push_back(p);
    }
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
        loader.Build(doc.value(), where);
        for (auto& e : loader.errors()) fault(e);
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
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) Collect(argv[i], files, packs);
    } else {
        fs::path root = eng::io::AssetDir();
        for (const char* sub : {"scenes", "Levels", "prefabs", "packs"})
            if (fs::exists(root / sub)) Collect(root / sub, files, packs);
    }
    std::sort(files.begin(), files.end());
    std::sort(packs.begin(), packs.end());

    int faults = 0;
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
        loader.Build(doc.value(), f.string());
        for (auto& e : loader.errors()) std::printf("%s\n", e.c_str());
        faults += static_cast<int>(loader.errors().size());
    }
    size_t checked = files.size();
    for (auto& p : packs) faults += CheckPack(p, checked);
    if (faults) std::printf("%d fault(s) in %zu file(s)\n", faults, checked);
    else std::printf("%zu file(s) checked, no faults\n", checked);
    return faults ? 1 : 0;
}
