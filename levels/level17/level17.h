#pragma once
// Level 17, the wall fan unit, in seventeen steps. Its methods keep their own numbers; play order and k:
//   k 1 unscrew the four cover screws (1)      2 lift the cover away (2)      3 lift the fan out (3)
//     4 clear the leaves (4)                   5 clean the casing (5), then the parts on the bench (view2):
//     6 cobwebs off the cover (14)             7-10 dust, scrub, wash and polish grill and cover (6 to 9)
//    11-12 dust and wipe the fan (10, 11), then back to the unit (view1)
//    13 tap the sparking spot (19)             14 connect the four wires (view3; Level17_WireConnect, 20)
//    15 put grill, fan and cover back (21)     16 drive the four screws in (22)        17 polish it (17)
// The wiring shares the HUD slot of the spark: sixteen tool slots.
// Input is by hand (component, canDrag, collider); tools leave to local x 10 and are hidden there.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level17 : public LevelData {
    ENG_COMPONENT(Level17, LevelData)
public:
    Level17();

    ZoomPos MainZoom;
    eng::AssetRef TapSfx;
    eng::Ref<eng::Object> view1, view2, view3;
    eng::Ref<eng::ParticleSystem> starParticles, dustParticles, leavesParticles;
    eng::Ref<eng::Object> grill_parent, fan_parent, cover_parent;
    eng::PerStep<ZoomPos, 20> ZoomStepN;                  // 1 to 11, 14, 17, 19, 20
    eng::PerStep<eng::Ref<BasicDrag>, 22> ToolStepN;      // 1 to 11, 14, 17, 22
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 17> camN;   // camStep4, camFollow_6, ... (irregular names)
    eng::Ref<OutlinePulse> outCoverPluse;
    eng::AssetRef WhooshSfx, CoverRotateSfx, LeafSfx;
    eng::Ref<OutlinePulse> fanDirtPluse;
    std::vector<eng::Ref<eng::Collider2D>> leavesCols, dustCols4;
    std::vector<eng::Ref<eng::Collider2D>> bubblesCols;
    eng::Ref<eng::Object> foamGrill_E;
    std::vector<eng::Ref<eng::Collider2D>> webCols;
    eng::Ref<eng::Object> foamCover_E;
    eng::Ref<eng::Object> handTapObj;
    eng::Ref<eng::Collider2D> tapCol19;
    eng::Ref<eng::ParticleSystem> electicVFX;
    eng::Ref<eng::AudioSource> ElectricSparkSfx;
    eng::Ref<eng::Object> cleanFrame, cleanFrameWires, toolsLevel21;
    eng::Ref<eng::Collider2D> grillTarget_Col, fanTarget_Col, coverTarget_Col;
    eng::Ref<eng::Object> handInidcation;
    std::vector<eng::Ref<eng::Object>> screwIn;
    eng::Ref<eng::Object> fanClean;
    eng::Ref<eng::Object> FanOn;
    bool isStep1Done = false;
    int screw_removed = 0;
    int totalScrews = 4;
    bool isStep2Done = false, dustPar_played = false, isStep3Done = false, leavesParticle = false,
         isStep4Done = false;
    int leaves_removed = 0;
    int totalLeaves = 36;
    bool isStep5Done = false, isStep14Done = false, isStep6Done = false, isStep7Done = false, isStep8Done = false,
         isStep9Done = false, isStep10Done = false, isStep11Done = false, isStep19Done = false,
         isStep20Done = false;
    int screw_Inserted = 0;
    bool isStep22Done = false, isStep17Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events and the support components.
    void ScrewRemoved();
    void LeaveRemoved();
    void PlayLeafSfx();
    void PlayDustParticles();
    void OnPickFan();
    void Step1Done();
    void Step2Done();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step14Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();
    void Step11Done();
    void Step19Done();
    void Step20Done();
    // One of the three parts is back in place (the part's number, 0 to 2, as its binding passes it): the step
    // ends once, after the last of them.
    void Step21Done(int part);
    void Step22Done();
    void Step17Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level17>& t);

private:
    eng::Routine FirstFrame();
    // Scheduled by name.
    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep14();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void StartStep11();
    void StartStep19();
    void StartStep21();
    void StartStep17();

    // The tool step of method m, as its fields name it.
    steps::ToolStep Step(int m) const;
    void StartToolStep(int m);
    // The common end of a tool step: the bar, the follower, the guard, input off, out to local x 10 and hidden,
    // the next start by name. False when the step had already ended.
    bool EndToolStep(int m, bool& guard, const char* next, float delay);
    void Leave(BasicDrag* tool);
    void SlideParent(const eng::Ref<eng::Object>& part, float x, std::function<void()> arrived = {});
    int ScrewsToRemove() const;

    steps::StepKit kit_;
    steps::CountedFinish partsBack_;
};

}  // namespace shine
