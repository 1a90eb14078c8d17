#pragma once
// Levels above 20 ship in the level asset pack rather than in the app's resources. The names the game, its
// tools and its tests share, and the prefab lookup that lets a pack level bring its own prefabs.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/io/pack.h"

namespace shine {

inline constexpr const char* kLevelPack = "level_prefabs_pack";
// Templates up to this number are resources ("Levels/LevelN"); above it they are entries of the level pack.
inline constexpr int kLastResourceLevel = 20;

// "Assets/BundledLevels/Level" + n + ".prefab".
std::string LevelPackEntry(int n);

// The level pack as PAD_Loader holds it open, or null (not yet retrieved, or failed this launch).
const eng::io::AssetPack* OpenLevelPack();

// One entry of a pack as a template document: size and checksum checked, then parsed. On failure `error`
// says what is wrong with it.
std::optional<nlohmann::ordered_json> LoadPackDocument(const eng::io::AssetPack& pack, const std::string& entry,
                                                       std::string& error);

// A JSON document of the assets folder by resource path ("Levels/Level7", "prefabs/level01/key"); nothing when
// there is no such resource. A file that cannot be read or parsed is logged as "<what> <file>: ...".
std::optional<nlohmann::ordered_json> LoadResourceDocument(const std::string& path, const std::string& what,
                                                           std::string* fileOut = nullptr);

// A prefab document by path ("prefabs/level21/clod"): the assets folder first, then the entry of that path
// (".json" added) of `pack`, or of the open level pack when `pack` is null.
std::optional<nlohmann::ordered_json> LoadPrefabDocument(const std::string& path,
                                                         const eng::io::AssetPack* pack = nullptr);

// Points the template loader at LoadPrefabDocument (the game and every tool use it).
void UseGamePrefabs();

// The template of number n is where the game loads it from: a resource up to 20, an entry of the open
// level pack above.
bool LevelTemplateAvailable(int n);

}  // namespace shine
