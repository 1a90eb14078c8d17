/*
 * Maintains a binary tree of boxes in one node array linked by indices, where each inner node's
 * box encloses both children. Inserting or removing a leaf changes a few links, then walks to the
 * root to rebalance and refit. Moving a leaf does both, but only once its box has left the stored
 * fat box. Queries descend from the root and skip subtrees whose box misses. A leaf's index is its
 * handle and stays the same until Remove, after which it may be reused.
 */
#include "engine/physics/aabb_tree.h"

#include <cmath>

namespace eng::physics {

// Growing nodes_ can move the array, so no Node reference may be kept across this call. A reused
// slot is reset in full, which clears old links and user data.
int AabbTree::Allocate() {
    int n;
    if (!free_.empty()) {
        n = free_.back();
        free_.pop_back();
        nodes_[n] = Node{};
    } else {
        n = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{});
    }
    nodes_[n].height = 0;
    return n;
}

void AabbTree::Free(int n) {
    nodes_[n].height = -1;
    free_.push_back(n);
}

int AabbTree::Insert(const Aabb& box, int32_t user) {
    int leaf = Allocate();
    nodes_[leaf].box = box.Inflated(margin_);
    nodes_[leaf].user = user;
    InsertLeaf(leaf);
    ++leafCount_;
    return leaf;
}

// Takes a live leaf index from Insert. RemoveLeaf frees the inner node that joined the leaf to its
// sibling; the leaf itself is freed here, since Move needs to keep it.
void AabbTree::Remove(int leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --leafCount_;
}

bool AabbTree::Move(int leaf, const Aabb& box) {
    // With a fat box spanning 0 to 1.2 in x, a box moving from 0.1..1.1 to 0.15..1.15 changes
    // nothing, while 0.3..1.3 sticks out and forces a reinsert.
    if (nodes_[leaf].box.Contains(box)) return false;
    RemoveLeaf(leaf);
    nodes_[leaf].box = box.Inflated(margin_);
    InsertLeaf(leaf);
    return true;
}

void AabbTree::InsertLeaf(int leaf) {
    if (root_ == kNull) {
        root_ = leaf;
        nodes_[leaf].parent = kNull;
        return;
    }
    // A copy, not a reference, because Allocate below may move the nodes.
    const Aabb box = nodes_[leaf].box;
    // Walk down to the cheapest sibling (perimeter heuristic).
    int index = root_;
    while (!nodes_[index].Leaf()) {
        const Node& n = nodes_[index];
        float area = n.box.Perimeter();
        float combined = n.box.Union(box).Perimeter();
        // The price of pairing the new leaf with this whole subtree. Going deeper instead enlarges
        // this node, and that growth is the inherit part added to both child costs. With perimeter
        // 8 growing to 10, cost is 20 and inherit 4; leaf children with unions of 6 and 9 cost 10
        // and 13, so the walk goes left.
        float cost = 2 * combined;
        float inherit = 2 * (combined - area);
        auto childCost = [&](int c) {
            float u = nodes_[c].box.Union(box).Perimeter();
            // A leaf child would need a new parent, so its full union counts; an inner child
            // counts just its growth.
            return nodes_[c].Leaf() ? u + inherit : (u - nodes_[c].box.Perimeter()) + inherit;
        };
        float c1 = childCost(n.left), c2 = childCost(n.right);
        if (cost < c1 && cost < c2) break;
        index = c1 < c2 ? n.left : n.right;
    }
    int sibling = index;
    // Read before the sibling is relinked below, as it tells where the new parent must be hooked
    // in.
    int oldParent = nodes_[sibling].parent;
    int parent = Allocate();
    nodes_[parent].parent = oldParent;
    nodes_[parent].box = box.Union(nodes_[sibling].box);
    nodes_[parent].height = nodes_[sibling].height + 1;
    nodes_[parent].left = sibling;
    nodes_[parent].right = leaf;
    nodes_[sibling].parent = parent;
    nodes_[leaf].parent = parent;
    if (oldParent == kNull) {
        root_ = parent;
    } else if (nodes_[oldParent].left == sibling) {
        nodes_[oldParent].left = parent;
    } else {
        nodes_[oldParent].right = parent;
    }
    FixUpwards(parent);
}

void AabbTree::RemoveLeaf(int leaf) {
    if (leaf == root_) {
        root_ = kNull;
        return;
    }
    int parent = nodes_[leaf].parent;
    int grand = nodes_[parent].parent;
    // An inner node always has two children, so with the leaf gone its parent is redundant and the
    // sibling takes the parent's place.
    int sibling = nodes_[parent].left == leaf ? nodes_[parent].right : nodes_[parent].left;
    if (grand == kNull) {
        root_ = sibling;
        nodes_[sibling].parent = kNull;
        Free(parent);
        return;
    }
    if (nodes_[grand].left == parent)
        nodes_[grand].left = sibling;
    else
        nodes_[grand].right = sibling;
    nodes_[sibling].parent = grand;
    Free(parent);
    FixUpwards(grand);
}

