#pragma once
// Level 8, the bathroom floor, in six steps, every one offering three variants of its tool:
//   1 shower the muddy footprints off   2 pull the muddy water off with a wiper   3 foam the floor
//   (the screen fades and the close view of the tiles comes in)
//   4 scrub the grout with the floor scrubber   5 shower the soap off   6 wipe the water away
// Input is switched by hand on the tool; each done method frames the next step at once, the next start only
// slides the tool in. Shower and wiper are offered twice: showerIndex and wiperIndex say which slot a pick of
// that kind is for (set to 1 by the first slot's done method).
#include <functional>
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

class Level8 : public LevelData {
    ENG_COMPONENT(Level8, LevelData)
public:
    Level8();

    ZoomPos MainZoom;
    // Step 1: shower.
    eng::PerStep<ZoomPos, 6> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 6> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 6> ToolStepNFollow;
    eng::PerStep<eng::Ref<eng::Object>, 6> StepNCols;  // activated on arrival; step 5 has none of its own
    eng::PerStep<eng::Ref<eng::SpriteRenderer>, 2> MudUnderStepN;  // the mud shown under the dirt while it is washed
    std::vector<eng::Ref<PlayParticlesOnCollision>> showerColList;
    // Step 2: wiper.
    std::vector<eng::Ref<PlayParticlesOnCollision>> wiperColList;
    // Step 3: foam.
    eng::Ref<eng::Object> FoamLayer;
    eng::Ref<eng::Object> View1;
    eng::Ref<eng::Object> View2;
    std::vector<eng::Ref<PlayParticlesOnCollision>> foamColList;
    // Step 4: floor scrubber.
    std::vector<eng::Ref<PlayParticlesOnCollision>> FoamMixCols;
    // Step 5: shower.
    eng::PerStep<eng::Ref<eng::Object>, 5> LayerStepN;
    eng::Ref<eng::Object> LayerBlueSoap;
    eng::Ref<eng::Object> ShowerCols;
    // Step 6: wiper.
    eng::Ref<eng::SpriteRenderer> WaterUnderStep6;
    // Variant sets, each with where the template placed its three tools (taken on the first frame).
    UnlockScratchToolData showerUnlock1;
    std::vector<eng::Vec3> def_SPos_Shower1;
    UnlockScratchToolData wiperUnlock;
    std::vector<eng::Vec3> def_SPos_wiper;
    UnlockScratchToolData foamUnlock;
    std::vector<eng::Vec3> def_SPos_foam;
    UnlockScratchToolData floorScruberUnlock;
    std::vector<eng::Vec3> def_SPos_floorScrub;
    UnlockScratchToolData showerUnlock2;
    std::vector<eng::Vec3> def_SPos_Shower2;
    UnlockScratchToolData wiperUnlock2;
    std::vector<eng::Vec3> def_SPos_wiper2;
    int showerIndex = 0;  // 0: a shower pick is for step 1; 1: for step 5
    int wiperIndex = 0;   // 0: a wiper pick is for step 2; 1: for step 6
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false;
    // The popup's state is the machinery's; the property is the level's view of it.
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
    // Variant selection: the popup's report, and the press / release handlers the machinery hooks on the tools.
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level8>& t);

private:
    eng::Routine FirstFrame();
    // Step n (1-6): its tool field (the variant in hand), follow, colliders and variant slot.
    steps::ToolStep Step(int n);
    // Slide-in to local x after 0.5 s (steps after the first move the HUD first); on arrival input on by
    // hand, follow, colliders, `arrive`, the popup.
    void StartTool(int n, float x, std::function<void()> arrive = {});
    // Flag, follow off, input off by hand, `teardown`, the variant teardown, out to local x 10, the next
    // framing at once, `next` by name after `delay`, the step's event last.
    bool EndTool(int n, bool& guard, const ZoomPos& nextZoom, const char* next, float delay,
                 std::function<void()> teardown = {});
    // A sprite's alpha to 0 over 1 s after 1 s, then its object hidden.
    void FadeOut(const eng::Ref<eng::SpriteRenderer>& sr);

    steps::StepKit kit_;
    steps::ToolVariants variants_;
};

}  // namespace shine
