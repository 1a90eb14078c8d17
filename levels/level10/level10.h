#pragma once
// Level 10, the washing machine, in ten steps:
//   1 brush the dust off           2 throw the rubbish into the bin (counted)   3 spray the cockroaches (counted,
//   4 dust the control panel       5 foam it                                       finish on the release)
//   6 shower the foam off while the grime under it fades                         7 wipe the door glass
//   then the machine turns round (a fade) to its back:
//   8 glue the four spots          9 press the three patches on (counted)      10 paint the back
// and the front comes back for the end. Older style: totals are template fields, input is switched by hand
// on the tool (canDrag and its collider; off also clears the drag and disables the component), no tool
// variants. The glue and patch components report to Step8Done and PatchAddStep9; the trash pair to
// TrashThrownStep2.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level10 : public LevelData {
    ENG_COMPONENT(Level10, LevelData)
public:
    Level10();

    ZoomPos MainZoom;
    // Step 1: brush.
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNFollow;
    eng::Ref<eng::Object> BrushCols;
    // Step 2: rubbish into the bin.
    eng::PerStep<ZoomPos, 7> ZoomStepN;  // steps 2 and 7; [2]'s size also frames step 7, of [7] only the position is used
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 3: cockroaches.
    eng::AssetRef CockroachClip;
    std::vector<eng::Ref<eng::Collider2D>> AllCockroachesCols;
    std::vector<eng::Ref<OutlinePulse>> AllCockroachesOutlines;
    bool cockroachesDone = false;
    int cockroachesThrown = 0;
    int cockroachesTotal = 9;
    // Step 4: the electric part.
    eng::Ref<eng::Object> ElectricCols;
    // Step 5: foam on.
    eng::Ref<eng::Object> FoamLayer;
    // Step 6: foam off.
    eng::Ref<eng::SpriteRenderer> DirtyLayer;
    eng::Ref<eng::Object> FoamLayer2;
    // The two views of the object.
    eng::Ref<eng::Object> View1;
    eng::Ref<eng::Object> View2;
    // Step 7: wipe.
    eng::Ref<eng::Object> WipeCols;
    // Step 8: glue.
    eng::Ref<eng::Object> ToolStep8Cap;
    std::vector<eng::Ref<eng::Object>> GlueCols8;
    eng::AssetRef CapOpen;
    // Step 9: patches.
    eng::Ref<eng::Object> ToolStep9;  // the holder of the patches
    std::vector<eng::Ref<BasicDrag>> ToolStep9Patches;
    std::vector<eng::Ref<eng::Object>> PatchCols9;
    bool patchDone = false;
    int patchPlaced = 0;
    int patchTotal = 3;
    // Step 10: the last tool.
    eng::Ref<eng::Object> Scratches;
    eng::Ref<eng::Object> LayerToEnable;
    std::vector<eng::Ref<eng::Object>> LayersToDisable;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep10Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void TrashThrownStep2();
    void Step2Done();
    void StartStep3();
    void CockroachRemovedStep3();
    void CockroachSfxPlay();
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
    void PatchAddStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();

    // The totals in force: the template's, or the length of the step's list where the template's could never
    // be reached (or is below 1).
    int TrashTotal() const { return trashTotal_; }
    int CockroachesTotal() const { return cockroachesTotal_; }
    int PatchTotal() const { return patchTotal_; }

    static void Reflect(eng::TypeBuilder<Level10>& t);

private:
    eng::Routine FirstFrame();
    void CheckTotals();
    steps::ToolStep Step(int n) const;
    void DefaultView() const;

    steps::StepKit kit_;
    int trashTotal_ = 5, cockroachesTotal_ = 9, patchTotal_ = 3;
    bool step9Ended_ = false;  // Step9Done acts once: a second report must not start step 10 again
};

}  // namespace shine
