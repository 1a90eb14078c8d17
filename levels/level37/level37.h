#pragma once
// Level 37, the robot, in nine steps; play order and k:
//   1 to 5 and 10 the cleaning tools (k 1 to 6), 6 the cracked chest glass broken out with the hammer, which
//   sets the wiring sparking (k 7), 7 a tap cuts to the wiring inside, mended there, and a cut brings the robot
//   back with the wire fixed (k 8, sent 1 s after the wire is mended), 8 the new glass dragged into the frame
//   (k 9). Then its lights and eye come on one after the other and the still robot gives way to the moving one.
// Input through ToolInputToggle; tools leave to world x 8 and the camera frames the step's zoom again. The
// ending is scheduled by name (Complete).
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

class Level37 : public LevelData {
    ENG_COMPONENT(Level37, LevelData)
public:
    Level37();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1, View2;
    eng::Ref<eng::Object> ElectricSfx;
    std::vector<eng::Ref<eng::Object>> BG_Elements;
    eng::Ref<eng::Object> HandTapAnim;
    eng::PerStep<ZoomPos, 10> ZoomStepN;                        // ZoomStep1 .. ZoomStep8, ZoomStep10
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;            // ToolStep1 .. 5, 8, 10
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNCameraFollow;  // 1 .. 5, 10
    eng::PerStep<eng::Ref<eng::Object>, 3> StepNCol;            // Step1Col, Step3Col
    std::vector<eng::Ref<eng::Object>> ObjsEnable_3, ObjsDisable_3, ObjsEnable_4, ObjsDisable_4;
    // Step 6: the glass.
    eng::Ref<eng::Collider2D> GlassCol_6;
    eng::Ref<eng::Object> GlassIndication_6;
    // Step 7: the wiring.
    eng::Ref<eng::Object> ActionCol_7;
    eng::Ref<eng::Object> WireFix;
    eng::Ref<eng::Object> Sparks;
    // Step 8: the new glass.
    eng::Ref<OutlinePulse> ToolStep8Outline;
    eng::Ref<eng::Object> handIndication2;
    // The ending.
    eng::Ref<eng::SpriteRenderer> Light1, Light2, Eye;
    eng::Ref<eng::Object> Robot, RobotAnimated;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep10Done = false;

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
    void StartStep10();
    void Step10Done();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7TapAction();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void Complete();

    static void Reflect(eng::TypeBuilder<Level37>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of tool step n as the fields name them, with its k.
    steps::ToolStep Step(int n) const;
    void StartToolStep(int n, float x, float delay = 1);
    void EndToolStep(bool& guard, int n, const char* next);
    // View 1 (the robot) or view 2 (the wiring) on, the other off, the backdrop only with view 1.
    void ShowView(bool first);

    steps::StepKit kit_;
};

}  // namespace shine
