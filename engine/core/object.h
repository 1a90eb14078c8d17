#pragma once
// Scene objects, their transforms and components.
//
// Lifetime and hooks (the engine calls them; game code overrides what it needs):
//   OnCreate      once, at creation if the object is active in the hierarchy, else at its first activation
//   OnEnable      whenever the component becomes enabled-and-active (enabled && activeInHierarchy)
//   OnFirstFrame  once, before the component's first OnFrame, only while enabled
//   OnFrame / OnLateFrame / OnFixedStep   each frame (fixed step 0.02 s), only while enabled-and-active
//   OnDisable     whenever it stops being enabled-and-active (also before OnDestroy)
//   OnDestroy     once, when the object or component is destroyed (end of frame)
// Pointer hooks (OnPress/OnHold/OnRelease) and trigger/contact hooks are called by the input and physics
// modules; application hooks (OnAppPause/OnAppFocus/OnAppQuit) by the platform loop.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Collider2D;
class Scene;
class Object;
struct TypeInfo;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Vec3 localEulerAngles() const { return localEuler_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalEulerAngles(Vec3 e);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::FromEuler(e)); }

    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const { return localToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 local) const { return localToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocal().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 d) const { return rotation().Rotate(d); }
    Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
    Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
    Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
    void Translate(Vec3 d) { SetPosition(position() + d); }
    void Rotate(Vec3 eulerDelta) { SetLocalEulerAngles(localEuler_ + eulerDelta); }

    Object& object() const { return *owner_; }
    // Bumped whenever this transform's world pose may have changed (for caches such as colliders).
    uint64_t version() const;

private:
    friend class Object;
    void MarkDirty();
    Object* owner_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Mat4 world_{};
    mutable bool dirty_ = true;
    mutable uint64_t version_ = 1;
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    static const char* StaticTypeName() { return "Component"; }
    virtual const TypeInfo* type() const;

    HandleId handleId() const { return handle_; }
    Object& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // enabled && object active in hierarchy && not destroyed
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnFixedStep() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnPress() {}
    virtual void OnHold() {}
    virtual void OnRelease() {}
    virtual void OnTriggerEnter(Collider2D& other) {}
    virtual void OnTriggerStay(Collider2D& other) {}
    virtual void OnTriggerExit(Collider2D& other) {}
    virtual void OnContactEnter(Collider2D& other) {}
    virtual void OnContactExit(Collider2D& other) {}
    virtual void OnAppPause(bool paused) {}
    virtual void OnAppFocus(bool focused) {}
    virtual void OnAppQuit() {}

private:
    friend class Object;
    friend class Engine;
    friend class TemplateLoader;
    HandleId handle_{};
    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool notifiedOn_ = false;  // last OnEnable/OnDisable state sent
    bool destroyed_ = false;
    bool destroyScheduled_ = false;
    bool registered_ = false;
};

class Object {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static const char* StaticTypeName() { return "Object"; }
    HandleId handleId() const { return handle_; }

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    // "Root/Child/Leaf", for messages.
    std::string path() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    Object* parent() const { return parent_; }
    Scene* scene() const { return scene_; }
    size_t childCount() const { return children_.size(); }
    Object* child(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    std::vector<Object*> children() const;
    // Re-parent; keepWorld keeps the world pose (the default), otherwise the local pose stays.
    void SetParent(Object* parent, bool keepWorld = true);
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    Object* Find(std::string_view pathOrName) const;  // "a/b/c" relative, direct children first
    Object* root();
    bool IsChildOf(const Object* ancestor) const;

    // Components.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AddComponentByType(const TypeInfo& type);
    template <class T> T* GetComponent() const;
    template <class T> std::vector<T*> GetComponents() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName, int index = 0) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class TemplateLoader;
    void AttachComponent(std::unique_ptr<Component> c);
    void RefreshActive(bool parentActive);
    void MarkTransformDirty();

    HandleId handle_{};
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // true once placed in a loaded scene under active parents
    bool destroyed_ = false;
    bool destroyScheduled_ = false;
    Transform transform_;
    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
struct CastSlot {
    const std::type_info* type;
    std::ptrdiff_t from, to;  // offsets of the Component and of the T part in the whole object
};
inline constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
}  // namespace detail

// dynamic_cast<T*>(c), remembered per most-derived type: every part of an object lies at a fixed offset in
// it, so after a type's first cast the answer is a look-up (a failing dynamic_cast compares type names,
// which every frame's component searches paid for). Null stays null.
template <class T> T* ComponentCast(Component* c) {
    if (c == nullptr) return nullptr;
    constexpr size_t kSlots = 32;
    static thread_local detail::CastSlot slots[kSlots];
    const std::type_info* type = &typeid(*c);
    char* whole = static_cast<char*>(dynamic_cast<void*>(c));
    const std::ptrdiff_t from = reinterpret_cast<char*>(c) - whole;
    size_t h = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    for (size_t probe = 0; probe < kSlots; ++probe, h = (h + 1) % kSlots) {
        detail::CastSlot& s = slots[h];
        if (s.type == type) {
            if (s.from != from) break;  // a second Component part in one object: not remembered
            return s.to == detail::kNotA ? nullptr : reinterpret_cast<T*>(whole + s.to);
        }
        if (s.type == nullptr) {
            T* t = dynamic_cast<T*>(c);
            s = {type, from, t ? reinterpret_cast<char*>(t) - whole : detail::kNotA};
            return t;
        }
    }
    return dynamic_cast<T*>(c);
}
template <class T> const T* ComponentCast(const Component* c) { return ComponentCast<T>(const_cast<Component*>(c)); }

template <class T> T* Object::GetComponent() const {
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = ComponentCast<T>(c.get())) return t;
    return nullptr;
}
template <class T> std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (!c->destroyed())
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    return out;
}
template <class T> T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_ && parent_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
        if (!includeInactive && !ch->activeSelf()) continue;
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}
template <class T> std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out = GetComponents<T>();
    for (auto& ch : children_) {
        if (!includeInactive && !ch->activeSelf()) continue;
        auto sub = ch->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}
template <class T> T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T> T* Component::GetComponent() const { return object_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool inc) const {
    return object_->GetComponentInChildren<T>(inc);
}
template <class T> T* Component::GetComponentInParent() const { return object_->GetComponentInParent<T>(); }

}  // namespace eng
