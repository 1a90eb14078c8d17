#pragma once
// Cleaning progress of one tool over the scratch surfaces of its step.
//   Vorn_Progress        switches the surfaces on 0.1 s after each pick-up of its tool (off at the release),
//                        checks them every 0.2 s, feeds the HUD bar, finishes each surface past its limit and,
//                        once all are finished, reports the step (OnScratchComplete) on the next release.
//   Vorn_ProgressHelper  fades one extra sprite with the same joint progress while the tool is held.
// The report is raised from within the tool's ProgEndEvent, so it comes before that release's OnMouseUpEvent.
#include <vector>

#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
#include "kit/basic_drag.h"
#include "kit/scratch/scratch_card_manager.h"

namespace shine {

struct ScratchData {
    eng::Ref<ScratchCardManager> ScratchManager;
    float scratchLimit = 0.5f;
    bool isComplete = false;
    static void Reflect(eng::RecordBuilder<ScratchData>& r) {
        r.Field(ENG_FIELD(ScratchData, ScratchManager))
            .Field(ENG_FIELD(ScratchData, scratchLimit))
            .Field(ENG_FIELD(ScratchData, isComplete));
    }
};

class Vorn_Progress : public eng::Component {
    ENG_COMPONENT(Vorn_Progress, eng::Component)
public:
    static constexpr float kSwitchOnDelay = 0.1f;

    std::vector<ScratchData> AllScratches;
    eng::EditorEvent OnScratchComplete;
    bool isProgDone = false;
    bool canCallComplete = false;
    bool CollectiveAppear = false;
    bool tipControl = false;
    eng::Ref<BasicDrag> thisDrag;
    eng::RoutineHandle Co;
    float waitTemp = 0.2f;  // seconds between checks
    eng::Event<> SubCompleteEvent;

    void EnableProgress();
    void DisableProgress();
    void CallTheComplete();
    // Mean cleaning fraction of all surfaces (Restore counts |1 - p|); 1 for an empty list, which counts as
    // finished.
    float giveCollectiveProgress();

    // Whether the delayed switch-on of the current hold is still to come.
    bool switchOnPending() const { return switchOn_.IsActive(); }

    void OnFirstFrame() override;
    void OnDestroy() override;
    static void Reflect(eng::TypeBuilder<Vorn_Progress>& t);

private:
    eng::Routine CheckRoutine();
    // One pass over the list; true when every entry is complete (also for an empty list).
    bool CheckPass();
    void Finish(ScratchData& d);
    void SetSurfaces(bool on);
    void SetTips(bool on);
    // Progress of an entry's surface; NaN when the entry has no manager or meter (logged once).
    float ProgressOf(ScratchData& d);
    eng::tween::Tween switchOn_;
    bool reportedBadEntry_ = false;
};

class Vorn_ProgressHelper : public eng::Component {
    ENG_COMPONENT(Vorn_ProgressHelper, eng::Component)
public:
    eng::Ref<shine::Vorn_Progress> Vorn_Progress;
    eng::Ref<eng::SpriteRenderer> fadeSprite;
    bool fadeIn = false;
    eng::RoutineHandle Co;
    float waitTemp = 0.2f;

    void EnableProgress();
    void DisableProgress();

    void OnFirstFrame() override;
    void OnDestroy() override;
    static void Reflect(eng::TypeBuilder<Vorn_ProgressHelper>& t);

private:
    eng::Routine Hook();
    eng::Routine Fade();
    eng::Ref<BasicDrag> hooked_;
};

// Fades a sprite renderer's alpha; the tween dies with the renderer.
eng::tween::Tween FadeSpriteAlpha(eng::SpriteRenderer* sr, float to, float duration);
// Fades an audio source's volume; the tween dies with the source.
eng::tween::Tween FadeVolume(eng::AudioSource* s, float to, float duration);

}  // namespace shine
