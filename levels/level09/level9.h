#pragma once
// Level 9, the rusty road sign, in ten steps:
//   1 brush the dirt off       2 foam it            3 shower the foam off      4 grind the rust (rotating grinder)
//   5 prime it (rotating roller; then the screen fades and the primed sign replaces the rusty one)
//   6 polish it with a cloth   7 paint the white face   8 the red border   9 the symbol   10 the stand
// Steps 1, 2, 3, 6 and 7 offer three variants of their tool through the HUD's popup (each variant its own
// home, the popup hides 0.55 s into a press). Steps 1 to 3 switch input through ToolInputToggle, the others
// by hand on the tool; every tool leaves to local x -10.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"

namespace shine {

class BasicDrag;
class PlayParticlesOnCollision;
class Vorn_CameraFollow;
class Vorn_ToolRotate;

class Level9 : public LevelData {
    ENG_COMPONENT(Level9, LevelData)
public:
    Level9();

    ZoomPos MainZoom;
    // Step 1: brush.
    eng::PerStep<ZoomPos, 10> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNFollow;
    eng::Ref<eng::Object> BrushCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> dirtColList;
    UnlockScratchToolData BrushStep1;
    std::vector<eng::Vec3> BrushStep1_DefPos;
    // Step 2: foam.
    eng::Ref<eng::Object> FoamLayer;
    UnlockScratchToolData FoamUnlock;
    std::vector<eng::Vec3> FoamStep2_DefPos;
    // Step 3: shower.
    eng::Ref<eng::Object> ClothCols;
    eng::Ref<eng::Object> BeforeFoamLayer;
    eng::Ref<eng::Object> FoamLayer3;
    UnlockScratchToolData showerUnlock;
    std::vector<eng::Vec3> ShowerStep2_DefPos;
    // Step 4: grinder.
    eng::PerStep<eng::Ref<Vorn_ToolRotate>, 5> ToolStepNRotate;
    eng::Ref<eng::Object> GrinderCols;
    // Step 5: primer roller.
    eng::Ref<eng::Object> PaintApplyLayer;
    eng::Ref<eng::Object> AfterRust;
    // Step 6: cloth.
    eng::Ref<eng::Object> AfterPaint;
    eng::Ref<eng::Object> Stand;
    eng::Ref<eng::Object> ClothCols6;
    std::vector<eng::Ref<PlayParticlesOnCollision>> clothColList;
    UnlockScratchToolData clothUnlock;
    std::vector<eng::Vec3> ClothStep6_DefPos;
    // Step 7: the white face.
    eng::Ref<eng::Object> WhiteBgToPaint;
    UnlockScratchToolData paintUnlock1;
    std::vector<eng::Vec3> PaintStep7_DefPos;
    // Step 8: the red border.
    eng::Ref<eng::Object> RedBorder;
    eng::Ref<eng::SpriteRenderer> RedBorderOutline;
    // Step 9: the symbol.
    eng::Ref<eng::Object> Sign;
    eng::Ref<eng::SpriteRenderer> SignOutline;
    // Step 10: the stand.
    eng::Ref<eng::Object> StandToPaint;
    eng::Ref<eng::Object> StandWithNoPaint;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false;
    // The variant popup's state is the machinery's (lastIndex never reset here); the property is the level's view.
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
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
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    // Variant selection: the popup's report, and the press / release handlers the machinery hooks on the tools.
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level9>& t);

    // The delays of the step table, from a done method (timings the play-through checks).
    static constexpr float kNextStep = 1;         // every step but 5, and the completion after step 10
    static constexpr float kFadeAt = 1.5f;        // after Step5Done: the screen fades out ...
    static constexpr float kPaintSwapAt = 2.6f;   // ... the primed sign replaces the rusty one while covered ...
    static constexpr float kStep6After = 2.5f;    // ... and step 6 starts this long after that (5.1 s in all)
    static constexpr float kReframeAgain = 0.5f;  // the camera is sent to MainZoom a second time

private:
    eng::Routine FirstFrame();
    // Step n (1-10): tool field (the variant in hand), follow, input mode, its variant slot's popup.
    steps::ToolStep Step(int n);
    // The tool in over 0.5 s after 0.5 s to local `x`; on arrival `arrive`, then the popup where the step has one.
    void StartTool(int n, float x, std::function<void()> arrive = {});
    // Guard, input and follow off, `teardown` before the variant teardown, out to local x -10, the step's event;
    // then the camera to `next` (null: none) and the next start by name.
    bool EndTool(int n, bool& guard, const ZoomPos* next, const char* nextStep, std::function<void()> teardown = {});
    // Sets with fewer than three tools, or tips and brush sizes short of them, are named here once.
    void CheckVariantSets() const;

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int slotOfStep_[11];  // the variant slot of each step, -1 where it has none
};

}  // namespace shine
