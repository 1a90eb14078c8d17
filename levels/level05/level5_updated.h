#pragma once
// Level 5, the trophy, in seven steps (the shipped build, no tool variants):
//   1 dust the cobwebs off      2 knock the caked mud off (counted, ends at a release)   3 shower it
//   4 brush it                  5 wipe the foam off          6 brush the last dirt away      7 polish it
// Step 2 counts the pieces its tool's mud component reports against the length of MudCols_2; the others end
// through the template's cleaning progress. Tools slide in and out; input goes through ToolInputToggle.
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

class Level5Updated : public LevelData {
    ENG_COMPONENT(Level5Updated, LevelData)
public:
    Level5Updated();

    ZoomPos MainZoom;
    // Step 1.
    eng::PerStep<ZoomPos, 7> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 7> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 7> ToolStepNCameraFollow;
    eng::Ref<eng::Object> Step1Col;
    // Step 2: mud.
    std::vector<eng::Ref<eng::Collider2D>> MudCols_2;
    std::vector<eng::Ref<OutlinePulse>> MudOutlines_2;
    int currentMud_2 = 0;
    // Step 3.
    eng::PerStep<eng::Ref<eng::Object>, 5> StepNCols;
    eng::Ref<eng::SpriteRenderer> WetDustGround;
    // Step 4.
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 6> ObjsEnable_N;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 6> ObjsDisable_N;
    // Step 5.
    eng::Ref<eng::SpriteRenderer> FoamSR;
    // Step 6.
    std::vector<eng::Ref<eng::SpriteRenderer>> SR_FadeIn_6;
    // Step 7.
    eng::Ref<eng::Object> StarParticles;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void MudRemovedStep2();
    void DisableMudOutline_2();
    void EnableMudOutline_2();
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

    static void Reflect(eng::TypeBuilder<Level5Updated>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;

    steps::StepKit kit_;
    bool step2Ended_ = false;  // Step2Done's own once: the counter set isStep2Done at the last piece
};

}  // namespace shine
