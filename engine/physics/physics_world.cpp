/*
 * Mirrors each registered Collider2D into a proxy of the collision space and turns the pair events
 * of that space into hook calls on components. Step copies changed transforms, groups, shapes and
 * trigger flags into the space, lets it work out the events and dispatches them; point, ray and
 * shape queries do the same copying first, then filter and order what they find. The space knows
 * colliders as packed handles, so events and hits are resolved back to components, and those that
 * no longer resolve are skipped. Hooks may call back in: a nested Step returns at once, and nested
 * exits queue behind the events in hand.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>
#include <map>

#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Index in the high half, generation in the low half: index 2 with generation 5 becomes
// 0x0000000200000005. Unpack must mirror this layout.
uint64_t Pack(HandleId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
HandleId Unpack(uint64_t v) { return {static_cast<uint32_t>(v >> 32), static_cast<uint32_t>(v & 0xffffffffu)}; }

// Worlds by engine. The engine's physics system owns its world, so the world goes when the engine does.
std::map<const Engine*, std::weak_ptr<PhysicsWorld>>& Worlds() {
    // Weak entries keep no world alive, and an expired one stays in the map until Get replaces it,
    // so every reader has to lock() and test the result.
    static std::map<const Engine*, std::weak_ptr<PhysicsWorld>> worlds;
    return worlds;
}

// With a body the key is the body's object, so colliders on different child objects of one body
// share a group.
uint64_t GroupOf(const Collider2D& c) {
    if (PhysicsBody2D* b = c.attachedBody()) return Pack(b->object().handleId());
    return Pack(c.object().handleId());
}

// Position in the hierarchy as a path of indices: persistent scene after the active one, parents before
// children, earlier siblings before later ones.
std::vector<int> HierarchyPath(const Object& o, const Engine& e) {
    // Collected from the leaf up with the scene flag last, then reversed so the scene compares
    // first. An object with sibling index 1 under a root with index 0 in the active scene gives
    // {0, 0, 1}; its parent's {0, 0} is a prefix and so compares as smaller.
    std::vector<int> path;
    for (const Object* p = &o; p; p = p->parent()) path.push_back(p->siblingIndex());
    path.push_back(o.scene() == &const_cast<Engine&>(e).persistentScene() ? 1 : 0);
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

// Once per bad shape, naming the object; the collider then takes part in nothing until mended.
void PhysicsWorld::ReportBadShape(Collider2D& c, const std::string& error) {
    // SyncOne clears the flag once a changed shape is accepted, so a shape that goes bad again is
    // reported again.
    if (c.reportedBadShape_) return;
    c.reportedBadShape_ = true;
    log::Error("Collider2D on '" + c.object().path() + "': " + error + "; it takes part in nothing");
}

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(&engine) {
    // SortTopmostFirst calls drawOrder_ without testing it, so a callable has to be in place from
    // the start.
    drawOrder_ = [](const Collider2D& c) { return DrawOrder{0, c.transform().position().z}; };
}

// Colliders can outlive the world, so their links to it are cut here. No exits are handed out.
PhysicsWorld::~PhysicsWorld() {
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->proxy_ = physics::kNoProxy;
    }
}

PhysicsWorld& PhysicsWorld::Get() {
    Engine& e = Engine::Get();
    auto& slot = Worlds()[&e];
    if (auto w = slot.lock()) return *w;
    auto w = std::make_shared<PhysicsWorld>(e);
    slot = w;
    // The shared_ptr captured by the lambda is what keeps the world alive after this function
    // returns; the map slot is only weak.
    w->systemId_ = e.AddSystem(FramePhase::Physics, [w] { w->Step(); });
    return *w;
}

// Never creates a world: the result is null without a running engine, without an entry, or when
// the entry has expired.
PhysicsWorld* PhysicsWorld::Find() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    auto it = Worlds().find(e);
    if (it == Worlds().end()) return nullptr;
    return it->second.lock().get();  // the engine's system keeps it alive
}

// The cast from void* holds only for handles of components. The group keys made by GroupOf pack
// object handles and must not be passed here.
Collider2D* PhysicsWorld::Resolve(uint64_t user) {
    void* p = HandleTable::Resolve(Unpack(user));
    return p ? ComponentCast<Collider2D>(static_cast<Component*>(p)) : nullptr;
}

// Recording the slot makes removal constant time, and recording both versions keeps the next sync
// from pushing an unchanged transform again. A collider with a bad shape stays registered, so
// SyncOne can pick up a corrected one.
void PhysicsWorld::Register(Collider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    c.slot_ = colliders_.size();
    colliders_.push_back(&c);
    std::string error;
    c.proxy_ = space_.Add(c.Desc(), physics::Affine2::FromMat4(c.transform().localToWorld()), GroupOf(c), c.isTrigger,
                          Pack(c.handleId()), &error);
    c.syncedVersion_ = c.transform().version();
    c.syncedBodies_ = bodiesVersion_;
    if (!error.empty()) ReportBadShape(c, error);
}

// Removal swaps with the last entry: taking slot 1 out of four moves the collider from slot 3 into
// 1 and updates its slot_. The list and the collider's links must be settled before Dispatch,
// because hooks may register or unregister others, and Deliver reads a null world_ as out of play.
void PhysicsWorld::Unregister(Collider2D& c) {
    if (c.world_ != this) return;
    std::vector<physics::PairEvent> exits;
    space_.Remove(c.proxy_, &exits);
    Collider2D* last = colliders_.back();
    colliders_[c.slot_] = last;
    last->slot_ = c.slot_;
    colliders_.pop_back();
    c.world_ = nullptr;
    c.proxy_ = physics::kNoProxy;
    Dispatch(exits);
}

// A change of bodiesVersion_ alone refreshes the group without pushing the transform; a moved
// transform refreshes both.
void PhysicsWorld::SyncOne(Collider2D& c) {
    const Transform& t = c.transform();
    const uint64_t v = t.version();
    if (v != c.syncedVersion_ || c.syncedBodies_ != bodiesVersion_) {
        if (v != c.syncedVersion_) space_.SetTransform(c.proxy_, physics::Affine2::FromMat4(t.localToWorld()));
        space_.SetGroup(c.proxy_, GroupOf(c));
        c.syncedVersion_ = v;
        c.syncedBodies_ = bodiesVersion_;
    }
    // No version number covers the shape, so it is compared with the description held by the space
    // on every sync.
    if (!c.SameShape(space_.Desc(c.proxy_))) {
        std::string error;
        if (space_.SetShape(c.proxy_, c.Desc(), &error))
            c.reportedBadShape_ = false;
        else
            ReportBadShape(c, error);
    }
    space_.SetTrigger(c.proxy_, c.isTrigger);
}

// Runs over all registered colliders at each Step and again at each point, ray or shape query, so
// many queries in a frame repeat these comparisons.
void PhysicsWorld::Sync() {
    for (Collider2D* c : colliders_) SyncOne(*c);
}

void PhysicsWorld::Step() {
    if (dispatching_) return;  // a hook asked for a pass: the current one goes on
    Sync();
    // The events are held in a local vector, so hooks can change the space while they are being
    // delivered.
    std::vector<physics::PairEvent> events = space_.Step();
    Dispatch(events);
}

// Reached from Step and from Unregister. Only the outermost call delivers; a call made from inside
// a hook adds its events to deferred_ and leaves them to the outer loop.
void PhysicsWorld::Dispatch(const std::vector<physics::PairEvent>& events) {
    if (events.empty()) return;
    if (dispatching_) {
        deferred_.insert(deferred_.end(), events.begin(), events.end());
        return;
    }
    dispatching_ = true;
    for (const auto& e : events) Deliver(e);
    // Exits raised by hooks (a collider switched off inside OnTriggerEnter) follow the events in hand.
    while (!deferred_.empty()) {
        // Swapped out before iterating because Deliver can append to deferred_ again, which would
        // invalidate the loop's iterators. Those additions get another round.
        std::vector<physics::PairEvent> more;
        more.swap(deferred_);
        for (const auto& e : more) Deliver(e);
    }
    dispatching_ = false;
    // Marks last for one outermost dispatch, so a leftover cannot swallow an exit in a later pass.
    untold_.clear();
}

void PhysicsWorld::Deliver(const physics::PairEvent& e) {
    using physics::PairPhase;
    const char* what = e.trigger ? (e.phase == PairPhase::Enter  ? "OnTriggerEnter"
                                    : e.phase == PairPhase::Stay ? "OnTriggerStay"
                                                                 : "OnTriggerExit")
                                 : (e.phase == PairPhase::Enter ? "OnContactEnter" : "OnContactExit");
    // Contacts have no stay hook, so the exit label that the expression above picks for this case
    // is never used.
    if (!e.trigger && e.phase == PairPhase::Stay) return;
    // The key is ordered: an exit finds its dropped enter only if both events name A and B the
    // same way round.
    const auto key = std::make_pair(e.userA, e.userB);
    if (e.phase != PairPhase::Exit) {
        // A hook earlier in this batch switched one side off: the pair is over before it is told. Its enter is
        // dropped, and with it the exit that follows, so every side hears enter and exit in pairs.
        Collider2D* a = Resolve(e.userA);
        Collider2D* b = Resolve(e.userB);
        // A collider that was unregistered may still resolve, hence the test of world_ too. Exits
        // skip this test because Unregister clears world_ before it dispatches them.
        if (!a || !b || !a->world_ || !b->world_) {
            // A dropped stay leaves no mark: its enter was already told, so the exit is still due.
            if (e.phase == PairPhase::Enter) untold_.insert(key);
            return;
        }
    } else if (untold_.erase(key)) {
        return;
    }
    auto handTo = [&](uint64_t selfUser, uint64_t otherUser) {
        Collider2D* self = Resolve(selfUser);
        if (!self || !Resolve(otherUser)) return;
        // The second entry is filled only when the body sits on another object; otherwise the same
        // components would hear the event twice.
        Object* objects[2] = {&self->object(), nullptr};
        if (PhysicsBody2D* body = self->attachedBody(); body && &body->object() != objects[0])
            objects[1] = &body->object();
        for (Object* o : objects) {
            if (!o || o->destroyed()) continue;
            Ref<Object> keep(o);
            // A hook may destroy the object or alter its component list, so keep and size() are
            // checked anew on each round, and an index is used because iterators could go stale.
            for (size_t i = 0; keep && i < o->components().size(); ++i) {
                Component* comp = o->components()[i].get();
                if (comp->destroyed() || !comp->isActiveAndEnabled()) continue;
                // Resolved again before each call, since the previous hook may have destroyed the
                // other collider; then the body's object is not told either.
                Collider2D* other = Resolve(otherUser);
                if (!other) return;
                GuardCall(comp, what, [&] {
                    switch (e.phase) {
                        case PairPhase::Enter:
                            e.trigger ? comp->OnTriggerEnter(*other) : comp->OnContactEnter(*other);
                            break;
                        case PairPhase::Stay: comp->OnTriggerStay(*other); break;
                        case PairPhase::Exit:
                            e.trigger ? comp->OnTriggerExit(*other) : comp->OnContactExit(*other);
                            break;
                    }
                });
            }
        }
    };
    handTo(e.userA, e.userB);
    handTo(e.userB, e.userA);
}

// The two conditions are independent: with pressesOnly set and includeTriggers left on, triggers
// that take presses still pass.
bool PhysicsWorld::Passes(const Collider2D& c, const QueryFilter& f) const {
    if (!f.includeTriggers && c.isTrigger) return false;
    if (f.pressesOnly && !c.takesPresses) return false;
    return true;
}

void PhysicsWorld::SortTopmostFirst(std::vector<Collider2D*>& colliders) const {
    struct Keyed {
        Collider2D* c;
        DrawOrder order;
        std::vector<int> path;
    };
    // Keys are worked out once per collider, not in each comparison. Order 5 comes before order 3
    // whatever the depth; at equal order, depth -2 comes before 1; then path {0, 0, 1} comes
    // before {0, 0}. Full ties, such as two colliders of one object at equal draw order, keep
    // their incoming sequence.
    std::vector<Keyed> keyed;
    for (Collider2D* c : colliders) keyed.push_back({c, drawOrder_(*c), HierarchyPath(c->object(), *engine_)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.order.order != b.order.order) return a.order.order > b.order.order;
        if (a.order.depth != b.order.depth) return a.order.depth < b.order.depth;
        return a.path > b.path;  // later in the hierarchy is drawn later, so on top
    });
    for (size_t i = 0; i < keyed.size(); ++i) colliders[i] = keyed[i].c;
}

std::vector<Collider2D*> PhysicsWorld::OverlapPointAll(Vec2 p, const QueryFilter& f) {
    Sync();
    std::vector<Collider2D*> out;
    for (const auto& h : space_.QueryPoint(p))
        if (Collider2D* c = Resolve(h.user); c && Passes(*c, f)) out.push_back(c);
    SortTopmostFirst(out);
    return out;
}

// Filtering happens before the first is taken, so an excluded collider on top does not hide the
// one beneath it.
Collider2D* PhysicsWorld::OverlapPoint(Vec2 p, const QueryFilter& f) {
    auto all = OverlapPointAll(p, f);
    return all.empty() ? nullptr : all.front();
}

PhysicsBody2D* PhysicsWorld::BodyAt(Vec2 p, const QueryFilter& f) {
    Collider2D* top = OverlapPoint(p, f);
    return top ? top->attachedBody() : nullptr;
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 dir, float maxDistance, const QueryFilter& f) {
    Sync();
    std::vector<RaycastHit2D> out;
    for (const auto& h : space_.QueryRay(origin, dir, maxDistance))
        if (Collider2D* c = Resolve(h.user); c && Passes(*c, f))
            out.push_back({c, h.hit.point, h.hit.normal, h.hit.distance});
    // Equal distances (several colliders round the origin) go topmost first.
    for (size_t i = 0; i < out.size();) {
        // Comparing neighbours finds all ties only because hits arrive sorted by distance.
        // Distances 0, 0, 3 form the runs [0, 2) and [2, 3), and only the first needs sorting.
        size_t j = i + 1;
        while (j < out.size() && out[j].distance == out[i].distance) ++j;
        if (j - i > 1) {
            std::vector<Collider2D*> tie;
            for (size_t k = i; k < j; ++k) tie.push_back(out[k].collider);
            SortTopmostFirst(tie);
            std::vector<RaycastHit2D> sorted;
            // Maps the sorted colliders back to their hits. It counts on a collider appearing once
            // per run, so that sorted has exactly j - i entries for the copy.
            for (Collider2D* c : tie)
                for (size_t k = i; k < j; ++k)
                    if (out[k].collider == c) sorted.push_back(out[k]);
            std::copy(sorted.begin(), sorted.end(), out.begin() + static_cast<long>(i));
        }
        i = j;
    }
    return out;
}

// A miss gives a default hit, whose null collider makes it test false.
RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 dir, float maxDistance, const QueryFilter& f) {
    auto all = RaycastAll(origin, dir, maxDistance, f);
    return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<Collider2D*> PhysicsWorld::OverlapShape(const physics::ShapeDesc& shape, const physics::Affine2& xf,
                                                    const QueryFilter& f) {
    Sync();
    std::vector<Collider2D*> out;
    physics::WorldShape probe;
    // An unusable shape gives an empty list and no log message, as no error string is passed.
    if (!physics::BuildWorldShape(shape, xf, probe)) return out;
    for (const auto& h : space_.QueryShape(probe))
        if (Collider2D* c = Resolve(h.user); c && Passes(*c, f)) out.push_back(c);
    SortTopmostFirst(out);
    return out;
}

// Does not sync, so moves not yet copied into the space do not count. Colliders that are
// unregistered or belong to another world give false.
bool PhysicsWorld::AreOverlapping(const Collider2D& a, const Collider2D& b) const {
    if (a.world_ != this || b.world_ != this) return false;
    return space_.Overlapping(a.proxy_, b.proxy_);
}

}  // namespace eng
