#pragma once
// The variant sets levels hold for their tool-variant steps (fields set in the level templates). Slot i of
// each list belongs to slot i of the HUD's variant popup; UI_Manager::OnToolUnlocked names the chosen slot.
#include <vector>

#include "engine/core/reflect.h"
#include "kit/basic_drag.h"
#include "kit/scratch/scratch_card_manager.h"

// A bool list in templates ([true, false, true]); std::vector<bool> has no element references, so the generic
// list codec cannot serve it.
template <> struct eng::Codec<std::vector<bool>> {
    static void Read(const json& j, std::vector<bool>& v, LoadContext& c, const std::string& p);
    static json Write(const std::vector<bool>& v, SaveContext&);
};

namespace shine {

// One scratch surface of a variant set, with the brush scale each variant cleans it with.
struct ScratchCardData {
    eng::Ref<ScratchCardManager> scratchManager;
    std::vector<eng::Vec2> brushSizes;
    static void Reflect(eng::RecordBuilder<ScratchCardData>& r) {
        r.Field(ENG_FIELD(ScratchCardData, scratchManager)).Field(ENG_FIELD(ScratchCardData, brushSizes));
    }
};

// The variant set of a scratching step.
struct UnlockScratchToolData {
    std::vector<ScratchCardData> scratchManager;
    std::vector<eng::AssetRef> tool_Sprites;
    std::vector<eng::Ref<BasicDrag>> tool_list;
    std::vector<eng::Ref<eng::Object>> tool_tips;
    std::vector<bool> toolStatus{true, true, true};  // which popup slots to show
    static void Reflect(eng::RecordBuilder<UnlockScratchToolData>& r);
};

// The variant set of a step without scratch surfaces.
struct UnlockToolData {
    std::vector<eng::Ref<eng::Object>> detect_obj;  // per slot, what the step's collision action reacts to
    std::vector<eng::AssetRef> tool_Sprites;
    std::vector<eng::Ref<BasicDrag>> tool_list;
    static void Reflect(eng::RecordBuilder<UnlockToolData>& r) {
        r.Field(ENG_FIELD(UnlockToolData, detect_obj))
            .Field(ENG_FIELD(UnlockToolData, tool_Sprites))
            .Field(ENG_FIELD(UnlockToolData, tool_list));
    }
};

}  // namespace shine
