#pragma once
// TweenManager: owns every tween, sequence and delayed call, and advances them once a frame.
//
//  - Update(scaledDelta, unscaledDelta): each tween takes the delta of its time mode. Tweens advance in creation
//    order, so when two tweens write the same value the newer one wins.
//  - Anything may be called from inside a tween callback, including killing the running tween, others, or
//    everything; killed tweens are freed once the outermost update or control call returns.
//  - Tweens created during an update start advancing on the next one.
//  - Every setter and callback is guarded: an exception is logged with the owner's name. A throwing callback only
//    ends that call; a throwing getter or setter kills its tween (its target is in no state to be animated).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace eng::tween {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(T)>;

enum class ShakeMode : unsigned char {
    Full,      // every step points anywhere (all axes)
    Harmonic,  // steps swing back and forth around a direction in the XY plane
};

struct ShakeOptions {
    Vec3 strength{1, 1, 0};  // per axis
    int vibrato = 10;         // steps per second
    float randomness = 90;    // degrees of deviation from straight back-and-forth (0..180)
    bool snapping = false;    // round the value to whole units
    bool fadeOut = true;      // steps shrink toward the end
    ShakeMode mode = ShakeMode::Full;
    std::uint64_t seed = 0;   // 0: drawn from the manager's generator
};

enum class PathType : unsigned char { Linear, CatmullRom };

struct PathOptions {
    PathType type = PathType::Linear;
    bool constantSpeed = true;  // false: every segment takes the same time
    bool relative = false;      // waypoints are offsets from the start position
    // Called after every position update with the unit direction of travel (nothing while standing still).
    std::function<void(Vec3 direction)> orient;
};

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Value tweens: the start value is read at start; `end` is absolute unless SetRelative() is called.
    Tween To(Owner owner, Getter<float> get, Setter<float> set, float end, float duration);
    Tween To(Owner owner, Getter<int> get, Setter<int> set, int end, float duration);
    Tween To(Owner owner, Getter<Vec2> get, Setter<Vec2> set, Vec2 end, float duration);
    Tween To(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration);
    Tween To(Owner owner, Getter<Color> get, Setter<Color> set, Color end, float duration);
    Tween To(Owner owner, Getter<Quat> get, Setter<Quat> set, Quat end, float duration);

    // "From" tweens: jump to `from` now (`relative`: current value + from) and run back to the current value.
    Tween From(Owner owner, Getter<float> get, Setter<float> set, float from, float duration, bool relative = false);
    Tween From(Owner owner, Getter<Vec2> get, Setter<Vec2> set, Vec2 from, float duration, bool relative = false);
    Tween From(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 from, float duration, bool relative = false);
    Tween From(Owner owner, Getter<Color> get, Setter<Color> set, Color from, float duration, bool relative = false);

    // Euler angles in degrees. Shortest: each axis turns the short way to `end`. Relative: present + `end`,
    // turning the full amount (720 makes two turns).
    enum class RotateMode : unsigned char { Shortest, Relative, Raw };
    Tween Rotate(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float duration,
                 RotateMode mode = RotateMode::Shortest);

    // Shakes and punches come back to the start value; their default ease is Linear.
    Tween Shake(Owner owner, Getter<Vec3> get, Setter<Vec3> set, float duration, const ShakeOptions& options = {});
    // Swings toward `punch` and back `vibrato` times, decaying; elasticity 0..1 is how far it swings past the start.
    Tween Punch(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 punch, float duration, int vibrato = 10,
                float elasticity = 1);
    // Moves to `end` (eased) while hopping `count` times `power` units up (the hops are evenly timed).
    Tween Jump(Owner owner, Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float power, int count, float duration);
    // From the start position through the waypoints.
    Tween Path(Owner owner, Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> waypoints, float duration,
               PathOptions options = {});

    // A tween of nothing: `fn` runs after `delay` seconds, unscaled unless told otherwise, and never once the
    // owner is gone.
    Tween DelayedCall(Owner owner, float delay, std::function<void()> fn, TimeMode mode = TimeMode::Unscaled);
    // Same for code with no owner to die with.
    Tween DelayedCall(float delay, std::function<void()> fn, TimeMode mode = TimeMode::Unscaled) {
        return DelayedCall(Owner(), delay, std::move(fn), mode);
    }

    // An empty sequence; default ease Linear.
    Sequence NewSequence(Owner owner = {});

    void Update(float scaledDelta, float unscaledDelta);

    // By target. Each returns how many top-level tweens or sequence children it touched.
    int Kill(TweenTarget target, bool complete = false);
    int KillAll(bool complete = false);
    int Pause(TweenTarget target);
    int Play(TweenTarget target);
    int Complete(TweenTarget target);
    bool IsTweening(TweenTarget target) const;  // any active, unpaused tween of that target
    int CountActive() const;

    // Seeds the generator that shakes draw from when their options give no seed.
    void SetSeed(std::uint64_t seed);

    std::uint32_t Id() const { return id_; }
    // The manager a handle belongs to; null once that manager is gone.
    static TweenManager* FromId(std::uint32_t id);

    struct Data;  // one tween's state (internal)

private:
    friend class Tween;
    friend class Sequence;

    Tween Add(std::unique_ptr<Data> data);
    Data* Find(const Tween& t) const;
    void Enter() { ++depth_; }
    void Leave();
    void Purge();
    void MarkKilled(Data& d, bool fireOnKill);
    bool CheckAlive(Data& d);
    void Advance(Data& d, double to);
    void Step(Data& d, double to);
    void AdvanceChildren(Data& seq, double from, double to);
    void RewindData(Data& d);
    void CompleteData(Data& d);
    bool Start(Data& d);
    void SealSequence(Data& seq);
    bool InvokeCallback(Data& d, const std::function<void()>& fn, const char* what);
    void AddToSequence(Data& seq, const Tween& child, double at);
    std::uint64_t NextSeed();

    std::uint32_t id_;
    std::vector<std::unique_ptr<Data>> slots_;
    std::vector<std::uint32_t> gens_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> order_;   // top-level tweens in creation order
    std::vector<std::uint32_t> killed_;  // slots waiting to be freed
    int depth_ = 0;
    bool updating_ = false;
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

// The engine's manager, advanced in the frame after routines and scheduled calls.
TweenManager& Manager();

// Shorthands on Manager().
template <class T>
Tween To(Owner owner, Getter<T> get, Setter<T> set, T end, float duration) {
    return Manager().To(std::move(owner), std::move(get), std::move(set), end, duration);
}
inline Tween DelayedCall(Owner owner, float delay, std::function<void()> fn, TimeMode mode = TimeMode::Unscaled) {
    return Manager().DelayedCall(std::move(owner), delay, std::move(fn), mode);
}
inline Sequence NewSequence(Owner owner = {}) { return Manager().NewSequence(std::move(owner)); }
inline int Kill(TweenTarget target, bool complete = false) { return Manager().Kill(target, complete); }
inline bool IsTweening(TweenTarget target) { return Manager().IsTweening(target); }

}  // namespace eng::tween
