#pragma once
// Level 22, the car left under a tree, in seventeen steps (k in play order):
//   1 saw the fallen branch off the roof          2 drag the two logs away        3 blow the leaves off (variants)
//   4 smash the three old windows                 5 (4B) cover the openings with plastic sheets
//   6-11 (5-10) brush, foam (variants), shower, sponge, grinder (variants), paint roller (variants)
//  12 (10B) pull the sheets off                  13 (11) fit the four new glasses
//  14 (12) bring the jack in and crank the car up 15 (13) take the old tyres off  16 (14) fit the new ones
//  17 (15) crank the car down; then the car starts.
// Tool input is set by hand: canDrag and the collider on arrival; in the done method the drag component too,
// and the drag cleared. Tools leave to the left.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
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

class Level22 : public LevelData {
    ENG_COMPONENT(Level22, LevelData)
public:
    Level22();

    ZoomPos MainZoom;
    eng::AssetRef WhooshClip;
    eng::PerStep<ZoomPos, 15> ZoomStepN;                          // "ZoomStep1" .. "ZoomStep15"
    eng::PerStep<eng::Ref<BasicDrag>, 12> ToolStepN;              // steps 1, 3, 5-10, 12
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNCameraFollow;  // steps 3, 5-10
    eng::PerStep<eng::Ref<eng::Object>, 7> StepNCol;              // "Step5Col" .. "Step7Col"
    // Step 1: the cut.
    eng::Ref<eng::Object> ToolStep1Indication;
    eng::Ref<eng::Object> ToolStep1Tip;
    // Step 2: the logs, one after the other.
    std::vector<eng::Ref<BasicDrag>> ToolsStep2;
    std::vector<eng::Ref<OutlinePulse>> ToolOutlinesStep2;
    int currentLog = 0;
    // Step 3: the leaves.
    std::vector<eng::Ref<eng::Collider2D>> ItemsCols_3;
    std::vector<eng::Ref<OutlinePulse>> Outlines_3;
    int currentItem_3 = 0;
    eng::Ref<eng::Object> Glasses;
    UnlockToolData BlowerUnlock3;
    std::vector<eng::Vec3> BlowerUnlock3_DefPos;
    // Step 4: the windows.
    std::vector<eng::Ref<eng::Collider2D>> ItemCols_4;
    std::vector<eng::Ref<OutlinePulse>> Outlines_4;
    std::vector<eng::Ref<eng::Object>> GlassIndication_4;
    std::vector<bool> GlassStatus_4;  // per window of ItemCols_4, set at the first frame
    int currentItem_4 = 0;
    // Step 4B: the plastic sheets.
    ZoomPos ZoomStep4B;
    eng::Ref<eng::Object> PartsHolder_4B;
    eng::Ref<eng::Object> PartsTarget_4B;
    std::vector<eng::Ref<BasicDrag>> PartDrags4B;
    std::vector<eng::Ref<OutlinePulse>> PartOutlines4B;
    int currentPart_4B = 0;
    int totalParts_4B = 3;
    // Steps 5 to 10.
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_6;
    UnlockScratchToolData FoamUnlock6;
    std::vector<eng::Vec3> FoamUnlock6_DefPos;
    UnlockScratchToolData GrinderUnlock9;
    std::vector<eng::Vec3> GrinderUnlock9_DefPos;
    UnlockScratchToolData PaintUnlock10;
    std::vector<eng::Vec3> PaintUnlock10_DefPos;
    // Step 10B: the sheets off.
    ZoomPos ZoomStep10B;
    eng::Ref<eng::Object> Plastic1;
    eng::Ref<eng::Object> Plastic2;
    std::vector<eng::Ref<BasicDrag>> Plastic2Drags;
    std::vector<eng::Ref<OutlinePulse>> Plastic2Outlines;
    std::vector<bool> Plastic2Status;  // per sheet of Plastic2Drags, set at the first frame
    int currentPlastic_10B = 0;
    // Step 11: the new glasses.
    eng::Ref<eng::Object> PartsHolder_11;
    eng::Ref<eng::Object> PartsTarget_11;
    std::vector<eng::Ref<BasicDrag>> PartDrags11;
    std::vector<eng::Ref<OutlinePulse>> PartOutlines11;
    int currentPart = 0;
    int totalParts = 4;
    // Step 12: the jack.
    ZoomPos ZoomStep12B;
    eng::Ref<eng::Object> ToolDetect12;
    eng::Ref<eng::Object> Jack12;
    eng::Ref<eng::Object> Jack12Target;
    eng::Ref<eng::Object> HandIndication12;
    eng::Ref<OutlinePulse> JackHandleOutline_12;
    // Step 13: the old tyres.
    std::vector<eng::Ref<eng::Collider2D>> ItemCols_13;
    std::vector<eng::Ref<OutlinePulse>> TyreOutlines13;
    eng::Ref<eng::Object> TyreHolder;
    int currentTyre = 0;
    // Step 14: the new tyres.
    eng::Ref<eng::Object> TyreHolder_14;
    eng::Ref<eng::Object> TyreTarget_14;
    std::vector<eng::Ref<BasicDrag>> TyreDrags14;
    std::vector<eng::Ref<OutlinePulse>> TyreOutlines14;
    int currentTyre14 = 0;
    // Step 15 and the car start.
    eng::Ref<eng::Object> Jack1;
    eng::Ref<eng::Object> Jack1Handle;
    eng::Ref<eng::Object> Jack2;
    eng::Ref<eng::Object> Jack2Handle;
    eng::Ref<OutlinePulse> JackHandleOutline_15;
    eng::Ref<eng::Object> handIndication;
    ZoomPos LastZoom;
    eng::Ref<eng::Object> Car;
    eng::Ref<eng::Object> CarSfx;
    std::vector<eng::Ref<eng::SpriteRenderer>> Lights;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep4BDone = false,
         isStep5Done = false, isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false,
         isStep10Done = false, isStep10BDone = false, isStep11Done = false, isStep12Done = false,
         isStep13Done = false, isStep14Done = false, isStep15Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events and the support components.
    void Step1Done();
    void EnableTip1();
    void DisableTip1();
    void LogRemovedStep2();
    void LeafRemoved_3();
    void GlassDestroy_4(int glassNo);
    void PlasticPlaced4B();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void PlasticRemoved_10B(int index);
    void GlassPlaced11();
    void MoveInJackStep12();
    void Step12Done();
    void DisableHand12();
    void EnableHand12();
    void TyreRemove13();
    void TyrePlaced14();
    void Step15Done();

