#pragma once
// Level 25, the skateboard, in eight steps. The methods keep the board's own numbering; play order and k:
//   StartStep1  k 1  the rubbish into the dustbin (counted, ends at the last one)
//   StartStep4  k 3  the worn wheels pulled off (each counts at its first release, wherever it lands)
//   StartStep3  k 4  the old stickers scraped off
//   StartStep5  k 5  foam on (three foam variants)
//   StartStep6  k 6  scrubbed (three brush variants; the puffs follow the chosen brush's tip)
//   StartStep7  k 7  rinsed (three shower variants)
//   StartStep7B k 8  dried
//   StartStep9  k 9  the new wheels on, in two pairs
// No step reports k 2. Input is by hand: on sets canDrag and the collider, off also clears the drag and the
// component. Tools leave to local x -8 and stay active. The variant popup of steps 5-7 is filled as the tool
// arrives and first slides in at the tool's first release.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "kit/collision_actions.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class PlayParticlesOnCollision;
class Vorn_CameraFollow;

class Level25 : public LevelData {
    ENG_COMPONENT(Level25, LevelData)
public:
    // Steps by method number; 7B is kept at 8.
    static constexpr int k7B = 8;

    Level25();

    ZoomPos MainZoom;
    eng::AssetRef WhooshSfx;
    eng::PerStep<ZoomPos, 9> ZoomStepN;  // ZoomStep1, 3, 4, 5, 6, 7, 7B, 9
    // Step 1: the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    // The tool steps 3, 5, 6, 7 and 7B.
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCol;  // Step3Col, Step6Col, Step7BCol
    // Step 4: the loose parts.
    std::vector<eng::Ref<BasicDrag>> AllParts_4;
    std::vector<eng::Ref<OutlinePulse>> AllPartsOutlines_4;
    std::vector<bool> AllPartsStatus_4;
    int partRemoved_4 = 0;
    // Steps 5 to 7: the variants.
    UnlockScratchToolData FoamUnlock5;
    eng::Vec3 FoamUnlock5_DefPos{};
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_6;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_6, ObjsDisable_6;
    UnlockScratchToolData BrushUnlock6;
    eng::Vec3 BrushUnlock6_DefPos{};
    std::vector<eng::Ref<eng::Object>> ObjsEnable_7, ObjsDisable_7;
    UnlockScratchToolData ShowerUnlock7;
    eng::Vec3 ShowerUnlock7_DefPos{};
    // Step 9: the parts placed back.
    eng::Ref<eng::Object> PartHolder_9;
    std::vector<eng::Ref<eng::Object>> PartTargets_9;
    std::vector<eng::Ref<BasicDrag>> AllParts_9;
    std::vector<eng::Ref<OutlinePulse>> AllPartsOutlines_9;
    int partPlaced_9 = 0;
    bool isStep1Done = false, isStep4Done = false, isStep3Done = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false, isStep7BDone = false, isStep9Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events.
    void TrashThrownStep1();
    void PartPlaced_9();
    void Step3Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step7BDone();
    // Subscribed by the level to each loose part's release and press (i: its place in AllParts_4).
    void PartRemoved_4(int i);
    void DisableAnim(int i);

    // The variant machinery (lastIndex, canShowSelection, the pending hide).
    const steps::ToolVariants& variants() const { return variants_; }
    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level25>& t);

private:
    eng::Routine FirstFrame();
    void StartStep1();
    void Step1Done();
    void StartStep4();
    void Step4Done();
    void StartStep3();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep7B();
    void StartStep9();
    void Step9Done();
    // Brings AllParts_9 entries `first` and `first + 1` to the holder and arms them 0.5 s later.
    void ShowPair(size_t first);

    // The pieces of a tool step as the fields name them, by method number (k7B for 7B); `withCol` false
    // leaves the step's collider object out (7B leaves it on at its end).
    steps::ToolStep Step(int method, bool withCol = true);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int foam_ = -1, brush_ = -1, shower_ = -1;  // the variant steps' numbers in variants_
    // Their counters reach these once; a second call (a template binding them too) must not schedule twice.
    bool step4Ended_ = false, step9Ended_ = false;
};

}  // namespace shine
