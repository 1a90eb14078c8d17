#pragma once
// Level 3, the ball, in six steps:
//   1 scrape the mud pieces off (counted, finish on the release)   2 brush the mud layer away
//   3 foam it                                                      4 work the foam in with a second brush
//   5 rinse the foam off with the shower                           6 shine it with a cloth
// Steps 2 to 6 offer three variants of their tool through the HUD's popup. The first frame starts step 1
// from a delayed call (no routine, no camera move, nothing hidden: the template authors the start state),
// and each step starts the next from a delayed call of 0.5 s. A hint shows on the first play of the level
// until the first press on the scraper.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/level_data.h"
#include "shell/save_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level3 : public LevelData {
    ENG_COMPONENT(Level3, LevelData)
public:
    // The preference that remembers the first-play hint was seen.
    static constexpr const char* kTutorialKey = "LvlTut";

    Level3();

    // Tools; the fields of steps 2 to 6 hold the variant in play.
    eng::Ref<BasicDrag> scraperTool;
    eng::Ref<BasicDrag> brushTool;
    eng::Ref<Vorn_CameraFollow> brushCamFollow;
    eng::Ref<BasicDrag> foamTool;
    eng::Ref<Vorn_CameraFollow> foamCamFollow;
    eng::Ref<BasicDrag> foamMixerTool;
    eng::Ref<Vorn_CameraFollow> foamMixCamFollow;
    eng::Ref<BasicDrag> waterTool;
    eng::Ref<Vorn_CameraFollow> waterCamFollow;
    eng::Ref<BasicDrag> clothTool;
    eng::Ref<Vorn_CameraFollow> clothCamFollow;
    // Foam looks.
    eng::Ref<eng::SpriteRenderer> foam_restore;
    eng::Ref<eng::SpriteRenderer> foam_restore2;
    eng::Ref<eng::SpriteRenderer> foam_erase;
    // Mud of step 1.
    std::vector<eng::Ref<OutlinePulse>> AllMudPulse;
    std::vector<eng::AssetRef> mudClean;
    int totalMudPieces = 15;
    int piecesCleaned = 0;
    // Scene objects.
    eng::Ref<eng::Object> ballDirty_2;
    eng::Ref<eng::Object> ballClean_1;
    eng::Ref<eng::Object> ballClean_2;
    eng::Ref<eng::Object> foamMix;
    eng::Ref<eng::Object> col1;
    eng::Ref<eng::Object> col2;
    eng::Ref<eng::Object> col3;
    eng::Ref<eng::Object> tutorial;
    // Variant sets.
    UnlockScratchToolData brushUnlock;
    UnlockScratchToolData foamUnlock;
    UnlockScratchToolData foamMixUnlock;
    UnlockScratchToolData showerUnlock;
    UnlockScratchToolData clothUnlock;
    // Where the template placed each set's three tools (taken on the first frame).
    std::vector<eng::Vec3> def_SPos_brush;
    std::vector<eng::Vec3> def_SPos_Foam;
    std::vector<eng::Vec3> def_SPos_FoamMix;
    std::vector<eng::Vec3> def_SPos_Shower;
    std::vector<eng::Vec3> def_SPos_Cloth;
    bool step1Complete = false, step2Complete = false, step3Complete = false, step4Complete = false,
         step5Complete = false, step6Complete = false;
    // The variant popup's state is the machinery's; the property is the level's view of it.
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }
    int lastIndex() const { return variants_.lastIndex; }

    void OnFirstFrame() override;

    void HideTutorial();
    // Step 1.
    void StartStep1();
    void OnMudPieceCleaned();
    void PlayMudSfx();
    void DisableMudOutline1();
    void EnableMudOutline1();
    void Step1Complete();
    // Steps 2 to 6.
    void StartStep2();
    void MudLayer1Cleaned();
    void StartStep3();
    void FoamLayerCompleted();
    void StartStep4();
    void FoamMixedCompleted();
    void StartStep5();
    void FoamLayerCleanCompleted();
    void StartStep6();
    void SineCompleted();
    // Variant selection: the handlers of the popup (the machinery hooks them on the tools itself).
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level3>& t);

private:
    // One variant step: its tool field, follow, set, stored positions, popup kind and completion flag.
    struct Slot {
        int step;
        eng::Ref<BasicDrag> Level3::*tool;
        eng::Ref<Vorn_CameraFollow> Level3::*follow;
        UnlockScratchToolData Level3::*set;
        std::vector<eng::Vec3> Level3::*homes;
        Tools kind;
        bool Level3::*done;
    };
    static const std::vector<Slot>& Slots();
    const Slot& SlotOfStep(int step) const { return Slots()[static_cast<size_t>(step - 2)]; }
    int VariantOf(int step) const { return step - 2; }  // the machinery's slot number

    // Steps 2 to 6: the step's tool in after 0.5 s; on arrival the HUD, `beforeInput`, input, follow, the
    // popup, then `afterPopup`.
    void BringIn(int step, std::function<void()> beforeInput, std::function<void()> afterPopup = {});
    // Slides a tool to local x -10 in 0.5 s and deactivates it at the end; `then` runs after that.
    void SlideAway(BasicDrag* tool, std::function<void()> then = {});
    void FadeTo(const eng::Ref<eng::SpriteRenderer>& sr, float alpha, float duration) const;

    steps::StepKit kit_;
    steps::ToolVariants variants_;
};

}  // namespace shine
