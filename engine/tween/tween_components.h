#pragma once
// Tweens set up in templates. `TweenAnimation` animates one transform value; `PathAnimation` moves along
// waypoints. Both play on creation when `autoplay` is set, are kept after completing (so Restart works),
// pause while disabled and die with their component or their target. Level code drives them through the
// bindable methods Play, Pause, Restart, Rewind, Complete and Kill.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/tween/object_tweens.h"

namespace eng::tween {

class TweenComponent : public Component {
    ENG_COMPONENT(TweenComponent, Component)
public:
    Ref<Object> target;  // empty: this object
    float duration = 1;
    Ease ease = kDefaultEase;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    float delay = 0;
    bool autoplay = true;
    bool relative = false;
    bool unscaled = false;

    void Play();
    void Pause();
    void Restart();
    void Rewind();
    void Complete();
    void Kill();
    bool IsPlaying() const { return tween_.IsPlaying(); }
    Tween tween() const { return tween_; }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(TypeBuilder<TweenComponent>& t);

protected:
    Object* TargetObject() const;
    // Makes the tween (paused); null when there is nothing to animate.
    virtual Tween Build(Object& obj) = 0;

private:
    bool Ensure();
    Tween tween_;
    bool wasPlaying_ = false;
};

enum class TweenAnimationType {
    Move, LocalMove, Rotate, LocalRotate, Scale, ShakePosition, ShakeRotation, PunchPosition, PunchScale,
    PunchRotation,
};

class TweenAnimation : public TweenComponent {
    ENG_COMPONENT(TweenAnimation, TweenComponent)
public:
    // Data name "type" (the C++ name would hide Component::type()).
    TweenAnimationType kind = TweenAnimationType::Move;
    Vec3 endValue{};  // the end, or the strength of a shake or punch
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;

    static void Reflect(TypeBuilder<TweenAnimation>& t);

protected:
    Tween Build(Object& obj) override;
};

class PathAnimation : public TweenComponent {
    ENG_COMPONENT(PathAnimation, TweenComponent)
public:
    std::vector<Vec3> waypoints;  // world positions (offsets from the start when `relative`)
    PathType pathType = PathType::Linear;
    bool constantSpeed = true;
    bool orientToPath = false;

    static void Reflect(TypeBuilder<PathAnimation>& t);

protected:
    Tween Build(Object& obj) override;
};

void RegisterTweenTypes(TypeRegistry& registry = TypeRegistry::Instance());

}  // namespace eng::tween

ENG_ENUM_NAMES(eng::tween::Ease, "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
               "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint",
               "InOutQuint", "InExpo", "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack",
               "InOutBack", "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce")
ENG_ENUM_NAMES(eng::tween::LoopType, "Restart", "Yoyo", "Incremental")
ENG_ENUM_NAMES(eng::tween::PathType, "Linear", "CatmullRom")
ENG_ENUM_NAMES(eng::tween::TweenAnimationType, "Move", "LocalMove", "Rotate", "LocalRotate", "Scale", "ShakePosition",
               "ShakeRotation", "PunchPosition", "PunchScale", "PunchRotation")
