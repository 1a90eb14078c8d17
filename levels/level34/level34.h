#pragma once
// Level 34, the buried chest, in eleven steps (k = method number; each StartStepN from 2 on moves the HUD):
//   1  the metal detector swept until it locks onto the chest (done at the release after the lock-on)
//   2  the soil dug off the lid
//   3  the hook dropped onto the chest's ring (3a), then the winch cranked until the chest is up (3b);
//      one step event, after the cut to the chest on the ground
//   4  the mud brushed off
//   5  the chain lock broken by two hammer taps
//   6  the rust ground off, 7 the dust washed off, 8 the chest dried
//   9  the masking paper laid on the lid
//   10 the chest rolled with fresh paint
//   11 the paper peeled off at its first release; the chest opens and the level completes 4 s later
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level34 : public LevelData {
    ENG_COMPONENT(Level34, LevelData)
public:
    Level34();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 10> ZoomStepN;  // ZoomStep1 .. ZoomStep10 (3: the crank's)
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;  // 1, 2, 4, 6 .. 10
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNCameraFollow;  // 1, 2, 4, 6, 7, 8, 10
    eng::PerStep<eng::Ref<eng::Object>, 6> StepNCol;  // Step2Col, Step4Col, Step6Col
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 10> ObjsEnable_N;  // 4, 6, 7, 10
    eng::Ref<eng::Object> Arrow;
    // Step 3.
    ZoomPos ZoomStep3a;
    eng::Ref<BasicDrag> HookDrag;
    eng::Ref<eng::Object> HookIndication;
    eng::Ref<OutlinePulse> HookOutline;
    eng::Ref<eng::Object> ToolStep3;
    eng::Ref<eng::Object> RingMask;
    eng::Ref<eng::Animator> PulleyAnimator;
    eng::Ref<eng::Object> Pulley;
    std::vector<eng::Ref<eng::Object>> Chest;
    eng::Ref<eng::SpriteRenderer> DustBack;
    eng::AssetRef CartInClip;
    // Step 5.
    eng::Ref<eng::Collider2D> ChainPartCol_5;
    eng::Ref<eng::Object> Indication_5;
    std::vector<eng::Ref<eng::SpriteRenderer>> ChainPartsSR_5;
    // Step 9.
    eng::Ref<eng::Object> ToolStep9Target;
    eng::Ref<eng::Object> PaperPlaced_9;
    eng::Ref<eng::Object> HandIndication_9;
    // Steps 10 and 11.
    eng::Ref<eng::SpriteRenderer> SR_tofade10;
    std::vector<eng::Ref<eng::Object>> ObjsDisable_10;
    ZoomPos ZoomStep10_Complete;
    eng::Ref<BasicDrag> PaperDrag_10;
    eng::Ref<eng::Object> PaperIndication_10;
    eng::Ref<eng::SpriteRenderer> PaperDragSR_10;
    eng::Ref<eng::Object> PaperPainted_10;
    eng::Ref<eng::Object> PaperCrunch_10;
    eng::Ref<eng::Object> ChestPaint;
    eng::Ref<eng::Object> ChestAnim;
    eng::AssetRef PaperRemove;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false,
         isStep11Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events.
    void Step1Done();
    void Step2Done();
    void HookPlaced_3();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void Step11Done();
    // Reached by name.
    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep3b();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep11();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level34>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of tool step n as the fields name them (k = n).
    steps::ToolStep Step(int n) const;
    // The hint handlers of the paper of step 9 and the peel of step 11.
    void HidePaperHint();
    void ShowPaperHint();
    void CrumplePaper();

    steps::StepKit kit_;
};

}  // namespace shine
