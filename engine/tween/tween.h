#pragma once
// Tweens: values animated over time through a getter and a setter, owned by a TweenManager.
//
// Lifetime rules, in short:
//  - A tween reads its start value when it starts (after its delay), not when it is created. "From" tweens are
//    the exception: they jump to their "from" value at creation, so nothing flashes during a delay.
//  - A tween belongs to an Owner: a TweenTarget key (for "kill every tween of this object") and an optional liveness
//    check. Once the check says the owner is gone, the tween dies silently: no setter, no callback ever again.
//  - `Tween` is a generational handle: copy it freely; once the tween is killed (or its manager is gone) every
//    call on it is a no-op and queries answer false / 0.
//  - Kills never complete a tween unless asked to.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace eng::tween {

// What a tween animates, as a key for kill/pause/query by target. Pointer keys and engine handle keys live in
// different spaces, so a handle's raw value never collides with an address.
struct TweenTarget {
    enum class Space : std::uint32_t { None, Pointer, Handle, User };
    Space space = Space::None;
    std::uint64_t key = 0;

    constexpr TweenTarget() = default;
    constexpr TweenTarget(Space s, std::uint64_t k) : space(s), key(k) {}
    static TweenTarget Of(const void* p) {
        return p ? TweenTarget(Space::Pointer, std::uint64_t(reinterpret_cast<std::uintptr_t>(p))) : TweenTarget();
    }
    static constexpr TweenTarget FromHandle(std::uint64_t rawHandle) { return {Space::Handle, rawHandle}; }
    static constexpr TweenTarget FromId(std::uint64_t id) { return {Space::User, id}; }
    constexpr explicit operator bool() const { return space != Space::None; }
    constexpr bool operator==(const TweenTarget&) const = default;
};

// A liveness token for owners that are not engine objects: tweens watching it die when it is expired or
// destroyed.
class AliveToken {
public:
    AliveToken() : alive_(std::make_shared<char>(0)) {}
    std::function<bool()> Watch() const {
        return [w = std::weak_ptr<char>(alive_)] { return !w.expired(); };
    }
    void Expire() { alive_.reset(); }
    bool Alive() const { return alive_ != nullptr; }

private:
    std::shared_ptr<char> alive_;
};

// Who a tween works for.
struct Owner {
    TweenTarget target;           // key for Kill(target) and friends; empty: none
    std::function<bool()> alive;  // empty: lives until killed
    std::string name;             // shown in error logs

    Owner() = default;
    Owner(TweenTarget t, std::function<bool()> a = {}, std::string n = {})
        : target(t), alive(std::move(a)), name(std::move(n)) {}
    static Owner Watching(const AliveToken& token, TweenTarget t = {}, std::string n = {}) {
        return Owner(t, token.Watch(), std::move(n));
    }
};

enum class LoopType : unsigned char { Restart, Yoyo, Incremental };
enum class TimeMode : unsigned char { Scaled, Unscaled };

// Optional parsing for templates.
bool ParseLoopType(std::string_view name, LoopType& out);

class TweenManager;

// Handle to a tween or a sequence. Setters return *this for chaining and should be called before the tween
// starts (the next Update after creation, or its place in a sequence); they are ignored on a dead handle.
class Tween {
public:
    Tween() = default;

    // Options.
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease, float overshoot = NAN, float period = NAN);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetTimeMode(TimeMode mode);
    Tween& SetUnscaled(bool unscaled = true) { return SetTimeMode(unscaled ? TimeMode::Unscaled : TimeMode::Scaled); }
    Tween& SetRelative(bool relative = true);  // end = start value + given end
    Tween& SetAutoKill(bool autoKill);         // false: kept (paused at its end) after completing
    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);

    // Control.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    void Restart();   // back to the start (start values kept), delay included, then plays
    void Rewind();    // back to the start and paused
    void Complete();  // jump to the end, callbacks fire, killed unless auto-kill is off
    void Goto(float seconds, bool andPlay = false);  // seconds into the tween, delay excluded
    void GotoFraction(float fraction, bool andPlay = false);

    // Queries.
    bool IsActive() const;    // exists (alive, not killed), playing, paused or kept after completion
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;
    float Elapsed() const;          // seconds, delay excluded, loops included
    float ElapsedFraction() const;  // 0..1 over all loops (an endless tween: over the current loop)
    float Duration() const;         // one loop, seconds
    float Delay() const;
    TweenTarget Target() const;

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween&) const = default;

    // Raw parts, for tools and tests.
    std::uint32_t ManagerId() const { return manager_; }
    std::uint32_t Slot() const { return slot_; }
    std::uint32_t Generation() const { return gen_; }

private:
    friend class TweenManager;
    friend class Sequence;
    Tween(std::uint32_t manager, std::uint32_t slot, std::uint32_t gen) : manager_(manager), slot_(slot), gen_(gen) {}
    TweenManager* Manager() const;
    std::uint32_t manager_ = 0, slot_ = 0, gen_ = 0;
};

// A timeline of tweens, intervals and callbacks. Its children run on its clock: they read their start values
// when the sequence reaches them, and a long frame applies every child it crosses, in order.
// Build it before its first Update; additions after it started are refused with a warning.
class Sequence : public Tween {
public:
    Sequence() = default;
    Sequence& Append(Tween tween);
    Sequence& Join(Tween tween);  // at the start of the last added tween
    Sequence& Insert(float atSeconds, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);

private:
    friend class TweenManager;
    explicit Sequence(Tween t) : Tween(t) {}
};

}  // namespace eng::tween
