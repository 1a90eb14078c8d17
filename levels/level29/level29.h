#pragma once
// Level 29, the bathtub with the clogged drain, in seven steps. The methods keep the tub's own labels (there
// is no step 3); k is the place in play order:
//   StartStep1  k 1  the rubbish into the dustbin that slides in (no tool, no HUD advance)
//   StartStep2  k 2  the picker comes down onto the clog and pulls it out; the dirty water drains and the
//                    cockroaches run out of the drain 2 s later
//   StartStep4  k 3  the cockroaches sprayed (three sprays), ending at the release after the last one
//   StartStep5  k 4  scrubbed (three brushes; the puffs follow the chosen brush's tip)
//   StartStep6  k 5  foamed (three foams)
//   StartStep7  k 6  the taps descaled
//   StartStep8  k 7  rinsed (three showers), then the wet sheen fades, the tub shines and the level completes
// Field families are indexed by the step label (ToolStepN[4] is "ToolStep4").
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween_components.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class CollisionActionHandler;
class OutlinePulse;
class PlayParticlesOnCollision;
class Vorn_CameraFollow;

class Level29 : public LevelData {
    ENG_COMPONENT(Level29, LevelData)
public:
    Level29();

    ZoomPos MainZoom;
    // Step 1: the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<eng::Object>> AllTrashInner;  // hidden while its item is held
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    // Step 2: the picker.
    eng::PerStep<ZoomPos, 8> ZoomStepN;  // "ZoomStep2", "ZoomStep4" .. "ZoomStep8"
    eng::Ref<eng::Object> Picker;
    eng::Ref<eng::Object> PickerPlaced;
    eng::Ref<eng::tween::TweenComponent> Clog;
    eng::Ref<eng::Animator> DirtyWaterAnimator;
    std::vector<eng::Ref<eng::tween::PathAnimation>> AllCockroachesPaths;
    eng::AssetRef GrapperPlaceSfx;
    // Steps 4 to 8: the tools.
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;                   // "ToolStep4" .. "ToolStep8"
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> ToolStepNCameraFollow;  // "ToolStep4CameraFollow" ..
    eng::PerStep<eng::Ref<eng::Object>, 8> StepNCol;                  // "Step5Col", "Step7Col"
    // Step 4: the cockroaches.
    eng::AssetRef CockroachClip;
    std::vector<eng::Ref<eng::Collider2D>> AllCockroachCols;  // its length is the step's total
    std::vector<eng::Ref<OutlinePulse>> AllCockroachOutlines;
    std::vector<eng::Ref<CollisionActionHandler>> AllCockroachesActions;
    bool cockroachDone = false;
    int cockroachThrown = 0;
    UnlockToolData InsectUnlock4;
    std::vector<eng::Vec3> InsectUnlock4_DefPos;
    // Steps 5, 6 and 8: the other variant sets.
    std::vector<eng::Ref<PlayParticlesOnCollision>> Particles_5;
    UnlockScratchToolData BrushUnlock5;
    std::vector<eng::Vec3> BrushUnlock5_DefPos;
    UnlockScratchToolData FoamUnlock6;
    std::vector<eng::Vec3> FoamUnlock6_DefPos;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8, ObjsDisable_8;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_8_Complete;
    std::vector<eng::Ref<eng::SpriteRenderer>> LayersToFadeComplete_8;
    UnlockScratchToolData ShowerUnlock8;
    std::vector<eng::Vec3> ShowerUnlock8_DefPos;
    bool isStep1Done = false, isStep2Done = false, isStep4Done = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false, isStep8Done = false;

    // The variant machinery's level-wide state.
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }

    void OnFirstFrame() override;

    void StartStep1();
    void TrashThrownStep1();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep4();
    void CockroachRemovedStep4();
    void CockroachSfxPlay();
    void Step4Done();
    void StartStep5();
    void Step5Done();
    void StartStep6();
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    // The variant popup's report and the press / release hooks the machinery puts on the variant tools.
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level29>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of the tool step labelled `n` (4 to 8), with its variant block where it offers one.
    steps::ToolStep Step(int n);
    void HookTrash();

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int insect_ = -1, brush_ = -1, foam_ = -1, shower_ = -1;  // the variant steps' numbers in variants_
};

}  // namespace shine
