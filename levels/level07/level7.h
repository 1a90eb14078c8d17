#pragma once
// Level 7, the muddy bicycle helmet, first build, in nine steps (the step methods skip 8, so the last two report
// k = 8 and 9):
//   1 scrape the caked mud off (counted; three scrapers in the popup)   2 shower the dust off
//   3 scrub the wet mud     4 foam it     5 brush the foam in     6 rinse the lather off
//   7 open the glue and glue the sole    9 wipe the stains     10 polish it
// Input is switched by hand on each tool. The scraper popup opens whatever the two variant switches hold;
// a swapped-out scraper goes straight back to the place the step's scraper had on the first frame.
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
class Vorn_CameraFollow;

class Level7 : public LevelData {
    ENG_COMPONENT(Level7, LevelData)
public:
    Level7();

    ZoomPos MainZoom;
    // Step 1: scraper, mud.
    eng::PerStep<ZoomPos, 10> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 10> ToolStepN;  // [1] is the scraper in play: each variant pick writes it
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 10> ToolStepNFollow;
    std::vector<eng::Ref<OutlinePulse>> AllPulse_1;
    std::vector<eng::Ref<eng::Collider2D>> AllCols_1;
    int currentMud = 0;
    UnlockToolData ScrapperStep1;
    eng::Vec3 ScrapperStep1_DefPos{};
    // Step 2.
    eng::Ref<eng::Object> ShowerCols;
    // Step 3.
    eng::Ref<eng::Object> WetMudCols;
    // Step 4.
    eng::Ref<eng::Object> FoamCols;
    eng::Ref<eng::Object> FoamBack;
    eng::Ref<eng::Object> FoamMix;
    // Step 5.
    eng::Ref<eng::Object> BrushCols;
    // Step 6.
    // Step 7: the glue bottle.
    eng::Ref<eng::Object> ToolStep7Cap;
    eng::Ref<eng::Object> GlueFilling7;
    eng::Ref<eng::Object> GlueCols7;
    eng::AssetRef CapOpen;
    eng::Ref<eng::Object> GlueCol8;
    // Step 9: stains.
    eng::Ref<eng::Object> StainCols;
    // Step 10.
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep9Done = false, isStep10Done = false;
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
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    // Variant selection: the popup's report, and the press / release handlers the machinery hooks on the scraper.
    void ToolUnlocked(int i);
    void ShowSelection() { variants_.ShowSelection(); }
    void HideSelection() { variants_.HideSelection(); }

    const steps::ToolVariants& variants() const { return variants_; }
    static void Reflect(eng::TypeBuilder<Level7>& t);

private:
    eng::Routine FirstFrame();
    // The scrapers of the set (the one in play first), each once.
    std::vector<BasicDrag*> Scrapers() const;

    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int scraperSlot_ = 0;
    bool step1Ended_ = false;  // Step1Done's own once: the counter set isStep1Done at the last piece
};

}  // namespace shine
