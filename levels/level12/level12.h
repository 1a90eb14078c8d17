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
    ZoomPos ZoomStep1;
    eng::Ref<BasicDrag> ToolStep1;
    eng::Ref<Vorn_CameraFollow> cam_step1;
    eng::Ref<eng::Object> BrushCols;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    ZoomPos ZoomStep3;
    eng::Ref<BasicDrag> ToolStep3;
    std::vector<eng::Ref<eng::tween::PathAnimation>> AllPaths;
    std::vector<eng::Ref<eng::Collider2D>> AllCockroachesCols;
    std::vector<eng::Ref<OutlinePulse>> AllCockroachesOutlines;
    bool cockroachesDone = false;
    int cockroachesThrown = 0;
    int cockroachesTotal = 9;
    eng::AssetRef insectKillSfx;
    ZoomPos ZoomStep4;
    eng::Ref<BasicDrag> ToolStep4;
    eng::Ref<Vorn_CameraFollow> cam_step4;
    eng::Ref<eng::Object> View1, View2;
    std::vector<eng::Ref<eng::Collider2D>> CrumbCols;
    std::vector<ZoomPos> ZoomStep5;
    eng::Ref<BasicDrag> ToolStep5;
    eng::Ref<eng::Object> ToolStep5Cap;
    std::vector<eng::Ref<eng::Collider2D>> GlueCols5;
    std::vector<eng::Ref<eng::Object>> pointersStep5;
    eng::AssetRef CapOpen;
    ZoomPos ZoomStep6;
    eng::Ref<eng::Object> ToolStep6;
    std::vector<eng::Ref<BasicDrag>> ToolStep6Patches;
    std::vector<eng::Ref<eng::Object>> PatchCols6;
    std::vector<eng::Ref<eng::Object>> ObjsToEnableStep6, ObjsToDisableStep6;
    bool patchDone = false;
    int patchPlaced = 0;
    int patchTotal = 3;
    eng::Ref<eng::Object> Ripped;
    ZoomPos ZoomStep7;
    eng::Ref<BasicDrag> ToolStep7;
    eng::Ref<Vorn_CameraFollow> cam_step7;
    eng::Ref<BasicDrag> ToolStep8;
    eng::Ref<Vorn_CameraFollow> cam_step8;
    std::vector<eng::Ref<eng::Object>> ObjsToEnableStep8, ObjsToDisableStep8;
    eng::Ref<BasicDrag> ToolStep9;
    eng::Ref<Vorn_CameraFollow> cam_step9;
    ZoomPos ZoomStep10;
    eng::Ref<BasicDrag> ToolStep10;
    eng::Ref<Vorn_CameraFollow> cam_step10;
    eng::Ref<eng::Object> PolishHolder;
    ZoomPos ZoomStep11;
    eng::Ref<BasicDrag> ToolStep11;
    eng::Ref<Vorn_CameraFollow> cam_step11;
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
    // Steps 7 to 10: one shape, each with its own framing at the end.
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
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep11();

    steps::StepKit kit_;
    bool step4Ended_ = false;  // Step4Done has no flag of its own: a second call must not report twice
    bool step6Ended_ = false;
};

}  // namespace shine
