#pragma once
// Level 16, the fridge, in eighteen steps (k 1 to 18 are the methods 1, 2, 3, 5, 6, 7, 8, 10, 9, 11, 14, 15,
// 16, 18, 19, 20, 26 and 28, in that order):
//   1-5 five tools over the closed fridge          6 the handle onto the door, then a tap opens it
//   7 knock the ice off (counted, ends at the release)
//   8 eleven pieces of rubbish into the bin (counted, at once)
//   9 hit the mice, then drag them into the bin (counted, at once)
//  10 pull a tray out: every tray slides away      11-13 three tools inside; the water fades, the view swaps
//  14-16 three tools on the trays (View2); the water fades, the view swaps back
//  17 the fridge fills and closes by itself        18 a sticker onto the door ends the level
// The class also keeps the steps of other fridges (12, 13, 17, 21-25, the parts, fruit and decoration counts),
// reached only where a template binds them.
// Input is by hand and direct: on sets canDrag and the collider, off also clears the drag and the component.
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

class Level16 : public LevelData {
    ENG_COMPONENT(Level16, LevelData)
public:
    Level16();

    ZoomPos MainZoom;
    eng::Ref<eng::Object> View1;
    eng::Ref<eng::Object> View2;
    // The tool steps, by method number: framings, tools, camera followers (cameFollowN, cam_FollowN,
    // ToolStepNCameraFollow) and step colliders (StepNCol).
    eng::PerStep<ZoomPos, 28> ZoomStepN;
    eng::PerStep<eng::Ref<BasicDrag>, 25> ToolStepN;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 25> FollowN;
    eng::PerStep<eng::Ref<eng::Object>, 25> StepNCol;
    // The door.
    eng::Ref<eng::Object> HandIndication7;
    eng::Ref<eng::Collider2D> StepCol7;
    eng::Ref<eng::Object> handleTarget;
    // The ice.
    std::vector<eng::Ref<eng::Collider2D>> AllIceCols;
    std::vector<eng::Ref<OutlinePulse>> iceOutlines;
    int currentIce = 0;
    // The mice and the rubbish.
    eng::Ref<eng::Object> Dustbin;
    std::vector<eng::Ref<eng::Object>> MiceKillCols;
    bool miceDone = false;
    int miceThrown = 0;
    int miceTotal = 5;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 11;
    // The trays.
    std::vector<eng::Ref<eng::Collider2D>> ItemCols11;
    std::vector<eng::Ref<BasicDrag>> trayDrag;
    std::vector<eng::Ref<OutlinePulse>> taryOutlines;
    // The moss.
    std::vector<eng::Ref<eng::Collider2D>> AllMossCols13;
    int currentMoss13 = 0;
    // The water and the second view.
    eng::Ref<eng::SpriteRenderer> waterinfridge;
    eng::Ref<eng::SpriteRenderer> waterDoor;
    std::vector<eng::Ref<eng::Object>> EnableObjStep20;
    std::vector<eng::Ref<eng::Object>> DisableObjStep20;
    eng::Ref<eng::SpriteRenderer> waterOnTray;
    eng::Ref<eng::Object> GrillHolder;
    eng::Ref<eng::Object> Box;
    eng::Ref<eng::Collider2D> BoxCol;
    eng::Ref<eng::Object> BoxHand;
    std::vector<eng::Ref<eng::Object>> EnableObjStep24;
    std::vector<eng::Ref<eng::Object>> DisableObjStep24;
    eng::Ref<eng::SpriteRenderer> waterOnBox;
    eng::Ref<eng::Object> BoxHolder;
    // Closing and decorations.
    eng::Ref<eng::Object> finalObjs;
    int partsPlaced = 0;
    int partsTotal = 4;
    eng::Ref<eng::Object> BasketStep27;
    std::vector<eng::Ref<eng::Collider2D>> FruitCols27;
    int fruitPlaced = 0;
    int fruitTotal = 19;
    eng::Ref<eng::Object> FridgeOpen;
    eng::Ref<eng::Object> FridgeClose;
    eng::AssetRef FridgeCloseClip;
    std::vector<eng::Ref<eng::Object>> stickers;
    std::vector<eng::Ref<eng::Object>> stickersTarget;
    eng::Ref<eng::Object> Tool28Holder;
    eng::Ref<eng::Object> TargetHolder28;
    int decorPlaced = 0;
    int decorTotal = 19;
    eng::Ref<eng::Object> StarParticles;

    void OnFirstFrame() override;

    // Reached by the template's events and the support components.
    void Step1Done();
    void Step2Done();
    void Step3Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void IceRemovedStep8();
    void MiceThrownStep9();
    void TrashThrownStep10();
    void Step12Done();
    void MossRemovedStep13();
    void Step14Done();
    void Step15Done();
    void Step16Done();
    void Step17Done();
    void StartStep18();
    void Step18Done();
    void Step19Done();
    void Step20Done();
    void Step21Done();
    void StartStep22();
    void Step22Done();
    void Step23Done();
    void Step24Done();
    void Step25Done();
    void PartPlacedStep26();
    void FruitPlacedStep27();
    void DecorPlacedStep28();
    void PlaceStickers();
    void MossRemovedStep4() {}
    void ItemRemoved11() {}

    const steps::StepKit& kit() const { return kit_; }
    static void Reflect(eng::TypeBuilder<Level16>& t);

private:
    eng::Routine FirstFrame();
    // Scheduled by name, or called by the level itself.
    void StartStep1();
    void StartStep2();
    void StartStep3();
    void StartStep4() {}
    void Step4Done() {}
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void Step8Done();
    void EnableIceOutline();
    void DisableIceOutline();
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    void StartStep11();
    void ItemReleased(int index);
    eng::Routine RemoveAllTrays();
    void Step11Done();
    void StartStep12();
    void StartStep13();
    void Step13Done();
    void StartStep14();
    void StartStep15();
    void StartStep16();
    void StartStep17();
    void StartStep19();
    void StartStep20();
    void StartStep21();
    void StartStep23();
    void StartStep24();
    void StartStep25();
    void StartStep26();
    void Step26Done();
    void StartStep27();
    void Step27Done();
    void StartStep28();
    void Step28Done();

    steps::ToolStep Step(int method) const;
    void ToolIn(int method, bool advanceHud = true);
    void FadeOutAndHide(const eng::Ref<eng::SpriteRenderer>& sr, float duration, float delay = 0,
                        std::function<void()> then = {}) const;
    void CloseFridge();
    void OutBoxAndGrill(float after);

    steps::StepKit kit_;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep5Done = false, isStep6Done = false,
         isStep7Done = false, isStep8Done = false, isStep9Done = false, isStep10Done = false;
    bool trayReleased = false;
    int selectedItem = 0;
    bool isStep12Done = false, isStep13Done = false, isStep14Done = false, isStep15Done = false,
         isStep16Done = false, isStep17Done = false, isStep18Done = false, isStep19Done = false,
         isStep20Done = false, isStep21Done = false, isStep22Done = false, isStep23Done = false,
         isStep24Done = false, isStep25Done = false, isStep26Done = false, isStep27Done = false,
         isStep28Done = false;
    // The ends the counters hand to a release, and the tray routine's end, run once each (a release handler
    // or a template event firing twice would otherwise report their step twice).
    bool step8Ended_ = false, step11Ended_ = false, step13Ended_ = false;
    bool stickersPlaced_ = false;  // PlaceStickers ends the level once, whichever decoration reaches it
};

}  // namespace shine
