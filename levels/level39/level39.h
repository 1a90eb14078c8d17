#pragma once
// Level 39, the bathroom wall, in fifteen steps (k in play order; the methods keep their own numbers, with 8B
// between 8 and 9):
//   1 the curtain rod comes loose, both curtains are dragged off, three screws come out, one after another
//   2 dusted            3 the cracks scraped out        4 the old pipe's rust ground off; the pipe goes
//   5 the flaking paint scraped                         6 ten stickers peeled, in five groups
//   7 to 11 (methods 7, 8, 8B, 9, 10) five tool steps while the cement patch dries darker
//  12 plastic sheets laid over the floor                13 primed
//  14 the roller dipped in the bucket, then the wall painted
//  15 the sheets peeled off; a fade to the finished wall
// Field families are indexed by k (ToolStepN[9] is "ToolStep8B").
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/ui/tool_variants.h"  // the codec of a bool list

namespace shine {

class BasicDrag;
class CurtainCamera;
class CurtainDrag;
class OutlinePulse;
class Vorn_CameraFollow;
class Vorn_Fold;
class Vorn_ToolRotate;

class Level39 : public LevelData {
    ENG_COMPONENT(Level39, LevelData)
public:
    static constexpr int k8B = 9;  // the families' index of method 8B
    static constexpr int kStep1Items = 6;
    static constexpr int kStickers = 10;

    Level39();

    ZoomPos MainZoom;
    eng::Ref<eng::SpriteRenderer> CementDry;
    eng::PerStep<ZoomPos, 15> ZoomStepN;  // "ZoomStep1" .. "ZoomStep14", by k
    // Step 1: rod, curtains, screws.
    int screwsDone_1 = 0;
    eng::Ref<eng::Object> Rod;
    eng::Ref<eng::Object> RodDust;
    eng::Ref<eng::Object> Indication1;
    std::vector<eng::Ref<CurtainCamera>> CurtainFollows;
    std::vector<eng::Ref<CurtainDrag>> CurtainDrags;
    std::vector<eng::Ref<eng::Collider2D>> AllCols_1;  // rod, curtain 1, curtain 2, screw 1, 2, 3
    std::vector<eng::Ref<OutlinePulse>> AllOutlines_1;
    eng::AssetRef MoveOutClip, ScrewOutClip, MetalRemoveClip, MetalRodClip;
    // The tool steps.
    eng::PerStep<eng::Ref<BasicDrag>, 15> ToolStepN;                    // by k; none for 1, 4, 6, 11, 14
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 15> ToolStepNCameraFollow;  // by k
    eng::PerStep<eng::Ref<eng::Object>, 15> StepNCol;                   // "Step2Col", "Step5Col", ...
    // Step 3: the cracks.
    std::vector<eng::Ref<eng::Collider2D>> CrackCols_1;  // its length is the step's total
    std::vector<eng::Ref<OutlinePulse>> CrackOutlines_1;
    int currentCrack_1 = 0;
    // Step 4: the pipe.
    eng::Ref<eng::Object> Pipe_4;
    eng::Ref<eng::Object> ToolStep4;
    eng::Ref<BasicDrag> ToolStep4Drag;
    // Step 6: the stickers, in five groups.
    std::vector<eng::Ref<eng::Collider2D>> StickerCols_6_1, StickerCols_6_2, StickerCols_6_3, StickerCols_6_4;
    eng::Ref<eng::Collider2D> StickerCols_6_5;
    std::vector<eng::Ref<eng::Object>> AllStickers;
    std::vector<eng::Ref<Vorn_Fold>> AllStickersFolds;
    eng::Ref<eng::Object> IndicationSticker;
    // Steps 8B and 9.
    eng::Ref<eng::SpriteRenderer> Foam, PictureDirty, Mix, MixE;
    // Step 11: the sheets laid.
    eng::Ref<eng::Object> PlasticHolder_11;
    eng::Ref<eng::Object> PlasticDetect_11;
    eng::Ref<eng::Object> Hand_11;
    std::vector<eng::Ref<BasicDrag>> PlasticDrags11;  // its length is the step's total
    std::vector<eng::Ref<OutlinePulse>> PlasticOutlines11;
    int currentPlastic_11 = 0;
    // Step 13: the dip, then the paint.
    eng::Ref<Vorn_ToolRotate> ToolStep13ToolRotate;
    eng::Ref<eng::Object> ToolStep13Target1, ToolStep13Target2;
    eng::Ref<eng::Object> PaintBucket13;
    eng::AssetRef DipClip;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_13;
    std::vector<eng::Ref<eng::SpriteRenderer>> ObjsDisable_13;
    // Step 14: the sheets peeled.
    std::vector<eng::Ref<eng::Object>> PlasticEnable_14, PlasticDisable_14;
    std::vector<eng::Ref<BasicDrag>> ToolStep14;  // its length is the step's total
    std::vector<eng::Ref<OutlinePulse>> ToolStep14Outlines;
    std::vector<bool> ToolStep14Status;
    eng::Ref<eng::Object> Hand_14;
    int currentPlastic_14 = 0;
    // The end.
    ZoomPos ZoomStepLast;
    std::vector<eng::Ref<eng::Object>> ObjsEnable_14;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false;
    int stickersDone_6 = 0;
    bool isStep7Done = false, isStep8Done = false, isStep8BDone = false, isStep9Done = false, isStep10Done = false,
         isStep11Done = false, isStep12Done = false, isStep13Done = false, isStep14Done = false;

    void OnFirstFrame() override;

    void StartStep1();
    void ScrewRemoved_1(int index);
    void Step1Done();
    void StartStep2();
    void Step2Done();
    void StartStep3();
    void CrackRemovedStep3();
    void EnableCrackOutline_3();
    void DisableCrackOutline_3();
    void Step3Done();
    void StartStep4();
    void Step4Done();
    void StartStep5();
    void Step5Done();
    void StartStep6();
    void StickerRemoved_6(int index);
    void Step6Done();
    void StartStep7();
    void Step7Done();
    void StartStep8();
    void Step8Done();
    void StartStep8B();
    void Step8BDone();
    void StartStep9();
    void Step9Done();
    void StartStep10();
    void Step10Done();
    void StartStep11();
    void PlasticPlaced11();
    void Step11Done();
    void StartStep12();
    void Step12Done();
    void StartStep13();
    void Step13Done();
    void StartStep14();
    void PlasticRemoved14(int index);
    void Step14Done();

    static void Reflect(eng::TypeBuilder<Level39>& t);

private:
    eng::Routine FirstFrame();
    // The pieces of the tool step of play-order number k.
    steps::ToolStep Step(int k) const;
    // The usual tool step's end: out to world x 8, framed again, the next start 1 s later; then the cement's
    // alpha where the step darkens it (negative: it does not).
    void EndStandard(bool& guard, int k, const char* next, float cement = -1);
    void DarkenCement(float alpha);
    void CurtainOn(int n);
    void CurtainOff(int n);
    void ItemOn(int i);
    void ItemOff(int i);

    steps::StepKit kit_;
    // Items and stickers reported, each once; the unguarded ends reached once.
    std::vector<bool> itemDone_, stickerDone_;
    bool step1Ended_ = false, step3Ended_ = false, step11Ended_ = false, step14Ended_ = false;
};

}  // namespace shine
