#pragma once
// Level 28, the pool, in ten steps (play order and k):
//   StartStep1    k 1   the rubbish into the dustbin (counted, ends at the last one)
//   StartStep2    k 2   the dirty water pumped out (the pump's handle; Lvl28WaterPump drives the bar)
//   StartStep2Sub k 3   the ladder lifted out (its first release)
//   StartStep2a   k 4   the leaves picked off the floor (the picker)
//   StartStep3    k 5   washed (three shower variants)
//   StartStep4    k 6   foamed (three foam variants)
//   StartStep5    k 7   the foam scrubbed
//   StartStep6    k 8   rinsed (three shower variants again: one kind in two steps, told apart by stepNo)
//   StartStep7    k 9   the ladder put back
//   StartStep8    k 10  refilled with clean water by itself, then the level completes
// Tools and everything that leaves go to the left (x -8). The variant steps' tools carry pool followers.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_AnimControl;
class Vorn_CameraFollow;
class Vorn_CameraFollow_Pool;

class Level28 : public LevelData {
    ENG_COMPONENT(Level28, LevelData)
public:
    Level28();

    ZoomPos MainZoom;
    // Step 1: the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<eng::SpriteRenderer>> AllTrashShadow;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    int trashThrown = 0;
    int trashTotal = 5;
    // Framings of steps 2 to 7 (ZoomStep2 .. ZoomStep7), and of the two extra steps.
    eng::PerStep<ZoomPos, 7> ZoomStepN;
    ZoomPos ZoomStep2Sub, ZoomStep2a;
    // Step 2: the pump.
    eng::Ref<Vorn_AnimControl> ToolStep2;
    eng::Ref<eng::Collider2D> ToolStep2Col;
    eng::Ref<eng::Object> waterPump;
    eng::Ref<eng::Object> waterPumpIndication;
    eng::Ref<eng::SpriteRenderer> waterDrity;
    // Step 2Sub: the ladder out.
    eng::Ref<BasicDrag> Ladder;
    eng::Ref<OutlinePulse> LadderOutline;
    eng::AssetRef LadderNoShadow;
    eng::AssetRef MetalCageOut;
    // Step 2a: the picker.
    eng::Ref<eng::Object> Picker;
    eng::Ref<eng::Object> PickerActual;
    eng::AssetRef GrapperPlaceSfx;
    // Steps 3 to 7: the tools (ToolStep3 .. ToolStep7), the pool followers of 3, 4 and 6, the plain one of 5.
    eng::PerStep<eng::Ref<BasicDrag>, 7> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow_Pool>, 6> toolNCam;
    eng::Ref<Vorn_CameraFollow> tool5Cam;
    UnlockScratchToolData ShowerUnlock3, FoamUnlock4, ShowerUnlock6;
    std::vector<eng::Vec3> ShowerUnlock3_StartPos, FoamUnlock4_StartPos, ShowerUnlock6_StartPos;
    eng::Ref<eng::Object> FoamLayer, FoamLayerE;
    eng::Ref<eng::SpriteRenderer> foamMix_E, foamMix_R;
    eng::Ref<eng::Object> ladderTarget;
    // Step 8: the refill.
    eng::Ref<eng::SpriteRenderer> waterClean;
    eng::Ref<eng::Object> ToolStep8;
    eng::Ref<eng::AudioSource> Source_8;
    eng::Ref<eng::ParticleSystem> WaterShower;

    bool trashDone = false;
    bool isStep1Done = false, isStep2Done = false, isStep2SubDone = false, isStep2aDone = false, isStep3Done = false,
         isStep4Done = false, isStep5Done = false, isStep6Done = false, isStep7Done = false, isStep8Done = false;
    int stepNo = 3;  // which shower step a shower pick belongs to

    void OnFirstFrame() override;

    // Reached by the template's events.
    void TrashThrownStep1();
    void PumpPressed();
    void WaterSucked_2();
    void Step2aDone();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    // Scheduled by name.
    void StartStep1();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep2Sub();
    void Step2SubDone();
    void StartStep2a();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void Step8Done();

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level28>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n);
    // The step's pool follower on once the camera stands still (a follower cuts a framing move it did not start).
    void PoolFollowOn(int n);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int shower3_ = -1, foam4_ = -1, shower6_ = -1;  // the variant steps' numbers in variants_
    // The pump's two entries may both be bound: the step ends once, and the water's move runs once.
    bool step2Ended_ = false, waterMoving_ = false;
};

}  // namespace shine
