#pragma once
// Generational handles. Every reference that can outlive its target (template fields, static
// `instance` fields, event and tween targets, scheduled calls) is a Ref<T>: it reads as null once
// the target is destroyed, and dereferencing a null Ref throws MissingReference instead of crashing.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace eng {

class Object;
class Component;

class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(const std::string& what) : std::runtime_error(what) {}
};

struct HandleId {
    uint32_t index = 0;  // 0 is never allocated: the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const HandleId&) const = default;
    constexpr bool IsNull() const { return index == 0; }
};

// The table behind all handles. Main thread only, like the rest of the scene graph.
class HandleTable {
public:
    static HandleId Allocate(void* target);
    static void Release(HandleId id);
    static void* Resolve(HandleId id) {
        auto& s = Slots();
        if (id.index == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.target : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        void* target = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

namespace detail {
[[noreturn]] void ThrowMissing(const char* typeName);
}

// A handle to an Object or a Component (or subclass). T must expose HandleId handleId() const.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) {
        if (target) id_ = target->handleId();
    }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Ref(const Ref<U>& other) {
        if (U* p = other.Get()) id_ = static_cast<const T*>(p)->handleId();
    }

    T* Get() const {
        void* p = HandleTable::Resolve(id_);
        if (!p) return nullptr;
        if constexpr (std::is_base_of_v<Object, T> || std::is_same_v<Object, T>) {
            return static_cast<T*>(static_cast<Object*>(p));
        } else {
            return static_cast<T*>(static_cast<Component*>(p));
        }
    }
    T* operator->() const {
        T* p = Get();
        if (!p) detail::ThrowMissing(TypeLabel());
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool operator==(const T* p) const { return Get() == p; }
    HandleId id() const { return id_; }
    void Reset() { id_ = {}; }

private:
    static const char* TypeLabel() {
        if constexpr (requires { T::StaticTypeName(); }) return T::StaticTypeName();
        else return "object";
    }
    HandleId id_{};
};

}  // namespace eng
