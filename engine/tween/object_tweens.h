#pragma once
// Tweens over engine objects. Every tween made here:
//  - dies with its target (object or component): once the handle reads null, no setter or callback runs again;
//  - is keyed by its target, so KillTweens(obj) stops every tween of that object's transform, and
//    KillTweens(sprite) every tween of that component;
//  - runs on Manager(), which advances in the engine frame after routines and scheduled calls (installed into
//    the current engine on first use; Install() does it up front).
//
// Modules with values of their own (colours, volumes, fills, slider values, camera sizes) build on To():
//     tween::To(sprite, [s = Ref<SpriteRenderer>(sprite)] { return s->color(); },
//               [s = Ref<SpriteRenderer>(sprite)](Color c) { s->SetColor(c); }, Color::Clear(), 0.25f);
// The handle captured by the lambdas is only ever used while the owner is alive.
#include <vector>

#include "engine/core/engine.h"
#include "engine/tween/manager.h"

namespace eng::tween {

// Hooks Manager() into `engine`'s tween phase (once per engine). A new engine drops tweens left from a
// previous one.
void Install(Engine& engine);

TweenTarget TargetOf(const Object* obj);
TweenTarget TargetOf(const Component* c);
inline TweenTarget TargetOf(const Transform& t) { return TargetOf(&t.object()); }

// Keyed by and dying with the object or component; named after it in error logs. Installs the manager.
Owner OwnerOf(const Object* obj);
Owner OwnerOf(const Component* c);

// Generic values owned by an object or a component (T: float, int, Vec2, Vec3, Color, Quat).
template <class T, class G, class S>
Tween To(const Component* owner, G get, S set, T end, float duration) {
    return Manager().To(OwnerOf(owner), Getter<T>(std::move(get)), Setter<T>(std::move(set)), end, duration);
}
template <class T, class G, class S>
Tween To(const Object* owner, G get, S set, T end, float duration) {
    return Manager().To(OwnerOf(owner), Getter<T>(std::move(get)), Setter<T>(std::move(set)), end, duration);
}

// Position: world (Move*) or local (LocalMove*, MoveLocal); single axes leave the others free.
Tween Move(Object* obj, Vec3 to, float duration);
Tween MoveLocal(Object* obj, Vec3 to, float duration);
Tween MoveX(Object* obj, float to, float duration);
Tween MoveY(Object* obj, float to, float duration);
Tween MoveZ(Object* obj, float to, float duration);
Tween LocalMoveX(Object* obj, float to, float duration);
Tween LocalMoveY(Object* obj, float to, float duration);
Tween LocalMoveZ(Object* obj, float to, float duration);

// Rotation in Euler degrees, the short way by default; RotateMode::Relative turns by `euler` from the present.
Tween Rotate(Object* obj, Vec3 euler, float duration, TweenManager::RotateMode mode = TweenManager::RotateMode::Shortest);
Tween LocalRotate(Object* obj, Vec3 euler, float duration,
                  TweenManager::RotateMode mode = TweenManager::RotateMode::Shortest);
// To a given world rotation, along the shortest arc.
Tween RotateTo(Object* obj, Quat to, float duration);

Tween Scale(Object* obj, Vec3 to, float duration);
inline Tween Scale(Object* obj, float to, float duration) { return Scale(obj, Vec3{to, to, to}, duration); }

// Shakes and punches act on the local pose and come back to it. For a 2D rotation shake give strength (0, 0, deg).
Tween ShakePosition(Object* obj, float duration, const ShakeOptions& options = {});
Tween ShakeRotation(Object* obj, float duration, const ShakeOptions& options);
Tween PunchPosition(Object* obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Object* obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Object* obj, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// World-space jump and path. `orientToPath` turns the object's Z rotation to face the direction of travel
// (its +X axis forward), on top of whatever `options.orient` does.
Tween Jump(Object* obj, Vec3 to, float power, int count, float duration);
Tween Path(Object* obj, std::vector<Vec3> waypoints, float duration, PathOptions options = {},
           bool orientToPath = false);

// A delayed call that dies with `owner` (unscaled time unless told otherwise).
Tween DelayedCall(const Component* owner, float delay, std::function<void()> fn, TimeMode mode = TimeMode::Unscaled);
Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, TimeMode mode = TimeMode::Unscaled);

// Every tween of that target; kills never complete unless asked.
int KillTweens(const Object* obj, bool complete = false);
int KillTweens(const Component* c, bool complete = false);
inline int KillTweens(const Transform& t, bool complete = false) { return KillTweens(&t.object(), complete); }
bool IsTweening(const Object* obj);
bool IsTweening(const Component* c);

}  // namespace eng::tween
