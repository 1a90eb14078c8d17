#pragma once
// Level 7, the muddy bicycle helmet, in six steps (the shipped build, no tool variants):
//   1 knock the caked mud off (counted, ends at a release)   2 shower the dust off   3 scrub the wet mud
//   4 foam it                                                 5 rinse the foam off    6 polish it
// Step 1 counts the pieces its scraper's mud component reports against the length of MudCols_1; the others end
// through the template's cleaning progress. Input goes through ToolInputToggle.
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

class Level7Updated : public LevelData {
    ENG_COMPONENT(Level7Updated, LevelData)
public:
    Level7Updated();

    ZoomPos MainZoom;
    // Step 1: mud.
    eng::PerStep<ZoomPos, 6> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 6> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 6> ToolStepNCameraFollow;
    std::vector<eng::Ref<eng::Collider2D>> MudCols_1;
    std::vector<eng::Ref<OutlinePulse>> MudOutlines_1;
    int currentMud_1 = 0;
    // Step 2: shower.
    eng::Ref<eng::Object> ShowerCols;
    eng::Ref<eng::SpriteRenderer> DustWet;
    eng::Ref<eng::SpriteRenderer> DustWet2;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 6> ObjsEnable_N;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 6> ObjsDisable_N;
    // Step 3.
    // Step 4.
    eng::Ref<eng::Object> Step4Col;
    // Step 5.
    eng::Ref<eng::SpriteRenderer> WetWater;
    // Step 6.
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void MudRemovedStep1();
    void DisableMudOutline();
    void EnableMudOutline();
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

    static void Reflect(eng::TypeBuilder<Level7Updated>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;

    steps::StepKit kit_;
    bool step1Ended_ = false;  // Step1Done's own once: the counter set isStep1Done at the last piece
};

}  // namespace shine
