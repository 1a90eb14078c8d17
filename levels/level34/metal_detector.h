#pragma once
// The metal detector of level 34 (on its tip, whose trigger collider is TipCol). While the detector is held it
// ticks faster the nearer the tip is to the buried Target, shows the distance in three zones (sprite, green
// light, sparks) and raises the bar a stage at a time; once the tip has rested on the target for half a
// second the step is done, and OnComplete comes with the next release. Losing the target before that drops
// the bar to 0 (the stages already passed are not shown again).
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"
#include "engine/physics/collider2d.h"
#include "engine/render/particles.h"
#include "engine/render/renderers.h"

namespace shine {

class BasicDrag;

class Lvl34MetalDetector : public eng::Component {
    ENG_COMPONENT(Lvl34MetalDetector, eng::Component)
public:
    static constexpr float kSilent = 999;  // a tick interval this long means no ticks
    static constexpr float kLockTime = 0.5f;
    // Zone bounds (world units).
    static constexpr float kFar = 1.4f, kNear = 0.65f;

    eng::Ref<BasicDrag> ToolDrag;
    eng::Ref<eng::Object> Target;
    eng::Ref<eng::Collider2D> TipCol;
    eng::Ref<eng::SpriteRenderer> LightGreen;
    eng::Ref<eng::ParticleSystem> ShockParticles;
    eng::Ref<eng::SpriteRenderer> Tool;
    std::vector<eng::AssetRef> ToolSprites;
    eng::EditorEvent OnComplete;
    eng::AssetRef TrackingClip;
    eng::Ref<eng::AudioSource> TrackedSource;
    float MaxTickDistance = 1.5f;
    float MinTickInterval = 0.05f;
    float MaxTickInterval = 0.6f;
    bool isDone = false;
    bool isDetecting = false;
    bool isOn = false;
    int index = -1;
    eng::RoutineHandle Co;
    float trackingTimer = 0;
    float trackingInterval = kSilent;
    int progIs = 0;

    void UpdateTickInterval(float distance);
    void HandleTrackingTick();
    void UpdateVisuals(float val);
    void SetEmission(float rate);
    void StartDetecting();
    void StopDetecting();
    eng::Routine StartDetect();
    void StartTrackedLoop();
    void StopTrackedLoop();
    void Complete();

    void OnFirstFrame() override;
    void OnFrame() override;
    void OnTriggerEnter(eng::Collider2D& other) override;
    void OnTriggerExit(eng::Collider2D& other) override;
    static void Reflect(eng::TypeBuilder<Lvl34MetalDetector>& t);

private:
    void Pressed();
    void Released();
    bool IsTarget(const eng::Collider2D& other) const;
    void ShowSprite(int i);
    void Light(float alpha, float duration, bool loop = false);
    void Sparks(float rate);  // rate 0: stopped
};

}  // namespace shine
