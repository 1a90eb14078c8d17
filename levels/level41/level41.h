#pragma once
// Level 41, the moon lander, in eleven steps. The methods keep the lander's own numbering; play order and k:
//   StartStep1   k 1   the cracked crust scrubbed off the cabin (counted, ends at the release)
//   StartStep4   k 2   moon dust brushed off
//   StartStep5A  k 3   the grime washed off; then the view swaps to the lander's leg side
//   StartStep5   k 4   the rusty scrap knocked off the leg bay (counted, ends at the release)
//   StartStep6   k 5   the bay ground clean
//   StartStep7   k 6   the new leg dropped onto its mount
//   StartStep8   k 7   the joint welded; the seam fades in
//   StartStep9   k 8   the weld soot wiped off
//   StartStep11  k 9   the bay painted (the spray's colour follows the panel it is over)
//   StartStep10  k 10  the cracked porthole tapped out
//   StartStep12  k 11  the antenna dropped onto the roof; back to the whole lander and the completion
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level41 : public LevelData {
    ENG_COMPONENT(Level41, LevelData)
public:
    // Step 5A's place in the step families.
    static constexpr int k5A = 13;

    Level41();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, k5A> ZoomStepN;                          // ZoomStep1, 4, 5A, 5, 6 .. 12
    eng::PerStep<eng::Ref<BasicDrag>, k5A> ToolStepN;               // ToolStep1, 4, 5A, 5, 6, 7, 8, 9, 11, 12
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, k5A> ToolStepNCameraFollow;  // 1, 4, 5A, 5, 6, 8, 9, 11
    // Step 1: the cracks.
    std::vector<eng::Ref<eng::Collider2D>> CrackCols_1;
    std::vector<eng::Ref<OutlinePulse>> CrackOutlines_1;
    int currentCrack_1 = 0;
    // Step 4.
    eng::Ref<eng::Object> Step4Cols;
    // Step 5A and its view swap.
    std::vector<eng::Ref<eng::Object>> ObjsEnable_5A, ObjsDisable_5A;
    // Step 5: the scrap.
    std::vector<eng::Ref<eng::Collider2D>> ScrapCols_5;
    std::vector<eng::Ref<OutlinePulse>> ScrapOutlines_5;
    int currentScrap_5 = 0;
    // Step 7: the part dropped onto its place.
    eng::Ref<eng::Object> ToolStep7Indication;
    // Step 8: the weld.
    eng::Ref<OutlinePulse> Indication_8;
    eng::Ref<eng::SpriteRenderer> WeldedSR;
    // Step 9.
    eng::Ref<OutlinePulse> Indication_9;
    // Step 10: the glass.
    eng::Ref<eng::Collider2D> ItemCols_10;
    std::vector<eng::Ref<OutlinePulse>> Outlines_10;
    eng::Ref<eng::Object> GlassIndication_10;
    int currentItem_10 = 0;
    // Step 11: the paint.
    std::vector<eng::Ref<eng::ParticleSystem>> PaintParticles_11;
    std::vector<eng::Ref<eng::ParticleSystem>> ColorWhite_11, ColorOrange_11;
    eng::Ref<eng::SpriteRenderer> GrindSr;
    // Step 12: the last part.
    eng::Ref<eng::Object> Indication_12;
    bool isStep1Done = false, isStep4Done = false, isStep5ADone = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false, isStep11Done = false,
         isStep12Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep4();
    void StartStep5A();
    void StartStep5();
    void Step5Done();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void StartStep11();
    void StartStep10();
    void StartStep12();
    // Bound in the template.
    void CrackRemovedStep1();
    void Step4Done();
    void Step5ADone();
    void ScrapRemovedStep5();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void Step9Done();
    void SetColorToWhite_11();
    void SetColorToOrange_11();
    void Step11Done();
    void Step10Done();
    void Step12Done();
    // The hint outlines of the counted steps (the tool's press and release).
    void EnableCrackOutline_1();
    void DisableCrackOutline_1();
    void EnableCrackOutline_5();
    void DisableCrackOutline_5();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level41>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of a tool step as the fields name them, by method number (k5A for 5A).
    steps::ToolStep Step(int method) const;
    // A dropped part's hint: hidden at a press, shown again at a release unless the part is over its place.
    void HookIndication(BasicDrag* tool, const eng::Ref<eng::Object>& hint);
    // Every paint spray takes the start colours of `from`, element by element.
    void PaintFrom(const std::vector<eng::Ref<eng::ParticleSystem>>& from);

    steps::StepKit kit_;
    // The counted steps' ends run once even when a release and a second report both reach them.
    bool step1Ended_ = false, step5Ended_ = false;
};

}  // namespace shine
