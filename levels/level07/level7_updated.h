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
    ZoomPos ZoomStep1;
    eng::Ref<BasicDrag> ToolStep1;
    eng::Ref<Vorn_CameraFollow> ToolStep1CameraFollow;
    std::vector<eng::Ref<eng::Collider2D>> MudCols_1;
    std::vector<eng::Ref<OutlinePulse>> MudOutlines_1;
    int currentMud_1 = 0;
    // Step 2: shower.
    ZoomPos ZoomStep2;
    eng::Ref<BasicDrag> ToolStep2;
    eng::Ref<Vorn_CameraFollow> ToolStep2CameraFollow;
    eng::Ref<eng::Object> ShowerCols;
    eng::Ref<eng::SpriteRenderer> DustWet;
    eng::Ref<eng::SpriteRenderer> DustWet2;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_2;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_2;
    // Step 3.
    ZoomPos ZoomStep3;
    eng::Ref<BasicDrag> ToolStep3;
    eng::Ref<Vorn_CameraFollow> ToolStep3CameraFollow;
    // Step 4.
    ZoomPos ZoomStep4;
    eng::Ref<BasicDrag> ToolStep4;
    eng::Ref<Vorn_CameraFollow> ToolStep4CameraFollow;
    eng::Ref<eng::Object> Step4Col;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_4;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_4;
    // Step 5.
    ZoomPos ZoomStep5;
    eng::Ref<BasicDrag> ToolStep5;
    eng::Ref<Vorn_CameraFollow> ToolStep5CameraFollow;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_5;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_5;
    eng::Ref<eng::SpriteRenderer> WetWater;
    // Step 6.
    ZoomPos ZoomStep6;
    eng::Ref<BasicDrag> ToolStep6;
    eng::Ref<Vorn_CameraFollow> ToolStep6CameraFollow;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_6;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_6;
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
