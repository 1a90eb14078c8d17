#pragma once
// Level 6, the muddy trainer, in eight steps:
//   1 scrape the caked mud pieces off (counted, ends at a release)   2 knock the loose chunks off with a duster
//   3 brush the dirt off        4 shower it        5 foam it        6 work the foam in with a brush
//   7 shower the foam off       8 wipe it dry with a sponge
// Every step offers three variants of its tool through the HUD's popup (each variant has its own home, the
// popup hides 0.55 s into a press). Input is switched by hand on the tool. From step 5 on the numbers in the
// tool, framing and follow fields run one ahead of the step (ToolStep6 is step 5's tool); there is no 5.
// The scrapers' Lvl6RemoveMud report each piece to MudRemovedStep1; the dusters' knock chunks off unreported.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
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

class Level6 : public LevelData {
    ENG_COMPONENT(Level6, LevelData)
public:
    Level6();

    ZoomPos MainZoom;
    // Step 1: scraper, mud pieces.
    eng::PerStep<ZoomPos, 9> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 9> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 9> ToolStepNCameraFollow;
    std::vector<eng::Ref<eng::Collider2D>> AllCols;  // one per piece; their number is the step's total
    std::vector<eng::Ref<OutlinePulse>> AllMudPulse;
    int currentMud = 0;
    // Step 2: duster.
    eng::Ref<eng::Object> ChunkCols;
    // Step 3: brush.
    eng::Ref<eng::Object> DirtCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> dirtColList;
    // Step 4: shower.
    eng::Ref<eng::Object> DirtCols2;
    // Step 5: foam.
    eng::Ref<eng::Object> FoamCols;
    // Step 6: foam-mixing brush.
    eng::Ref<eng::Object> FoamCols2;
    std::vector<eng::Ref<PlayParticlesOnCollision>> foam2ColList;
    // Step 7: shower.
    eng::Ref<eng::Object> ShowerCols;
    // Step 8: sponge.
    eng::Ref<eng::Object> WipeCols;
    // Variant sets in step order, and where the template placed each set's three tools (first frame).
    UnlockToolData scraperUnlock;
    std::vector<eng::Vec3> def_SPos_Scraper;
    UnlockScratchToolData brushUnlock;
    std::vector<eng::Vec3> def_SPos_brush;
    UnlockScratchToolData brushUnlock2;
    std::vector<eng::Vec3> def_SPos_brush2;
    UnlockScratchToolData showerUnlock2;
    std::vector<eng::Vec3> def_SPos_shower2;
    UnlockScratchToolData foamUnlock;
    std::vector<eng::Vec3> def_SPos_foam;
    UnlockScratchToolData foamMixUnlock;
    std::vector<eng::Vec3> def_SPos_foamMix;
    UnlockScratchToolData showerUnlock;
    std::vector<eng::Vec3> def_SPos_shower;
    UnlockScratchToolData spongeUnlock;
    std::vector<eng::Vec3> def_SPos_sponge;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false;
    // The popup's state lives in the variant machinery; these are the level's view of it.
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }

    void OnFirstFrame() override;

    void StartStep1();
    void MudRemovedStep1();
    void DisableMudOutline();
    void EnableMudOutline();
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
    // Variant selection: the popup's report, and the press / release handlers the machinery hooks on the tools.
    void ToolUnlocked(int i) { variants_.ToolUnlocked(i); }
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    // The mud total in force: the pieces of AllCols that are set (at least 1 once the level has started).
    int MudTotal() const { return mudTotal_; }
    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level6>& t);

private:
    eng::Routine FirstFrame();
    // Step n (1-8) as its fields name it: the tool in hand, follow, collider object, the variant popup.
    steps::ToolStep Step(int n);
    void StartTool(int n, const ZoomPos* zoom);
    // Input and follow off, out to local x 10, variant teardown, collider object off, the camera to `zoom`,
    // the next step by name after 1 s, the step's event.
    bool EndTool(int n, bool& guard, const ZoomPos& zoom, const char* next, std::function<void()> teardown = {});
    void CountComplete();
    std::vector<BasicDrag*> Scrapers() const;

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int mudTotal_ = 0;
    bool step1Ended_ = false;  // Step1Done's own guard: the counter's flag is set before the finishing release
};

}  // namespace shine
