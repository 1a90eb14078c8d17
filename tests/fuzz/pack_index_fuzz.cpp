// Asset-pack index: index.json of a pack folder holding two real files; every entry it names is loaded.
#include "engine/io/pack.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string d = fuzz::Scratch() + "/pack";
        std::string cmd = "mkdir -p '" + d + "/Assets'";
        if (std::system(cmd.c_str()) != 0) std::abort();
        std::ofstream(d + "/Assets/Level21.prefab") << R"({"name": "Level21"})";
        std::ofstream(d + "/notes.txt") << "not json";
        return d;
    }();
    fuzz::WriteInput(dir + "/index.json", data, size);
    auto pack = eng::io::AssetPack::OpenFolder(dir);
    if (!pack) return 0;
    for (const std::string& name : pack.value().EntryNames()) {
        (void)pack.value().LoadBytes(name);
        (void)pack.value().LoadJson(name);
    }
    return 0;
}
