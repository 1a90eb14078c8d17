/*
 * Turns horizontal finger travel into hinge cutting and hands the saw's drop onto the hinge to the
 * shared drop functions. A press stores the starting point, each held frame adds its travel, and
 * every full step of travel becomes one swipe that raises the progress and poses the hinge
 * animation. The swipe that reaches the threshold raises OnComplete and closes the cutter for
 * good.
 */
#include "levels/level40/saw.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "kit/anim_scrub.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"

namespace shine {

// ---- Lvl40SawCutter ----

bool Lvl40SawCutter::IsOverUI() const { return kit::IsOverUI(); }

// Both animators are enabled but held at speed 0: the hinge's is posed from the progress, and the
// saw's runs only between StartCutting and StopCutting.
void Lvl40SawCutter::OnFirstFrame() {
    for (eng::Animator* a : {animator.Get(), saw.Get()})
        if (a) {
            a->SetEnabled(true);
            a->speed = 0;
        }
    StopParticles();
    StopAudio();
}

void Lvl40SawCutter::OnPress() {
    pressed_ = false;
    if (Refused() || kit::IsPaused()) return;
    const eng::Vec2 p = eng::Input::pointerPosition();
    _lastMousePosition = {p.x, p.y, 0};
    _horizontalAccumulator = 0;
    pressed_ = true;
}

void Lvl40SawCutter::OnHold() {
    // A press refused at its start never begins counting later; a pause ends it.
    if (!pressed_) return;
    // Only OnPress sets pressed_, so after a pause the finger has to lift and press again before
    // strokes count.
    if (kit::IsPaused()) {
        pressed_ = false;
        StopCutting();
        return;
    }
    if (Refused()) return;
    const eng::Vec2 p = eng::Input::pointerPosition();
    const float d = p.x - _lastMousePosition.x;
    _horizontalAccumulator += d;
    // The sum is signed, so 50 pixels right and 50 back cancel out, while 50 and then 30 the same
    // way reach the default 80. The sum restarts at zero and the surplus is dropped: a 200 pixel
    // jump in one frame is still one swipe.
    if (std::fabs(_horizontalAccumulator) >= swipeStepDistance) {
        const float travel = _horizontalAccumulator;
        _horizontalAccumulator = 0;
        PerformSwipe(travel);
        if (eng::Object* hint = Indication.Get()) hint->SetActive(false);
    }
    // Once stopped here, the motion, dust and sound return only with the next full swipe, because
    // nothing else calls StartCutting.
    if (std::fabs(d) < kStillPixels) StopCutting();
    _lastMousePosition = {p.x, p.y, 0};
}

void Lvl40SawCutter::OnRelease() {
    pressed_ = false;
    StopCutting();
}

// The travel is ignored: either direction and any length add the same cutProgressPerSwipe. With
// the default 0.05, reaching 0.9 takes about 18 swipes, give or take one for float rounding.
void Lvl40SawCutter::PerformSwipe(float) {
    if (_isCompleted) return;
    StartCutting();
    DoHaptic();
    _currentProgress = eng::mathf::Clamp01(_currentProgress + cutProgressPerSwipe);
    UpdateAnimation();
    if (_currentProgress >= kDoneAt) CompleteCut();
}

// The initial -999 lets the first swipe vibrate at once; later ones are held to one per
// hapticInterval.
void Lvl40SawCutter::DoHaptic() {
    const float now = eng::Time::time();
    if (now - _lastHapticTime < hapticInterval) return;
    _lastHapticTime = now;
    kit::MediumImpact();
}

void Lvl40SawCutter::UpdateAnimation() { kit::ShowAnimationAt(animator.Get(), animationName, _currentProgress); }

void Lvl40SawCutter::StartCutting() {
    if (_isCutting) return;
    _isCutting = true;
    if (eng::Animator* a = saw.Get()) a->speed = 1;
    PlayParticles();
    PlayAudio();
}

void Lvl40SawCutter::StopCutting() {
    _isCutting = false;
    if (eng::Animator* a = saw.Get()) a->speed = 0;
    StopParticles();
    StopAudio();
}

// The flag is set before OnComplete is raised, so a listener that calls back in returns at once.
// The collider goes off after the listeners have run.
void Lvl40SawCutter::CompleteCut() {
    if (_isCompleted) return;
    _isCompleted = true;
    canDrag = false;
    pressed_ = false;
    StopCutting();
    OnComplete.Invoke();
    if (eng::Collider2D* c = object().GetComponent<eng::Collider2D>()) c->SetEnabled(false);
}

void Lvl40SawCutter::PlayParticles() {
    if (eng::ParticleSystem* p = cutParticles.Get(); p && !p->isPlaying()) p->Play();
}
void Lvl40SawCutter::StopParticles() {
    if (eng::ParticleSystem* p = cutParticles.Get(); p && p->isPlaying()) p->Stop();
}
void Lvl40SawCutter::PlayAudio() {
    if (eng::AudioSource* s = Source.Get(); s && !s->isPlaying()) s->Play();
}
void Lvl40SawCutter::StopAudio() {
    if (eng::AudioSource* s = Source.Get(); s && s->isPlaying()) s->Stop();
}

void Lvl40SawCutter::Reflect(eng::TypeBuilder<Lvl40SawCutter>& t) {
    using C = Lvl40SawCutter;
    t.Field(ENG_FIELD(C, canDrag))
        .Field(ENG_FIELD(C, animator))
        .Field(ENG_FIELD(C, animationName))
        .Field(ENG_FIELD(C, Indication))
        .Field(ENG_FIELD(C, saw))
        .Field(ENG_FIELD(C, Source))
        .Field(ENG_FIELD(C, cutParticles))
        .Field(ENG_FIELD(C, swipeStepDistance))
        .Field(ENG_FIELD(C, cutProgressPerSwipe))
        .Field(ENG_FIELD(C, hapticInterval))
        .Field(ENG_FIELD(C, OnComplete))
        .Method("PerformSwipe", &C::PerformSwipe)
        .Method("CompleteCut", &C::CompleteCut);
}

// ---- Lvl40PlaceSaw ----

DropPlace Lvl40PlaceSaw::Place() {
    // The clip, event and placed flag go by address, so the drop functions work on this
    // component's own members.
    return {this, Tool.Get(), Detect.Get(), Target.Get(), nullptr, &Clip, &OnComplete, &isPlaced, nullptr};
}
void Lvl40PlaceSaw::OnTriggerEnter(eng::Collider2D& other) { drop::OnTrigger(Place(), kRules, other, true); }
void Lvl40PlaceSaw::PlaceItem() { drop::Place(Place(), kRules); }

void Lvl40PlaceSaw::Reflect(eng::TypeBuilder<Lvl40PlaceSaw>& t) {
    using C = Lvl40PlaceSaw;
    t.Field(ENG_FIELD(C, Tool), eng::Required)
        .Field(ENG_FIELD(C, Detect), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, Clip))
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, isPlaced))
        .Field(ENG_FIELD(C, isInsideCollider))
        .Method("PlaceItem", &C::PlaceItem);
}

}  // namespace shine
