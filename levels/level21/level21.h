#pragma once
// Level 21, the garden fountain, in eight steps (k = the step number):
//   1 drag the big rubbish out of the basin     2 drag the small rubbish out of the top bowl
//   (each item is thrown off to the right as it is let go: Lvl21RemoveItem)
//   3 blow the leaves away (Lvl21LeafRemove on the blower's air stream; ends at the release)
//   4 brush the moss off    5 spray the cleaner on    6 sponge it into a lather (the grime fades)
//   7 scrub the lather in (the rust streaks fade)     8 hose it all off; then the water runs again
// Input is by hand: on is canDrag and the collider, off also clears the drag and the drag component.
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

class Level21 : public LevelData {
    ENG_COMPONENT(Level21, LevelData)
public:
    Level21();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 8> ZoomStepN;
    // Steps 1 and 2: the loose items (their number is the step's total) and their hint outlines.
    eng::PerStep<std::vector<eng::Ref<BasicDrag>>, 2> ItemsN;        // Items_1, Items_2
    eng::PerStep<std::vector<eng::Ref<OutlinePulse>>, 3> OutlinesN;  // Outlines_1 .. Outlines_3
    eng::PerStep<int, 3> currentItemN;                               // currentItem_1 .. currentItem_3
    // Tools of steps 3 to 8.
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;
    // Step 3: the leaves (Outlines_3 counts them).
    std::vector<eng::Ref<eng::Collider2D>> ItemsCols_3;
    eng::Ref<eng::Object> TipTool3;
    eng::Ref<eng::Object> AreaCol;
    // Steps 4 to 8.
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCol;                  // Step4Col, Step5Col, Step7Col, Step8Col
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 8> LayersEnableN;   // LayersEnable_5, LayersEnable_8
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 8> LayersDisableN;  // LayersDisable_5, LayersDisable_8
    eng::Ref<eng::Object> Foam;
    eng::Ref<eng::Object> Rub;
    eng::PerStep<std::vector<eng::Ref<eng::SpriteRenderer>>, 7> LayersToFadeN;  // LayersToFade_6, LayersToFade_7
    eng::Ref<eng::Object> Water;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false;

    void OnFirstFrame() override;

    // One item of step 1 or 2, one leaf of step 3 gone (the support components' OnComplete).
    void ItemRemoved_1();
    void ItemRemoved_2();
    void ItemRemoved_3();
    // Reached by the tools' cleaning progress.
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level21>& t);

private:
    eng::Routine FirstFrame();
    // Scheduled by name, or called by the counters.
    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void Step1Done();
    void Step2Done();
    void Step3Done();

    steps::ToolStep Step(int n) const;
    void Start(int n);  // StartStepN
    void Done(int n);   // StepNDone
    void StartItems(int n);
    void ItemRemoved(int n);
    void EndItems(int n);
    void StartTool(int n);
    void EndTool(int n);
    int LeafTotal() const;
    void ReportLeafList() const;

    steps::StepKit kit_;
    // Steps 1 to 3 end once: their counters set isStepNDone, and a second call of the done method (a template
    // event bound to it as well) must not report the step again.
    bool itemsEnded_[3] = {false, false, false};
};

}  // namespace shine
