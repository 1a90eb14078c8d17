// Service settings: services.json in the data folder, read over the built-in ones.
#include "engine/io/paths.h"
#include "fuzz_support.h"
#include "platform/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string dir = [] {
        std::string d = fuzz::Scratch() + "/services";
        std::string cmd = "mkdir -p '" + d + "'";
        if (std::system(cmd.c_str()) != 0) std::abort();
        eng::io::SetDataDir(d);
        return d;
    }();
    fuzz::WriteInput(dir + "/services.json", data, size);
    platform::ReloadSettings();
    (void)platform::Settings().mediationKey.size();
    return 0;
}
