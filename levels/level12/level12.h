#pragma once
// Level 12, the sofa, in eleven steps (k = the method number):
//   1 brush the dust off                 2 the rubbish into the dustbin that slides in (counted, ends at once)
//   3 spray the walking cockroaches (counted, ends at the release), then a fade to the seat close-up
//   4 suck up the crumbs                 5 glue along the tear, the camera going from point to point
//   6 three patches over the rip (counted, ends at once), then a fade back to the whole sofa
//   7-10 four cleaning tools             11 the polish, its holder sliding in and out
// Input is switched by hand: on is canDrag and the collider; off also clears isDragging and switches the
// drag component off. No camera follow is switched off at the start: the template authors them off.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_components.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level12 : public LevelData {
    ENG_COMPONENT(Level12, LevelData)
public:
    Level12();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 11> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 11> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 11> cam_stepN;
    eng::Ref<eng::Object> BrushCols;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    std::vector<eng::Ref<eng::tween::PathAnimation>> AllPaths;
    std::vector<eng::Ref<eng::Collider2D>> AllCockroachesCols;
    std::vector<eng::Ref<OutlinePulse>> AllCockroachesOutlines;
    bool cockroachesDone = false;
    int cockroachesThrown = 0;
    int cockroachesTotal = 9;
    eng::AssetRef insectKillSfx;
    eng::Ref<eng::Object> View1, View2;
    std::vector<eng::Ref<eng::Collider2D>> CrumbCols;
    std::vector<ZoomPos> ZoomStep5;
    eng::Ref<eng::Object> ToolStep5Cap;
    std::vector<eng::Ref<eng::Collider2D>> GlueCols5;
    std::vector<eng::Ref<eng::Object>> pointersStep5;
    eng::AssetRef CapOpen;
    eng::Ref<eng::Object> ToolStep6;
    std::vector<eng::Ref<BasicDrag>> ToolStep6Patches;
    std::vector<eng::Ref<eng::Object>> PatchCols6;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 8> ObjsToEnableStepN;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 8> ObjsToDisableStepN;
    bool patchDone = false;
    int patchPlaced = 0;
    int patchTotal = 3;
    eng::Ref<eng::Object> Ripped;
    eng::Ref<eng::Object> PolishHolder;
    eng::Ref<eng::Object> PolishCols;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false;
    int currentIndex = 0;
    bool isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false, isStep11Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events and the level's support components.
    void Step1Done();
    void TrashThrownStep2();
    void CockroachRemovedStep3();
    void Step4DoneHelper();
    void Step5NextCam();
    void Step5Done();
    void PatchAddStep6();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void Step11Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level12>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    // Steps 7 to 10: one shape, each with its own framing at the end. StartWipe(n) is bound as StartStepN.
    void StartWipe(int n);
    void EndWipe(bool& flag, int n, const ZoomPos& zoom, const char* next);

    void StartStep1();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep5();
    void StartStep6();
    void Step6Done();
    void StartStep11();

    steps::StepKit kit_;
    bool step4Ended_ = false;  // Step4Done has no flag of its own: a second call must not report twice
    bool step6Ended_ = false;
};

}  // namespace shine
