#pragma once
// Level 2, the chair, in its first build: ten steps, the older style (input switched by hand on the tool).
//   1 rubbish into the bin   2 cobwebs (duster)   -- the chair turned round --   3 dust (duster)
//   4 spray bottle with a cap   5 brush   6 cloth   7 dryer   -- turned back --
//   8 brush dipped in the solution   9 wipe the solution   10 last polish
// Steps 2, 3, 5 and 6 let the player swap the tool for one of three variants from the HUD's popup (delayed
// hide, each variant slides in where the step's tool stood).
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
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

class Level2 : public LevelData {
    ENG_COMPONENT(Level2, LevelData)
public:
    Level2();

    // Step 1: rubbish.
    eng::PerStep<ZoomPos, 9> ZoomStepN;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 2: cobwebs.
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNCameraFollow;
    eng::Ref<eng::Object> WebCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_2;
    eng::Ref<eng::Object> BG1, BG2, Chair1, Chair2;
    eng::PerStep<UnlockScratchToolData, 5> DusterStepN;
    eng::Vec3 DusterStep2_DefPos{};
    // Step 3: dust.
    eng::Ref<eng::Object> DustCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_3;
    eng::Vec3 DusterStep3_DefPos{};
    // Step 4: spray.
    eng::PerStep<eng::Ref<eng::Object>, 10> ParticlesColsStepN;
    eng::Ref<eng::Object> ToolStep4Cap;
    eng::AssetRef CapOpen;
    // Step 5: brush.
    eng::Ref<eng::Object> Dust1, Dust2, FoamR, FoamE;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_5;
    eng::Vec3 DusterStep5_DefPos{};
    // Step 6: cloth.
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_6;
    UnlockScratchToolData ClothStep6;
    eng::Vec3 ClothStep6_DefPos{};
    // Step 7: dryer.
    std::vector<eng::Ref<eng::Object>> Dusts;
    // Step 8: dip.
    eng::Ref<eng::Object> ToolStep8Target1, ToolStep8Target2, Solution;
    eng::Ref<eng::Object> SolutionCap;
    eng::Ref<eng::SpriteRenderer> ToolStep8Soultion;
    eng::AssetRef DipClip;
    // Step 9.
    eng::Ref<eng::Object> SolutionE, pointers;
    std::vector<eng::Ref<eng::SpriteRenderer>> LayersToFadeStep9;
    // Step 10.
    bool isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false;
    int stepNo = 2;  // which duster step is current: 2 or 3

    void OnFirstFrame() override;
    eng::Routine FirstFrame();

    void StartStep1();
    void TrashThrown();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep5();
    void Step5Done();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();

    // The variant popup: the chosen slot, and the popup's hide and show around a press (delayed hide).
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    const steps::ToolVariants& variants() const { return variants_; }

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level2>& t);

private:
    steps::ToolStep Step(int n) const;
    // A variant step (2, 3, 5, 6): its tool slides in with no delay; on arrival input, then the popup block
    // (step 6: after its collider object and follow), then the collider object and the follow.
    void StartVariantStep(int n, const ZoomPos& zoom);
    bool EndVariantStep(int n, bool& guard, const ZoomPos& zoom, const char* next, float delay);
    int SlotOf(int n) const;
    void Dip();
    void TurnChair(bool front);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int slot2_ = -1, slot3_ = -1, slot5_ = -1, slot6_ = -1;
    bool step1Sent_ = false;  // Step1Done is scheduled by name: a second call must not report again
};

}  // namespace shine
