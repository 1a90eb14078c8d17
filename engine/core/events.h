#pragma once
// Notifications.
//  - Event<Args...>: multicast callbacks. Handlers are added in order (duplicates allowed); Remove takes the
//    last matching entry by identity; Raise works over a snapshot taken at its start and skips handlers
//    whose owner is gone. Works as a static member too.
//  - EditorEvent / ValueEvent<T>: bindings set in templates ({"target": REF, "method": "Name", "arg": V})
//    resolved at load, plus listeners added at run time, called in order.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/guard.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng {

// Identity of a handler: who and what, like a bound method.
struct HandlerKey {
    const void* owner = nullptr;
    std::string method;  // bytes of a member-function pointer, or a caller-chosen tag
    bool operator==(const HandlerKey&) const = default;

    template <class C, class M> static HandlerKey Of(const C* obj, M C::*m) {
        HandlerKey k;
        k.owner = obj;
        k.method.assign(reinterpret_cast<const char*>(&m), sizeof(m));
        return k;
    }
};

template <class... Args> class Event {
public:
    using Fn = std::function<void(Args...)>;

    // A component's member function; it is skipped once the component is destroyed.
    template <class C, class R, class... P> void Add(C* obj, R (C::*m)(P...)) {
        Entry e;
        e.key = HandlerKey::Of(obj, m);
        if constexpr (std::is_base_of_v<Component, C>) e.owner = static_cast<Component*>(obj)->handleId();
        e.hasOwner = std::is_base_of_v<Component, C>;
        e.fn = [obj, m](Args... a) { (obj->*m)(a...); };
        Push(std::move(e));
    }
    template <class C, class R, class... P> void Remove(C* obj, R (C::*m)(P...)) {
        RemoveKey(HandlerKey::Of(obj, m));
    }
    // A free callable with an explicit identity; `owner` (optional) ties it to a component's life.
    void Add(HandlerKey key, Fn fn, const Component* owner = nullptr) {
        Entry e;
        e.key = std::move(key);
        e.fn = std::move(fn);
        if (owner) {
            e.owner = owner->handleId();
            e.hasOwner = true;
        }
        Push(std::move(e));
    }
    void Remove(const HandlerKey& key) { RemoveKey(key); }
    void Clear() { entries_ = std::make_shared<std::vector<Entry>>(); }
    size_t Count() const { return entries_ ? entries_->size() : 0; }
    bool Contains(const HandlerKey& key) const {
        if (entries_)
            for (auto& e : *entries_)
                if (e.key == key) return true;
        return false;
    }
    template <class C, class R, class... P> bool Contains(C* obj, R (C::*m)(P...)) const {
        return Contains(HandlerKey::Of(obj, m));
    }

    void Raise(Args... args) const {
        if (!entries_) return;
        auto snapshot = entries_;  // handlers may add/remove while we raise
        for (const Entry& e : *snapshot) {
            if (e.hasOwner) {
                auto* c = static_cast<Component*>(HandleTable::Resolve(e.owner));
                if (!c || c->destroyed()) continue;
            }
            GuardCall(e.hasOwner ? static_cast<Component*>(HandleTable::Resolve(e.owner)) : nullptr,
                      "event handler", [&] { e.fn(args...); });
        }
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        HandlerKey key;
        Fn fn;
        HandleId owner{};
        bool hasOwner = false;
    };
    // Copy-on-write so a snapshot stays valid while handlers change the list.
    void Push(Entry e) {
        auto next = entries_ ? std::make_shared<std::vector<Entry>>(*entries_) : std::make_shared<std::vector<Entry>>();
        next->push_back(std::move(e));
        entries_ = std::move(next);
    }
    void RemoveKey(const HandlerKey& key) {
        if (!entries_) return;
        for (size_t i = entries_->size(); i-- > 0;) {
            if ((*entries_)[i].key == key) {
                auto next = std::make_shared<std::vector<Entry>>(*entries_);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                entries_ = std::move(next);
                return;
            }
        }
    }
    std::shared_ptr<std::vector<Entry>> entries_;
};

// One template binding: call `method` on `target` (a component, or the first component of an object
// that has the method) with a constant argument, or with the raised value when no constant is bound.
struct EventBinding {
    Ref<Object> target;
    std::string component;  // type name when the binding named a component
    int componentIndex = 0;
    std::string method;
    MethodArg arg;
    bool hasArg = false;
};

class EditorEventBase {
public:
    std::vector<EventBinding> bindings;

    size_t ListenerCount() const { return listeners_.Count(); }
    size_t BindingCount() const { return bindings.size(); }
    void RemoveAllListeners() { listeners_.Clear(); }

protected:
    void InvokeBindings(const MethodArg* dynamicArg) const;
    Event<const MethodArg&> listeners_;
};

template <class T = void> class ValueEvent : public EditorEventBase {
public:
    using Fn = std::function<void(T)>;
    void AddListener(HandlerKey key, Fn fn, const Component* owner = nullptr) {
        listeners_.Add(std::move(key), [fn = std::move(fn)](const MethodArg& a) { fn(ArgAs<T>(a)); }, owner);
    }
    template <class C, class R> void AddListener(C* obj, R (C::*m)(T)) {
        const Component* owner = nullptr;
        if constexpr (std::is_base_of_v<Component, C>) owner = obj;
        AddListener(HandlerKey::Of(obj, m), [obj, m](T v) { (obj->*m)(v); }, owner);
    }
    void RemoveListener(const HandlerKey& key) { listeners_.Remove(key); }
    template <class C, class R> void RemoveListener(C* obj, R (C::*m)(T)) { listeners_.Remove(HandlerKey::Of(obj, m)); }
    void Invoke(T value) const {
        MethodArg a = MethodArg(value);
        InvokeBindings(&a);
        listeners_.Raise(a);
    }
};

template <> class ValueEvent<void> : public EditorEventBase {
public:
    using Fn = std::function<void()>;
    void AddListener(HandlerKey key, Fn fn, const Component* owner = nullptr) {
        listeners_.Add(std::move(key), [fn = std::move(fn)](const MethodArg&) { fn(); }, owner);
    }
    template <class C, class R> void AddListener(C* obj, R (C::*m)()) {
        const Component* owner = nullptr;
        if constexpr (std::is_base_of_v<Component, C>) owner = obj;
        AddListener(HandlerKey::Of(obj, m), [obj, m] { (obj->*m)(); }, owner);
    }
    void RemoveListener(const HandlerKey& key) { listeners_.Remove(key); }
    template <class C, class R> void RemoveListener(C* obj, R (C::*m)()) { listeners_.Remove(HandlerKey::Of(obj, m)); }
    void Invoke() const {
        InvokeBindings(nullptr);
        listeners_.Raise(MethodArg{});
    }
};

using EditorEvent = ValueEvent<void>;

void ReadEventBindings(const json& j, EditorEventBase& ev, LoadContext& c, const std::string& p);
json WriteEventBindings(const EditorEventBase& ev, SaveContext& c);

template <class T> struct Codec<ValueEvent<T>> {
    static void Read(const json& j, ValueEvent<T>& v, LoadContext& c, const std::string& p) {
        ReadEventBindings(j, v, c, p);
    }
    static json Write(const ValueEvent<T>& v, SaveContext& c) { return WriteEventBindings(v, c); }
};

}  // namespace eng
