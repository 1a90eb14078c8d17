/*
 * Implements the scene hierarchy: objects own their children and components, and each object has
 * one transform. Local position, rotation and scale are the stored truth, while the world matrix
 * is a cache rebuilt on demand after a change marks the subtree dirty. Active state flows down
 * from parent to child, and each change is passed to the engine, which updates the components.
 * Reparenting touches all of this, so SetParent moves ownership first, then the scene pointers,
 * then the pose, then the active state.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"

namespace eng {

// ---- Transform ----------------------------------------------------------------------------------

void Transform::MarkDirty() { owner_->MarkTransformDirty(); }

// Descendants are marked too, because their cached world matrices include this one. The version
// goes up on each call, even if the new value equals the old, so comparing versions shows whether
// a matrix may have changed.
void Object::MarkTransformDirty() {
    transform_.dirty_ = true;
    ++transform_.version_;
    for (auto& c : children_) c->MarkTransformDirty();
}

uint64_t Transform::version() const { return version_; }

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    MarkDirty();
}
// Keeps the angles as given beside the derived quaternion: z = 370 reads back as 370, whereas
// SetLocalRotation recomputes the angles into [0, 360).
void Transform::SetLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    localRotation_ = Quat::FromEuler(e);
    MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q.Normalized();
    localEuler_ = localRotation_.ToEuler();
    MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    MarkDirty();
}

// Rebuilds only when dirty, pulling the parent's matrix first, which refreshes stale ancestors on
// the way up. This relies on every local change going through MarkDirty.
const Mat4& Transform::localToWorld() const {
    if (dirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        if (Object* p = owner_->parent()) world_ = p->transform().localToWorld() * local;
        else world_ = local;
        dirty_ = false;
    }
    return world_;
}

Vec3 Transform::position() const { return localToWorld().MultiplyPoint({0, 0, 0}); }

// Multiplies local rotations up to the root instead of extracting a rotation from the matrix, so
// scale cannot distort it.
Quat Transform::rotation() const {
    Quat q = localRotation_;
    for (Object* p = owner_->parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
    return q;
}

// A per-axis product of local scales that ignores rotation, so under a rotated, unevenly scaled
// parent it only approximates the real world scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Object* p = owner_->parent(); p; p = p->parent()) s = Vec3::Scale(p->transform().localScale_, s);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    if (Object* par = owner_->parent()) SetLocalPosition(par->transform().InverseTransformPoint(p));
    else SetLocalPosition(p);
}

void Transform::SetRotation(Quat q) {
    // World rotation is parent * local, so the local one is the parent's inverse times q.
    if (Object* par = owner_->parent()) SetLocalRotation(par->transform().rotation().Inverse() * q);
    else SetLocalRotation(q);
}

// ---- Component ----------------------------------------------------------------------------------

Component::Component() { handle_ = HandleTable::Allocate(this); }
// From here on, each Ref to this component reads as null.
Component::~Component() { HandleTable::Release(handle_); }

// The base has no type information, so code that calls type() must handle null.
const TypeInfo* Component::type() const { return nullptr; }
Transform& Component::transform() const { return object_->transform(); }
const std::string& Component::name() const { return object_->name(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment there is no object to report on; AttachComponent does this update later.
    if (object_ && Engine::Current()) Engine::Get().UpdateComponentState(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

// ---- Object -------------------------------------------------------------------------------------

Object::Object(std::string name) : name_(std::move(name)), transform_(*this) {
    handle_ = HandleTable::Allocate(this);
}

Object::~Object() {
    // Children and components go first so their handles read null before ours does.
    children_.clear();
    components_.clear();
    HandleTable::Release(handle_);
}

// Names from the root down, joined by slashes, as in "Root/Arm/Hand". Sibling names may repeat, so
// a path need not be unique.
std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

std::vector<Object*> Object::children() const {
    std::vector<Object*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::HookScope scope(Engine::Current());
    // A root has no parent to ask, so belonging to a scene stands in for an active parent.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : (scene_ != nullptr);
    RefreshActive(parentActive);
}

// Recomputes the effective state from the parent's state and this object's own flag, then descends
// even when nothing changed here. With the parent off, a child whose own flag is on still ends up
// inactive.
void Object::RefreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_ && scene_ != nullptr && !destroyed_;
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    Engine* e = Engine::Current();
    if (changed && e) {
        // Runs while the components have not yet been updated for the deactivation.
        if (!now) e->OnObjectDeactivated(*this);
        // Index loop: hooks may add components.
        for (size_t i = 0; i < components_.size(); ++i) e->UpdateComponentState(*components_[i]);
    }
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void Object::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the engine sees the component, because its active state is read through the
    // owner.
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (Engine* e = Engine::Current()) {
        Engine::HookScope scope(e);
        e->RegisterComponent(*raw);
        e->UpdateComponentState(*raw);
    }
}

Component* Object::AddComponentByType(const TypeInfo& type) {
    if (!type.create) return nullptr;
    auto c = type.create();
    Component* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
}

// For a registered name the type's isInstance decides; otherwise the exact type name must match.
// index counts matches from 0, so 1 returns the second, and components marked destroyed are
// skipped without being counted.
Component* Object::GetComponentByTypeName(std::string_view typeName, int index) const {
    const TypeInfo* t = TypeRegistry::Instance().Find(typeName);
    int seen = 0;
    for (auto& c : components_) {
        if (c->destroyed()) continue;
        bool match = t ? t->isInstance(c.get()) : (c->type() && c->type()->name == typeName);
        if (match && seen++ == index) return c.get();
    }
    return nullptr;
}

void Object::SetParent(Object* newParent, bool keepWorld) {
    if (newParent == parent_ || newParent == this) return;
    // Without this check the subtree would own itself through a cycle, and upward walks such as
    // path() would never end.
    if (newParent && newParent->IsChildOf(this)) {
        log::Error("cannot parent " + path() + " under its own descendant " + newParent->path());
        return;
    }
    Engine::HookScope scope(Engine::Current());
    // World values depend on the current parent, so they are read before the object is unlinked.
    Vec3 wp = transform_.position();
    Quat wr = transform_.rotation();
    Vec3 ws = transform_.lossyScale();

    std::unique_ptr<Object> self;
    auto& from = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (auto it = from.begin(); it != from.end(); ++it)
        if (it->get() == this) {
            // Holds ownership while the object is in neither list; erasing the slot directly would
            // destroy it.
            self = std::move(*it);
            from.erase(it);
            break;
        }
    if (!self) return;  // not owned by a hierarchy (detached root): nothing to move
    // With no new parent the object stays in its scene and becomes a root there.
    Scene* targetScene = newParent ? newParent->scene_ : scene_;
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(self));
    else if (targetScene) targetScene->roots_.push_back(std::move(self));
    std::function<void(Object*)> setScene = [&](Object* o) {
        o->scene_ = targetScene;
        for (auto& ch : o->children_) setScene(ch.get());
    };
    // Must precede RefreshActive, which treats an object without a scene as inactive.
    setScene(this);

    if (keepWorld) {
        transform_.SetPosition(wp);
        transform_.SetRotation(wr);
        Vec3 ps = newParent ? newParent->transform_.lossyScale() : Vec3::One();
        // A world scale of 2 under a parent scale of 4 gives a local 0.5. If the parent's scale is
        // almost 0, the world value is used as it is.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-9f ? a : a / b; };
        transform_.SetLocalScale({safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)});
    }
    // Needed even without keepWorld: the local values stay the same, but the parent they combine
    // with has changed.
    MarkTransformDirty();
    RefreshActive(newParent ? newParent->activeInHierarchy_ : scene_ != nullptr);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void Object::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    int cur = siblingIndex();
    // A detached root has no sibling list and falls back to its own children, which must not be
    // reordered here.
    if (&list == &children_) return;
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (cur == index) return;
    auto self = std::move(list[static_cast<size_t>(cur)]);
    list.erase(list.begin() + cur);
    // The index is the final position, counted after removal: moving A to 2 in A, B, C leaves B,
    // C, and inserting at 2 gives B, C, A.
    list.insert(list.begin() + index, std::move(self));
}

void Object::SetAsLastSibling() {
    const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
    SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

// Matches the first path segment against direct children and the rest below each match, trying the
// next child of the same name if that fails. A last segment is looked up among direct children
// first, then depth-first in the whole subtree, so "A/B" also finds a B nested deeper under A.
Object* Object::Find(std::string_view p) const {
    size_t slash = p.find('/');
    std::string_view head = p.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ == head) {
            if (slash == std::string_view::npos) return c.get();
            if (Object* r = c->Find(p.substr(slash + 1))) return r;
        }
    }
    if (slash == std::string_view::npos) {
        for (auto& c : children_)
            if (Object* r = c->Find(p)) return r;
    }
    return nullptr;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// Counts the object as a child of itself.
bool Object::IsChildOf(const Object* ancestor) const {
    for (const Object* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

void LogCallFailure(const Component* c, const char* what, const std::string& message) {
    std::string who = "(no object)";
    // The owner's path is read only if the handle still resolves; otherwise the placeholder text
    // stays.
    if (c && c->handleId().index && HandleTable::Resolve(c->handleId())) {
        who = c->object().path();
        if (c->type()) who += " (" + c->type()->name + ")";
    }
    log::Error("exception in " + who + " " + what + ": " + message);
}

}  // namespace eng
