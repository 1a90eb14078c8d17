#pragma once
// Level 15, the clogged toilet, in eleven step methods over two views (steps 1 and 2 are one HUD slot and
// report k 1 together; the others report k = N - 1):
//   1 rubbish into the bin (View1)         2 rubbish into the second bin (View2)   3 lift the lid (View2)
//   4 spray the wall (View1)   5 foam it   6 rinse it                              7 unclog the toilet (View2)
//   8 scrub the bowl           9 flush     10 foam the wall again (View1)          11 wipe it; the wall dries
// Input is switched by hand on the tool (canDrag and its collider; off also ends the drag and the component),
// tools come in and leave with the tweening library's default ease.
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

class Level15 : public LevelData {
    ENG_COMPONENT(Level15, LevelData)
public:
    // Step 2's count goes on from this many pieces already thrown: its bar reads (thrown + 8) / trashTotal2.
    static constexpr int kCarried = 8;

    Level15();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1, View2;
    eng::PerStep<ZoomPos, 11> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 11> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 11> ToolStepNCameraFollow;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 11> EnableObjsStepN, DisableObjsStepN;
    // Steps 1 and 2: the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    eng::Ref<eng::Object> liquidFront, liquidFloor;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    eng::Ref<eng::Object> Dustbin2;
    std::vector<eng::Ref<BasicDrag>> AllTrash2;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines2;
    bool trashDone2 = false;
    int trashThrown2 = 0;
    int trashTotal2 = 5;
    // Step 3: the scripted scene.
    eng::Ref<eng::Collider2D> Step3Col;
    eng::Ref<eng::Object> AnimStep3;
    std::vector<eng::Ref<eng::Object>> ObjsToDisableStep3;
    eng::Ref<eng::Object> handIndicator;
    // Steps 4 to 8.
    eng::Ref<eng::Object> SprayLayer;
    eng::Ref<eng::Object> FoamLayer;
    // Step 9: the flush.
    eng::Ref<eng::Collider2D> FlushBtnCol;
    eng::Ref<OutlinePulse> FlushBtnPulse;
    eng::Ref<eng::Object> HandIndication;
    // Steps 10 and 11: the wall.
    eng::Ref<eng::Object> FoamLayerStep10;
    eng::Ref<eng::Object> FoamLayerEStep11;
    eng::Ref<eng::SpriteRenderer> wallDirty;
    eng::Ref<eng::SpriteRenderer> wetLayer;
    eng::Ref<eng::Object> FoamLayerBGStep13;
    eng::Ref<eng::SpriteRenderer> BGDust14;
    eng::Ref<eng::Object> FoamLayerBGStep14;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false,
         isStep11Done = false;

    void OnFirstFrame() override;

    // Reached by the bins' pieces, the template's events and the support components.
    void TrashThrownStep1();
    void TrashThrownStep2();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void Step11Done();
    void HideIndicator() {}

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level15>& t);

private:
    eng::Routine FirstFrame();
    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep11();
    void Step1Done();
    void Step2Done();

    steps::ToolStep Step(int n) const;
    // Step 2's end value as far as its pieces can reach it.
    int Step2End() const;
    bool Throw(int& thrown, bool& done, int carried, int barTotal, int end);

    steps::StepKit kit_;
};

}  // namespace shine
