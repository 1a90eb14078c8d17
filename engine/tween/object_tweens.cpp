/*
 * Builds tweens for an object's transform by turning its position, rotation and scale accessors
 * into getter/setter pairs and passing them to the shared TweenManager. Each creating function
 * calls OwnerOf, which first makes sure the current engine drives the manager, then supplies the
 * target key, a liveness check and a name for logging. Vec3Tween, AxisTween and OnTransform do the
 * shared wiring, so the public functions mostly choose a property and a kind of motion. Kill and
 * query calls rebuild the same key from the handle, which is how they find tweens made earlier.
 */
#include "engine/tween/object_tweens.h"

#include <cmath>
#include <memory>

#include "engine/core/time.h"

namespace eng::tween {

namespace {

struct Installation {
    Engine* engine = nullptr;
    std::weak_ptr<char> token;  // dies with the engine's copy of our system
};
Installation& Installed() {
    static Installation i;
    return i;
}

// Packs a handle into one key, with the generation in the high 32 bits: index 5, generation 2
// gives 0x200000005. A reused index with a new generation therefore yields a different key. The
// cast before the shift matters, since shifting a 32-bit value by 32 is undefined.
std::uint64_t Raw(HandleId id) { return std::uint64_t(id.index) | (std::uint64_t(id.generation) << 32); }

// Lets callers create tweens without calling Install themselves; with no current engine it does
// nothing.
void EnsureInstalled() {
    if (Engine* e = Engine::Current()) Install(*e);
}

// Getter/setter pairs over a transform; the handle is only dereferenced while the owner is alive.
struct Tf {
    Ref<Object> ref;
    Transform& t() const { return ref->transform(); }
};

}  // namespace

void Install(Engine& engine) {
    Installation& in = Installed();
    // The pointer alone is not enough: a new engine can be allocated at the address of a destroyed
    // one. An expired token reveals that case, and installation runs again.
    if (in.engine == &engine && !in.token.expired()) return;
    if (in.engine) Manager().KillAll();  // those tweens belonged to a previous engine's world
    auto token = std::make_shared<char>(0);
    // The lambda's copy of the token is the only strong reference left once Install returns, so
    // the token lives exactly as long as the registered system. Storing a shared_ptr in
    // Installation instead would keep it from ever expiring.
    engine.AddSystem(FramePhase::Tweens,
                     [token] { Manager().Update(Time::deltaTime(), Time::unscaledDeltaTime()); });
    in.engine = &engine;
    in.token = token;
}

TweenTarget TargetOf(const Object* obj) { return obj ? TweenTarget::FromHandle(Raw(obj->handleId())) : TweenTarget(); }
TweenTarget TargetOf(const Component* c) { return c ? TweenTarget::FromHandle(Raw(c->handleId())) : TweenTarget(); }

// EnsureInstalled runs while the arguments of the manager call are being evaluated, so a KillAll
// caused by an engine change happens before the new tween is added.
Owner OwnerOf(const Object* obj) {
    EnsureInstalled();
    // A null object gives an owner that always reports itself dead, rather than an ownerless tween
    // that would count as alive.
    if (!obj) return Owner({}, [] { return false; }, "null object");
    HandleId id = obj->handleId();
    // Captures the id, not the pointer, and resolves it on every check, because the object may be
    // freed while the tween still exists. An object that resolves but is already marked destroyed
    // also counts as dead. The path is read now, while the object is known to exist.
    return Owner(TargetOf(obj), [id] {
        auto* o = static_cast<Object*>(HandleTable::Resolve(id));
        return o && !o->destroyed();
    }, obj->path());
}

// Keyed by the component's own handle, so killing by the object that holds it does not match these
// tweens.
Owner OwnerOf(const Component* c) {
    EnsureInstalled();
    if (!c) return Owner({}, [] { return false; }, "null component");
    HandleId id = c->handleId();
    return Owner(TargetOf(c), [id] {
        auto* p = static_cast<Component*>(HandleTable::Resolve(id));
        return p && !p->destroyed();
    }, c->object().path());
}

namespace {

Tween Vec3Tween(Object* obj, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), Vec3 to, float duration) {
    Tf tf{obj};
    return Manager().To(OwnerOf(obj), [tf, get] { return get(tf.t()); }, [tf, set](Vec3 v) { set(tf.t(), v); }, to,
                        duration);
}

// One axis of the world (local = false) or local position.
Tween AxisTween(Object* obj, int axis, bool local, float to, float duration) {
    Tf tf{obj};
    // Reads the position afresh on each call; the setter below depends on this.
    auto read = [tf, local] { return local ? tf.t().localPosition() : tf.t().position(); };
    return Manager().To(
        OwnerOf(obj), Getter<float>([read, axis] { Vec3 p = read(); return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }),
        Setter<float>([tf, read, axis, local](float v) {
            // Replaces one axis of the present position, so at (1, 2, 3) an x tween writing 5
            // stores (5, 2, 3). Using a position saved at creation would undo what MoveY or other
            // code wrote to the remaining axes in the meantime.
            Vec3 p = read();
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = v;
            if (local) tf.t().SetLocalPosition(p);
            else tf.t().SetPosition(p);
        }),
        to, duration);
}

// These adapters give every property the same function pointer signature, so one helper can serve
// world and local variants.
Vec3 GetPos(Transform& t) { return t.position(); }
void SetPos(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 GetLocalPos(Transform& t) { return t.localPosition(); }
void SetLocalPos(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
Vec3 GetEuler(Transform& t) { return t.eulerAngles(); }
void SetEuler(Transform& t, Vec3 v) { t.SetEulerAngles(v); }
Vec3 GetLocalEuler(Transform& t) { return t.localEulerAngles(); }
void SetLocalEuler(Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }
Vec3 GetScale(Transform& t) { return t.localScale(); }
void SetScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }

// For tweens other than a plain To: builds the owner, getter and setter, and lets `make` choose
// the manager call. `make` runs before this returns and is not stored, so callers may capture
// their parameters by reference.
template <class Make>
Tween OnTransform(Object* obj, Vec3 (*get)(Transform&), void (*set)(Transform&, Vec3), Make make) {
    Tf tf{obj};
    return make(OwnerOf(obj), Getter<Vec3>([tf, get] { return get(tf.t()); }),
                Setter<Vec3>([tf, set](Vec3 v) { set(tf.t(), v); }));
}

}  // namespace

Tween Move(Object* obj, Vec3 to, float duration) { return Vec3Tween(obj, GetPos, SetPos, to, duration); }
Tween MoveLocal(Object* obj, Vec3 to, float duration) { return Vec3Tween(obj, GetLocalPos, SetLocalPos, to, duration); }
Tween MoveX(Object* obj, float to, float duration) { return AxisTween(obj, 0, false, to, duration); }
Tween MoveY(Object* obj, float to, float duration) { return AxisTween(obj, 1, false, to, duration); }
Tween MoveZ(Object* obj, float to, float duration) { return AxisTween(obj, 2, false, to, duration); }
Tween LocalMoveX(Object* obj, float to, float duration) { return AxisTween(obj, 0, true, to, duration); }
Tween LocalMoveY(Object* obj, float to, float duration) { return AxisTween(obj, 1, true, to, duration); }
Tween LocalMoveZ(Object* obj, float to, float duration) { return AxisTween(obj, 2, true, to, duration); }

Tween Rotate(Object* obj, Vec3 euler, float duration, TweenManager::RotateMode mode) {
    return OnTransform(obj, GetEuler, SetEuler, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Rotate(std::move(o), std::move(g), std::move(s), euler, duration, mode);
    });
}
Tween LocalRotate(Object* obj, Vec3 euler, float duration, TweenManager::RotateMode mode) {
    return OnTransform(obj, GetLocalEuler, SetLocalEuler, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Rotate(std::move(o), std::move(g), std::move(s), euler, duration, mode);
    });
}
// Animates the quaternion directly, so no RotateMode applies.
Tween RotateTo(Object* obj, Quat to, float duration) {
    Tf tf{obj};
    return Manager().To(OwnerOf(obj), Getter<Quat>([tf] { return tf.t().rotation(); }),
                        Setter<Quat>([tf](Quat q) { tf.t().SetRotation(q); }), to, duration);
}
Tween Scale(Object* obj, Vec3 to, float duration) { return Vec3Tween(obj, GetScale, SetScale, to, duration); }

