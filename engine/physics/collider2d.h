#pragma once
// 2D collider and body components.
//
// Collider2D: a box, circle, capsule or polygon (see engine/physics/geometry.h for what each field means and how
// world scale applies), placed by its object's world transform. Only an enabled collider on an object active in
// the hierarchy takes part in overlaps and queries.
//   isTrigger      at least one trigger in a pair -> OnTriggerEnter/Stay/Exit; no trigger -> OnContactEnter/Exit.
//   takesPresses   pointer presses may land on it (a tool's tip trigger clears it so it never steals the press
//                  meant for the tool); queries ignore it unless asked for presses only.
//
// PhysicsBody2D marks an object as a physics body: nothing is simulated. Colliders on the body's object and its
// children belong to it: they never pair with each other, and their events also go to the body's object.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/physics/collision_space.h"

namespace eng {

class PhysicsWorld;
class PhysicsBody2D;

enum class ColliderShape { Box, Circle, Capsule, Polygon };

}  // namespace eng

ENG_ENUM_NAMES(eng::ColliderShape, "Box", "Circle", "Capsule", "Polygon")

namespace eng {

class Collider2D : public Component {
    ENG_COMPONENT(Collider2D, Component)
public:
    ColliderShape shape = ColliderShape::Box;
    Vec2 size{1, 1};           // box; capsule bounding box
    float radius = 0.5f;       // circle
    std::vector<Vec2> points;  // polygon outline, convex or concave, either winding
    Vec2 offset;
    bool isTrigger = false;
    bool takesPresses = true;

    static void Reflect(TypeBuilder<Collider2D>& t);

    physics::ShapeDesc Desc() const;
    // Is the world point inside this collider now? False while the collider takes part in nothing.
    bool OverlapPoint(Vec2 worldPoint) const;
    // World bounds now (empty box at the origin when the shape is unusable).
    physics::Aabb bounds() const;
    // The body this collider belongs to: the nearest PhysicsBody2D on its object or a parent; null if none.
    PhysicsBody2D* attachedBody() const;
    // Colliders currently overlapping this one (triggers and contacts), in event order.
    std::vector<Collider2D*> Overlapping() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    physics::WorldShape BuildNow() const;
    bool SameShape(const physics::ShapeDesc& d) const;

    PhysicsWorld* world_ = nullptr;
    physics::ProxyId proxy_ = physics::kNoProxy;
    size_t slot_ = 0;  // index in the world's collider list
    uint64_t syncedVersion_ = 0;
    uint64_t syncedBodies_ = 0;
    bool reportedBadShape_ = false;
};

class PhysicsBody2D : public Component {
    ENG_COMPONENT(PhysicsBody2D, Component)
public:
    static void Reflect(TypeBuilder<PhysicsBody2D>&) {}
    void OnEnable() override;
    void OnDisable() override;
};

void RegisterPhysicsTypes();

}  // namespace eng
