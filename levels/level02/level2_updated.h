#pragma once
// Level 2, the chair, as shipped: nine steps, two views of the scene swapped under a fade.
//   1 rubbish (a shirt among it) into the bin   2 dust the cobwebs off the front   -- to the back --
//   3 dust the back   4 spray bottle with a cap   5 scrub   6 wipe               -- to the front --
//   7 brush dipped in the solution, then scrubbing   8 wipe   9 polish, the dust film fades
// Input goes through LevelData::ToolInputToggle; the tool steps end through the template's cleaning progress.
#include <vector>

#include "engine/core/engine.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level2Updated : public LevelData {
    ENG_COMPONENT(Level2Updated, LevelData)
public:
    Level2Updated();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1, View2;
    // Step 1: rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    eng::Ref<BasicDrag> Shirt;
    eng::Ref<eng::SpriteRenderer> ShirtSR;
    eng::AssetRef Shirt1, Shirt2;
    bool trashDone = false;
    int trashThrown = 0;
    // Step 2.
    eng::PerStep<ZoomPos, 9> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 9> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 9> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCol;
    // Step 3.
    // Step 4: the capped tool.
    eng::Ref<eng::Object> ToolStep4Cap;
    eng::AssetRef CapOpen;
    // Step 5.
    // Step 6.
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 7> ObjsEnable_N;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 7> ObjsDisable_N;
    // Step 7: the dip.
    eng::Ref<Vorn_CameraFollow> ToolStepCameraFollow;
    eng::Ref<Vorn_CameraFollow> ToolStep7ToolRotate;
    eng::Ref<eng::Object> Step7Cols;
    eng::Ref<eng::Object> ToolStep7Target1, ToolStep7Target2, Solution;
    eng::Ref<eng::Object> SolutionCap;
    eng::Ref<eng::SpriteRenderer> ToolStep7Soultion;
    eng::AssetRef DipClip;
    // Step 8.
    // Step 9.
    eng::Ref<eng::SpriteRenderer> DustSR;
    bool isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false, isStep8Done = false, isStep9Done = false;

    void OnFirstFrame() override;
    eng::Routine FirstFrame();

    void StartStep1();
    void TrashThrown_1();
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
    // The shirt's look while held, and back at rest.
    void ShirtPicked();
    void ShirtDropped();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level2Updated>& t);

private:
    steps::ToolStep Step(int n) const;
    void Dip();

    steps::StepKit kit_;
    bool step1Sent_ = false;  // Step1Done is scheduled by name: a second call must not report again
};

}  // namespace shine
