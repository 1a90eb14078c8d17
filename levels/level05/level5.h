#pragma once
// Level 5, the trophy, first build, in eight steps:
//   1 dust the cobwebs off     2 scrape the caked mud off (counted)   3 shower it     4 brush a lather in
//   5 brush the lather off     6 foam it                              7 shower the foam off   8 polish it
// Every step offers three variants of its tool through the HUD's popup (one home per step, the popup hides
// at once on a press). Step 2 counts the pieces against mudCount from the template and ends at once, or at
// the release of the scraper in hand while it is held. Input goes through ToolInputToggle.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"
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

class Level5 : public LevelData {
    ENG_COMPONENT(Level5, LevelData)
public:
    Level5();

    ZoomPos MainZoom;
    // Step 1: duster.
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;
    eng::Ref<eng::Object> WebCols;
    std::vector<eng::Ref<PlayParticlesOnCollision>> dustCols;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> stepN_follow;
    // Step 2: scraper.
    int mudCount = 0;  // the template's; at least 1
    int mudCleaned = 0;
    std::vector<eng::AssetRef> mudSfx;
    std::vector<eng::Ref<OutlinePulse>> AllMudPulse;
    std::vector<eng::Ref<CollisionActionHandler>> AllMudScript;
    // Step 3: shower.
    eng::PerStep<ZoomPos, 7> ZoomStepN;
    // Step 4: first brush.
    // Step 5: second brush.
    eng::Ref<eng::Object> mudRestore;
    eng::Ref<eng::Object> mudErase;
    eng::Ref<eng::SpriteRenderer> trophyDirt1;
    eng::Ref<eng::SpriteRenderer> trophyDirt2;
    eng::Ref<eng::Object> step5Col;
    // Step 6: foam.
    // Step 7: shower again.
    eng::Ref<eng::Object> foamRestore;
    eng::Ref<eng::Object> foamErase;
    eng::Ref<eng::SpriteRenderer> trophyWet;
    // Step 8: cloth.
    eng::Ref<eng::SpriteRenderer> waterFlooor;
    eng::Ref<eng::ParticleSystem> stars;
    int showerIndex = 0;  // 1 from step 7: the second shower step takes the shower picks
    // Variant sets, and the place of each step's tool in the template (taken on the first frame).
    UnlockScratchToolData dusterUnlock;
    eng::Vec3 def_SPos_duster{};
    UnlockToolData scraperUnlock;
    eng::Vec3 def_SPos_scraper{};
    UnlockScratchToolData showerUnlock;
    eng::Vec3 def_SPos_shower{};
    UnlockScratchToolData brush1Unlock;  // step 4 (brush4)
    eng::Vec3 def_SPos_brush1{};
    UnlockScratchToolData brush2Unlock;  // step 5 (brush1)
    eng::Vec3 def_SPos_brush2{};
    UnlockScratchToolData foamUnlock;
    eng::Vec3 def_SPos_foam{};
    UnlockScratchToolData showerUnlock2;
    eng::Vec3 def_SPos_shower2{};
    UnlockScratchToolData clothUnlock;
    eng::Vec3 def_SPos_cloth{};
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false;
    int currentToolIndex = 0;  // the slot the popup reported last
    int lastIndex() const { return variants_.lastIndex; }
    bool canShowSelection() const { return variants_.canShowSelection(); }
    void canShowSelection(bool value) { variants_.setCanShowSelection(value); }

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void OnMudPieceCleaned();
    void PlayMudSfx();
    void DisableMudOutline();
    void EnableMudOutline();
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
    void ToolUnlocked(int i);
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level5>& t);

private:
    eng::Routine FirstFrame();
    // Step n (1-8): its tool field (the variant in hand), follow and variant slot.
    steps::ToolStep Step(int n);
    // The mud total in force: mudCount, or the number of pieces when the template's count is below 1.
    int MudTotal() const { return mudTotal_; }
    void StartTool(int n, float x, std::function<void()> arrive = {});
    bool EndTool(int n, bool& guard, float exitDelay, const char* next, std::function<void()> teardown = {});

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int mudTotal_ = 1;
};

}  // namespace shine
