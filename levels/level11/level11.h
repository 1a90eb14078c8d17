#pragma once
// Level 11, the desk fan, in thirteen steps on two views (method numbers jump from 7 to 18):
//   k 1  wipe the dust off (front)          k 2  tap the loose things away, one at a time; fade to the back
//   k 3  knock the mud off (counted)        k 4  lather it up        k 5  rinse the lather off
//   k 6  dry it                             k 7  polish it; fade back to the front
//   k 8  knock the front's mud off          k 9 to 12  lather, rinse, dry and polish the front
//   k 13 fit the three fan parts one after the other; the switch then starts the wing by itself.
// Input is switched by hand (canDrag and collider on; off also clears the drag and the component), tools
// leave to local x -10, and the mud steps always finish at the tool's next release.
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
class Lvl11PlacePart;
class Lvl11PlaceSwitch;
class OutlinePulse;
class Vorn_CameraFollow;

class Level11 : public LevelData {
    ENG_COMPONENT(Level11, LevelData)
public:
    Level11();

    ZoomPos MainZoom;
    eng::PerStep<eng::Ref<BasicDrag>, 22> ToolStepN;
    eng::Ref<eng::Object> ClothCols;
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 22> stepNCam;
    eng::Ref<eng::Object> handTapAnim;
    eng::PerStep<ZoomPos, 19> ZoomStepN;
    std::vector<eng::Ref<eng::Collider2D>> ItemCols;
    int currentItem = 0;
    eng::Ref<eng::Object> View1, View2;
    std::vector<eng::Ref<eng::Collider2D>> AllCols;
    eng::PerStep<std::vector<eng::Ref<OutlinePulse>>, 18> AllOutlinesStepN;
    int currentMud = 0;
    eng::Ref<eng::Object> Foam4;
    eng::Ref<eng::Object> Foam5;
    eng::Ref<eng::SpriteRenderer> Dirt5;
    std::vector<eng::Ref<eng::Collider2D>> AllCols18;
    int currentMud18 = 0;
    eng::Ref<eng::Object> Foam19;
    eng::Ref<eng::Object> Foam20;
    eng::Ref<eng::SpriteRenderer> Dirt20;
    eng::Ref<eng::Object> PartsHolder;
    eng::Ref<eng::Object> PartsTarget;
    std::vector<eng::Ref<BasicDrag>> PartDrags23;
    std::vector<eng::Ref<Lvl11PlacePart>> PartPlacers23;
    eng::Ref<Lvl11PlaceSwitch> PlaceSwitch;
    eng::Ref<eng::Object> HandIndicator2;
    int currentPart = 0;
    int totalFanParts = 4;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep18Done = false, isStep19Done = false,
         isStep20Done = false, isStep21Done = false, isStep22Done = false, isStep23Done = false;

    void OnFirstFrame() override;

    // Reached through the template's events.
    void Step1Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step19Done();
    void Step20Done();
    void Step21Done();
    void Step22Done();
    void ItemRemoved();
    void MudRemovedStep3();
    void MudRemovedStep18();
    void Step3Done();
    void Step18Done();
    void DisableOutlineStep3();
    void EnableOutlineStep3();
    void DisableMudOutline18();
    void EnableMudOutline18();
    void PartPlaced23();

    // The units of the fan assembly in force: the parts that can be placed plus the switch.
    int FanUnits() const { return fanUnits_; }

    static void Reflect(eng::TypeBuilder<Level11>& t);

private:
    eng::Routine FirstFrame();
    void Validate();
    void StartStep1();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep18();
    void StartStep19();
    void StartStep20();
    void StartStep21();
    void StartStep22();
    void StartStep23();
    void Step23Done();
    // A wiping step: the tool and follower of field number n, and its k.
    steps::ToolStep Wipe(int n, int k) const;
    // A mud step: pieces and outlines; the hint handlers go on at the tool's arrival.
    steps::ToolStep Mud(int method);
    // The foam under the rinse's tool: at its arrival the dirt fades and the erasable foam takes over.
    void RinseArrives(steps::ToolStep& s, const eng::Ref<eng::Object>& brushed, const eng::Ref<eng::Object>& rinsed,
                      const eng::Ref<eng::SpriteRenderer>& dirt) const;
    void UnlockPart(int index);

    steps::StepKit kit_;
    // The done methods with no guard field of their own (reached once through their counters); a second call,
    // such as an event firing twice, is ignored.
    bool step2Ended_ = false, step3Ended_ = false, step18Ended_ = false, step23Ended_ = false;
    int fanParts_ = 0;   // parts with both a drag and a placer
    int fanUnits_ = 4;
};

}  // namespace shine
