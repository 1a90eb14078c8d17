/*
 * Plays a scraping animation in step with a proxy drag, then gives the drag back to the real tool.
 * OnFrame switches the animator and the haptic loop together until the animation has played out,
 * and OnAnimComplete then sets isDone, which makes the later frames idle. GiveBack runs after a
 * short delay to restore the tool's input. The press id read before the proxy drag ends is carried
 * through that delay and decides whether the drag goes on.
 */
#include "levels/level18/gum_anim_player.h"

#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "levels/level18/gum_remover.h"

namespace shine {

namespace tw = eng::tween;
using steps::StepKit;

namespace {
constexpr float kFallTime = 1;
constexpr float kGiveBackDelay = 0.5f;
}  // namespace

void Lvl18GumAnimPlayer::Reflect(eng::TypeBuilder<Lvl18GumAnimPlayer>& t) {
    using C = Lvl18GumAnimPlayer;
    t.Field(ENG_FIELD(C, thisToolInput), eng::Required)
        .Field(ENG_FIELD(C, TargetZoom))
        .Field(ENG_FIELD(C, thisAnimator), eng::Required)
        .Field(ENG_FIELD(C, InnerGum))
        .Field(ENG_FIELD(C, InnerTool))
        .Field(ENG_FIELD(C, ObjsDisable))
        .Field(ENG_FIELD(C, MainTool), eng::Required)
        .Field(ENG_FIELD(C, OnComplete))
        .Method("EnableAnimator", &C::EnableAnimator)
        .Method("DisableAnimator", &C::DisableAnimator)
        .Method("OnAnimComplete", &C::OnAnimComplete);
}

void Lvl18GumAnimPlayer::OnFirstFrame() {
    DisableAnimator();
    if (CameraController* cam = CameraController::Instance.Get()) cam->MoveTo(TargetZoom, -1);
}

void Lvl18GumAnimPlayer::OnFrame() {
    if (isDone) return;
    BasicDrag* proxy = thisToolInput.Get();
    if (proxy && proxy->isObjectMovingWhileDragging) EnableAnimator();
    else DisableAnimator();
    eng::Animator* a = thisAnimator.Get();
    // Tested after the switch above, so the end is noticed on a frame where the proxy is moving; a
    // resting finger does not finish the spot.
    if (a && a->enabled() && IsAnimationFinished()) OnAnimComplete();
}

// A spot switched off mid-rub leaves no haptic loop running.
void Lvl18GumAnimPlayer::OnDisable() { Buzz(false); }

void Lvl18GumAnimPlayer::EnableAnimator() {
    StepKit::SetEnabled(thisAnimator.Get(), true);
    Buzz(true);
}

void Lvl18GumAnimPlayer::DisableAnimator() {
    StepKit::SetEnabled(thisAnimator.Get(), false);
    Buzz(false);
}

// The haptic loop starts as the rubbing starts and stops as it stops, never once a frame.
void Lvl18GumAnimPlayer::Buzz(bool on) {
    if (buzzing_ == on) return;
    buzzing_ = on;
    kit::SetVibrationLoop(on);
}

// Layer 0 has played its state to the end (this animator has no transitions between states).
bool Lvl18GumAnimPlayer::IsAnimationFinished() const {
    const eng::Animator* a = thisAnimator.Get();
    // Using >= lets a frame that oversteps the end count too, say from 0.98 to 1.02.
    return a && !a->currentState().empty() && a->normalizedTime() >= 1;
}

void Lvl18GumAnimPlayer::OnAnimComplete() {
    if (isDone) return;
    // Set before the work below, so a second call, from OnFrame or by the reflected name, cannot
    // schedule GiveBack twice.
    isDone = true;
    BasicDrag* proxy = thisToolInput.Get();
    // The finger rubbing now is the one the real tool may carry on with.
    const uint64_t press = proxy && proxy->isDragging ? eng::Input::pressId() : 0;
    // The press is read above, before this ends the drag, because it depends on isDragging.
    if (proxy) {
        proxy->OnDragEnd(false);
        proxy->object().SetActive(false);
    }
    // OnFrame returns early from now on, so the animator and the haptic loop must be stopped here.
    DisableAnimator();
    if (eng::Object* g = InnerGum.Get()) {
        auto& rng = eng::Random::Global();
        tw::KillTweens(g);
        tw::MoveY(g, rng.Range(-3.0f, -2.7f), kFallTime);
        // It tumbles as it drops.
        const eng::Vec3 e = g->transform().localEulerAngles();
        // The turn is added to the present angle: gum at z 30 ends between -65 and -55.
        tw::LocalRotate(g, {e.x, e.y, e.z + rng.Range(-95.0f, -85.0f)}, kFallTime);
    }
    BasicDrag* tool = MainTool.Get();
    eng::Object* inner = InnerTool.Get();
    if (tool && inner) {
        eng::Object& obj = tool->object();
        tw::KillTweens(&obj);
        // These 0.01 s tweens are over well before GiveBack activates the tool at 0.5 s.
        tw::Rotate(&obj, inner->transform().eulerAngles(), 0.01f);
        tw::Move(&obj, inner->transform().position(), 0.01f);
    }
    tw::DelayedCall(this, kGiveBackDelay, [this, press] { GiveBack(press); });
}

void Lvl18GumAnimPlayer::GiveBack(uint64_t press) {
    if (BasicDrag* tool = MainTool.Get()) {
        // Undoes what Lvl18GumRemover switched off; the object must be active because the
        // take-over tests that a frame later.
        tool->object().SetActive(true);
        StepKit::SetEnabled(tool->thisCollider.Get(), true);
        tool->canDrag = true;
        tool->SetEnabled(true);
        tool->isDragging = false;
        gum::TakeOverWhenStarted(tool, press);
    }
    // Raised before the loop, while the objects in ObjsDisable have not yet been switched off
    // here.
    OnComplete.Invoke();
    for (auto& o : ObjsDisable) StepKit::SetActive(o.Get(), false);
}

}  // namespace shine
