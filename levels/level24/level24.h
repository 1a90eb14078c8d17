#pragma once
// Level 24, the light aircraft, in eleven steps (k in play order; the methods keep their own numbers):
//   1 dust it (method 1)           2 trash into the bin, which closes and leaves (2)
//   3 scrape the mud (3)           4 foam it (3B)          5 rinse it (4), then the fade uncovers the bare body
//   6 wipe it dry, three wipers (5)                        7 sand it (6)
//   8 paint the body, three rollers (7)                    9 paint the wings, three rollers (8)
//  10 fit the tyres (9)           11 fit the propeller (10, through Lvl24PlacePropeller)
// The field families are indexed by k (ToolStepN[4] is "ToolStep3B"). Step 1 switches its input through
// ToolInputToggle; every later tool by hand (on: canDrag and the collider; off: also the drag and the component).
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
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

class Level24 : public LevelData {
    ENG_COMPONENT(Level24, LevelData)
public:
    Level24();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 11> ZoomStepN;                             // "ZoomStep1" .. "ZoomStep10", by k
    eng::PerStep<eng::Ref<BasicDrag>, 11> ToolStepN;                 // by k; none for the bin and the tyres
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 9> ToolStepNCameraFollow;  // by k, steps 1 and 3 to 9
    eng::PerStep<eng::Ref<eng::Object>, 6> StepNCol;                 // "Step1Col", "Step3Col", "Step3BCol", "Step5Col"
    // The trash step.
    eng::Ref<eng::Object> Dustbin;
    eng::Ref<eng::Object> TrashHolder;
    eng::Ref<eng::Object> BinClosed;
    eng::AssetRef BinClosedSfx;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;  // at most AllTrash's length
    // The view change before the wiper.
    std::vector<eng::Ref<eng::Object>> ObjsDisable_5;
    // The variant steps.
    UnlockScratchToolData wiperUnlock;
    std::vector<eng::Vec3> def_SPos_wiper;
    std::vector<eng::Ref<PlayParticlesOnCollision>> wiperColList;
    UnlockScratchToolData paint1Unlock;
    std::vector<eng::Vec3> def_SPos_paint1;
    UnlockScratchToolData paint2Unlock;
    std::vector<eng::Vec3> def_SPos_paint2;
    // The tyres and the propeller.
    eng::Ref<eng::Object> TyreHolder_9;
    eng::Ref<eng::Object> TyreTarget_9;
    std::vector<eng::Ref<BasicDrag>> TyreDrags9;  // its length is the step's total
    std::vector<eng::Ref<OutlinePulse>> TyreOutlines9;
    int currentTyre9 = 0;
    eng::Ref<eng::Object> Target_10;
    ZoomPos LastZoom;
    int paintIndex = 0;  // which paint step the paint picks serve: 0 the body, 1 the wings (from StartStep8)
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep3BDone = false, isStep4Done = false,
         isStep5Done = false, isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false,
         isStep10Done = false;

    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void TrashThrownStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep3B();
    void Step3BDone();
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
    void TyrePlaced9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    // The variant popup's report and the press / release hooks the machinery puts on the variant tools.
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level24>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of the tool step of play-order number k, with its variant block where it offers one.
    steps::ToolStep Step(int k);
    void SetTrashInput(bool on);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int wiperSlot_ = -1, paint1Slot_ = -1, paint2Slot_ = -1;
    bool step9Ended_ = false;  // Step9Done's own once (the counter sets isStep9Done)
};

}  // namespace shine
