#pragma once
// Level 26, the bed, in twelve steps (k in play order):
//   k 1   StartStep1   dusted (three duster variants; the dust puffs follow the chosen duster's tip)
//   k 2   StartStep2   the trash into the bin that slid in (counted)
//   k 3   StartStep3   the cloths taken away (counted)
//   k 4   StartStep4   the pillows taken away, whose second removal frees the mattress and brings the
//                      cockroaches out, then the mattress (counted together)
//   k 5   StartStep5   the cockroaches sprayed (three spray variants; counted, ends at the spray's release)
//   k 6   StartStep6   scraped (three scraper variants)
//   k 7   StartStep7   sanded
//   k 8   StartStep8   ground (three grinder variants)
//   k 9   StartStep9   the brush dipped into the varnish, then the frame varnished
//   k 10  StartStep9B  polished
//   k 11  StartStep10  (the bed out of view) the floor under it brushed (three brush variants)
//   k 12  StartStep11  (the bed back) the new bedding placed, one item at a time: one HUD slot per item
// The tools leave to world x -8 (the dipped brush to local x -10); the bin to world x -10.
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
class Vorn_ToolRotate;

class Level26 : public LevelData {
    ENG_COMPONENT(Level26, LevelData)
public:
    // Step 9B's place in the step families.
    static constexpr int k9B = 12;

    Level26();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> BED;
    eng::Ref<eng::Object> Shadow1, Shadow2;
    eng::Ref<eng::SpriteRenderer> bedPolished;
    eng::PerStep<ZoomPos, 12> ZoomStepN;                           // ZoomStep1 .. ZoomStep11, ZoomStep9B
    eng::PerStep<eng::Ref<BasicDrag>, 12> ToolStepN;               // 1, 5 to 10, 9B (step 2's is the bin)
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 12> ToolStepNCameraFollow;  // 1, 6 to 10, 9B
    eng::PerStep<eng::Ref<eng::Object>, 12> StepNCol;              // Step1Col, Step6Col, Step10Col
    // Step 1: the duster variants.
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_1;
    UnlockScratchToolData DusterStep1;
    std::vector<eng::Vec3> DusterStep1_DefPos;
    // Step 2: the bin and the trash.
    eng::Ref<eng::Object> ToolStep2;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 3: the cloths.
    std::vector<eng::Ref<BasicDrag>> AllCloths;
    std::vector<eng::Ref<OutlinePulse>> AllClothOutlines;
    bool clothDone = false;
    int clothThrown = 0;
    int clothTotal = 5;
    // Step 4: the pillows, then the mattress.
    std::vector<eng::Ref<BasicDrag>> Pillows;
    std::vector<eng::Ref<OutlinePulse>> PillowOutlines;
    eng::Ref<BasicDrag> mattress;
    eng::Ref<OutlinePulse> mattressOutline;
    bool pillowDone = false;
    int pillowThrown = 0;
    int pillowTotal = 3;
    // Step 5: the cockroaches and the spray variants.
    std::vector<eng::Ref<CollisionActionHandler>> AllCockroachesActions;
    std::vector<eng::Ref<eng::Collider2D>> AllCockroachesCols;
    std::vector<eng::Ref<OutlinePulse>> AllCockroachesOutlines;
    bool cockrochDone = false;
    int CockroacheThrown = 0;
    int CockroacheTotal = 5;
    eng::AssetRef insectKillSfx;
    UnlockToolData InsectStep5;
    std::vector<eng::Vec3> InsectStep5_DefPos;
    // Step 6: the scraper variants.
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_6;
    UnlockScratchToolData BrushStep6;
    std::vector<eng::Vec3> BrushStep6_DefPos;
    // Step 8: the grinder variants.
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8, ObjsDisable_8;
    UnlockScratchToolData GrinderStep8;
    std::vector<eng::Vec3> GrinderStep8_DefPos;
    // Step 9: the dip.
    eng::Ref<eng::Object> ToolStep9Target1, ToolStep9Target2;
    eng::Ref<Vorn_ToolRotate> ToolStep9_ToolRotate;
    eng::Ref<eng::SpriteRenderer> ToolStep9_Dip_SR;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_9, ObjsDisable_9;
    eng::Ref<eng::Object> Solution, SolutionCap;
    eng::AssetRef CapOpen, DipClip;
    // Step 10: the brush variants.
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_10;
    UnlockScratchToolData BrushStep10;
    std::vector<eng::Vec3> BrushStep10_DefPos;
    // Step 11: the items.
    std::vector<eng::Ref<BasicDrag>> AllItems_11;
    std::vector<eng::Ref<eng::Object>> Indication_11, AllItemTargets_11;
    int currentItem_11 = 0;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep9BDone = false,
         isStep10Done = false, isStep11Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void TrashThrownStep2();
    void Step2Done();
    void StartStep3();
    void ClothThrownStep3();
    void Step3Done();
    void StartStep4();
    void FoamThrownStep4();
    void Step4Done();
    void StartStep5();
    void CockroacheKillStep5();
    void Step5Done();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void StartStep9();
    void Step9Done();
    void StartStep9B();
    void Step9BDone();
    void StartStep10();
    void Step10Done();
    void StartStep11();
    void ItemPlaced_11();
    void Step11Done();

    // The variant machinery (lastIndex, canShowSelection, the pending hide) and its handlers.
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }
    const steps::ToolVariants& variants() const { return variants_; }
    // The step 4 total the template's pillows and mattress can reach.
    int pillowReachable() const;
    static void Reflect(eng::TypeBuilder<Level26>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of a tool step by method number (k9B for 9B).
    steps::ToolStep Step(int method);
    // Slides item i of step 11 in and shows its target and hint.
    void BringItem(size_t i);
    // The pieces of a counted toolless step: input on, outlines pulsing.
    void ArmItems(const std::vector<eng::Ref<BasicDrag>>& items, const std::vector<eng::Ref<OutlinePulse>>& outlines);
    // Steps 3 and 4: the HUD, the framing, the items armed; their end (guard, next start 0.25 s later, event).
    void StartItems(int n, const std::vector<eng::Ref<BasicDrag>>& items,
                    const std::vector<eng::Ref<OutlinePulse>>& outlines);
    void EndItems(bool& guard, int k, const char* next);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int duster_ = -1, insect_ = -1, scraper_ = -1, grinder_ = -1, brush_ = -1;  // variant steps in variants_
    bool step11Ended_ = false;  // Step11Done is scheduled once; a second call must not complete twice
};

}  // namespace shine
