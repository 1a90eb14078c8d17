/*
 * Keeps the set of overlapping pairs up to date while proxies come, go and change, and answers
 * point, shape and ray queries. Changes rebuild a proxy's world shape and tree leaf at once, but
 * pairs wait: the proxy goes on the dirty list, and Step tests only listed proxies against the
 * tree. Pairs are keyed by serials, which grow with each Add and are not reused, while ids are
 * slots that are. Step stamps the pairs it finds again, so a pair with a dirty side and an old
 * stamp has ended.
 */
#include "engine/physics/collision_space.h"

#include <algorithm>

namespace eng::physics {

CollisionSpace::CollisionSpace() : tree_(0.1f) {}

// Takes a freed slot if there is one, else grows the array. The id is valid even when the shape
// can't be built; a later SetShape or SetTransform may make it usable.
ProxyId CollisionSpace::Add(const ShapeDesc& shape, const Affine2& xf, uint64_t group, bool trigger, uint64_t user,
                            std::string* error) {
    ProxyId id;
    if (!freeIds_.empty()) {
        id = freeIds_.back();
        freeIds_.pop_back();
    } else {
        id = static_cast<ProxyId>(proxies_.size());
        proxies_.emplace_back();
    }
    Proxy& p = proxies_[id];
    p = Proxy{};
    p.alive = true;
    // A reused slot gets a new serial, so age comes from the serial: slot 0 refilled after slot 5
    // can hold serial 9 against serial 6 and counts as the younger.
    p.serial = nextSerial_++;
    p.desc = shape;
    p.xf = xf;
    p.group = group;
    p.trigger = trigger;
    p.user = user;
    Rebuild(id, error);
    return id;
}

void CollisionSpace::Remove(ProxyId id, std::vector<PairEvent>* exits) {
    if (!Valid(id)) return;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == id || it->second.b == id) {
            // The event copies both users from the proxies, so it must be made before the slot is
            // reset below.
            PushPairEvent(PairPhase::Exit, it->second, exits ? *exits : pendingExits_);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
    Proxy& p = proxies_[id];
    if (p.leaf != AabbTree::kNull) tree_.Remove(p.leaf);
    // The reset also clears the dirty flag. The id may still stand in the dirty list, where Step
    // passes over it because it is no longer alive.
    p = Proxy{};
    // The slot is reused only after the next Step, so this Step's exit events name no newcomer.
    pendingFree_.push_back(id);
}

void CollisionSpace::SetTransform(ProxyId id, const Affine2& xf) {
    if (!Valid(id) || proxies_[id].xf == xf) return;
    proxies_[id].xf = xf;
    Rebuild(id, nullptr);
}

bool CollisionSpace::SetShape(ProxyId id, const ShapeDesc& shape, std::string* error) {
    if (!Valid(id)) return false;
    Proxy& p = proxies_[id];
    // An equal shape skips the rebuild and leaves `error` as it was; the result still tells
    // whether the proxy has a world shape.
    if (p.desc == shape) return !p.world.Empty();
    p.desc = shape;
    Rebuild(id, error);
    return !p.world.Empty();
}

void CollisionSpace::SetTrigger(ProxyId id, bool trigger) {
    if (!Valid(id) || proxies_[id].trigger == trigger) return;
    proxies_[id].trigger = trigger;
    MarkDirty(id);
}

void CollisionSpace::SetGroup(ProxyId id, uint64_t group) {
    if (!Valid(id) || proxies_[id].group == group) return;
    proxies_[id].group = group;
    // Only the dirty mark is needed: if both sides now share a group, Step skips the pair, its
    // stamp stays old and it exits.
    MarkDirty(id);
}

// The flag keeps an id from being listed twice, however many setters run between two Steps.
void CollisionSpace::MarkDirty(ProxyId id) {
    if (proxies_[id].dirty) return;
    proxies_[id].dirty = true;
    dirty_.push_back(id);
}

void CollisionSpace::Rebuild(ProxyId id, std::string* error) {
    Proxy& p = proxies_[id];
    BuildWorldShape(p.desc, p.xf, p.world, error);
    // A proxy has a leaf exactly while its world shape is not empty, so queries never meet an
    // unusable shape. Its pairs stay until the next Step ends them.
    if (p.world.Empty()) {
        if (p.leaf != AabbTree::kNull) tree_.Remove(p.leaf);
        p.leaf = AabbTree::kNull;
    } else if (p.leaf == AabbTree::kNull) {
        p.leaf = tree_.Insert(p.world.bounds, id);
    } else {
        tree_.Move(p.leaf, p.world.bounds);
    }
    MarkDirty(id);
}

CollisionSpace::PairKey CollisionSpace::Key(ProxyId a, ProxyId b) const {
    uint64_t sa = proxies_[a].serial, sb = proxies_[b].serial;
    return sa < sb ? PairKey{sa, sb} : PairKey{sb, sa};
}

void CollisionSpace::PushPairEvent(PairPhase phase, const Pair& p, std::vector<PairEvent>& out) const {
    out.push_back({phase, p.trigger, p.a, p.b, proxies_[p.a].user, proxies_[p.b].user});
}

std::vector<ProxyId> CollisionSpace::Partners(ProxyId id) const {
    std::vector<ProxyId> out;
    if (!Valid(id)) return out;
    // A scan over all pairs, since they are keyed by serials and not indexed by proxy.
    for (const auto& [key, p] : pairs_)
        if (p.a == id || p.b == id) out.push_back(p.a == id ? p.b : p.a);
    return out;
}

bool CollisionSpace::Overlapping(ProxyId a, ProxyId b) const {
    if (!Valid(a) || !Valid(b)) return false;
    return pairs_.count(Key(a, b)) > 0;
}

const std::vector<PairEvent>& CollisionSpace::Step() {
    ++stamp_;
    narrowTests_ = 0;
    events_.clear();
    // Exits saved by Remove open the new event list, and the cleared old list becomes the next
    // pending one.
    events_.swap(pendingExits_);

    for (ProxyId d : dirty_) {
        Proxy& pd = proxies_[d];
        // A shape that became empty is not queried; its old pairs go unstamped and exit below.
        if (!pd.alive || pd.world.Empty()) continue;
        tree_.Query(pd.world.bounds, [&](int32_t other) {
            if (other == d) return true;
            const Proxy& po = proxies_[other];
            if (po.group == pd.group) return true;
            if (po.dirty && po.serial < pd.serial) return true;  // that one's own query covers the pair
            ++narrowTests_;
            if (!Overlap(pd.world, po.world)) return true;
            const bool trigger = pd.trigger || po.trigger;
            PairKey key = Key(d, other);
            auto it = pairs_.find(key);
            // The kind belongs to the pair, not to one side: if the other proxy is a trigger too,
            // flipping this one changes nothing. When the kind does change, the old pair exits and
            // a fresh one enters in this same Step.
            if (it != pairs_.end() && it->second.trigger != trigger) {
                PushPairEvent(PairPhase::Exit, it->second, events_);
                pairs_.erase(it);
                it = pairs_.end();
            }
            if (it == pairs_.end()) {
                ProxyId a = pd.serial < po.serial ? d : other, b = a == d ? other : d;
                pairs_.emplace(key, Pair{a, b, trigger, true, stamp_});
            } else {
                it->second.seen = stamp_;
            }
            return true;
        });
    }

    std::vector<PairEvent> enters, stays;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        // An old stamp means nothing for a pair of two clean proxies, since nobody tested it. This
        // reads the dirty flags, so they are cleared only after the loop.
        const bool retested = proxies_[p.a].dirty || proxies_[p.b].dirty;
        if (retested && p.seen != stamp_) {
            PushPairEvent(PairPhase::Exit, p, events_);
            it = pairs_.erase(it);
            continue;
        }
        if (p.fresh)
            PushPairEvent(PairPhase::Enter, p, enters);
        else if (p.trigger)
            PushPairEvent(PairPhase::Stay, p, stays);
        p.fresh = false;
        ++it;
    }
    events_.insert(events_.end(), enters.begin(), enters.end());
    events_.insert(events_.end(), stays.begin(), stays.end());

