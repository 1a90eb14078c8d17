#pragma once
// Level 19, the washing machine, in fourteen steps (k = the method number):
//   1 tap the door open                    2 drag the clothes out into the basket
//   3 the trash into the second basket (counted, ends at once)
//   4 kill the cockroaches walking their paths (counted, ends at the release)
//   5-13 nine cleaning tools, the views swapping between the front (View1) and the back (View2) under a fade
//        after every step but the last, the body layers changing as they go
//  14 the sticker onto the clean machine (Lvl19PlaceItem), then the whole machine and the completion
// Input is switched by hand: on is canDrag and the collider, off also clears isDragging and the drag component.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_components.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level19 : public LevelData {
    ENG_COMPONENT(Level19, LevelData)
public:
    Level19();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1, View2;
    eng::PerStep<ZoomPos, 14> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 14> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 13> camN;  // Vorn_cam4, step5Cam, ... Vorn_cam13
    // Step 1: the door.
    eng::Ref<eng::Collider2D> TapCol;
    eng::Ref<eng::Object> Body1, Body2;
    eng::Ref<eng::Object> clothInMachine;
    eng::Ref<OutlinePulse> doorOutline;
    eng::AssetRef DoorOpenSfx;
    // Step 2: the clothes.
    eng::Ref<eng::Object> Basket;
    eng::Ref<BasicDrag> Clothes;
    eng::Ref<OutlinePulse> ClothesOutline;
    // Step 3: the trash.
    eng::Ref<eng::Object> BasketStep3;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 4: the cockroaches.
    std::vector<eng::Ref<eng::tween::PathAnimation>> AllPaths;
    std::vector<eng::Ref<eng::Collider2D>> AllCockroachesCols;
    std::vector<eng::Ref<OutlinePulse>> AllCockroachesOutlines;
    bool cockroachesDone = false;
    int cockroachesThrown = 0;
    int cockroachesTotal = 9;
    eng::AssetRef cockroachKill;
    // Steps 5 to 13: the cleaning and the body layers.
    std::vector<eng::Ref<eng::Collider2D>> dustColStep5, dustColStep6, step11Cols, step12Cols;
    eng::Ref<eng::Object> bodyFungus_T, bodyFungusBot_T, bodyRust_T, bodyFoam_T, bodyPaintScratch_T, bodyFoam_F;
    eng::Ref<eng::Object> bodySilver_T, paintPaper_normal, paintPaper_white;
    // Step 14: the sticker (ToolStep14).
    eng::Ref<eng::Object> stickerTarget;

    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false,
         isStep11Done = false, isStep12Done = false, isStep13Done = false, isStep14Done = false;

    void OnFirstFrame() override;

    // Scheduled by name, or reached through the template's events and the sticker placement.
    void StartStep1();
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void TrashThrownStep3();
    void Step3Done();
    void StartStep4();
    void CockroachRemovedStep4();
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
    void StartStep11();
    void Step11Done();
    void StartStep12();
    void Step12Done();
    void StartStep13();
    void Step13Done();
    void StartStep14();
    void Step14Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level19>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    // Steps 5 to 13: one shape. EndCleaning turns the tool off and sends it out, deactivating it as it leaves;
    // `swap` (steps 5 to 12) runs under the fade that follows, before the next start.
    void StartCleaning(int n);
    bool EndCleaning(bool& guard, int n);
    void SwapViews(int n, bool frontAfter);

    steps::StepKit kit_;
};

}  // namespace shine
