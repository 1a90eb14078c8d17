/*
 * Flips the single flag stateIs on each accepted tap and brings the motor, handle, sound and gated
 * collider into line with it, raising OnToggle last. OnFirstFrame records the motor's resting
 * place, which switching off relies on, so it has to run before the first toggle. Toggle is also
 * callable by name, and that route skips the interface and pause checks made in OnPress.
 */
#include "levels/level27/machine_toggle.h"

#include "engine/tween/object_tweens.h"
#include "kit/kit_services.h"
#include "kit/vorn_progress.h"

namespace shine {

namespace tw = eng::tween;

void Lvl27MachineToggle::OnFirstFrame() {
    if (eng::Object* m = Motor.Get()) startPos = m->transform().localPosition();
    FadeOut();
}

void Lvl27MachineToggle::FadeOut() {
    eng::AudioSource* s = ToolSource.Get();
    if (!s) return;
    tw::KillTweens(s);
    // Stop waits for the fade to end; switching on again kills this tween first, so a late Stop
    // cannot cut the restarted sound.
    FadeVolume(s, 0, kFade).OnComplete([src = eng::Ref<eng::AudioSource>(s)] {
        if (eng::AudioSource* a = src.Get()) a->Stop();
    });
}

void Lvl27MachineToggle::OnPress() {
    if (kit::IsOverUI() || kit::IsPaused()) return;
    Toggle();
}

void Lvl27MachineToggle::Toggle() {
    kit::MediumImpact();
    eng::Object* motor = Motor.Get();
    if (!stateIs) {
        stateIs = true;
        if (motor) {
            tw::KillTweens(motor);
            // The motor swings between its current height and 0.02 above it, 0.05 s each way,
            // until killed. The kill can catch it mid-swing, which is why switching off writes
            // startPos back.
            tw::LocalMoveY(motor, motor->transform().localPosition().y + kShake, kShakeTime)
                .SetLoops(-1, tw::LoopType::Yoyo);
        }
        if (eng::SpriteRenderer* h = HandleSR.Get()) h->flipY = false;
        if (eng::Collider2D* c = ToolCol.Get()) c->SetEnabled(true);
        if (eng::AudioSource* s = ToolSource.Get()) {
            s->Play();
            tw::KillTweens(s);
            FadeVolume(s, 1, kFade);
        }
    } else {
        stateIs = false;
        if (motor) {
            tw::KillTweens(motor);
            motor->transform().SetLocalPosition(startPos);
        }
        if (eng::SpriteRenderer* h = HandleSR.Get()) h->flipY = true;
        if (eng::Collider2D* c = ToolCol.Get()) c->SetEnabled(false);
        FadeOut();
    }
    OnToggle.Invoke();
}

void Lvl27MachineToggle::Reflect(eng::TypeBuilder<Lvl27MachineToggle>& t) {
    using C = Lvl27MachineToggle;
    t.Field(ENG_FIELD(C, Motor), eng::Required)
        .Field(ENG_FIELD(C, ToolSource), eng::Required)
        .Field(ENG_FIELD(C, HandleSR), eng::Required)
        .Field(ENG_FIELD(C, ToolCol), eng::Required)
        .Field(ENG_FIELD(C, stateIs))
        .Field(ENG_FIELD(C, startPos))
        .Field(ENG_FIELD(C, OnToggle))
        .Method("Toggle", &C::Toggle);
}

}  // namespace shine
