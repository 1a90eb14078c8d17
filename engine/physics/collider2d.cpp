/*
 * Connects the collider and body components to the physics world. Enabling a collider registers it
 * there and disabling removes it; geometry questions use the world's shape when there is one, or
 * build a shape on the spot. Bodies hold no shape: they bump a world counter, since switching one
 * on or off can change which body a collider belongs to.
 */
#include "engine/physics/collider2d.h"

#include "engine/physics/physics_world.h"

namespace eng {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
    t.Field(ENG_FIELD(Collider2D, shape))
        .Field(ENG_FIELD(Collider2D, size))
        .Field(ENG_FIELD(Collider2D, radius))
        .Field(ENG_FIELD(Collider2D, points))
        .Field(ENG_FIELD(Collider2D, offset))
        .Field(ENG_FIELD(Collider2D, isTrigger))
        .Field(ENG_FIELD(Collider2D, takesPresses));
}

physics::ShapeDesc Collider2D::Desc() const {
    physics::ShapeDesc d;
    // Converts by number, so ColliderShape and ShapeKind must list their shapes in the same order.
    d.kind = static_cast<physics::ShapeKind>(shape);
    d.size = size;
    d.radius = radius;
    if (shape == ColliderShape::Polygon) d.points = points;
    d.offset = offset;
    return d;
}

// Compares only the fields the current shape uses: changing radius on a box still counts as the
// same shape.
bool Collider2D::SameShape(const physics::ShapeDesc& d) const {
    if (static_cast<physics::ShapeKind>(shape) != d.kind || !(offset == d.offset)) return false;
    switch (shape) {
        case ColliderShape::Box:
        case ColliderShape::Capsule: return size == d.size;
        case ColliderShape::Circle: return radius == d.radius;
        case ColliderShape::Polygon: return points == d.points;
    }
    return false;
}

physics::WorldShape Collider2D::BuildNow() const {
    physics::WorldShape w;
    if (world_ && proxy_ != physics::kNoProxy) {
        // Syncing first brings the stored shape up to date with the transform, so a collider moved
        // since the last sync still answers for its present place. The cast is needed because
        // SyncOne takes a non-const collider.
        world_->SyncOne(const_cast<Collider2D&>(*this));
        return world_->space_.Shape(proxy_);
    }
    physics::BuildWorldShape(Desc(), physics::Affine2::FromMat4(transform().localToWorld()), w);
    return w;
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    if (!isActiveAndEnabled()) return false;
    return physics::Contains(BuildNow(), worldPoint);
}

// Has no enabled check, unlike OverlapPoint, so a disabled collider still reports where it would
// be.
physics::Aabb Collider2D::bounds() const {
    physics::WorldShape w = BuildNow();
    return w.Empty() ? physics::Aabb{} : w.bounds;
}

// Destroyed or disabled bodies are passed over, so the search can go on to an enabled one higher
// up.
PhysicsBody2D* Collider2D::attachedBody() const {
    for (const Object* o = &object(); o; o = o->parent())
        for (const auto& c : o->components())
            if (!c->destroyed() && c->enabled())
                if (auto* b = ComponentCast<PhysicsBody2D>(c.get())) return b;
    return nullptr;
}

// Reads the pairs the space has recorded and does not sync first, so a move made just now may not
// show yet. Partners that no longer resolve to a collider are left out.
std::vector<Collider2D*> Collider2D::Overlapping() const {
    std::vector<Collider2D*> out;
    if (!world_ || proxy_ == physics::kNoProxy) return out;
    for (physics::ProxyId p : world_->space_.Partners(proxy_))
        if (Collider2D* c = PhysicsWorld::Resolve(world_->space_.User(p))) out.push_back(c);
    return out;
}

void Collider2D::OnEnable() { PhysicsWorld::Get().Register(*this); }

void Collider2D::OnDisable() {
    if (world_) world_->Unregister(*this);
}

// Without a world there is no counter to bump, and the body does not ask for one to be set up.
void PhysicsBody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) ++w->bodiesVersion_;
}

void PhysicsBody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Find()) ++w->bodiesVersion_;
}

void RegisterPhysicsTypes() {
    TypeRegistry& registry = TypeRegistry::Instance();
    registry.Register<Collider2D>();
    registry.Register<PhysicsBody2D>();
}

}  // namespace eng
