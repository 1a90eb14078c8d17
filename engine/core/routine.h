#pragma once
// Routines: C++20 coroutines owned by a component.
//
//   eng::Routine Level1::Intro() {
//       co_await eng::WaitSeconds(0.07f);
//       co_await eng::WaitUntil([this] { return ready; });
//       co_await eng::NextFrame();
//   }
//   StartRoutine(this, Intro());
//
// A routine runs at once up to its first wait. A wait resumes on the first later frame whose accumulated
// (scaled or unscaled) time reaches it; a 0 s wait still yields one frame. Scaled waits stand still at time
// scale 0. Routines end when their object is deactivated or destroyed (not when the component is merely
// disabled), or when stopped by handle.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace eng {

class Component;

// Something a routine can wait for (a load, a pack retrieval, ...).
struct AsyncOperation {
    bool done = false;
    float progress = 0;
    bool isDone() const { return done; }
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, Scaled, Unscaled, NextFrame, Until, Async, Child };
    struct Wait {
        WaitKind kind = WaitKind::None;
        float seconds = 0;
        float elapsed = 0;
        int64_t startFrame = 0;
        std::function<bool()> until;
        std::shared_ptr<AsyncOperation> op;
        Handle child{};
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    Handle release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await a nested routine: it runs at once, and the caller resumes once it has finished.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() {
            child.resume();
            return child.done();
        }
        void await_suspend(Handle parent) {
            parent.promise().wait = Wait{};
            parent.promise().wait.kind = WaitKind::Child;
            parent.promise().wait.child = child;
        }
        void await_resume() {
            auto err = child.promise().error;
            child.destroy();
            if (err) std::rethrow_exception(err);
        }
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{release()}; }

private:
    void Destroy() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_{};
};

namespace detail {
int64_t CurrentFrame();
struct WaitAwaiter {
    Routine::Wait w;
    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle h) {
        w.startFrame = CurrentFrame();
        h.promise().wait = std::move(w);
    }
    void await_resume() const {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitSeconds(float s) {
    Routine::Wait w;
    w.kind = Routine::WaitKind::Scaled;
    w.seconds = s;
    return {std::move(w)};
}
inline detail::WaitAwaiter WaitUnscaled(float s) {
    Routine::Wait w;
    w.kind = Routine::WaitKind::Unscaled;
    w.seconds = s;
    return {std::move(w)};
}
inline detail::WaitAwaiter NextFrame() {
    Routine::Wait w;
    w.kind = Routine::WaitKind::NextFrame;
    return {std::move(w)};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
    Routine::Wait w;
    w.kind = Routine::WaitKind::Until;
    w.until = std::move(pred);
    return {std::move(w)};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
    return WaitUntil([p = std::move(pred)] { return !p(); });
}
inline detail::WaitAwaiter WaitFor(std::shared_ptr<AsyncOperation> op) {
    Routine::Wait w;
    w.kind = Routine::WaitKind::Async;
    w.op = std::move(op);
    return {std::move(w)};
}

struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Starts a routine owned by `owner` (runs at once up to its first wait).
RoutineHandle StartRoutine(Component* owner, Routine routine);
// Stopping an empty or finished handle does nothing.
void StopRoutine(RoutineHandle h);
void StopAllRoutines(Component* owner);
bool IsRoutineRunning(RoutineHandle h);

}  // namespace eng
