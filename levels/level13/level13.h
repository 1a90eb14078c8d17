#pragma once
// Level 13, the rusty knife, in ten steps (methods 1 to 6 and 8 to 11; there is no step 7, so the methods
// of 8 to 11 report k 7 to 10):
//   1 scrub the rust pieces off (counted, ends at a release)   2 pull the nails, drag the old handle away
//   3 drop the bare blade into the jar                          4 pour vinegar, let it soak, pull it out
//   5 brush the blade                 6 rinse it                 7 polish it (methods of 8)
//   8 sharpen it by swipes (methods of 9)                        9 put the new handle on (methods of 10)
//  10 set the new nails (methods of 11)
// Views: View1 (the knife) for steps 1-2, 5-7 and 9-10, View2 (the jar) for 3-4, View3 (the sharpener) for 8.
// Input is by hand and direct: on sets canDrag and the collider, off also clears the drag and the component.
#include <functional>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class Lvl13AddVinegar;
class OutlinePulse;
class Vorn_CameraFollow;

class Level13 : public LevelData {
    ENG_COMPONENT(Level13, LevelData)
public:
    Level13();

    ZoomPos MainZoom;
    eng::Ref<Lvl13AddVinegar> vinegarController;
    // Step 1: rust.
    eng::PerStep<ZoomPos, 10> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 9> ToolStepN;
    std::vector<eng::Ref<eng::Collider2D>> ItemColsStep1;
    std::vector<eng::Ref<OutlinePulse>> outlineRust;
    int currentItem = 0;
    // Step 2: old nails and handle.
    std::vector<eng::Ref<eng::Collider2D>> NailColsStep2;
    std::vector<eng::Ref<OutlinePulse>> NailPulse2;
    int currentNail = 0;
    eng::Ref<eng::Object> Handle;
    eng::Ref<eng::Object> HandleTarget;
    eng::Ref<eng::Collider2D> HandleColStep2;
    eng::Ref<BasicDrag> handleDrag;
    eng::Ref<eng::ParticleSystem> handleEffect;
    eng::Ref<eng::Object> View1;
    eng::Ref<eng::Object> View2;
    // Step 3: the blade into the jar.
    eng::PerStep<eng::Ref<eng::Object>, 9> HandAnimStepN;
    eng::Ref<eng::Object> Step3Col;
    eng::Ref<eng::Object> KnifeInJar;
    // Step 4: vinegar, soak, pull-out.
    eng::Ref<eng::Object> Bottle;
    eng::Ref<eng::Collider2D> BottleCol;
    eng::Ref<eng::ParticleSystem> acidParticles;
    eng::Ref<eng::AudioSource> acidSfx;
    eng::Ref<BasicDrag> knifeOutVorn;
    eng::Ref<eng::Collider2D> knifeOutCol;
    eng::Ref<eng::ParticleSystem> knifeDroplets;
    eng::Ref<OutlinePulse> knifeOutOutline;
    eng::Ref<eng::SpriteRenderer> knifeOutBody;
    eng::Ref<eng::SpriteRenderer> knifeOutWet;
    std::vector<eng::Ref<eng::SpriteRenderer>> LayersToFadeIn;
    eng::Ref<eng::Object> whiteBubble;
    eng::Ref<eng::Object> yellowBubble;
    // Step 5.
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;
    std::vector<eng::Ref<eng::Object>> EnableLayersStep5;
    std::vector<eng::Ref<eng::Object>> DisableObjsStep5;
    // Step 6.
    eng::Ref<eng::Object> Wet;
    eng::Ref<eng::Object> Mix;
    eng::Ref<eng::Object> MixE;
    eng::Ref<eng::Object> Shine;
    eng::Ref<eng::Object> SprayLayer7;
    // The seventh step (methods of 8).
    eng::Ref<eng::Object> LastLayer8;
    // Sharpening (methods of 9).
    eng::Ref<eng::Object> View3;
    eng::Ref<eng::Object> Sharp;
    eng::Ref<eng::Object> Shine_step9;
    // Reassembly (methods of 10 and 11) and the finale.
    eng::Ref<eng::Object> HandleLast;
    eng::Ref<eng::Object> HandleLastCol;
    ZoomPos LastZoom;
    eng::Ref<eng::Object> NailHolder;
    eng::Ref<eng::Object> NailHolderTargets;
    eng::AssetRef shineSfx;
    std::vector<eng::Ref<OutlinePulse>> NailPulse11;
    int currentNailStep11 = 0;
    eng::Ref<eng::Object> LastShine;
    bool isStep1Done = false, isStep2Done = false, isStep2bDone = false, isStep3Done = false, isStep4Done = false,
         isPutDown = false, isStep5Done = false, isStep6Done = false, isStep8Done = false, isStep9Done = false,
         isStep10Done = false, isStep11Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events and the support components.
    void RustRemovedStep1();
    void NailRemovedStep2();
    void NailsDone();
    void Step2Done();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void NailPlacedStep11();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level13>& t);

private:
    eng::Routine FirstFrame();
    // Scheduled by name, or reached through the tools' events.
    void StartStep1();
    void OnRustoutline();
    void OffRustoutline();
    void Step1Done();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void OpenCap();
    void KnifePicked();
    void MoveKnifeOut();
    void StartStep5();
    void StartStep6();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep11();
    void Step11Done();

    steps::ToolStep Step(int method) const;

    steps::StepKit kit_;
    bool step1Ended_ = false;   // Step1Done's own once (the counter set isStep1Done)
    bool step11Ended_ = false;  // Step11Done's own once
};

}  // namespace shine
