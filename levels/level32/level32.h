#pragma once
// Level 32, the flying saucer, in fourteen steps; play order and k:
//   1 dust (k 1), 2 the rubbish into the bin that slides in (k 2), 3 scrape (k 3), 4 the crusted cracks
//   knocked off one by one, ending at the release (k 4), 5 to 11 and 11B the cleaning and finishing tools
//   (k 5 to 12), 12 each cracked window smashed by the hammer (k 13), 13 six new panes dropped into their
//   slots (k 14). Then the saucer's lights come on, the camera shakes and the level completes.
// Input through ToolInputToggle, except step 4's tool (canDrag and its collider); tools leave to world x 8,
// step 4's to local x 10. Every tool step frames its zoom again as the tool leaves.
// Steps 4, 12 and 13 end from their counters; their ends run once however often they are reached (a tool
// released twice, a template event firing twice), so no later step starts twice.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level32 : public LevelData {
    ENG_COMPONENT(Level32, LevelData)
public:
    // Step 11B's place in the step families (after 13).
    static constexpr int k11B = 14;

    Level32();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 14> ZoomStepN;                             // ZoomStep1 .. ZoomStep13, ZoomStep11B
    eng::PerStep<eng::Ref<BasicDrag>, 14> ToolStepN;                 // the tool steps 1, 3 to 11, 11B
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 14> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCol;                 // Step1Col, 3, 5, 6, 8
    // Step 2: the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    // Step 4: the cracks.
    std::vector<eng::Ref<eng::Collider2D>> CrackCols_4;
    std::vector<eng::Ref<OutlinePulse>> CrackOutlines_4;
    int currentCrack = 0;
    // Steps 8 and 9: what arrives with the tool.
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8, ObjsDisable_8, ObjsEnable_9, ObjsDisable_9;
    // Step 12: the windows.
    eng::Ref<eng::Object> WindowCrackedHolder;
    eng::Ref<eng::Object> WindowBrokenHolder;
    std::vector<eng::Ref<eng::Collider2D>> ItemCols_12;
    std::vector<eng::Ref<OutlinePulse>> Outlines_12;
    eng::Ref<eng::Object> GlassIndication_12;
    int currentItem_12 = 0;
    // Step 13: the panes.
    ZoomPos LastZoom;
    eng::Ref<eng::Object> PartsHolder_13;
    eng::Ref<eng::Object> PartsTarget_13;
    std::vector<eng::Ref<BasicDrag>> PartDrags13;
    std::vector<eng::Ref<OutlinePulse>> PartOutlines13;
    std::vector<eng::Ref<eng::Object>> BrokenWindows;
    int currentPart = 0;
    int totalParts = 6;
    // The ending.
    eng::Ref<eng::Object> UFO;
    eng::Ref<eng::Object> UFO_ON;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false,
         isStep11Done = false, isStep11BDone = false, isStep12Done = false, isStep13Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void TrashThrownStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void CrackRemovedStep4();
    void EnableCrackOutline_4();
    void DisableCrackOutline_4();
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
    void StartStep11();
    void Step11Done();
    void StartStep11B();
    void Step11BDone();
    void StartStep12();
    void GlassDestroy_12(int glassNo);
    void Step12Done();
    void StartStep13();
    void GlassPlaced13(int index);
    void Step13Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level32>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of tool step n (k11B for 11B) as the fields name them, with its k.
    steps::ToolStep Step(int n);
    void StartToolStep(int n, float x);
    void EndToolStep(bool& guard, int n, const char* next);
    int PaneTotal() const;

    steps::StepKit kit_;
    // The counted steps' ends, reached once each.
    bool step4Ended_ = false, step12Ended_ = false, step13Ended_ = false;
};

}  // namespace shine
