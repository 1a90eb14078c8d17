#pragma once
// Level 27, the fish tank, in fifteen steps; play order and k:
//   StartStep1  k 1   the spiders sprayed away (three insect-spray variants; counted, ends at the release)
//   StartStep2  k 2   the tank's hood dusted
//   StartStep2B k 3   the old tube light pulled off (its first release)
//   StartStep3A k 4   the floating muck netted (the net opens while held)
//   StartStep3  k 5   the dirty water pumped out (motor switch, hose lowered, pump)
//   StartStep4  k 6   the glass wiped; the view turns to the inside of the tank
//   StartStep5  k 7   the old rubbish into the bin (counted, over 1 s after the last)
//   StartStep6  k 8   foam on (three foam variants)
//   StartStep7  k 9   scrubbed
//   StartStep8  k 10  rinsed; the clean look fades in and the view turns back
//   StartStep9A -     the sand bag put in (no HUD move, no event: it shares 9B's icon)
//   step 9B     k 11  the sand raked flat
//   StartStep9C k 12  the decorations placed
//   StartStep10 k 13  clean water pumped in
//   StartStep11 k 14  the fish poured in; the new tube light comes down and the level completes
// The panel of the variant steps is filled as the tool arrives and first slides in at the tool's first
// release; a press takes it out at once. A variant swapped out goes back to the step's one waiting place.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"

namespace eng {
class AudioSource;
}

namespace shine {

class BasicDrag;
class CollisionActionHandler;
class OutlinePulse;
class PipeBoneMatcher;
class Vorn_AnimControl;
class Vorn_CameraFollow;

class Level27 : public LevelData {
    ENG_COMPONENT(Level27, LevelData)
public:
    // The lettered steps' places in the step families (numbers keep their own).
    static constexpr int k2B = 12, k3A = 13, k9A = 14, k9B = 15;

    Level27();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1, View2, CLEAN, DIRTY;
    eng::PerStep<ZoomPos, 15> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 15> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 15> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 15> StepNCol;  // Step2Col, Step3ACol, Step4Col, Step7Col
    // Step 1: the spiders.
    eng::Ref<eng::Object> ToolStep1Tip;
    eng::AssetRef SpiderClip;
    std::vector<eng::Ref<eng::Collider2D>> AllSpidersCols;
    std::vector<eng::Ref<OutlinePulse>> AllSpidersOutlines;
    std::vector<eng::Ref<CollisionActionHandler>> AllCockroachesActions;
    bool spidersDone = false;
    int spidersThrown = 0;
    int spidersTotal = 3;
    UnlockToolData InsectUnlock1;
    eng::Vec3 InsectUnlock1_DefPos{};
    // Step 2B: the old tube light.
    eng::Ref<eng::AudioSource> ToolStep2B_Source;
    eng::Ref<eng::Object> Tubelight;
    eng::Ref<eng::Collider2D> TubelightCol;
    eng::Ref<OutlinePulse> TubelightOutline;
    eng::AssetRef TapClip;
    // Step 3A: the tool's two looks.
    eng::Ref<eng::Object> ToolStep3A_Simple, ToolStep3B_Picked;
    // Steps 3 and 10: the pipe-and-motor pumps.
    eng::PerStep<eng::Ref<eng::Object>, 10> PipeHolderN;  // PipeHolder, PipeHolder_10
    eng::PerStep<eng::Ref<Vorn_AnimControl>, 10> ToolStepNAnimControl;
    eng::PerStep<eng::Ref<eng::Collider2D>, 10> ToolStepNCol;
    eng::PerStep<eng::Ref<PipeBoneMatcher>, 10> boneMatcher_N;
    eng::PerStep<eng::Ref<eng::Object>, 10> Motor_N, HandAnim_N;
    eng::PerStep<eng::Ref<eng::SpriteRenderer>, 10> Motor_NHandle;
    eng::PerStep<eng::Ref<eng::Collider2D>, 10> Motor_NHandleToggle;
    eng::PerStep<eng::Ref<eng::AudioSource>, 10> Motor_NHandleSource;
    std::vector<eng::Ref<eng::SpriteRenderer>> Overlays_3;
    eng::Ref<eng::Object> FrameTopForWipe;
    // Step 5: the rubbish.
    eng::Ref<eng::Object> TrashHolder;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    // Step 6: the foam variants.
    UnlockScratchToolData FoamUnlock6;
    eng::Vec3 FoamUnlock6_DefPos{};
    // Step 8: the clean layer.
    eng::Ref<eng::SpriteRenderer> CleanLayerSR;
    // Steps 9A and 9B: the hints.
    eng::Ref<eng::Object> Indication_9A, Indication_9B;
    // Step 10's end and step 11.
    std::vector<eng::Ref<eng::Object>> ObjsEnable, ObjsDisable;
    eng::Ref<eng::Object> FrameTopForWipe_10;
    eng::Ref<eng::Animator> WaterDropAnimator;
    eng::Ref<eng::Object> Bowl;
    eng::Ref<eng::Object> TubelightFixed;
    bool isStep1Done = false, isStep2Done = false, isStep2BDone = false, isStep3ADone = false, isStep3Done = false,
         isStep4Done = false, isStep5Done = false, isStep6Done = false, isStep7Done = false, isStep8Done = false,
         isStep9ADone = false, isStep9BDone = false, isStep9CDone = false, isStep10Done = false,
         isStep11Done = false;

    void OnFirstFrame() override;

    // Scheduled by name.
    void StartStep1();
    void StartStep2();
    void StartStep2B();
    void StartStep3A();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9A();
    void StartStep9C();
    void StartStep10();
    void StartStep11();
    // Reached by the template's events and the tools' releases.
    void SpiderRemovedStep1();
    void SpiderSfxPlay();
    void TrashThrownStep5();
    void MotorOn_3();
    void MotorOn_10();
    void Step1Done();
    void Step2Done();
    void Step2BDone();
    void Step3ADone();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9ADone();
    void Step9BDone();
    void Step9CDone();
    void Step10Done();
    void Step11Done();

    // The variant machinery (lastIndex, canShowSelection).
    const steps::ToolVariants& variants() const { return variants_; }
    steps::ToolVariants& variants() { return variants_; }
    static void Reflect(eng::TypeBuilder<Level27>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n);
    void StartPump(int n);
    void EndPump(int n);
    void BeginStep9B();

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int insect_ = -1, foam_ = -1;  // the variant steps' numbers in variants_
};

}  // namespace shine
