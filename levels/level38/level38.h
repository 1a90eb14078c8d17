#pragma once
// Level 38, the dog, in eight steps (k = the method's number):
//   k 1  StartStep1  the rubbish picked out of its coat (Level38_Itempick), then the gum pulled off (Vorn_Sticky);
//                    the trash and the gum count against one total, and no HUD slot opens
//   k 2  StartStep2  the dried mud knocked off (counted, ends at the tool's release)
//   k 3  StartStep3  the coat brushed
//   k 4  StartStep4  shampooed (the foam comes in with the tool)
//   k 5  StartStep5  scrubbed
//   k 6  StartStep6  rinsed
//   k 7  StartStep7  blow-dried, the dryer held on the coat (Level38_TapandHold; the dry coat shows)
//   k 8  StartStep8  towelled; the level completes 1.5 s later
// The tools are scene objects (their BasicDrag looked up where needed); they leave to world x -10 at once.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;
class Vorn_Sticky;

class Level38 : public LevelData {
    ENG_COMPONENT(Level38, LevelData)
public:
    Level38();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> fur;
    eng::PerStep<ZoomPos, 8> ZoomStepN;                          // ZoomStep1 .. ZoomStep8
    // Step 1: the rubbish, then the gum.
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    eng::Ref<OutlinePulse> gumOutline;
    eng::Ref<Vorn_Sticky> bdSticky;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Steps 2 to 8: the tools and their followers.
    eng::PerStep<eng::Ref<eng::Object>, 8> ToolStepN;            // ToolStep2 .. ToolStep8
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> stepNCamFollow;  // step2CamFollow .. step8CamFollow
    // Step 2: the mud.
    std::vector<eng::Ref<OutlinePulse>> AllMudPulse;
    std::vector<eng::AssetRef> mudClean;
    int totalMudPieces = 71;
    int piecesCleaned = 0;
    eng::Ref<eng::Object> foam;
    eng::Ref<eng::Object> foamMixE;
    eng::Ref<eng::SpriteRenderer> DryHair;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void TrashThrownStep1();
    void Step1Done();
    void StartStep2();
    void OnMudPieceCleaned();
    void PlayMudSfx();
    void EnableMudOutline1();
    void DisableMudOutline1();
    void Step2Done();
    void StartStep3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep5();
    void Step5Done();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();

    // The trash reports that bring the gum in: one fewer than the total (the gum is its last piece), and no
    // more than the template's trash items.
    int gumAfter() const;
    static void Reflect(eng::TypeBuilder<Level38>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    void StartToolStep(int n);
    void EndToolStep(int n, bool& guard, const char* next, float delay);

    steps::StepKit kit_;
};

}  // namespace shine
