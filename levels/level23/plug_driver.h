#pragma once
// The plug driver of level 23: a wrench sits on a valve plug, and while the player keeps it moving the plug
// runs along its path (1 s of movement in all, in as many bursts as the player makes), its animation and sound
// on, the HUD bar following. Once home the wrench is sent away and OnComplete is raised once.
//   isFirst   the step's bar already reads 0.7 (the wrench was placed): the plug fills the last 0.3
// The finger obeys the kit's input rule: a press over the interface or while paused never drives, and the
// plug stops the moment the finger lifts, goes over the HUD or the game pauses. Home, the wrench is locked before
// it leaves, so a finger still on it cannot call it back.
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/events.h"
#include "engine/render/animator.h"
#include "engine/tween/tween.h"
#include "kit/polled_press.h"

namespace shine {

class BasicDrag;

class Lvl23InsertPlug : public eng::Component {
    ENG_COMPONENT(Lvl23InsertPlug, eng::Component)
public:
    static constexpr float kPathTime = 1;  // seconds of driving from start to home
    static constexpr float kFirstBarFrom = 0.7f;

    eng::Ref<BasicDrag> ToolInput;
    eng::Ref<eng::Animator> PlugAnimator;
    eng::Ref<eng::AudioSource> PlugSource;
    eng::Ref<eng::Object> Plug;
    eng::Ref<eng::Object> PlugTarget;
    eng::Ref<eng::Object> Wranch;
    eng::Ref<eng::Object> Indication;
    eng::Ref<eng::Object> PlugOutline;
    eng::EditorEvent OnComplete;
    bool isFirst = false;
    bool isDone = false;
    eng::tween::Tween plugTween;

    void EnableMove();
    void DisableMove();
    void CompleteCall();
    // The bar's value for the plug's fraction p of its path.
    float BarFor(float p) const { return isFirst ? p / 3 + kFirstBarFrom : p; }

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;
    static void Reflect(eng::TypeBuilder<Lvl23InsertPlug>& t);

private:
    kit::PolledPress press_;
};

}  // namespace shine
