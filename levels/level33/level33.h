#pragma once
// Level 33, the birdhouse, in ten tool steps, k = the step's number:
//   1  the spiders sprayed off (counted to spidersTotal, ends at the release)
//   2  the cobwebs dusted
//   3  the twigs of the old nest raked off (counted to branchesTotal, hint outlines, ends at the release)
//   4  the moss scraped (its moss bits shown while the tool is in)
//   5, 6  scrubbed, the droppings sponged
//   7  foam on (the foam layer comes in as the step starts)
//   8  to 10  rinsed, dried, painted; then the HUD goes, the camera frames the house and a bird comes to it,
//      and the level completes 6 s after the last step.
// Every tool leaves at once to local x 10 and is put away once out.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level33 : public LevelData {
    ENG_COMPONENT(Level33, LevelData)
public:
    Level33();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> foamMix_R, foamMix_E;
    eng::PerStep<ZoomPos, 10> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> stepNCamFollow;  // step2CamFollow .. step10CamFollow
    // Step 1: the spiders.
    std::vector<eng::Ref<eng::Collider2D>> AllSpidersCols;
    std::vector<eng::Ref<OutlinePulse>> AllSpidersOutlines;
    bool spidersDone = false;
    int spidersThrown = 0;
    int spidersTotal = 9;
    eng::AssetRef insectKillSfx;
    // Step 3: the twigs.
    std::vector<eng::Ref<eng::Collider2D>> AllBranchesCols;
    std::vector<eng::Ref<OutlinePulse>> AllBranchesOutlines;
    bool branchesDone = false;
    int branchesThrown = 0;
    int branchesTotal = 50;
    eng::AssetRef branchesHitSfx;
    // Steps 4 and 7: shown while their tool is in.
    eng::Ref<eng::Object> moseObj, foamMixCol;
    // The ending.
    eng::Ref<eng::Object> BirdSfx;
    eng::Ref<eng::Animator> BirdIdle;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep10();
    void SpiderRemovedStep1();
    void SpiderKillSfx();
    void BrancheRemovedStep3();
    void EnableBranchesOutline();
    void DisableBranchesOutline();
    void Step1Done();
    void Step2Done();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void Step10Done();

    static void Reflect(eng::TypeBuilder<Level33>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    void Start(int n);
    // The step end every step shares: the next start by name (none: the ending's), its event; false when
    // the step had ended already.
    bool End(int n, bool& guard, const char* next);

    steps::StepKit kit_;
};

}  // namespace shine
