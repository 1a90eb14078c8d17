#pragma once
// Level 30, the garden birdbath, in six steps. The methods are numbered 1, 2, 4, 5, 6 and 7 (no step 3);
// play order and k:
//   StartStep1  k 1  the moss brushed off (its tufts knocked away by the brush's head)
//   StartStep2  k 2  the mud clods scraped off (counted, ends at the release)
//   StartStep4  k 3  foam on
//   StartStep5  k 4  rinsed; the last of the foam fades
//   StartStep6  k 5  dried; the stars come out
//   StartStep7  k 6  the basin filled with clean water; back to the whole birdbath and the completion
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

class Level30 : public LevelData {
    ENG_COMPONENT(Level30, LevelData)
public:
    Level30();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 7> ZoomStepN;                          // ZoomStep1, 2, 4 .. 7
    eng::PerStep<eng::Ref<BasicDrag>, 7> ToolStepN;               // ToolStep1, 2, 4 .. 7
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 7> ToolStepNCameraFollow;  // 1, 4, 5, 6, 7
    eng::PerStep<eng::Ref<eng::Object>, 7> StepNCol;              // Step1Col, Step5Col, Step7Col
    // Step 1: the moss.
    eng::Ref<eng::Object> MossHolder;
    // Step 2: the mud.
    std::vector<eng::Ref<eng::Collider2D>> MudCols_2;
    std::vector<eng::Ref<OutlinePulse>> MudOutlines_2;
    int currentMud = 0;
    // Steps 5 and 6.
    std::vector<eng::Ref<eng::SpriteRenderer>> SRsToFade_5Out;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_6, ObjsDisable_6;
    std::vector<eng::Ref<eng::SpriteRenderer>> SRsToFade_6;
    eng::Ref<eng::Object> Stars_6;
    bool isStep1Done = false, isStep2Done = false, isStep4Done = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void StartStep2();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    // Bound in the template.
    void Step1Done();
    void MudRemovedStep2();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    // Added to the mud tool's events by the level.
    void Step2Done();
    void DisableMudOutline_2();
    void EnableMudOutline_2();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level30>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int method) const;
    // Every sprite of `srs`: its tweens killed, its alpha to 0 over 1 s after 1 s.
    static void FadeOutLater(const std::vector<eng::Ref<eng::SpriteRenderer>>& srs);

    steps::StepKit kit_;
    // The mud step's end runs once even when a release and a second report both reach it.
    bool step2Ended_ = false;
};

}  // namespace shine
