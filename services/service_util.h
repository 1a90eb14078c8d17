#pragma once
// Small helpers shared by the service components.
#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/handle.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "platform/main_thread.h"

namespace services {

// A service call whose failure must not stop play: any exception is caught and ignored (logged as a warning).
template <class F> void Try(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        eng::log::Warning(std::string(what) + ": " + e.what());
    } catch (...) {
        eng::log::Warning(std::string(what) + ": unknown exception");
    }
}

// Try for a call repeated on a timer: a failure is logged when it starts (not at every repeat), and again only
// after a call has succeeded in between. `failing` is the caller's memory of the last outcome.
template <class F> void TryQuietly(const char* what, bool& failing, F&& f) {
    std::string why;
    try {
        f();
        failing = false;
        return;
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "unknown exception";
    }
    if (!failing) eng::log::Warning(std::string(what) + ": " + why);
    failing = true;
}

namespace detail {
// How a handler argument is kept until the main thread runs it: by value, and a pointer argument (an error that
// may be absent) as a copy of what it points at, since the caller's object is gone by then.
template <class A> struct Keep {
    A v;
    explicit Keep(const A& x) : v(x) {}
    const A& get() const { return v; }
};
template <class T> struct Keep<const T*> {
    std::optional<T> v;
    explicit Keep(const T* p) {
        if (p) v = *p;
    }
    const T* get() const { return v ? &*v : nullptr; }
};
}  // namespace detail

// Wraps a member handler so it always runs on the main thread, and only while the component lives. The handle
// is resolved on the main thread only.
template <class T, class F> auto OnMain(T* self, F handler) {
    eng::Ref<T> ref(self);
    return [ref, handler](auto&&... args) {
        platform::RunOnMain([ref, handler, kept = std::make_tuple(detail::Keep<std::decay_t<decltype(args)>>(args)...)] {
            if (T* s = ref.Get()) std::apply([&](const auto&... k) { handler(*s, k.get()...); }, kept);
        });
    };
}

// Calls a bindable method by name on the first component of `target` that has it. False when none has.
bool CallByName(eng::Object* target, const std::string& method);

// Invariant-format double text that parses back exactly.
std::string FormatDouble(double v);
// Invariant double: optional white space and sign, decimal point, exponent; finite only.
bool ParseDouble(const std::string& text, double& out);

}  // namespace services
