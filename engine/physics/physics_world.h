#pragma once
// The physics world: trigger and contact bookkeeping of every enabled Collider2D on an active object, and the
// point, ray and shape queries over them.
//
// One world per engine, made on first use and run in frame phase 2 (physics). It covers every loaded scene (the
// active one and the persistent one), like a single 2D physics scene; a scene that unloads destroys its colliders,
// which report their exits.
//
// Events (each handed to the active, enabled components of both colliders' objects, and of their bodies' objects
// when a body sits on a parent, with the other collider as argument):
//   - at least one side a trigger -> OnTriggerEnter once when the overlap starts, OnTriggerStay on every later
//     frame while it lasts, OnTriggerExit once when it ends;
//   - neither a trigger -> OnContactEnter and OnContactExit.
//   - A pair that already overlaps on the first physics pass enters then.
//   - Disabling a collider, deactivating or destroying its object reports the exit at once (after the event
//     being handed out, when that happens inside a hook); it then takes part in nothing.
//   - Flipping isTrigger ends the pair with the old kind and enters it with the new one on the next pass.
//   - Colliders of one body (or, without a body, of one object) never pair with each other.
// Within one pass: exits, then enters, then stays; pairs in the order their colliders were enabled; the earlier
// collider's objects hear of it first.
//
// Queries see colliders as they are at the call (moved transforms are picked up first). Where several colliders
// qualify, the one drawn on top comes first: highest DrawOrder::order, then lowest DrawOrder::depth (nearest the
// camera), then the later one in the hierarchy (later sibling, deeper child; the persistent scene after the
// active one). The default DrawOrder is order 0 and the object's world z; the render module installs its own.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/physics/collider2d.h"

namespace eng {

class Engine;

struct DrawOrder {
    int64_t order = 0;  // higher is on top (sorting layer and order)
    float depth = 0;    // lower is on top
};

struct QueryFilter {
    bool includeTriggers = true;
    bool pressesOnly = false;  // only colliders that take presses
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point, normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
public:
    using DrawOrderFn = std::function<DrawOrder(const Collider2D&)>;

    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the running engine, made and hooked into the physics phase on first use.
    static PhysicsWorld& Get();
    // The world of the running engine if it has one.
    static PhysicsWorld* Find();

    // One physics pass: sync moved colliders, update pairs, hand out events. The engine's phase 2 calls it.
    void Step();

    // ---- Queries (colliders are valid until the caller changes the scene) ----
    std::vector<Collider2D*> OverlapPointAll(Vec2 p, const QueryFilter& f = {});
    Collider2D* OverlapPoint(Vec2 p, const QueryFilter& f = {});
    // The body of the topmost collider at the point; null when that collider belongs to no body.
    PhysicsBody2D* BodyAt(Vec2 p, const QueryFilter& f = {});
    // Hits within maxDistance, nearest first (draw order on equal distance); a zero direction is a point query.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 dir, float maxDistance = 1e30f, const QueryFilter& f = {});
    RaycastHit2D Raycast(Vec2 origin, Vec2 dir, float maxDistance = 1e30f, const QueryFilter& f = {});
    // Colliders overlapping a shape placed by `xf`, topmost first.
    std::vector<Collider2D*> OverlapShape(const physics::ShapeDesc& shape, const physics::Affine2& xf,
                                          const QueryFilter& f = {});
    // Whether the two colliders overlapped at the last pass.
    bool AreOverlapping(const Collider2D& a, const Collider2D& b) const;

    void SetDrawOrder(DrawOrderFn fn) { drawOrder_ = std::move(fn); }
    // Sorts colliders topmost first (the order the queries use).
    void SortTopmostFirst(std::vector<Collider2D*>& colliders) const;

    size_t colliderCount() const { return colliders_.size(); }
    const physics::CollisionSpace& space() const { return space_; }

private:
    friend class Collider2D;
    friend class PhysicsBody2D;
    void Register(Collider2D& c);
    void Unregister(Collider2D& c);
    void Sync();
    void SyncOne(Collider2D& c);
    void Dispatch(const std::vector<physics::PairEvent>& events);
    void Deliver(const physics::PairEvent& e);
    bool Passes(const Collider2D& c, const QueryFilter& f) const;
    static Collider2D* Resolve(uint64_t user);
    static void ReportBadShape(Collider2D& c, const std::string& error);

    Engine* engine_;
    int systemId_ = 0;
    physics::CollisionSpace space_;
    std::vector<Collider2D*> colliders_;
    DrawOrderFn drawOrder_;
    uint64_t bodiesVersion_ = 1;
    bool dispatching_ = false;
    std::vector<physics::PairEvent> deferred_;
    std::set<std::pair<uint64_t, uint64_t>> untold_;  // enters dropped in the running batch
};

}  // namespace eng
