#pragma once
// Feedback when a tool (as a rule its tip) touches something, or when the player presses an object:
//   PlaySfxOnCollision    a looping sound with fades, particles and a haptic loop while the tip works an area
//                         (OnEnter: while inside; OnDrag: once the tool moves inside)
//   ParticleOnClick       a particle system plays while its collider is pressed
//   ParticleOnHit         the first contact by target: a spark sound, a pop-in and fade-out, then it is gone
//   ParticleColorChanger  every contact by targetTip sets the start colours of listed particle systems
//   PlayTweenOnHit        every contact by tipTarget replays a tween animation of the template from its start
//   VacuumCleaner         crumbs touching the nozzle fly in and count as the step's progress
// (PlayParticlesOnCollision sits with the collision actions.)
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/tween/tween_components.h"

namespace shine {

class BasicDrag;

enum class SfxPlayType { OnEnter = 0, OnDrag = 1 };

class PlaySfxOnCollision : public eng::Component {
    ENG_COMPONENT(PlaySfxOnCollision, eng::Component)
public:
    // How long the tip may be out before the sound fades (coming back sooner keeps it going).
    static constexpr float kLeaveGrace = 0.35f;

    eng::Ref<eng::Object> Tip;
    SfxPlayType Mode = SfxPlayType::OnEnter;
    eng::Ref<BasicDrag> DragInput;
    eng::Ref<eng::AudioSource> Source;
    float startVol = 0;
    float targetVol = 1;
    float duration = 0.3f;
    bool Vibration = false;
    eng::Ref<eng::ParticleSystem> Particles;
    bool isDone = false;
    bool isInArea = false;
    bool isPlaying = false;
    eng::tween::Tween _fadeTween;
    eng::Ref<eng::Object> _tipTransform;

    void HandlePlay();
    void HandleStop();
    // Off for good.
    void DisableSfx();

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<PlaySfxOnCollision>& t);

private:
    void StopLater();
    eng::tween::Tween stopLater_;
    eng::Ref<BasicDrag> hooked_;
};

class ParticleOnClick : public eng::Component {
    ENG_COMPONENT(ParticleOnClick, eng::Component)
public:
    eng::Ref<eng::ParticleSystem> clickParticle;

    void OnPress() override;
    void OnRelease() override;
    static void Reflect(eng::TypeBuilder<ParticleOnClick>& t);
};

class ParticleOnHit : public eng::Component {
    ENG_COMPONENT(ParticleOnHit, eng::Component)
public:
    static constexpr float kLifetime = 1.0f;

    eng::Ref<eng::Object> target;
    eng::AssetRef sparkClip;
    bool isHit = false;

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<ParticleOnHit>& t);

private:
    eng::Routine RemoveLater();
};

struct ParticleData {
    eng::Ref<eng::ParticleSystem> particleSystem;
    eng::Color startColor;
    static void Reflect(eng::RecordBuilder<ParticleData>& r) {
        r.Field(ENG_FIELD(ParticleData, particleSystem)).Field(ENG_FIELD(ParticleData, startColor));
    }
};

class ParticleColorChanger : public eng::Component {
    ENG_COMPONENT(ParticleColorChanger, eng::Component)
public:
    std::vector<ParticleData> particles;
    eng::Ref<eng::Object> targetTip;

    // Warns of every entry without a particle system (run when the template is loaded).
    void OnValidate() const;

    void OnCreate() override { OnValidate(); }
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<ParticleColorChanger>& t);
};

class PlayTweenOnHit : public eng::Component {
    ENG_COMPONENT(PlayTweenOnHit, eng::Component)
public:
    eng::Ref<eng::tween::TweenComponent> anim;
    eng::Ref<eng::Object> tipTarget;

    void OnFirstFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<PlayTweenOnHit>& t);
};

class VacuumCleaner : public eng::Component {
    ENG_COMPONENT(VacuumCleaner, eng::Component)
public:
    static constexpr float kSuckTime = 0.3f;

    eng::Ref<BasicDrag> dragTool;
    eng::Ref<eng::Object> CrumbParent;
    std::vector<eng::Ref<eng::Object>> Crumbs;
    eng::Ref<eng::Object> TargetCol;
    eng::AssetRef Clip;
    int crumbsDone = 0;
    bool isDone = false;
    eng::EditorEvent OnComplete;

    // Raises OnComplete (the release handler once the last crumb is in while the tool is held).
    void StepComplete();

    void OnTriggerEnter(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<VacuumCleaner>& t);

private:
    void Collect(size_t i);
};

}  // namespace shine

ENG_ENUM_NAMES(shine::SfxPlayType, "OnEnter", "OnDrag")
