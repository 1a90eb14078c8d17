// Sprite descriptors: parsed as the art library reads them (comments allowed) and drawn; "art:t/part" can be
// included.
#include "engine/art/sprite_art.h"
#include "engine/io/json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Scratch(), true);
    (void)quiet;
    auto doc = eng::io::ParseJson(fuzz::Text(data, size), true);
    if (!doc) return 0;
    // Large canvases only cost time per input; the size limit itself is a unit test's.
    const auto& d = doc.value();
    if (d.is_object() && d.contains("size") && d["size"].is_array() && d["size"].size() == 2 && d["size"][0].is_number() &&
        d["size"][1].is_number() && d["size"][0].get<double>() * d["size"][1].get<double>() > 256.0 * 256.0)
        return 0;
    eng::ArtDescriptorLoader loader = [&doc](const std::string& name, nlohmann::json& out, std::string& error) {
        if (name == "art:t/self") {
            out = doc.value();  // an include of itself: the depth limit ends it
            return true;
        }
        if (name != "art:t/part") {
            error = "no such part";
            return false;
        }
        out = nlohmann::json::parse(R"({"size": [8, 8], "layers": [{"shape": "circle", "center": [4, 4], "radius": 3}]})");
        return true;
    };
    (void)eng::BuildSprite(doc.value(), "art:t/fuzz", "t/fuzz.json", loader);
    return 0;
}
