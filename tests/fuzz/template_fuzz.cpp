// Level templates and prefabs: parse with the nesting limit, then build the tree with every game type known.
#include "app/registration.h"
#include "engine/core/template.h"
#include "engine/io/json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::Scratch();
        shine::RegisterAllTypes();
        // A prefab that includes the document being built would recurse: the loader's depth limit stops it.
        eng::TemplateLoader::SetPrefabSource([](const std::string& path) -> std::optional<nlohmann::ordered_json> {
            if (path != "prefabs/box") return std::nullopt;
            return nlohmann::ordered_json::parse(R"({"name": "Box", "children": [{"name": "Lid"}]})");
        });
        return true;
    }();
    (void)ready;
    auto doc = eng::io::ParseOrderedJson(fuzz::Text(data, size));
    if (!doc) return 0;
    eng::TemplateLoader loader;
    loader.SetQuiet(true);
    loader.SetCheckRequired(true);
    auto roots = loader.Build(doc.value(), "fuzz.json");
    return 0;
}
