#pragma once
// Result of an io operation: a value or a human-readable error. io functions report
// failures through this and never let an exception escape.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace eng::io {

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    static Result Fail(std::string error) {
        Result r;
        r.error_ = std::move(error);
        return r;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // Calling value() on a failed result is a programming error.
    const T& value() const& { return Checked(); }
    T& value() & { return const_cast<T&>(Checked()); }
    T&& value() && { return std::move(const_cast<T&>(Checked())); }
    T value_or(T fallback) const { return ok() ? *value_ : std::move(fallback); }
    const std::string& error() const { return error_; }

private:
    Result() = default;
    const T& Checked() const {
        if (!value_) throw std::logic_error("io result has no value: " + error_);
        return *value_;
    }
    std::optional<T> value_;
    std::string error_;
};

// Result of an operation with nothing to return.
struct Done {};
using Status = Result<Done>;
inline Status Ok() { return Done{}; }

}  // namespace eng::io