// Expects an inner node, since both children are read. It goes all the way to the root because any
// ancestor's box or height may have changed. Balance may put another node on top, so the walk
// continues from the index it returns.
void AabbTree::FixUpwards(int n) {
    while (n != kNull) {
        n = Balance(n);
        Node& node = nodes_[n];
        node.height = 1 + std::max(nodes_[node.left].height, nodes_[node.right].height);
        node.box = nodes_[node.left].box.Union(nodes_[node.right].box);
        n = node.parent;
    }
}

// AVL-style rotation: lifts the taller grandchild when the children's heights differ by more than one.
int AabbTree::Balance(int a) {
    Node& A = nodes_[a];
    if (A.Leaf() || A.height < 2) return a;
    int b = A.left, c = A.right;
    int balance = nodes_[c].height - nodes_[b].height;
    if (balance > 1 || balance < -1) {
        const bool rightHeavy = balance > 1;
        // A height difference above one means this child has height 2 or more, so it has two
        // children to share out. No nodes are allocated here, which keeps the references valid.
        int up = rightHeavy ? c : b;      // child that rises
        Node& U = nodes_[up];
        int f = U.left, g = U.right;
        U.left = a;
        U.parent = A.parent;
        A.parent = up;
        if (U.parent == kNull)
            root_ = up;
        else if (nodes_[U.parent].left == a)
            nodes_[U.parent].left = up;
        else
            nodes_[U.parent].right = up;
        // The taller grandchild stays under `up`, the shorter moves under `a`.
        int keep = nodes_[f].height > nodes_[g].height ? f : g;
        // Example: children of heights 1 and 3, the taller with children of 2 and 1. The one of
        // height 1 moves under `a`, giving `a` height 2 and `up` height 3, where the subtree had
        // height 4.
        int move = keep == f ? g : f;
        U.right = keep;
        if (rightHeavy) {
            A.right = move;
        } else {
            A.left = move;
        }
        nodes_[move].parent = a;
        // `a` is refitted first because it is now a child of `up`, whose box and height are built
        // from it.
        A.box = nodes_[A.left].box.Union(nodes_[A.right].box);
        A.height = 1 + std::max(nodes_[A.left].height, nodes_[A.right].height);
        U.box = nodes_[U.left].box.Union(nodes_[U.right].box);
        U.height = 1 + std::max(nodes_[U.left].height, nodes_[U.right].height);
        return up;
    }
    return a;
}

void AabbTree::Query(const Aabb& box, const std::function<bool(int32_t)>& visit) const {
    if (root_ == kNull) return;
    std::vector<int> stack;
    // Borrows the member's buffer to avoid an allocation per query. A query nested in visit finds
    // the member empty and uses its own. Since the member is written, two threads must not query
    // one tree at once, and visit must not change the tree while indices wait on the stack.
    stack.swap(stack_);
    stack.clear();
    stack.push_back(root_);
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        const Node& node = nodes_[n];
        if (!node.box.Overlaps(box)) continue;
        if (node.Leaf()) {
            if (!visit(node.user)) break;
        } else {
            stack.push_back(node.left);
            stack.push_back(node.right);
        }
    }
    stack.swap(stack_);
}

namespace {
// Slab test of the segment origin + dir * t, t in [0, maxT], against a box.
bool SegmentHitsBox(Vec2 o, Vec2 dir, float maxT, const Aabb& b) {
    float lo = 0, hi = maxT;
    const float os[2] = {o.x, o.y}, ds[2] = {dir.x, dir.y}, mn[2] = {b.min.x, b.min.y}, mx[2] = {b.max.x, b.max.y};
    for (int k = 0; k < 2; ++k) {
        // Nearly parallel to this axis, so dividing is pointless or impossible: the segment can
        // hit only if its origin already lies within the slab.
        if (std::fabs(ds[k]) < 1e-12f) {
            if (os[k] < mn[k] || os[k] > mx[k]) return false;
            continue;
        }
        float t1 = (mn[k] - os[k]) / ds[k], t2 = (mx[k] - os[k]) / ds[k];
        if (t1 > t2) std::swap(t1, t2);
        // Keeps the part of the segment inside all slabs so far. From (0,0) along (2,1) with maxT
        // 1, a box from (1,0) to (3,2) gives 0.5..1.5 in x and 0..2 in y, leaving 0.5..1: a hit.
        // Touching at one point counts too.
        lo = std::max(lo, t1);
        hi = std::min(hi, t2);
        if (lo > hi) return false;
    }
    return true;
}
}  // namespace

void AabbTree::QuerySegment(Vec2 origin, Vec2 dir, float maxT, const std::function<bool(int32_t)>& visit) const {
    if (root_ == kNull) return;
    // Uses a stack of its own, unlike Query, so it leaves the shared buffer alone.
    std::vector<int> stack{root_};
    while (!stack.empty()) {
        int n = stack.back();
        stack.pop_back();
        const Node& node = nodes_[n];
        if (!SegmentHitsBox(origin, dir, maxT, node.box)) continue;
        if (node.Leaf()) {
            if (!visit(node.user)) break;
        } else {
            stack.push_back(node.left);
            stack.push_back(node.right);
        }
    }
}

}  // namespace eng::physics
