/*
 * Lets a component own one tween that is described by its fields and built on first need. Play(),
 * Restart() and Complete() go through Ensure(), which asks Build() for the tween and applies the
 * shared options; Pause(), Rewind() and Kill() act only on a tween that already exists. The engine
 * callbacks start it, suspend it while the component is disabled and kill it at the end.
 */
#include "engine/tween/tween_components.h"

#include "engine/core/log.h"

namespace eng::tween {

// Resolved when the tween is built; a target that reads null falls back to the component's own
// object.
Object* TweenComponent::TargetObject() const {
    if (Object* t = target.Get()) return t;
    return &object();
}

// A live tween is reused as it is, so edits to the fields take effect only after Kill() and a new
// build. False means there is nothing to control.
bool TweenComponent::Ensure() {
    if (tween_.IsActive()) return true;
    Object* obj = TargetObject();
    if (!obj || obj->destroyed()) return false;
    if (duration < 0) {
        log::Error(object().path() + ": " + type()->name + ".duration is negative; using 0");
        // Stored back into the field, so the error is not logged again on the next build.
        duration = 0;
    }
    tween_ = Build(*obj);
    if (!tween_.IsActive()) return false;
    // Options have to be set before the tween starts. With auto-kill off it stays after
    // completing, so Restart() and Rewind() still have something to act on.
    tween_.SetEase(ease).SetLoops(loops, loopType).SetDelay(delay).SetRelative(relative).SetUnscaled(unscaled)
        .SetAutoKill(false);
    // Building alone must not start it; the calling method decides what happens next.
    tween_.Pause();
    return true;
}

void TweenComponent::Play() {
    if (Ensure()) tween_.Play();
}
void TweenComponent::Pause() { tween_.Pause(); }
void TweenComponent::Restart() {
    if (Ensure()) tween_.Restart();
}
void TweenComponent::Rewind() { tween_.Rewind(); }
void TweenComponent::Complete() {
    if (Ensure()) tween_.Complete();
}
void TweenComponent::Kill() {
    tween_.Kill();
    // With the handle cleared, the next Play() builds afresh from the current fields and target.
    tween_ = {};
}

void TweenComponent::OnCreate() {
    if (autoplay) Play();
}
void TweenComponent::OnEnable() {
    if (wasPlaying_) tween_.Play();
    wasPlaying_ = false;
}
void TweenComponent::OnDisable() {
    // Remembers whether it was running, so that OnEnable() does not resume a tween that was paused
    // by hand or had finished.
    wasPlaying_ = tween_.IsPlaying();
    tween_.Pause();
}
// The tween is tied to the animated object, which can outlive this component, so it has to be
// killed here.
void TweenComponent::OnDestroy() { Kill(); }

void TweenComponent::Reflect(TypeBuilder<TweenComponent>& t) {
    t.Field(ENG_FIELD(TweenComponent, target))
        .Field(ENG_FIELD(TweenComponent, duration))
        .Field(ENG_FIELD(TweenComponent, ease))
        .Field(ENG_FIELD(TweenComponent, loops))
        .Field(ENG_FIELD(TweenComponent, loopType))
        .Field(ENG_FIELD(TweenComponent, delay))
        .Field(ENG_FIELD(TweenComponent, autoplay))
        .Field(ENG_FIELD(TweenComponent, relative))
        .Field(ENG_FIELD(TweenComponent, unscaled))
        .Method("Play", &TweenComponent::Play)
        .Method("Pause", &TweenComponent::Pause)
        .Method("Restart", &TweenComponent::Restart)
        .Method("Rewind", &TweenComponent::Rewind)
        .Method("Complete", &TweenComponent::Complete)
        .Method("Kill", &TweenComponent::Kill);
}

Tween TweenAnimation::Build(Object& obj) {
    // Owned by this component's object too: the tween dies with whichever goes first.
    ShakeOptions shake;
    // endValue doubles as the strength of a shake and the reach of a punch; for the other kinds it
    // is the position, Euler angles or scale to arrive at.
    shake.strength = endValue;
    shake.vibrato = vibrato;
    shake.randomness = randomness;
    shake.fadeOut = fadeOut;
    switch (kind) {
        case TweenAnimationType::Move: return Move(&obj, endValue, duration);
        case TweenAnimationType::LocalMove: return MoveLocal(&obj, endValue, duration);
        case TweenAnimationType::Rotate: return tween::Rotate(&obj, endValue, duration);
        case TweenAnimationType::LocalRotate: return LocalRotate(&obj, endValue, duration);
        case TweenAnimationType::Scale: return tween::Scale(&obj, endValue, duration);
        case TweenAnimationType::ShakePosition: return tween::ShakePosition(&obj, duration, shake);
        case TweenAnimationType::ShakeRotation: return tween::ShakeRotation(&obj, duration, shake);
        case TweenAnimationType::PunchPosition: return tween::PunchPosition(&obj, endValue, duration, vibrato);
        case TweenAnimationType::PunchScale: return tween::PunchScale(&obj, endValue, duration, vibrato);
        case TweenAnimationType::PunchRotation: return tween::PunchRotation(&obj, endValue, duration, vibrato);
    }
    // Reached only when `kind` holds a number outside the listed cases. The empty handle makes
    // Ensure() return false, so nothing plays.
    log::Error(object().path() + ": TweenAnimation.type " + std::to_string(int(kind)) + " is unknown");
    return {};
}

void TweenAnimation::Reflect(TypeBuilder<TweenAnimation>& t) {
    // Named by hand because the reflected name differs from the member's; the error in Build()
    // uses the reflected one.
    t.Field("type", &TweenAnimation::kind)
        .Field(ENG_FIELD(TweenAnimation, endValue))
        .Field(ENG_FIELD(TweenAnimation, vibrato))
        .Field(ENG_FIELD(TweenAnimation, randomness))
        .Field(ENG_FIELD(TweenAnimation, fadeOut));
}

Tween PathAnimation::Build(Object& obj) {
    if (waypoints.empty()) {
        log::Error(object().path() + ": PathAnimation.waypoints is empty");
        return {};
    }
    PathOptions o;
    o.type = pathType;
    o.constantSpeed = constantSpeed;
    // Path() takes the waypoints by value, so later edits to the field do not disturb a tween
    // already built.
    return Path(&obj, waypoints, duration, o, orientToPath);
}

void PathAnimation::Reflect(TypeBuilder<PathAnimation>& t) {
    t.Field(ENG_FIELD(PathAnimation, waypoints))
        .Field(ENG_FIELD(PathAnimation, pathType))
        .Field(ENG_FIELD(PathAnimation, constantSpeed))
        .Field(ENG_FIELD(PathAnimation, orientToPath));
}

void RegisterTweenTypes(TypeRegistry& registry) {
    // The lookup lets this be called again on the same registry without registering a type twice.
    if (!registry.Find("TweenAnimation")) registry.Register<TweenAnimation>();
    if (!registry.Find("PathAnimation")) registry.Register<PathAnimation>();
}

}  // namespace eng::tween
