#pragma once
// Tap, hold and trigger actions: small components that turn a touch, a hold, a contact or a drop into an
// editor-bound event, so a level's step methods run without gesture code of their own.
//   ActionOnTap          one tap on its own collider, once
//   ActionOnPress        every press on its own collider (no haptic: what it calls gives its own feedback)
//   ActionOnCol          first trigger entry of a tool's tip, once (PerformAction raises it at any time)
//   ActionOnTriggerStay  every entry and exit of the tip
//   HoldStep             press and hold anywhere; the hold time fills the HUD bar across several holds
//   LevelGlue            a glue tool released on its spot swaps for its squeezing animation
//   VibrationImpact      haptic hooks for animation and template events
//   DestroyObj           removes its object after a delay
//   EnableMainBtns       an overlay that hides itself on the first touch
#include <vector>

#include "engine/core/events.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/tween_components.h"
#include "kit/polled_press.h"

namespace shine {

class BasicDrag;

class ActionOnTap : public eng::Component {
    ENG_COMPONENT(ActionOnTap, eng::Component)
public:
    eng::EditorEvent OnTap;
    bool isDone = false;

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<ActionOnTap>& t);
};

class ActionOnPress : public eng::Component {
    ENG_COMPONENT(ActionOnPress, eng::Component)
public:
    eng::EditorEvent OnPressEvent;

    void OnPress() override;
    static void Reflect(eng::TypeBuilder<ActionOnPress>& t);
};

class ActionOnCol : public eng::Component {
    ENG_COMPONENT(ActionOnCol, eng::Component)
public:
    eng::Ref<eng::Object> Tip;
    eng::EditorEvent OnCollision;
    bool isDone = false;

    void PerformAction() { OnCollision.Invoke(); }

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<ActionOnCol>& t);
};

class ActionOnTriggerStay : public eng::Component {
    ENG_COMPONENT(ActionOnTriggerStay, eng::Component)
public:
    eng::Ref<eng::Object> Tip;
    eng::EditorEvent OnEnter;
    eng::EditorEvent OnExit;

    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<ActionOnTriggerStay>& t);
};

class HoldStep : public eng::Component {
    ENG_COMPONENT(HoldStep, eng::Component)
public:
    float holdTimeRequired = 3;
    eng::Ref<eng::Component> progressBar;
    eng::EditorEvent OnStepCompleted;
    eng::EditorEvent OnStepWorking;
    float currentHoldTime = 0;
    bool isHolding = false;
    bool isCompleted = false;
    std::vector<eng::Ref<eng::tween::TweenComponent>> anim;
    std::vector<eng::Vec3> defaultPositions;
    std::vector<eng::Quat> defaultRotations;
    std::vector<eng::Vec3> defaultScales;

    // Hold time over the time required; a step that needs no hold time counts as full.
    float Fraction() const;

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<HoldStep>& t);

private:
    kit::PolledPress press_;
    void Complete();
    void StopAnimations();
    static eng::Object* Animated(eng::tween::TweenComponent& a);
};

class LevelGlue : public eng::Component {
    ENG_COMPONENT(LevelGlue, eng::Component)
public:
    static constexpr float kSqueezeTime = 1.16f;

    bool isDone = false;
    bool isInside = false;
    eng::Ref<eng::Object> targetObj;
    eng::Ref<BasicDrag> tool_Real;
    eng::Ref<eng::Object> tool_Anim;
    eng::EditorEvent AnimComplete;

    void Complete();

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<LevelGlue>& t);
};

class VibrationImpact : public eng::Component {
    ENG_COMPONENT(VibrationImpact, eng::Component)
public:
    void Impact();
    void ImpactHard();
    static void Reflect(eng::TypeBuilder<VibrationImpact>& t);
};

class DestroyObj : public eng::Component {
    ENG_COMPONENT(DestroyObj, eng::Component)
public:
    float destroyDelay = 0;

    void OnFirstFrame() override;
    static void Reflect(eng::TypeBuilder<DestroyObj>& t);

private:
    eng::Routine DestroyLater();
};

class EnableMainBtns : public eng::Component {
    ENG_COMPONENT(EnableMainBtns, eng::Component)
public:
    bool isDone = false;

    void OnFrame() override;
    static void Reflect(eng::TypeBuilder<EnableMainBtns>& t);
};

}  // namespace shine
