#pragma once
// Level 23, the bathroom sink, in thirteen steps (k 1 to 13 in play order; methods 1A, 1B (Step1Done), 2 to 10,
// and two events in step 11):
//   1 tap the soap bottle off the tap; a wrench comes in: drop it on the loose valve and turn it till it seats
//   2 the rubbish off the counter into the bin (counted, ends at the total, held or not)
//   3 a net catches the five bits floating in the basin (counted, ends at the release)
//   4 drag the drain cover off: the standing water drains
//   5 the grabber flies in and pulls the hair out of the drain
//   6-11 six cleaning tools, each with its camera follower (foam on, foam scrubbed, rinse, ...)
//  12 a second wrench on the valve turns it out, and the old valve leaves (k 12, a second after it is free)
//  13 the new valve dropped onto the tap; the level completes a second later, camera where it is
// Steps 1B to 4 share one framing (ZoomStep1B). Input through LevelData::ToolInputToggle; the rubbish only has its
// collider and canDrag switched, and the first wrench and the grabber keep the input their template gives them.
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

class Level23 : public LevelData {
    ENG_COMPONENT(Level23, LevelData)
public:
    // The cleaning steps 5 to 10 run one script; 11 is the last framing.
    static constexpr int kFirstClean = 5, kLastClean = 10;

    Level23();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> foamMix_E;
    eng::Ref<eng::Object> foamMix_R;
    eng::Ref<eng::SpriteRenderer> foam_E;
    // Step 1A: the tap, the wrench and the valve plug.
    ZoomPos ZoomStep1A;
    eng::Ref<eng::Collider2D> TapRemoveCol;
    eng::Ref<OutlinePulse> TapRemoveOutline;
    eng::Ref<BasicDrag> ToolStep1A;
    eng::Ref<OutlinePulse> ToolStep1AOutline;
    eng::Ref<OutlinePulse> ToolStep1ATarget;
    eng::Ref<OutlinePulse> Plug1AOutline;
    eng::Ref<eng::Object> PlugStatic;
    eng::Ref<OutlinePulse> PlugStaticOutline;
    eng::Ref<eng::Object> PlugAnim;
    eng::Ref<eng::Object> Water2;
    eng::Ref<eng::Object> Water2Sfx;
    eng::AssetRef PlugPlaceSfx;
    // Step 1B: the rubbish.
    ZoomPos ZoomStep1B;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 2: the floating pieces.
    eng::Ref<BasicDrag> ToolStep2;
    std::vector<eng::Ref<eng::Collider2D>> AllSmallPieces;
    std::vector<eng::Ref<OutlinePulse>> AllPieacsOutlines;
    bool piecesDone = false;
    int piecesThrown = 0;
    int piecesTotal = 5;
    eng::AssetRef itemPick_Sfx1;
    // Step 3: the cover and the drain.
    eng::Ref<eng::SpriteRenderer> waterRend;
    eng::Ref<eng::Object> waterPivot;
    eng::Ref<BasicDrag> ToolStep3;
    eng::Ref<eng::Collider2D> sinkCover_Col;
    eng::Ref<OutlinePulse> sinkCover_Outline;
    eng::Ref<eng::Object> waterMask;
    eng::AssetRef WaterDrainSfx;
    // Step 4: the grabber.
    eng::Ref<eng::Object> pickerTool_start;
    eng::Ref<eng::Object> pickerTool;
    eng::AssetRef GrapperPlaceSfx;
    // Steps 5 to 10: the cleaning tools, each with its framing and follower.
    eng::PerStep<ZoomPos, 11> ZoomStepN;                       // "ZoomStep5" .. "ZoomStep11"
    eng::PerStep<eng::Ref<BasicDrag>, kLastClean> ToolStepN;    // "ToolStep5" .. "ToolStep10"
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, kLastClean> camStepN;  // "camStep5" .. "camStep10"
    eng::Ref<eng::Object> FoamR, FoamE;
    eng::Ref<eng::Object> Step10Col;
    // Step 11: the old valve out, the new one in.
    eng::Ref<BasicDrag> ToolStep11A;
    eng::Ref<OutlinePulse> ToolStep11AOutline;
    eng::Ref<eng::Object> PlugStill;
    eng::Ref<eng::Object> PlugToRemove;
    eng::Ref<BasicDrag> ToolStep11;
    eng::Ref<eng::Object> Tool11Hand;
    eng::Ref<eng::Object> Tool11Target;
    // Guards (plain state).
    bool isTapRemoved = false;
    bool isStep1ADone = false, isStep1Done = false, isStep2Done = false, isStep3Done = false;
    bool coverPicked = false;
    eng::PerStep<bool, 11> isStepNDone;  // steps 4 to 11

    void OnFirstFrame() override;

    // Reached by the template's events, or scheduled by name.
    void StartStep1A();
    void TapRemoved1A();
    void PlugPlaced_1A();
    void Step1ADone();
    void StartStep1B();
    void TrashThrownStep1();
    void Step1Done();
    void StartStep2();
    void PieceThrownStep2();
    void Step2Done();
    void StartStep3();
    void CoverPicked();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartCleanStep(int n);  // StartStep5 .. StartStep10
    void CleanStepDone(int n);   // Step5Done .. Step10Done
    void StartStep11();
    void ToolPlaced11A();
    void PlugRemove_11();
    void MoveInTool11();
    void Step11Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level23>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep CleanStep(int n) const;
    void ToolSequence1A();

    steps::StepKit kit_;
    bool plugRemoved_ = false;  // PlugRemove_11's own once
};

}  // namespace shine
