#pragma once
// Overlap bookkeeping over a set of shapes, independent of scene objects.
//
// Each proxy is a shape at a world transform with a group (colliders of one body or object share a group and never
// pair with each other) and a trigger flag. Step() finds which pairs overlap and reports how that changed:
//   - Enter once when a pair starts to overlap (also on the first Step after a proxy is added),
//   - Stay on every later Step while it still overlaps (trigger pairs only: contacts have no stay),
//   - Exit once when it stops, when either proxy is removed, or when its trigger flag flips (then it re-enters
//     with the new kind on the next Step).
// A pair is a trigger pair when at least one side is a trigger, else a contact pair.
//
// Only proxies that were added or changed (transform, shape, trigger flag) since the last Step are tested, each
// against the broad-phase tree; pairs of two unchanged proxies keep their state untested. Events of one Step come
// ordered: exits, then enters, then stays, each by creation order of the pair's proxies.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/aabb_tree.h"
#include "engine/physics/geometry.h"

namespace eng::physics {

using ProxyId = int32_t;
constexpr ProxyId kNoProxy = -1;

enum class PairPhase { Enter, Stay, Exit };

struct PairEvent {
    PairPhase phase;
    bool trigger;  // at least one side a trigger
    ProxyId a, b;  // a was created before b
    uint64_t userA, userB;
};

struct ProxyHit {
    ProxyId proxy;
    uint64_t user;
    RayHit hit;  // ray casts only
};

class CollisionSpace {
public:
    CollisionSpace();

    // `user` is handed back in events and queries. An unusable shape is kept but takes part in nothing; the
    // reason lands in `error`.
    ProxyId Add(const ShapeDesc& shape, const Affine2& xf, uint64_t group, bool trigger, uint64_t user,
                std::string* error = nullptr);
    // Reports Exit for each of the proxy's pairs: into `exits` when given, else on the next Step.
    void Remove(ProxyId id, std::vector<PairEvent>* exits = nullptr);
    // Each is a no-op when nothing changed; otherwise the proxy is re-tested on the next Step.
    void SetTransform(ProxyId id, const Affine2& xf);
    bool SetShape(ProxyId id, const ShapeDesc& shape, std::string* error = nullptr);
    void SetTrigger(ProxyId id, bool trigger);
    void SetGroup(ProxyId id, uint64_t group);

    bool Valid(ProxyId id) const { return id >= 0 && id < static_cast<ProxyId>(proxies_.size()) && proxies_[id].alive; }
    const WorldShape& Shape(ProxyId id) const { return proxies_[id].world; }
    const ShapeDesc& Desc(ProxyId id) const { return proxies_[id].desc; }
    uint64_t Group(ProxyId id) const { return proxies_[id].group; }
    // The proxies overlapping `id` at the last Step.
    std::vector<ProxyId> Partners(ProxyId id) const;
    bool IsTrigger(ProxyId id) const { return proxies_[id].trigger; }
    uint64_t User(ProxyId id) const { return proxies_[id].user; }
    bool Overlapping(ProxyId a, ProxyId b) const;

    // Updates the pair set; events replace the previous Step's.
    const std::vector<PairEvent>& Step();
    const std::vector<PairEvent>& Events() const { return events_; }

    // Queries read the current transforms (no Step needed); results in no particular order.
    std::vector<ProxyHit> QueryPoint(Vec2 p) const;
    std::vector<ProxyHit> QueryShape(const WorldShape& shape) const;
    // All hits along the ray within maxDistance, nearest first; a zero direction is a point query.
    std::vector<ProxyHit> QueryRay(Vec2 origin, Vec2 dir, float maxDistance) const;

    // Pair tests made by the last Step (for tests and the benchmark).
    int LastNarrowTests() const { return narrowTests_; }
    size_t PairCount() const { return pairs_.size(); }

private:
    struct Proxy {
        bool alive = false;
        uint64_t serial = 0;
        ShapeDesc desc;
        Affine2 xf;
        WorldShape world;
        int leaf = AabbTree::kNull;
        uint64_t group = 0;
        bool trigger = false;
        uint64_t user = 0;
        bool dirty = false;
    };
    struct Pair {
        ProxyId a, b;
        bool trigger;
        bool fresh;  // entered this Step
        uint32_t seen;
    };
    using PairKey = std::pair<uint64_t, uint64_t>;  // serials, lower first

    void MarkDirty(ProxyId id);
    void Rebuild(ProxyId id, std::string* error);
    void SyncTree(ProxyId id);
    PairKey Key(ProxyId a, ProxyId b) const;
    void PushPairEvent(PairPhase phase, const Pair& p, std::vector<PairEvent>& out) const;

    std::vector<Proxy> proxies_;
    std::vector<ProxyId> freeIds_;
    std::vector<ProxyId> pendingFree_;
    std::vector<ProxyId> dirty_;
    std::map<PairKey, Pair> pairs_;
    std::vector<PairEvent> events_;
    std::vector<PairEvent> pendingExits_;
    AabbTree tree_;
    uint64_t nextSerial_ = 1;
    uint32_t stamp_ = 0;
    int narrowTests_ = 0;
};

}  // namespace eng::physics
