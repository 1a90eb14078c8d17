#pragma once
// Level 4, the boot, in eight steps (the shipped build, no tool variants):
//   1 brush the dust off     2 rinse it         3 scrub the stains (they fade)   4 foam the leather
//   5 glue the sole seam     6 patch the tear   7 cream it (the tin comes in on its holder)   8 buff it
// Every tool comes in 1 s after its step begins and takes input through ToolInputToggle; the glue and patch
// steps end through the template's reporting components (the glue's squeeze, the patch's placement).
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level4Updated : public LevelData {
    ENG_COMPONENT(Level4Updated, LevelData)
public:
    Level4Updated();

    ZoomPos MainZoom;
    ZoomPos ZoomStep1;
    eng::Ref<BasicDrag> ToolStep1;
    eng::Ref<Vorn_CameraFollow> ToolStep1CameraFollow;
    eng::Ref<eng::Object> Step1Cols;
    ZoomPos ZoomStep2;
    eng::Ref<BasicDrag> ToolStep2;
    eng::Ref<Vorn_CameraFollow> ToolStep2CameraFollow;
    ZoomPos ZoomStep3;
    eng::Ref<BasicDrag> ToolStep3;
    eng::Ref<Vorn_CameraFollow> ToolStep3CameraFollow;
    eng::Ref<eng::Object> Step3Cols;
    std::vector<eng::Ref<eng::SpriteRenderer>> SRsToFade_3;
    ZoomPos ZoomStep4;
    eng::Ref<BasicDrag> ToolStep4;
    eng::Ref<Vorn_CameraFollow> ToolStep4CameraFollow;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_4;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_4;
    ZoomPos ZoomStep5;
    eng::Ref<BasicDrag> ToolStep5;
    eng::Ref<Vorn_CameraFollow> ToolStep5CameraFollow;
    eng::Ref<OutlinePulse> GlueIndication;
    ZoomPos ZoomStep6;
    eng::Ref<BasicDrag> ToolStep6;
    eng::Ref<OutlinePulse> TornPeiceIndication;
    ZoomPos ZoomStep7;
    eng::Ref<eng::Object> CreamHolder;
    eng::Ref<BasicDrag> ToolStep7;
    eng::Ref<Vorn_CameraFollow> ToolStep7CameraFollow;
    ZoomPos ZoomStep8;
    eng::Ref<BasicDrag> ToolStep8;
    eng::Ref<Vorn_CameraFollow> ToolStep8CameraFollow;
    eng::Ref<eng::Object> Step8Cols;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_8;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false;

    void OnFirstFrame() override;

    void StartStep1();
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

    static void Reflect(eng::TypeBuilder<Level4Updated>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    void StartTool(int n);

    steps::StepKit kit_;
};

}  // namespace shine
