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
    eng::PerStep<ZoomPos, 8> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCols;
    std::vector<eng::Ref<eng::SpriteRenderer>> SRsToFade_3;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 8> ObjsEnable_N;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 8> ObjsDisable_N;
    eng::Ref<OutlinePulse> GlueIndication;
    eng::Ref<OutlinePulse> TornPeiceIndication;
    eng::Ref<eng::Object> CreamHolder;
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
