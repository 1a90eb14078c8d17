// Sound descriptors, synthesised at a low rate: the limits and the arithmetic are the same at any rate.
#include "engine/audio/synth.h"
#include "engine/io/json.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::Scratch(), true);
    (void)quiet;
    auto doc = eng::io::ParseJson(fuzz::Text(data, size));
    if (!doc) return 0;
    std::string error;
    (void)eng::SynthesizeClip(doc.value(), 4000, error);
    return 0;
}