    // The variant popup (the machinery's state; the property is the level's view of it).
    void ToolUnlocked(int slot);
    void HideSelection() { variants_.HideSelection(); }
    void ShowSelection() { variants_.ShowSelection(); }
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool on) { variants_.setCanShowSelection(on); }
    const steps::ToolVariants& variants() const { return variants_; }
    const steps::StepKit& kit() const { return kit_; }

    static void Reflect(eng::TypeBuilder<Level22>& t);

private:
    eng::Routine FirstFrame();
    // Scheduled by name.
    void StartStep1();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep4B();
    void Step4BDone();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep10B();
    void Step10BDone();
    void StartStep11();
    void Step11Done();
    void StartStep12();
    void StartStep13();
    void Step13Done();
    void StartStep14();
    void Step14Done();
    void StartStep15();
    void StartTheCar();
    void RemovePlastic(int index);

    steps::ToolStep Step(int n) const;
    bool Count(int& count, int total, bool& done) const;
    void Finish(bool& guard, int k, const char* next, float delay);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int blower_ = -1, foam_ = -1, grinder_ = -1, paint_ = -1;  // the variant slots
    // Done-guards of the steps the table leaves without one (each reports once all the same).
    bool step2Ended_ = false, step3Ended_ = false, step4Ended_ = false, step4BEnded_ = false,
         step10BEnded_ = false, step11Ended_ = false, step13Ended_ = false, step14Ended_ = false;
};

}  // namespace shine
