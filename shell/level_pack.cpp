/*
 * Finds and parses level templates and prefabs, either from resource files or from the level pack
 * that PAD_Loader holds open. The document loaders return nothing on failure; LoadPackDocument
 * hands its error text to the caller, while the others log theirs. UseGamePrefabs connects the
 * prefab lookup to the engine's template loader.
 */
#include "shell/level_pack.h"

#include "engine/core/log.h"
#include "engine/core/template.h"
#include "engine/io/file.h"
#include "engine/io/json.h"
#include "engine/io/resources.h"
#include "shell/pad_loader.h"

namespace shine {

std::string LevelPackEntry(int n) { return "Assets/BundledLevels/Level" + std::to_string(n) + ".prefab"; }

// The pointer leads into PAD_Loader's map, so it is valid only while that loader and its entry
// exist. Ask again rather than keeping it.
const eng::io::AssetPack* OpenLevelPack() {
    PAD_Loader* pad = PAD_Loader::Instance.Get();
    if (!pad) return nullptr;
    auto it = pad->_openBundles.find(kLevelPack);
    return it == pad->_openBundles.end() ? nullptr : &it->second;
}

std::optional<nlohmann::ordered_json> LoadPackDocument(const eng::io::AssetPack& pack, const std::string& entry,
                                                       std::string& error) {
    auto bytes = pack.LoadBytes(entry);
    if (!bytes) {
        error = bytes.error();
        return std::nullopt;
    }
    auto doc = eng::io::ParseOrderedJson(bytes.value());
    if (!doc) {
        error = "pack '" + pack.Name() + "': entry '" + entry + "' is not valid JSON: " + doc.error();
        return std::nullopt;
    }
    return std::move(doc).value();
}

std::optional<nlohmann::ordered_json> LoadResourceDocument(const std::string& path, const std::string& what,
                                                           std::string* fileOut) {
    auto file = eng::io::ResolveResource(path);
    if (!file) return std::nullopt;
    auto text = eng::io::ReadFile(file.value());
    if (!text) {
        eng::log::Error(what + " " + file.value() + ": " + text.error());
        return std::nullopt;
    }
    auto doc = eng::io::ParseOrderedJson(text.value());
    if (!doc) {
        eng::log::Error(what + " " + file.value() + " is not valid JSON: " + doc.error());
        return std::nullopt;
    }
    // Written only on success; a failed load leaves the caller's string as it was.
    if (fileOut) *fileOut = file.value();
    return std::move(doc).value();
}

std::optional<nlohmann::ordered_json> LoadPrefabDocument(const std::string& path, const eng::io::AssetPack* pack) {
    // A resource that exists settles the matter: if it cannot be read or parsed, the pack is not
    // tried.
    if (eng::io::ResolveResource(path)) return LoadResourceDocument(path, "Prefab");
    if (!pack) pack = OpenLevelPack();
    if (!pack) return std::nullopt;
    // For "prefabs/level21/clod" this tries "prefabs/level21/clod.json", then the bare path. The
    // first entry present decides, even if it fails to parse.
    for (const std::string& entry : {path + ".json", path}) {
        if (!pack->Has(entry)) continue;
        std::string error;
        auto doc = LoadPackDocument(*pack, entry, error);
        if (!doc) eng::log::Error("Prefab " + error);
        return doc;
    }
    return std::nullopt;
}

void UseGamePrefabs() {
    // No pack is passed, so each lookup that misses the resources asks for the open pack afresh,
    // and a pack opened later is found.
    eng::TemplateLoader::SetPrefabSource([](const std::string& path) { return LoadPrefabDocument(path); });
}

bool LevelTemplateAvailable(int n) {
    // Level 20 is looked up as "Levels/Level20", level 21 as "Assets/BundledLevels/Level21.prefab"
    // in the pack. Only presence is tested; the document may still fail to parse.
    if (n <= kLastResourceLevel) return eng::io::ResolveResource("Levels/Level" + std::to_string(n)).ok();
    const eng::io::AssetPack* pack = OpenLevelPack();
    return pack && pack->Has(LevelPackEntry(n));
}

}  // namespace shine
