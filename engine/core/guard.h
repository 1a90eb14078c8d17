#pragma once
// Every call into game code is wrapped: an exception is logged as an error with the object's name and
// that one call ends; the frame goes on.
#include <exception>
#include <string>

namespace eng {

class Component;

void LogCallFailure(const Component* c, const char* what, const std::string& message);

template <class F> bool GuardCall(const Component* c, const char* what, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        LogCallFailure(c, what, e.what());
    } catch (...) {
        LogCallFailure(c, what, "unknown exception");
    }
    return false;
}

}  // namespace eng
