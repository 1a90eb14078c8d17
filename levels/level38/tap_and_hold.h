#pragma once
// A tool held on a target for a while (level 38's dryer): the tip, on its own object with this component, is live
// only while the tool is pressed; while it touches targetObj a routine adds the frame's time to the hold, which
// pauses when the contact ends and resumes where it stopped. Once holdDuration is reached the hold is complete;
// the next release of the tool reports it (onHoldComplete) and the target's sprite fades out. It completes once:
// a new contact after completion adds nothing, unless ResetProgress starts the hold again.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween_components.h"

namespace shine {

class BasicDrag;

class Level38_TapandHold : public eng::Component {
    ENG_COMPONENT(Level38_TapandHold, eng::Component)
public:
    float holdDuration = 2.5f;
    eng::Ref<eng::SpriteRenderer> targetSprite;
    eng::EditorEvent onHoldComplete;
    float currentProgress = 0;
    bool isHolding = false;
    eng::RoutineHandle holdRoutine;
    eng::Ref<eng::Object> targetObj;
    eng::Ref<BasicDrag> thisTool;
    eng::Ref<eng::Collider2D> thisToolTip;
    std::vector<eng::Ref<eng::tween::TweenComponent>> hairsAnim;

    void EnableToolTip();
    void DisableToolTip();
    void StartHolding();
    void StopHolding();
    void CompleteHold();
    void CompletedCall();
    void UpdateVisuals();
    void ForceComplete();
    void ResetProgress();

    void OnCreate() override;
    void OnDisable() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Level38_TapandHold>& t);

private:
    eng::Routine HoldProgressRoutine();
    bool complete_ = false;        // the hold reached its duration (until ResetProgress)
    eng::Ref<BasicDrag> hooked_;   // the tool whose press and release carry the tip's handlers
};

}  // namespace shine
