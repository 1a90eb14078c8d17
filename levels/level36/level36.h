#pragma once
// Level 36, the garden bench, in eleven steps. The methods keep the bench's own numbers (no 3, 5 or 6); k counts
// the steps in play order:
//   1   k 1   the fallen branches knocked off (counted, ends on the release)
//   2   k 2   the moss scraped off
//   4   k 3   the grime scrubbed
//   7   k 4   the dust wiped, a hand showing the cloth
//   8   k 5   a newspaper laid under the bench, a hand showing it
//   9   k 6   the bench painted; the newspaper goes afterwards
//   10  k 7   the bushes beside it trimmed (counted, ends on the release)
//   11  k 8   the leaves blown off the path by the blower on its hose cart
//   12  k 9   foamed, 13 k 10 rinsed, 14 k 11 dried: the camera zooms with the tool's height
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
class Vorn_CameraFollow_Pool;

class Level36 : public LevelData {
    ENG_COMPONENT(Level36, LevelData)
public:
    Level36();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 14> ZoomStepN;  // ZoomStep1, 2, 4, 7 .. 14
    // Step 1: the branches.
    eng::Ref<BasicDrag> ToolStep1;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 11> stepNCamFollow;  // step1CamFollow .. step11CamFollow
    std::vector<eng::Ref<eng::Collider2D>> AllBranchesCols;
    std::vector<eng::Ref<OutlinePulse>> AllBranchesOutlines;
    bool branchesDone = false;
    int branchesThrown = 0;
    int branchesTotal = 17;
    eng::AssetRef branchesHitSfx;
    // The tool objects of steps 2 .. 14 (11: its BasicDrag).
    eng::PerStep<eng::Ref<eng::Object>, 14> ToolStepN;  // 2, 4, 7, 8, 9, 10, 12, 13, 14
    eng::Ref<eng::Object> moseCol;
    eng::Ref<eng::Object> ClothHandTut;
    eng::Ref<eng::Object> newspaperTarget;
    eng::Ref<eng::Object> NewspaperHandTut;
    // Step 10: the bushes.
    std::vector<eng::Ref<eng::SpriteRenderer>> bushLayers;
    eng::AssetRef bushCutSfx;
    std::vector<eng::Ref<OutlinePulse>> AllBushesPulse;
    int totalBushes = 0;
    int bushesCut = 0;
    // Step 11: the blower on its hose cart.
    eng::Ref<eng::Object> ToolStep11_parent;
    eng::Ref<BasicDrag> ToolStep11;
    eng::Ref<eng::Object> linerend_pipe;
    std::vector<eng::Ref<OutlinePulse>> AllLeavesPulse;
    // Steps 12 .. 14: followed by the zooming camera.
    eng::PerStep<eng::Ref<Vorn_CameraFollow_Pool>, 14> stepNPoolFollow;  // step12CamFollow .. step14CamFollow
    bool isStep1Done = false, isStep2Done = false, isStep4Done = false, isStep7Done = false, isStep8Done = false,
         isStep9Done = false, isStep10Done = false, isStep11Done = false, isStep12Done = false,
         isStep13Done = false, isStep14Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void BrancheRemovedStep1();
    void EnableBranchesOutline();
    void DisableBranchesOutline();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep4();
    void Step4Done();
    void StartStep7();
    void DisableHandTut();
    void Step7Done();
    void StartStep8();
    void DisableHandTutNewspaper();
    void Step8Done();
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void OnBushCut();
    void PlayBushCutSfx();
    void Step10Done();
    void StartStep11();
    void Step11Done();
    void StartStep12();
    void Step12Done();
    void StartStep13();
    void Step13Done();
    void StartStep14();
    void Step14Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level36>& t);

private:
    eng::Routine FirstFrame();
    // The tool of step n (its BasicDrag, found on the tool object).
    BasicDrag* Tool(int n) const;
    steps::ToolStep Step(int n) const;
    // A tool step's start with the level's order: the camera first, then the HUD.
    void Start(const steps::ToolStep& s);
    // Steps 12 .. 14: the zooming follower on once the framing has ended, off at the end.
    void StartPooled(int n);
    void EndPooled(int n, bool& guard, const char* next);

    steps::StepKit kit_;
};

}  // namespace shine
