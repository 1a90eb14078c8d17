#pragma once
// Vorn_Viper turns a dragged wiper's head to face the way it is pushed; Vorn_Welder scrubs an animation one
// way by a vertical drag over its own collider and completes once at the end.
#include "engine/core/events.h"
#include "engine/tween/object_tweens.h"
#include "kit/anim_scrub.h"

namespace shine {

class BasicDrag;

class Vorn_Viper : public eng::Component {
    ENG_COMPONENT(Vorn_Viper, eng::Component)
public:
    eng::Ref<BasicDrag> Vorn;
    float rotationDuration = 0.3f;
    eng::Vec2 lastPosition{};
    bool isPicked = false;

    void OnPick();
    // Bound as "OnRelease"; not the pointer hook, which would also fire for presses the tool refused.
    void OnToolRelease();

    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Viper>& t);

private:
    // Head turns of this component only; the tool's own moves (its trip home) are left alone.
    void KillTurns();
    std::vector<eng::tween::Tween> turns_;
    bool ready_ = false;
};

class Vorn_Welder : public AnimScrubBase {
    ENG_COMPONENT(Vorn_Welder, AnimScrubBase)
public:
    eng::EditorEvent OnComplete;
    bool _isFinished = false;

    void ResetWelder();

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<Vorn_Welder>& t);

protected:
    bool Refused() const override { return _isFinished; }
    void Step(float step) override;
    void Rewound() override { _isFinished = false; }
};

}  // namespace shine
