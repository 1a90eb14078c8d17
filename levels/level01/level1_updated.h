#pragma once
// Level 1, the keyboard, in nine steps:
//   1 rubbish into the bin   2 wipe            3 knock the mud pieces off   4 wipe
//   5 pick the keys off      6 foam bottle     7 wipe the foam and mix      8 wipe
//   9 hold to put the keys back
// Steps 3 and 5 count pieces against their collider arrays and finish on the release; the others end through
// the template's kit components (cleaning progress, the bin, the key placer).
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/collider2d.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level1Updated : public LevelData {
    ENG_COMPONENT(Level1Updated, LevelData)
public:
    Level1Updated();

    ZoomPos MainZoom;
    // Step 1: rubbish.
    eng::PerStep<ZoomPos, 9> ZoomStepN;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    int trashThrown = 0;
    bool trashDone = false;
    // Step 2.
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCol;
    // Step 3: mud.
    std::vector<eng::Ref<eng::Collider2D>> AllCols_3;
    std::vector<eng::Ref<OutlinePulse>> AllMudPulse_3;
    int currentMud_3 = 0;
    // Step 4.
    // Step 5: keys.
    std::vector<eng::Ref<eng::Collider2D>> AllCols_5;
    std::vector<eng::Ref<OutlinePulse>> AllKeyPulse_5;
    int currentKey_5 = 0;
    // Step 6: foam bottle.
    eng::Ref<eng::Object> ToolStep6Cap;
    eng::AssetRef CapOpen;
    eng::Ref<eng::Object> Foam;
    eng::Ref<eng::Object> FoamE;
    // Step 7.
    eng::Ref<eng::Object> Mix;
    eng::Ref<eng::Object> MixE;
    // Step 8.
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_8;
    // Step 9: keys back.
    eng::Ref<eng::Object> KeysPlace_9;
    eng::Ref<eng::Object> KeysPlace_9_Target;
    eng::Ref<eng::Object> LED;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false;

    void OnFirstFrame() override;
    eng::Routine FirstFrame();

    void StartStep1();
    void TrashThrownStep1();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void MudRemovedStep3();
    void EnableMudOutline();
    void DisableMudOutline();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep5();
    void KeyRemovedStep5();
    void EnableMudOutline5();
    void DisableMudOutline5();
    void Step5Done();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void StartStep9();
    void Step9Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level1Updated>& t);

private:
    steps::ToolStep Wipe(int n) const;  // step n's tool, follower, StepNCol and framing
    // Steps 3 and 5 end with the input off by hand on the tool.
    void EndCounted(const steps::ToolStep& step, const char* next, bool& ended);
    bool step3Ended_ = false, step5Ended_ = false;

    steps::StepKit kit_;
};

}  // namespace shine