// Shakes the local position, so movement of a parent still carries the object along.
Tween ShakePosition(Object* obj, float duration, const ShakeOptions& options) {
    return OnTransform(obj, GetLocalPos, SetLocalPos, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Shake(std::move(o), std::move(g), std::move(s), duration, options);
    });
}
Tween ShakeRotation(Object* obj, float duration, const ShakeOptions& options) {
    return OnTransform(obj, GetLocalEuler, SetLocalEuler, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Shake(std::move(o), std::move(g), std::move(s), duration, options);
    });
}
Tween PunchPosition(Object* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(obj, GetLocalPos, SetLocalPos, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Punch(std::move(o), std::move(g), std::move(s), punch, duration, vibrato, elasticity);
    });
}
Tween PunchScale(Object* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(obj, GetScale, SetScale, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Punch(std::move(o), std::move(g), std::move(s), punch, duration, vibrato, elasticity);
    });
}
Tween PunchRotation(Object* obj, Vec3 punch, float duration, int vibrato, float elasticity) {
    return OnTransform(obj, GetLocalEuler, SetLocalEuler, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Punch(std::move(o), std::move(g), std::move(s), punch, duration, vibrato, elasticity);
    });
}

Tween Jump(Object* obj, Vec3 to, float power, int count, float duration) {
    return OnTransform(obj, GetPos, SetPos, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Jump(std::move(o), std::move(g), std::move(s), to, power, count, duration);
    });
}

