/*
 * Converts true/false lists between JSON and std::vector<bool>, and lists the serialised fields of
 * the scratching step's record, whose toolStatus needs that codec.
 */
#include "shell/ui/tool_variants.h"

void eng::Codec<std::vector<bool>>::Read(const json& j, std::vector<bool>& v, LoadContext& c, const std::string& p) {
    if (!j.is_array()) {
        c.Error(p, "expected an array of true/false, got " + detail::Describe(j));
        return;
    }
    // Built aside and moved in at the end, so a template list replaces the defaults instead of
    // extending them: [true] turns a default of three into one entry.
    std::vector<bool> out;
    for (size_t i = 0; i < j.size(); ++i) {
        bool b = false;
        // b starts false for each element and is appended either way, so later entries keep their
        // index.
        Codec<bool>::Read(j[i], b, c, p + "[" + std::to_string(i) + "]");
        out.push_back(b);
    }
    v = std::move(out);
}

eng::json eng::Codec<std::vector<bool>>::Write(const std::vector<bool>& v, SaveContext&) {
    json a = json::array();
    for (bool b : v) a.push_back(b);
    return a;
}

namespace shine {

void UnlockScratchToolData::Reflect(eng::RecordBuilder<UnlockScratchToolData>& r) {
    r.Field(ENG_FIELD(UnlockScratchToolData, scratchManager))
        .Field(ENG_FIELD(UnlockScratchToolData, tool_Sprites))
        .Field(ENG_FIELD(UnlockScratchToolData, tool_list))
        .Field(ENG_FIELD(UnlockScratchToolData, tool_tips))
        .Field(ENG_FIELD(UnlockScratchToolData, toolStatus));
}

}  // namespace shine
