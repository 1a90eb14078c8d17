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
    ZoomPos ZoomStep1;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 2: cobwebs.
    ZoomPos ZoomStep2;
    eng::Ref<BasicDrag> ToolStep2;
    eng::Ref<Vorn_CameraFollow> ToolStep2CameraFollow;
    eng::Ref<eng::Object> WebCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_2;
    eng::Ref<eng::Object> BG1, BG2, Chair1, Chair2;
    UnlockScratchToolData DusterStep2;
    eng::Vec3 DusterStep2_DefPos{};
    // Step 3: dust.
    ZoomPos ZoomStep3;
    eng::Ref<BasicDrag> ToolStep3;
    eng::Ref<Vorn_CameraFollow> ToolStep3CameraFollow;
    eng::Ref<eng::Object> DustCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_3;
    UnlockScratchToolData DusterStep3;
    eng::Vec3 DusterStep3_DefPos{};
    // Step 4: spray.
    eng::Ref<BasicDrag> ToolStep4;
    eng::Ref<Vorn_CameraFollow> ToolStep4CameraFollow;
    eng::Ref<eng::Object> ToolStep4Cap, ParticlesColsStep4;
    eng::AssetRef CapOpen;
    // Step 5: brush.
    eng::Ref<BasicDrag> ToolStep5;
    eng::Ref<Vorn_CameraFollow> ToolStep5CameraFollow;
    eng::Ref<eng::Object> Dust1, Dust2, FoamR, FoamE, ParticlesColsStep5;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_5;
    UnlockScratchToolData DusterStep5;
    eng::Vec3 DusterStep5_DefPos{};
    // Step 6: cloth.
    eng::Ref<BasicDrag> ToolStep6;
    eng::Ref<Vorn_CameraFollow> ToolStep6CameraFollow;
    eng::Ref<eng::Object> ParticlesColsStep6;
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_6;
    UnlockScratchToolData ClothStep6;
    eng::Vec3 ClothStep6_DefPos{};
    // Step 7: dryer.
    eng::Ref<BasicDrag> ToolStep7;
    eng::Ref<Vorn_CameraFollow> ToolStep7CameraFollow;
    eng::Ref<eng::Object> ParticlesColsStep7;
    std::vector<eng::Ref<eng::Object>> Dusts;
    // Step 8: dip.
    eng::Ref<BasicDrag> ToolStep8;
    eng::Ref<Vorn_CameraFollow> ToolStep8CameraFollow;
    eng::Ref<eng::Object> ToolStep8Target1, ToolStep8Target2, Solution;
    eng::Ref<eng::Object> SolutionCap;
    eng::Ref<eng::SpriteRenderer> ToolStep8Soultion;
    eng::Ref<eng::Object> ParticlesColsStep8;
    ZoomPos ZoomStep8;
    eng::AssetRef DipClip;
    // Step 9.
    eng::Ref<BasicDrag> ToolStep9;
    eng::Ref<Vorn_CameraFollow> ToolStep9CameraFollow;
    eng::Ref<eng::Object> ParticlesColsStep9, SolutionE, pointers;
    std::vector<eng::Ref<eng::SpriteRenderer>> LayersToFadeStep9;
    ZoomPos ZoomStep9;
    // Step 10.
    eng::Ref<BasicDrag> ToolStep10;
    eng::Ref<Vorn_CameraFollow> ToolStep10CameraFollow;
    eng::Ref<eng::Object> ParticlesColsStep10;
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
