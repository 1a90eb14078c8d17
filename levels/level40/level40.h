#pragma once
// Level 40, the bank vault, in fourteen steps (method labels, then k):
//   1   k 1   the door dusted
//   2   k 2   the tape strips rubbed off (counted, ends on the release)
//   3   k 3   the alarm box pulled away, the vault opened by a tap, its rubbish into the bin
//   4   k 4   both hinges cut: the saw dropped on each hinge, then swiped
//   5   k 5   the rust flakes scraped off (counted, ends on the release)
//   6   k 6   the frame ground smooth
//   7A, 7B, 7C  k 7-9  the new door on its holder, welded at three places, the torch carried between them
//   7_2 k 10  primer sprayed
//   8   k 11  polished
//   9   k 12  the cash put back into the basket
//   10  k 13  the keypad wiped, in the second view
//   11  k 14  the new alarm box fitted; its light comes on and the level ends 5 s later
// The alarm part of k 3 moves the HUD once more, so fifteen icons.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;
class Vorn_Clamp;

class Level40 : public LevelData {
    ENG_COMPONENT(Level40, LevelData)
public:
    // Family slots of the lettered steps (the numbered ones sit at their number).
    static constexpr int k7A = 12, k7B = 13, k7C = 14, k7_2 = 15;

    Level40();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 15> ZoomStepN;  // ZoomStep1 .. 11 (7: position A), ZoomStep7B, 7C, 7_2
    eng::PerStep<eng::Ref<BasicDrag>, 15> ToolStepN;                 // 1, 2, 4, 5, 6, 7A .. 7_2, 8, 10, 11
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 15> ToolStepNCameraFollow;  // 1, 2, 5, 6, 7A .. 7_2, 8, 10
    eng::PerStep<eng::Ref<eng::Object>, 10> StepNCol;                // Step1Col, Step10Col
    // k 2: the tapes.
    std::vector<eng::Ref<eng::Collider2D>> AllTapesCols_2;
    std::vector<eng::Ref<OutlinePulse>> AllTapesOutlines_2;
    int currentTape_2 = 0;
    eng::Ref<eng::Object> Indication2;
    // k 3: the alarm, the vault and its rubbish.
    ZoomPos ZoomStep3a, ZoomStep3b;
    eng::Ref<BasicDrag> AlarmDrag;
    eng::Ref<OutlinePulse> AlarmOutline;
    eng::Ref<eng::Object> AlarmParticles;
    eng::Ref<eng::Collider2D> VaultOpenCollider;
    eng::Ref<eng::Object> VaultOpenIndication;
    std::vector<eng::Ref<eng::Object>> EnableObjs_3, DisableObjs_3;
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    eng::AssetRef DoorOpenSfx;
    // k 4: the hinges (index 1 and 2).
    ZoomPos ZoomStep4b, ZoomStep4c;
    eng::Ref<Vorn_Clamp> ToolStep4Clamp;
    eng::Ref<eng::Object> Indication1;
    eng::PerStep<eng::Ref<OutlinePulse>, 2> HingeN;
    eng::PerStep<eng::Ref<eng::Collider2D>, 2> HingeNCol;
    eng::PerStep<std::vector<eng::Ref<eng::Object>>, 2> EnableObjs_HingeN, DisableObjs_HingeN;
    eng::PerStep<eng::Ref<eng::Object>, 2> SawIndicationN;
    eng::PerStep<eng::Ref<eng::Animator>, 2> HingeNAnimator;
    eng::PerStep<eng::Ref<eng::Object>, 2> HingeNBody, HingeNTool;
    eng::PerStep<eng::Ref<eng::Object>, 2> SawPlaceN;
    // k 5: the scrap.
    std::vector<eng::Ref<eng::Collider2D>> ScrapCols_5;
    std::vector<eng::Ref<OutlinePulse>> ScrapOutlines_5;
    int currentScrap_5 = 0;
    // k 7 to 10.
    eng::Ref<eng::Object> DoorHolder;
    eng::Ref<eng::Object> Indication_7A, Indication_7B, Indication_7C;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_7_2;
    // k 12: the basket.
    eng::Ref<eng::Object> Basket_9;
    eng::Ref<eng::Object> BasketTarget_9;
    std::vector<eng::Ref<BasicDrag>> Items_9;
    std::vector<eng::Ref<OutlinePulse>> ItemsOutline_9;
    std::vector<eng::Ref<eng::Object>> EnableObjs_9, DisableObjs_9;
    eng::AssetRef DoorCloseSfx;
    // k 13, 14.
    std::vector<eng::Ref<eng::Object>> DisableObjs_10, EnableObjs_10_2;
    eng::Ref<OutlinePulse> ToolStep11Indication;
    eng::Ref<eng::Object> Indication_11;
    eng::Ref<eng::SpriteRenderer> AlarmOn;
    // Done flags (plain state).
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, alarmDone = false, isStep4Done = false,
         sawPlaced = false, isStep5Done = false, isStep6Done = false, isStep7ADone = false, isStep7BDone = false,
         isStep7CDone = false, isStep7_2Done = false, isStep8Done = false, isStep9Done = false;
    int itemsDone9 = 0;
    bool isStep10Done = false, isStep11Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void Step1Done();
    void StartStep2();
    void TapeRemoved_2();
    void EnableOutline2();
    void DisableOutline2();
    void Step2Done();
    void StartStep3();
    void AlarmRemoved();
    void VaultOpen_3();
    void MoveInBasket();
    void TrashThrownStep3();
    void Step3Done();
    void StartStep4();
    void Saw1Placed_4();
    void Saw1Done_4();
    void Saw2Placed_4();
    void Saw2Done_4();
    void Step4Done();
    void StartStep5();
    void ScrapRemoved_5();
    void EnableScrapOutline_5();
    void DisableScrapOutline_5();
    void Step5Done();
    void StartStep6();
    void Step6Done();
    void StartStep7A();
    void Step7ADone();
    void StartStep7B();
    void Step7BDone();
    void StartStep7C();
    void Step7CDone();
    void StartStep7_2();
    void Step7_2Done();
    void StartStep8();
    void Step8Done();
    void StartStep9();
    void ItemPlaced_9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    void StartStep11();
    void Step11Done();

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level40>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of a tool step as its fields name them, by family slot (k7A .. for the lettered ones).
    steps::ToolStep Step(int slot) const;
    // The torch carried from one door position to the next (slot `from` to `to`), then armed there.
    void CarryTool(int from, int to, const eng::Ref<eng::Object>& hint);

    steps::StepKit kit_;
    // The unguarded ends of k 5 and k 12 run once: a second call would report and schedule again.
    bool step5Ended_ = false, step9Ended_ = false;
};

}  // namespace shine
