// check-templates [paths...]: loads scenes, level templates, prefabs and pack entries, and prints one line per
// fault (unknown type, field or method, a bad value, an unresolved reference, a required field left empty, a
// reference of a level class left unset).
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
#include "engine/io/resources.h"

namespace fs = std::filesystem;

namespace {

bool IsTemplateFile(const fs::path& p) {
    auto ext = p.extension().string();
    return ext == ".json" || ext == ".prefab";
}

void Collect(const fs::path& p, std::vector<fs::path>& out) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
        for (auto& e : fs::recursive_directory_iterator(p, ec))
            if (e.is_regular_file() && IsTemplateFile(e.path()) && e.path().filename() != "index.json") out.push_back(e.path());
    } else {
        out.push_back(p);
    }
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
    if (argc > 1) {
        for (int i = 1; i < argc; ++i) Collect(argv[i], files);
    } else {
        fs::path root = eng::io::AssetDir();
        for (const char* sub : {"scenes", "Levels", "prefabs", "packs"})
            if (fs::exists(root / sub)) Collect(root / sub, files);
    }
    std::sort(files.begin(), files.end());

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
        eng::TemplateLoader loader;
        loader.SetQuiet(true);
        loader.SetCheckRequired(true);
        loader.SetReferencesRequiredOf(eng::TypeRegistry::Instance().Find("LevelData"));
        loader.Build(doc.value(), f.string());
        for (auto& e : loader.errors()) std::printf("%s\n", e.c_str());
        faults += static_cast<int>(loader.errors().size());
    }
    if (faults) std::printf("%d fault(s) in %zu file(s)\n", faults, files.size());
    else std::printf("%zu file(s) checked, no faults\n", files.size());
    return faults ? 1 : 0;
}
