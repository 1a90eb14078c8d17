#pragma once
// Level 18, the school desk, in eight steps, one tool each:
//   1 dust it            2 scrape the gum off (every spot, then the step ends)   3 scrub the grime
//   4 spray it wet       5 wipe the spray off    6 the filler brush, dipped first, fills the scratches
//   7 sand the filler    8 varnish it
// Steps 5 and 7 frame the next step as their tool leaves; step 3 returns the camera to its default framing.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class Vorn_CameraFollow;

class Level18 : public LevelData {
    ENG_COMPONENT(Level18, LevelData)
public:
    Level18();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 8> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 7> StepNCol;  // steps 1, 2, 3, 6 and 7
    eng::Ref<eng::SpriteRenderer> BodyLayer;
    eng::Ref<eng::Object> WetLayer;
    eng::Ref<eng::Object> WetLayerE;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_5;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_5;
    ZoomPos ZoomStep6B;
    eng::Ref<eng::Object> ToolStep6Target1;
    eng::Ref<eng::Object> ToolStep6Target2;
    eng::Ref<eng::Object> Solution;
    eng::Ref<eng::SpriteRenderer> ToolStep6Soultion;
    eng::Ref<eng::Object> FillingLayer;
    eng::AssetRef DipClip;
    eng::Ref<eng::Object> FixLayer;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_8;
    eng::Ref<eng::Object> FinalLayer;
    eng::Ref<eng::Object> StarParticles;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    // Reached by the template's events.
    void Step1Done();
    void Step2Done();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    // One gum spot of the running step is off (its Lvl18GumAnimPlayer's OnComplete, the spot's index bound):
    // the step ends once every spot of its tool's Lvl18GumRemover has reported.
    void GumSpotDone(int spot);

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level18>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    void Start(int n);
    void Done(int n);
    void Dip();

    steps::StepKit kit_;
    steps::CountedFinish gumSpots_;
};

}  // namespace shine
