// Remote values: a remote_config-style object of key -> text, each value read the ways the game reads them.
#include "app/registration.h"
#include "engine/io/json.h"
#include "fuzz_support.h"
#include "services/remote_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The comma expression runs once per process, on the first input, as registration need not be
    // repeated.
    static bool ready = (fuzz::Scratch(), shine::RegisterAllTypes(), true);
    (void)ready;
    RemoteManagerGA ga;
    std::string_view text = fuzz::Text(data, size);
    auto doc = eng::io::ParseJson(text);
    std::vector<std::string> values;
    if (doc && doc.value().is_object()) {
        // Strings are passed without their quotes, other values as their JSON text: "5" and 5 both
        // arrive as 5.
        for (auto& [key, v] : doc.value().items()) values.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    } else {
        // Input that is not a JSON object is tried whole, as a single value, so malformed text
        // reaches the converters too.
        values.emplace_back(text);
    }
    for (const std::string& v : values) {
        (void)ga.ConvertStringToInt(v, 7);
        (void)ga.ConvertStringToFloat(v, 0.5f);
        (void)ga.ConvertStringToBool(v, true);
        ga.CovertStrToJsonForLevels(v);
        ga.CovertStrToJsonForAds(v);
    }
    return 0;
}
