#pragma once
// Level 4, the boot, first build, in eight steps (methods 1, 2, 3, 4, 7, 8, 10, 11; events k 1 to 8):
//   1 scrub the mould off     2 foam it       3 brush the foam in       4 rinse it
//   7 glue the sole seam (the tube's cap comes off, a hand points)      8 press the heel piece on
//   10 the dauber dips into the polish bottle, then polishes            11 buff it
// Steps 1-4 and 11 offer three variants of their tool (one home per step, the popup hides at once on a
// press). Input goes on by hand (step 3 through ToolInputToggle) and off through ToolInputToggle.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class PlayParticlesOnCollision;
class Vorn_CameraFollow;

class Level4 : public LevelData {
    ENG_COMPONENT(Level4, LevelData)
public:
    Level4();

    ZoomPos MainZoom;
    // Step 1: mould.
    eng::PerStep<ZoomPos, 10> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 11> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 11> ToolStepNFollower;
    eng::Ref<eng::Object> FungusCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> FungusCollisionList;
    // Step 2: foam.
    eng::Ref<eng::Object> FoamCols;
    // Step 3: the foam brushed in.
    eng::Ref<eng::SpriteRenderer> Foam;
    eng::Ref<eng::Object> Mix;
    eng::Ref<eng::Object> MixE;
    eng::Ref<eng::Object> FoamCols3;
    std::vector<eng::Ref<PlayParticlesOnCollision>> foamMixColList;
    // Step 4: shower.
    eng::Ref<eng::Object> MudStep4;
    std::vector<eng::Ref<eng::SpriteRenderer>> LayersToFade4;
    // Step 7 (fifth in play): the capped tube.
    eng::Ref<eng::Object> ToolStep7Cap;
    eng::Ref<OutlinePulse> ToolStep7Indication;
    eng::AssetRef CapOpen;
    // Step 8 (sixth): the placed part.
    eng::Ref<OutlinePulse> Indication8;
    eng::Ref<eng::Object> Hand8;
    // Step 10 (seventh): the bottle.
    std::vector<eng::Ref<eng::Object>> ToolStep10Targets;  // at least four: the legs of the dip
    eng::Ref<eng::Object> Tool10Bottle;
    eng::Ref<eng::Object> FoamLayer10;
    eng::Ref<eng::Object> FoamCols10;
    eng::AssetRef LidOpen;
    eng::AssetRef ToolRub;
    // Step 11 (eighth): cloth.
    eng::Ref<eng::Object> FoamLayer11;
    eng::Ref<eng::Object> FoamCols11;
    std::vector<eng::Ref<eng::Object>> LayerDisable11;
    eng::Ref<eng::Object> LayerEnable11;
    eng::Ref<eng::Object> StarParticles;
    // Variant sets, each with the place of its step's tool (taken on the first frame).
    UnlockScratchToolData dusterUnlock;
    eng::Vec3 def_SPos_duster{};
    UnlockScratchToolData foamUnlock;
    eng::Vec3 def_SPos_foam{};
    UnlockScratchToolData foamMixUnlock;
    eng::Vec3 def_SPos_foamMix{};
    UnlockScratchToolData showerUnlock;
    eng::Vec3 def_SPos_shower{};
    UnlockScratchToolData clothUnlock;
    eng::Vec3 def_SPos_cloth{};
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep7Done = false,
         isStep10Done = false, isStep11Done = false;
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep7();
    void HideHand();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void StartStep10();
    void Step10Done();
    void StartStep11();
    void Step11Done();
    // Variant selection: the popup's report, and the press / release handlers on the variant tools.
    void ToolUnlocked(int i);
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    static void Reflect(eng::TypeBuilder<Level4>& t);

private:
    eng::Routine FirstFrame();
    // Step n (1, 2, 3, 4 or 11): its tool field (the variant in hand), follower and variant slot.
    steps::ToolStep Step(int n);
    void StartTool(int n, float delay, std::function<void()> arrive = {});
    bool EndTool(int n, bool& guard, const char* next, float delay = 1, std::function<void()> teardown = {});
    void HandPress();
    void HandRelease();
    void DipLeg(int leg);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    bool step8Ended_ = false;  // a second raise of Step8Done must not report the step again
};

}  // namespace shine
