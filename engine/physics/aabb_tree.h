#pragma once
// Dynamic AABB tree for the broad phase. Leaves hold fattened boxes, so a collider that jiggles inside its margin
// costs no tree change; inserts pick the sibling by perimeter cost and the tree is kept balanced by rotations.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/physics/geometry.h"

namespace eng::physics {

class AabbTree {
public:
    static constexpr int kNull = -1;
    explicit AabbTree(float margin = 0.1f) : margin_(margin) {}

    int Insert(const Aabb& box, int32_t user);
    void Remove(int leaf);
    // Refits the leaf when `box` left its fat box; true when the tree changed.
    bool Move(int leaf, const Aabb& box);
    const Aabb& FatBox(int leaf) const { return nodes_[leaf].box; }
    int32_t User(int leaf) const { return nodes_[leaf].user; }

    // Calls `visit(user)` for every leaf whose fat box overlaps `box`; return false from visit to stop.
    void Query(const Aabb& box, const std::function<bool(int32_t)>& visit) const;
    // Leaves whose fat box the segment origin -> origin + dir * maxT may cross.
    void QuerySegment(Vec2 origin, Vec2 dir, float maxT, const std::function<bool(int32_t)>& visit) const;

    int Height() const { return root_ == kNull ? 0 : nodes_[root_].height; }
    int LeafCount() const { return leafCount_; }

private:
    struct Node {
        Aabb box;
        int parent = kNull, left = kNull, right = kNull;
        int height = -1;  // leaves 0, free -1
        int32_t user = -1;
        bool Leaf() const { return left == kNull; }
    };
    int Allocate();
    void Free(int n);
    void InsertLeaf(int leaf);
    void RemoveLeaf(int leaf);
    int Balance(int a);
    void FixUpwards(int n);

    std::vector<Node> nodes_;
    std::vector<int> free_;
    int root_ = kNull;
    int leafCount_ = 0;
    float margin_;
    mutable std::vector<int> stack_;
};

}  // namespace eng::physics