Tween Path(Object* obj, std::vector<Vec3> waypoints, float duration, PathOptions options, bool orientToPath) {
    if (orientToPath) {
        Tf tf{obj};
        // The caller's callback is moved out before options.orient is replaced, then called from
        // the wrapper after the rotation is set, so it sees the new angles.
        auto user = std::move(options.orient);
        options.orient = [tf, user](Vec3 d) {
            Vec3 e = tf.t().eulerAngles();
            // Turns the local x axis toward the travel direction in the XY plane: (0, 1) gives 90
            // degrees, (-1, 0) gives 180. The z part of the direction is ignored, and the x and y
            // angles keep their present values.
            e.z = std::atan2(d.y, d.x) * kRad2Deg;
            tf.t().SetEulerAngles(e);
            if (user) user(d);
        };
    }
    return OnTransform(obj, GetPos, SetPos, [&](Owner o, Getter<Vec3> g, Setter<Vec3> s) {
        return Manager().Path(std::move(o), std::move(g), std::move(s), std::move(waypoints), duration,
                              std::move(options));
    });
}

Tween DelayedCall(const Component* owner, float delay, std::function<void()> fn, TimeMode mode) {
    return Manager().DelayedCall(OwnerOf(owner), delay, std::move(fn), mode);
}
Tween DelayedCall(const Object* owner, float delay, std::function<void()> fn, TimeMode mode) {
    return Manager().DelayedCall(OwnerOf(owner), delay, std::move(fn), mode);
}

// Null returns 0 here, so an empty target never reaches the manager's matching.
int KillTweens(const Object* obj, bool complete) { return obj ? Manager().Kill(TargetOf(obj), complete) : 0; }
int KillTweens(const Component* c, bool complete) { return c ? Manager().Kill(TargetOf(c), complete) : 0; }
bool IsTweening(const Object* obj) { return obj && Manager().IsTweening(TargetOf(obj)); }
bool IsTweening(const Component* c) { return c && Manager().IsTweening(TargetOf(c)); }

}  // namespace eng::tween
