#pragma once
// Level 14, the sink, in twelve steps (k 1 to 12 are the methods 1a, 1, 3, 4, 6 and 8 to 14 in that order):
//   1 tap the plug out, the water drains          2 the five pieces of rubbish into the bin (counted, at once)
//   3 a first tool over the sink, then a fade to the basin close-up
//   4 the powder packet dropped over the basin (Lvl14PlaceSurf ends the step itself 5.5 s after it lands)
//   5 scrub the powder in                         6 wipe it off, its layers fade
//   7 the cleaner bottle poured (Lvl14PlaceHarpic; the template ends the step as the bottle leaves)
//   8 scrub again, its layers fade                9 rinse, then a fade back to the whole sink
//  10-12 three finishing tools, the last one a wiper without camera follow
// Views: View1 (the whole sink) for steps 1-3 and 10-12, View2 (the basin) for 4-9.
// Input is by hand and direct: on sets canDrag and the collider, off also clears the drag and the component.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween_components.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level14 : public LevelData {
    ENG_COMPONENT(Level14, LevelData)
public:
    Level14();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1;
    eng::Ref<eng::Object> View2;
    // Step 1: the plug.
    eng::Ref<eng::Collider2D> sinkCap_Col;
    eng::Ref<OutlinePulse> sinkCap_pulse;
    eng::Ref<eng::Object> sinkWater;
    eng::Ref<eng::Object> handIndication;
    // Step 2: the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    eng::Ref<eng::tween::TweenComponent> bottleAnim;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    eng::Ref<eng::Object> yellowLayerTop;
    eng::AssetRef popedSfx;
    eng::AssetRef waterDrainSfx;
    // The tool steps, by method number (3, 4, 6, 8 to 14).
    eng::PerStep<ZoomPos, 12> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 14> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 13> ToolStepNCameraFollow;
    // Each step's collider object: SurfCol (4), BrushColStep6, HarpicColStep9, BrushColStep10, BrushColStep13,
    // WiperColStep14.
    eng::PerStep<eng::Ref<eng::Object>, 14> ColStepN;
    eng::PerStep<std::vector<eng::Ref<eng::SpriteRenderer>>, 10> LayersToFadeStepN;
    std::vector<eng::Ref<eng::Object>> ObjsToEnable11;
    std::vector<eng::Ref<eng::Object>> ObjsToDisable11;
    std::vector<eng::Ref<eng::Object>> ObjsToDisableMainView;

    void OnFirstFrame() override;

    // Reached by the template's events and the support components.
    void Step1aDone();
    void TrashThrownStep1();
    void Step3Done();
    void Step4Done();
    void Step6Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void Step11Done();
    void Step12Done();
    void Step13Done();
    void Step14Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level14>& t);

private:
    eng::Routine FirstFrame();
    // Scheduled by name.
    void StartStep1a();
    void StartStep1();
    void Step1Done();
    void StartStep3();
    void StartStep4();
    void StartStep6();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep11();
    void StartStep12();
    void StartStep13();
    void StartStep14();

    steps::ToolStep Step(int method) const;
    void PullPlug();
    void FadeOutObjs11() const;
    void TurnUpright(int method) const;

    steps::StepKit kit_;
    bool step1aEnded_ = false;  // Step1aDone's own once
    bool isStep1Done = false, isStep3Done = false, isStep4Done = false, isStep6Done = false, isStep8Done = false,
         isStep9Done = false, isStep10Done = false, isStep11Done = false, isStep12Done = false, isStep13Done = false,
         isStep14Done = false;
};

}  // namespace shine
