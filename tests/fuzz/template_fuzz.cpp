// Level templates and prefabs: parse with the nesting limit, then build the tree with every game type known.
// The input's own "prefabs" member is the prefab source ({"prefabs/x": node, ...}, "self" being the whole input),
// so inclusion graphs (prefabs including each other or themselves, several times over) are fuzzed too.
#include "app/registration.h"
#include "engine/core/template.h"
#include "engine/io/json.h"
#include "fuzz_support.h"

namespace {
const nlohmann::ordered_json* gInput = nullptr;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fuzz::Scratch();
        shine::RegisterAllTypes();
        eng::TemplateLoader::SetPrefabSource([](const std::string& path) -> std::optional<nlohmann::ordered_json> {
            if (gInput && path == "self") return *gInput;
            if (gInput && gInput->is_object()) {
                auto table = gInput->find("prefabs");
                if (table != gInput->end() && table->is_object()) {
                    auto it = table->find(path);
                    if (it != table->end()) return *it;
                }
            }
            if (path != "prefabs/box") return std::nullopt;
            return nlohmann::ordered_json::parse(R"({"name": "Box", "children": [{"name": "Lid"}]})");
        });
        return true;
    }();
    (void)ready;
    auto doc = eng::io::ParseOrderedJson(fuzz::Text(data, size));
    if (!doc) return 0;
    gInput = &doc.value();
    eng::TemplateLoader loader;
    loader.SetQuiet(true);
    loader.SetCheckRequired(true);
    auto roots = loader.Build(doc.value(), "fuzz.json");
    gInput = nullptr;
    return 0;
}
