/*
 * Turns the first mouse-down on the tool into a hand-driven playback: PlayAnim sets targetSpeed to
 * 1, and OnFrame moves the normalised time on until it reaches an end and puts targetSpeed back to
 * 0. While targetSpeed is 0, OnFrame returns early and leaves the pose alone.
 */
#include "levels/level40/cutter_anim.h"

#include "engine/core/time.h"
#include "kit/anim_scrub.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"

namespace shine {

void Lvl40CutterAnim::OnFirstFrame() {
    if (BasicDrag* d = Vorn.Get()) d->OnMouseDownEvent.Add(this, &Lvl40CutterAnim::PlayAnim);
    if (eng::Animator* a = anim.Get()) {
        kit::RestartPresentState(a);
        a->speed = 0;
    }
}

void Lvl40CutterAnim::PlayAnim() {
    if (isDone) return;
    isDone = true;
    targetSpeed = 1;
    if (!ToolSelectClip.empty()) kit::PlaySfx(2, ToolSelectClip, 0);
}

void Lvl40CutterAnim::OnFrame() {
    eng::Animator* a = anim.Get();
    if (!a || targetSpeed == 0) return;
    const float dt = eng::Time::deltaTime();
    // At animationSpeed 2, a 0.02 s frame adds 0.04, so the full run takes half a second.
    float t = a->normalizedTime() + targetSpeed * animationSpeed * dt;
    if (t >= 1) {
        t = 1;
        targetSpeed = 0;
    } else if (t <= 0) {
        t = 0;
        targetSpeed = 0;
    }
    // Play needs a state name, so the default state stands in while none is current.
    std::string state = a->currentState();
    if (state.empty()) state = a->defaultState;
    a->Play(state, 0, t);
    a->Update(dt);  // its own speed stays 0: this poses it at t
}

void Lvl40CutterAnim::Reflect(eng::TypeBuilder<Lvl40CutterAnim>& t) {
    using C = Lvl40CutterAnim;
    t.Field(ENG_FIELD(C, Vorn), eng::Required)
        .Field(ENG_FIELD(C, anim))
        .Field(ENG_FIELD(C, ToolSelectClip))
        .Field(ENG_FIELD(C, animationSpeed))
        .Field(ENG_FIELD(C, targetSpeed))
        .Field(ENG_FIELD(C, isDone))
        .Method("PlayAnim", &C::PlayAnim);
}

}  // namespace shine
