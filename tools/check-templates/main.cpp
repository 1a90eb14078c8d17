// check-templates [paths...]: loads scenes, level templates, prefabs and pack entries, and prints one line per
// fault (unknown type, field or method, a bad value, an unresolved reference, a required field left empty, a
// reference of a level class left unset).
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
#include "engine/io/resources.h"

namespace fs = std::filesystem;

namespace {

bool IsTemplateFile(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".json" || ext == ".prefab";
}

// A folder adds the templates in it; false when it holds none.
bool Collect(const fs::path& p, std::vector<fs::path>& out) {
    std::error_code ec;
    if (!fs::is_directory(p, ec)) {
        out.push_back(p);
        return true;
    }
    const size_t before = out.size();
    for (auto& e : fs::recursive_directory_iterator(p, ec))
        if (e.is_regular_file() && IsTemplateFile(e.path()) && e.path().filename() != "index.json") out.push_back(e.path());
    return out.size() != before;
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

}  // namespace

int main(int argc, char** argv) {
    eng::log::SetStderrEnabled(false);
    shine::RegisterAllTypes();
    eng::TemplateLoader::SetPrefabSource([](const std::string& path) -> std::optional<eng::json> {
        auto doc = eng::io::Resources().Load(path);
        if (!doc) return std::nullopt;
        return eng::json(*doc.value());
    });

    std::vector<fs::path> files;
    int faults = 0;
    if (argc > 1) {
        for (int i = 1; i < argc; ++i)
            if (!Collect(argv[i], files)) {
                std::printf("%s: no template files in this folder\n", argv[i]);
                ++faults;
            }
    } else {
        fs::path root = eng::io::AssetDir();
        for (const char* sub : {"scenes", "Levels", "prefabs", "packs"})
            if (fs::exists(root / sub)) Collect(root / sub, files);
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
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
        eng::TemplateLoader loader;
        loader.SetQuiet(true);
        loader.SetCheckRequired(true);
        loader.SetReferencesRequiredOf(eng::TypeRegistry::Instance().Find("LevelData"));
        auto roots = loader.Build(doc.value(), f.string());
        std::vector<std::string> found = loader.errors();
        for (auto& e : CheckBuilt(roots, f, !found.empty())) found.push_back(e);
        for (auto& e : found) std::printf("%s\n", e.c_str());
        faults += static_cast<int>(found.size());
    }
    if (faults) std::printf("%d fault(s) in %zu file(s)\n", faults, files.size());
    else std::printf("%zu file(s) checked, no faults\n", files.size());
    return faults ? 1 : 0;
}
