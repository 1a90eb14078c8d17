#pragma once
// Level 35, the garden bench, in nine steps (k = method number; each StartStepN from 2 on moves the HUD):
//   1  five pieces of rubbish into the bin (counted; ends at the last one, held or not)
//   2  the leaves blown off by the blower on its hose, which leaves with it
//   3  the moss brushed off, 4 the old paint scraped off, 5 the grime scrubbed off
//   6  the varnish polished on; its bottle slides away at the cloth's first press
//   7  the fresh paint brushed on, its outline pulsing while the brush rests
//   8  under a fade the bench is set aside and the muddy ground washed
//   9  a tap on the seed bag: under a fade the lawn grows back; the level completes 2 s later
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"

namespace shine {

class BasicDrag;
class OutlinePulse;
class Vorn_CameraFollow;

class Level35 : public LevelData {
    ENG_COMPONENT(Level35, LevelData)
public:
    // The framing the ends of steps 7 and 9 take, whatever their own size.
    static constexpr float kEndSize = 4.7f;

    Level35();

    ZoomPos MainZoom;
    eng::PerStep<ZoomPos, 9> ZoomStepN;                            // ZoomStep1 .. ZoomStep9
    // Step 1: the rubbish into the bin (the bin is ToolStep1).
    eng::Ref<eng::Object> ToolStep1;
    eng::Ref<eng::Object> binClose;
    eng::Ref<eng::Object> trashHolder;
    std::vector<eng::Ref<BasicDrag>> AllTrash;
    std::vector<eng::Ref<OutlinePulse>> AllTrashOutlines;
    bool trashDone = false;
    int trashThrown = 0;
    int trashTotal = 5;
    // Step 2: the blower on its carrier.
    eng::Ref<eng::Object> ToolStep2_parent;
    eng::Ref<eng::Object> linerend_pipe;
    std::vector<eng::Ref<OutlinePulse>> AllLeavesPulse;
    // Tool steps 2 to 8.
    eng::PerStep<eng::Ref<BasicDrag>, 8> ToolStepN;                 // ToolStep2 .. ToolStep8
    eng::PerStep<eng::Ref<Vorn_CameraFollow>, 8> camFollowN;       // step3CamFollow, ..., ToolStep6CameraFollow, ...
    eng::Ref<eng::Object> moseCol;
    eng::Ref<eng::Object> paintRemopveCol;
    eng::Ref<eng::Object> Solution;
    eng::Ref<eng::Object> polishedLayer;
    eng::Ref<eng::Object> finalLayer;
    eng::Ref<OutlinePulse> paintOutline;
    eng::Ref<eng::Object> mudLayer;
    eng::Ref<eng::Object> mudHandTut;
    // Step 9: the tap.
    eng::Ref<eng::Object> ToolStep9;
    eng::Ref<eng::Collider2D> tool9_Col;
    eng::Ref<eng::Object> grass;
    eng::Ref<eng::Object> slide;
    eng::Ref<eng::Object> shadowDust;
    eng::Ref<eng::Object> handTapIndication;
    eng::AssetRef grassTapSfx;
    bool isStep1Done = false, isStep2Done = false, isStep3Done = false, isStep4Done = false, isStep5Done = false,
         isStep6Done = false, isStep7Done = false, isStep8Done = false, isStep9Done = false;

    void OnFirstFrame() override;

    // Reached by the template's events.
    void TrashThrownStep1();
    void Step2Done();
    void Step3Done();
    void Step4Done();
    void Step5Done();
    void Step6Done();
    void Step7Done();
    void Step8Done();
    void GrassClicked();
    // Reached by name, or by the counter and the tap.
    void StartStep1();
    void Step1Done();
    void StartStep2();
    void StartStep3();
    void StartStep4();
    void StartStep5();
    void StartStep6();
    void StartStep7();
    void StartStep8();
    void StartStep9();
    void Step9Done();
    // Handlers on the tools' events.
    void HideSol();
    void DisableOutline();
    void EnableOutline();
    void HideMudHideTut();

    static void Reflect(eng::TypeBuilder<Level35>& t);

private:
    eng::Routine FirstFrame();
    steps::ToolStep Step(int n) const;
    // The end of steps 3, 4, 5 and 8: the tool to local x 10 at once, hidden when it gets there.
    void EndAndHide(bool& guard, int n, const char* next);

    steps::StepKit kit_;
};

}  // namespace shine
