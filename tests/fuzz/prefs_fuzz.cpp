// Preferences: prefs.json read, one value changed, written back and read again.
#include "engine/io/prefs.h"
#include <filesystem>

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = fuzz::Scratch() + "/prefs";
    std::error_code ec;
    // Start from an empty folder, so files left by an earlier input cannot affect this one.
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    fuzz::WriteInput(dir + "/prefs.json", data, size);
    {
        // The block destroys this store before the second one opens the folder, which therefore
        // starts from the files alone.
        eng::io::PrefStore prefs(dir);
        prefs.SetInt("fuzzRuns", prefs.GetInt("fuzzRuns", 0) + 1);
        (void)prefs.GetFloat("volume", 1.0f);
        (void)prefs.GetString("name", "");
        (void)prefs.Save();
    }
    eng::io::PrefStore again(dir);
    return 0;
}
