#pragma once
// Level 27's motor switch: a tap turns the pump motor on (it shakes, its sound fades in, the collider it gates
// comes on) or off again (it stands still, the sound fades out and stops, the collider goes off). Taps over
// the interface or while paused are ignored. A tap that turns it back on within the fade-out keeps the sound.
#include "engine/audio/audio_source.h"
#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderers.h"

namespace shine {

class Lvl27MachineToggle : public eng::Component {
    ENG_COMPONENT(Lvl27MachineToggle, eng::Component)
public:
    static constexpr float kShake = 0.02f, kShakeTime = 0.05f, kFade = 0.5f;

    eng::Ref<eng::Object> Motor;
    eng::Ref<eng::AudioSource> ToolSource;
    eng::Ref<eng::SpriteRenderer> HandleSR;
    eng::Ref<eng::Collider2D> ToolCol;
    bool stateIs = false;
    eng::Vec3 startPos{};
    // The tap's own report (the level's MotorOn_N), raised at every accepted tap.
    eng::EditorEvent OnToggle;

    void Toggle();

    void OnFirstFrame() override;
    void OnPress() override;
    static void Reflect(eng::TypeBuilder<Lvl27MachineToggle>& t);

private:
    void FadeOut();
};

}  // namespace shine
