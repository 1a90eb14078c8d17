// The save file: SaveData.json read at start, grown, clamped and written back.
#include <filesystem>

#include "app/registration.h"
#include "engine/io/paths.h"
#include "fuzz_support.h"
#include "shell/save_system.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        shine::RegisterAllTypes();
        std::string d = fuzz::Scratch() + "/save";
        eng::io::SetDataDir(d);
        return d;
    }();
    // Kept-aside copies of earlier inputs would pile up; a fresh folder per input.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    fuzz::WriteInput(dir + "/SaveData.json", data, size);
    shine::SaveSystem save;
    save.DataFields.toolsData.resize(3);
    for (auto& kind : save.DataFields.toolsData) kind.allTools.resize(2);
    save.LoadOrCreate();
    return 0;
}
