/*
 * Turns the user's choice of scene into parsed JSON. LoadScene decides whether the text is a build
 * index or a path, and in both cases ReadJson does the reading and fills in the error message.
 */
#include "tools/screenshot/scene_files.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/io/json.h"

namespace shine::screenshot {

namespace {
// `error` is written only on failure, so check the returned optional and not the string.
std::optional<nlohmann::ordered_json> ReadJson(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    std::stringstream s;
    s << in.rdbuf();
    auto doc = eng::io::ParseOrderedJson(s.str());
    if (!doc) {
        error = path + " is not valid JSON: " + doc.error();
        return std::nullopt;
    }
    return std::move(doc).value();
}
}  // namespace

std::optional<nlohmann::ordered_json> LoadScene(const std::string& which, const std::string& assetDir,
                                                std::string& name, std::string& error) {
    int index = -1;
    auto [end, ec] = std::from_chars(which.data(), which.data() + which.size(), index);
    // The whole text must be a number: "2" is an index, while "2.json" stops at the dot and is
    // taken as a path.
    if (ec != std::errc() || end != which.data() + which.size()) {
        name = which;
        return ReadJson(which, error);
    }
    std::vector<std::string> scenes = {"Splash", "Menu", "Game"};
    std::string ignored;
    // An unreadable list is no error: its message goes to `ignored` and the default names above
    // stay in use.
    if (auto list = ReadJson(assetDir + "/scenes/build.json", ignored); list && (*list)["scenes"].is_array()) {
        scenes.clear();
        for (auto& s : (*list)["scenes"])
            if (s.is_string()) scenes.push_back(s.get<std::string>());
    }
    // "-1" parses as a number too, so the lower bound is checked before the cast to size_t.
    if (index < 0 || size_t(index) >= scenes.size()) {
        error = "no scene with build index " + which + " (there are " + std::to_string(scenes.size()) + ")";
        return std::nullopt;
    }
    name = scenes[size_t(index)];
    return ReadJson(assetDir + "/scenes/" + name + ".json", error);
}

}  // namespace shine::screenshot
