#pragma once
// Level 31, the scooter, in six steps (play order = method number = k):
//   StartStep1  k 1  the dust wiped off
//   StartStep2  k 2  the mud scrubbed off
//   StartStep3  k 3  the rust sanded off
//   StartStep4  k 4  the loose horn put in place (a tap, or swipes), then welded on (Lvl31Welder drives the bar)
//   StartStep5  k 5  fresh paint sprayed on (input in the direct form)
//   StartStep6  k 6  polished (direct form), then the whole scooter framed and the level complete
// Tools leave to world x 8, the welder and the tools of steps 5 and 6 to local x 10.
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

class Level31 : public LevelData {
    ENG_COMPONENT(Level31, LevelData)
public:
    Level31();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 6> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 6> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 6> ToolStepNCameraFollow;  // no follower in step 4
    eng::PerStep<eng::Ref<eng::Object>, 3> StepNCol;                     // steps 1 to 3
    // Step 4: the horn, then the weld.
    ZoomPos ZoomStep4B;
    eng::Ref<OutlinePulse> HornPulse_4;  // on the loose horn, which also carries its swipe controller
    eng::Ref<eng::Collider2D> HornCollider_4;
    eng::Ref<eng::Object> HornPlaced;
    eng::Ref<eng::SpriteRenderer> HornFireSR;
    eng::Ref<eng::SpriteRenderer> HornWeldSR;
    std::vector<eng::Ref<eng::Object>> DisableObjsOnComplete;
    eng::Ref<eng::Object> weldingSparks;
    eng::Ref<eng::Object> handIndication;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    // The horn's tap and its swipe controller both report here: the first report places it.
    void HornPlaced_4();
    void Step4Done();
    void StartStep5();
    void Step5Done();
    void StartStep6();
    void Step6Done();

    static void Reflect(eng::TypeBuilder<Level31>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;

    steps::StepKit kit_;
    bool hornPlaced_ = false;
};

}  // namespace shine
