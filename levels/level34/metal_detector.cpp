/*
 * Translates the distance between the held tip and the target into ticks, zone effects and
 * progress, and runs a timed lock-on when the two touch. The drag's press and release events
 * switch isOn, and OnFrame works just while it is set. Trigger contact starts a routine that sets
 * isDone after the wait; losing contact earlier cancels it. While isDetecting is set the zone
 * display stands still, so the lock-on effects are not overwritten by the distance. The final
 * event is tied to the release of the tool, through a handler that the routine adds.
 */
#include "levels/level34/metal_detector.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "kit/vorn_progress.h"

namespace shine {

namespace tw = eng::tween;

// The tip's collider starts disabled, so the tip cannot touch the target before the tool is picked
// up. Released is registered here, well before StartDetect adds Complete to the same event.
void Lvl34MetalDetector::OnFirstFrame() {
    Light(0, 0.1f);
    if (eng::Collider2D* c = TipCol.Get()) c->SetEnabled(false);
    if (BasicDrag* d = ToolDrag.Get()) {
        d->OnMouseDownEvent.Add(this, &Lvl34MetalDetector::Pressed);
        d->OnMouseUpEvent.Add(this, &Lvl34MetalDetector::Released);
    }
}

void Lvl34MetalDetector::Pressed() {
    if (eng::Collider2D* c = TipCol.Get()) c->SetEnabled(true);
    isOn = true;
    // A fresh hold waits one full interval before its first tick.
    trackingTimer = 0;
}

void Lvl34MetalDetector::Released() {
    if (eng::Collider2D* c = TipCol.Get()) c->SetEnabled(false);
    isOn = false;
    ShowSprite(0);
    // Matches the sprite just shown, so a new hold far from the target has nothing to redraw.
    index = 0;
    Light(0, 0.3f);
    Sparks(0);
    StopTrackedLoop();
    trackingInterval = kSilent;
}

// Measures in the plane and ignores z, so the depth of the sprites does not count. The interval is
// updated before the tick that uses it, which lets a quick approach speed up the ticking in the
// same frame.
void Lvl34MetalDetector::OnFrame() {
    if (isDone || !isOn) return;
    eng::Collider2D* tip = TipCol.Get();
    eng::Object* target = Target.Get();
    if (!tip || !target) return;
    const eng::Vec3 a = tip->transform().position(), b = target->transform().position();
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    UpdateTickInterval(d);
    HandleTrackingTick();
    UpdateVisuals(d);
}

void Lvl34MetalDetector::UpdateTickInterval(float distance) {
    if (distance > MaxTickDistance) {
        trackingInterval = kSilent;
        return;
    }
    // Linear between the two intervals. With the defaults, distance 1.5 gives 0.6 s, 0.75 gives
    // 0.6 - 0.55 * 0.5 = 0.325 s and 0 gives 0.05 s. The test for a positive range avoids 0 / 0
    // when MaxTickDistance is 0.
    const float t = MaxTickDistance > 0 ? std::clamp(distance / MaxTickDistance, 0.0f, 1.0f) : 0.0f;
    trackingInterval = MaxTickInterval + (MinTickInterval - MaxTickInterval) * (1 - t);
}

// Plays at most one tick a frame and drops the time left over. In silence the timer keeps its
// value instead of running on.
void Lvl34MetalDetector::HandleTrackingTick() {
    if (trackingInterval >= kSilent) return;
    trackingTimer += eng::Time::deltaTime();
    if (trackingTimer < trackingInterval) return;
    trackingTimer = 0;
    kit::PlaySfx(1, TrackingClip);
}

// index holds the zone on display and progIs the zone the bar waits for next. A sweep through
// distances 2.0, 1.0 and 0.5 sets the bar to 0, 0.5 and 0.9 and leaves progIs at 3, after which
// the zones no longer move it. The bounds 1.4 and 0.65 themselves belong to the middle zone.
void Lvl34MetalDetector::UpdateVisuals(float val) {
    if (isDetecting) return;
    // Each entry into a zone acts once; the bar moves a stage forward at a time, never back.
    if (val > kFar) {
        if (index == 0) return;
        ShowSprite(0);
        index = 0;
        Light(0, 0.3f);
        Sparks(0);
        if (progIs == 0) {
            kit::SetProgressBar(0, 0.25f);
            progIs = 1;
        }
    } else if (val >= kNear) {
        if (index == 1) return;
        ShowSprite(1);
        index = 1;
        Light(1, 0.1f, true);
        Sparks(5);
        if (progIs == 1) {
            kit::SetProgressBar(0.5f, 0.25f);
            progIs = 2;
        }
    } else {
        if (index == 2) return;
        ShowSprite(2);
        index = 2;
        Light(1, 0.3f);
        Sparks(15);
        if (progIs == 2) {
            kit::SetProgressBar(0.9f, 0.25f);
            progIs = 3;
        }
    }
}

bool Lvl34MetalDetector::IsTarget(const eng::Collider2D& other) const {
    const eng::Object* target = Target.Get();
    return target && &other.object() == target;
}

// Once isDone is set, contacts are ignored here and in OnTriggerExit, so moving off the target can
// no longer undo the lock.
void Lvl34MetalDetector::OnTriggerEnter(eng::Collider2D& other) {
    if (isDone || !IsTarget(other)) return;
    index = -1;
    StartDetecting();
}

void Lvl34MetalDetector::OnTriggerExit(eng::Collider2D& other) {
    if (isDone || !IsTarget(other)) return;
    StopDetecting();
    index = -1;  // the next frame shows the zone of the distance again
}

void Lvl34MetalDetector::StartDetecting() {
    isDetecting = true;
    // A wait left from an earlier contact is stopped first; otherwise it could finish early and
    // grant the lock without a full new wait.
    eng::StopRoutine(Co);
    Co = eng::StartRoutine(this, StartDetect());
    ShowSprite(2);
    index = 2;
    Light(1, 0.3f);
    Sparks(15);
    trackingInterval = MinTickInterval;
    StartTrackedLoop();
}

void Lvl34MetalDetector::StopDetecting() {
    kit::SetProgressBar(0, 0);
    isDetecting = false;
    // Stopping the routine is what makes the wait start from zero at the next contact.
    eng::StopRoutine(Co);
    Co = {};
    Sparks(0);
    StopTrackedLoop();
    trackingInterval = kSilent;
}

eng::Routine Lvl34MetalDetector::StartDetect() {
    co_await eng::WaitSeconds(kLockTime);
    // From here OnFrame does nothing, and the lock-on light, sparks and loop stay as they are
    // until the release.
    isDone = true;
    if (BasicDrag* d = ToolDrag.Get()) {
        // Removing before adding leaves a single registration, so one release cannot raise
        // OnComplete twice.
        d->OnMouseUpEvent.Remove(this, &Lvl34MetalDetector::Complete);
        d->OnMouseUpEvent.Add(this, &Lvl34MetalDetector::Complete);
    }
    kit::SetProgressBar(1, 0.1f);
}

void Lvl34MetalDetector::SetEmission(float rate) {
    if (eng::ParticleSystem* p = ShockParticles.Get()) p->rateOverTime = std::max(rate, 0.0f);
}

void Lvl34MetalDetector::StartTrackedLoop() {
    eng::AudioSource* s = TrackedSource.Get();
    if (!s) return;
    // A fade begun by StopTrackedLoop may still be running and would go on lowering the volume
    // after it is set to 1.
    tw::KillTweens(s);
    s->SetVolume(1);
    if (!s->isPlaying()) s->Play();
}

// Fades the loop out over 0.2 s and stops it at the end. A repeated call replaces the fade in
// progress. The callback keeps a Ref and asks it again, since the source may be gone by then.
void Lvl34MetalDetector::StopTrackedLoop() {
    eng::AudioSource* s = TrackedSource.Get();
    if (!s) return;
    tw::KillTweens(s);
    eng::Ref<eng::AudioSource> src(s);
    FadeVolume(s, 0, 0.2f).OnComplete([src] {
        if (eng::AudioSource* a = src.Get()) a->Stop();
    });
}

void Lvl34MetalDetector::Complete() {
    // The handler takes itself off the event, so later releases do not complete the step again.
    if (BasicDrag* d = ToolDrag.Get()) d->OnMouseUpEvent.Remove(this, &Lvl34MetalDetector::Complete);
    StopTrackedLoop();
    OnComplete.Invoke();
    kit::SetProgressBar(1, 0.25f);
}

void Lvl34MetalDetector::ShowSprite(int i) {
    eng::SpriteRenderer* sr = Tool.Get();
    if (sr && i >= 0 && static_cast<size_t>(i) < ToolSprites.size()) sr->SetSprite(ToolSprites[static_cast<size_t>(i)].path);
}

void Lvl34MetalDetector::Light(float alpha, float duration, bool loop) {
    eng::SpriteRenderer* sr = LightGreen.Get();
    if (!sr) return;
    // The middle zone's blink loops without end, so it has to be killed before another fade can
    // hold.
    tw::KillTweens(sr);
    tw::Tween t = FadeSpriteAlpha(sr, alpha, duration);
    if (loop) t.SetLoops(-1, tw::LoopType::Yoyo);
}

void Lvl34MetalDetector::Sparks(float rate) {
    eng::ParticleSystem* p = ShockParticles.Get();
    if (!p) return;
    if (rate <= 0) {
        p->Stop();
        return;
    }
    // The rate is set before Play, so the emission starts at the new strength.
    SetEmission(rate);
    p->Play();
}

void Lvl34MetalDetector::Reflect(eng::TypeBuilder<Lvl34MetalDetector>& t) {
    using C = Lvl34MetalDetector;
    // Three sprites are demanded because the zones use indices 0 to 2.
    t.Field(ENG_FIELD(C, ToolDrag), eng::Required)
        .Field(ENG_FIELD(C, Target), eng::Required)
        .Field(ENG_FIELD(C, TipCol), eng::Required)
        .Field(ENG_FIELD(C, LightGreen))
        .Field(ENG_FIELD(C, ShockParticles))
        .Field(ENG_FIELD(C, Tool))
        .Field(ENG_FIELD(C, ToolSprites))
        .MinCount(3)
        .Field(ENG_FIELD(C, OnComplete))
        .Field(ENG_FIELD(C, TrackingClip))
        .Field(ENG_FIELD(C, TrackedSource))
        .Field(ENG_FIELD(C, MaxTickDistance))
        .Field(ENG_FIELD(C, MinTickInterval))
        .Field(ENG_FIELD(C, MaxTickInterval))
        .Field(ENG_FIELD(C, isDone))
        .Field(ENG_FIELD(C, isDetecting))
        .Field(ENG_FIELD(C, isOn))
        .Field(ENG_FIELD(C, index))
        .Field(ENG_FIELD(C, trackingTimer))
        .Field(ENG_FIELD(C, trackingInterval))
        .Field(ENG_FIELD(C, progIs))
        .Method("StartDetecting", &C::StartDetecting)
        .Method("StopDetecting", &C::StopDetecting)
        .Method("Complete", &C::Complete);
}

}  // namespace shine