    for (ProxyId d : dirty_) proxies_[d].dirty = false;
    dirty_.clear();
    freeIds_.insert(freeIds_.end(), pendingFree_.begin(), pendingFree_.end());
    pendingFree_.clear();
    return events_;
}

std::vector<ProxyHit> CollisionSpace::QueryPoint(Vec2 p) const {
    std::vector<ProxyHit> out;
    // The tree only compares boxes, so each candidate still gets the exact test.
    tree_.Query({p, p}, [&](int32_t id) {
        if (Contains(proxies_[id].world, p)) out.push_back({id, proxies_[id].user, RayHit{0, p, {}}});
        return true;
    });
    return out;
}

std::vector<ProxyHit> CollisionSpace::QueryShape(const WorldShape& shape) const {
    std::vector<ProxyHit> out;
    if (shape.Empty()) return out;
    tree_.Query(shape.bounds, [&](int32_t id) {
        if (Overlap(proxies_[id].world, shape)) out.push_back({id, proxies_[id].user, {}});
        return true;
    });
    return out;
}

std::vector<ProxyHit> CollisionSpace::QueryRay(Vec2 origin, Vec2 dir, float maxDistance) const {
    Vec2 d = dir.Normalized();
    // Without a direction maxDistance plays no part.
    if (d.SqrLength() == 0) return QueryPoint(origin);
    std::vector<ProxyHit> out;
    tree_.QuerySegment(origin, d, maxDistance, [&](int32_t id) {
        RayHit h;
        if (RayCast(proxies_[id].world, origin, d, maxDistance, h)) out.push_back({id, proxies_[id].user, h});
        return true;
    });
    std::sort(out.begin(), out.end(), [&](const ProxyHit& x, const ProxyHit& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        // Equal distances, such as several shapes holding the origin at distance 0, fall back to
        // creation order so that the result is repeatable.
        return proxies_[x.proxy].serial < proxies_[y.proxy].serial;
    });
    return out;
}

}  // namespace eng::physics
