#pragma once
// Where the screenshot tool finds scenes: a build index into the scene list, or a scene file.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace shine::screenshot {

// "2" -> the third scene of assets/scenes/build.json ({"scenes": ["Splash", "Menu", "Game"]}, that list when
// the file is missing); anything else is read as a path to a scene file. Errors go to `error`.
std::optional<nlohmann::ordered_json> LoadScene(const std::string& which, const std::string& assetDir,
                                                std::string& name, std::string& error);

}  // namespace shine::screenshot
