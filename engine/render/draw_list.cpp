/*
 * Collects quads and meshes in submission order, then sorts them and packs them into batches that
 * share one vertex and one index array. Adding touches only items_, vertices_ and indices_ and
 * clears finished_; Finish reads those and rebuilds the sorted copies, so adding and finishing can
 * alternate. Batches hold raw pointers that the items' shared pointers keep alive, so they must
 * not be used past the next Clear or Finish.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <numeric>

#include "engine/render/material.h"
#include "engine/render/texture.h"

namespace eng {

namespace {
// Indices are 16-bit and relative to the batch's first vertex, so a full batch ends at index
// 65534.
constexpr uint32_t kMaxBatchVertices = 65535;

// Being a mask wins over p.mask, so a mask's own shape is not clipped by other masks.
StencilMode StencilFor(const DrawParams& p) {
    if (p.isMask) return StencilMode::WriteMask;
    switch (p.mask) {
        case MaskInteraction::VisibleInsideMask: return StencilMode::InsideMask;
        case MaskInteraction::VisibleOutsideMask: return StencilMode::OutsideMask;
        default: return StencilMode::None;
    }
}
}  // namespace

void DrawList::Clear() {
    items_.clear();
    drawn_.clear();
    vertices_.clear();
    indices_.clear();
    sorted_.clear();
    batchIndices_.clear();
    batches_.clear();
    finished_ = false;
}

// Takes the current ends of vertices_ and indices_ as the item's start, so the caller must append
// exactly the promised counts before the next Push.
DrawItem& DrawList::Push(const DrawParams& p, uint32_t vertexCount, uint32_t indexCount) {
    finished_ = false;  // the sorted views are rebuilt by the next Finish
    DrawItem& it = items_.emplace_back();
    it.key = p.key;
    it.sequence = uint32_t(items_.size() - 1);
    it.material = p.material ? p.material : DefaultSpriteMaterial();
    it.texture = p.texture ? p.texture : it.material->MainTexture();
    if (!it.texture) it.texture = WhiteTexture();
    it.stencil = StencilFor(p);
    it.tag = p.tag;
    it.firstVertex = uint32_t(vertices_.size());
    it.vertexCount = vertexCount;
    it.firstIndex = uint32_t(indices_.size());
    it.indexCount = indexCount;
    return it;
}

void DrawList::AddQuad(const DrawParams& p, const Vec2 (&c)[4], const Rect& uv, Color color) {
    Push(p, 4, 6);
    const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    for (int i = 0; i < 4; ++i) vertices_.push_back(MakeVertex(c[i], uvs[i], color));
    for (uint16_t i : {0, 1, 2, 2, 3, 0}) indices_.push_back(i);
}

void DrawList::AddMesh(const DrawParams& p, std::span<const Vertex> v, std::span<const uint16_t> idx) {
    // A mesh is not split across batches, so one above the vertex limit is dropped whole.
    if (v.empty() || idx.empty() || v.size() > kMaxBatchVertices) return;
    Push(p, uint32_t(v.size()), uint32_t(idx.size()));
    vertices_.insert(vertices_.end(), v.begin(), v.end());
    // An index past the mesh becomes 0; left alone it would reach into a neighbour's vertices once
    // they share a buffer.
    for (uint16_t i : idx) indices_.push_back(i < v.size() ? i : 0);
}

void DrawList::Finish() {
    if (finished_) return;
    orderScratch_.resize(items_.size());
    std::iota(orderScratch_.begin(), orderScratch_.end(), 0u);
    // Sorts positions instead of the items, which stay in submission order for Submitted() and the
    // next Finish.
    std::stable_sort(orderScratch_.begin(), orderScratch_.end(), [&](uint32_t ia, uint32_t ib) {
        const DrawItem& a = items_[ia];
        const DrawItem& b = items_[ib];
        bool am = a.stencil == StencilMode::WriteMask, bm = b.stencil == StencilMode::WriteMask;
        if (am != bm) return am;
        if (a.key.layer != b.key.layer) return a.key.layer < b.key.layer;
        if (a.key.order != b.key.order) return a.key.order < b.key.order;
        if (a.key.depth != b.key.depth) return a.key.depth > b.key.depth;
        return a.sequence < b.sequence;
    });

    drawn_.clear();
    sorted_.clear();
    batchIndices_.clear();
    batches_.clear();
    drawn_.reserve(items_.size());
    sorted_.reserve(vertices_.size());
    batchIndices_.reserve(indices_.size());
    for (uint32_t n = 0; n < orderScratch_.size(); ++n) {
        const DrawItem& src = items_[orderScratch_[n]];
        DrawBatch* b = batches_.empty() ? nullptr : &batches_.back();
        // Only the last batch may grow. Textures A, B, A give three batches, because joining the
        // two As would change what covers what.
        bool same = b && b->material == src.material.get() && b->texture == src.texture.get() &&
                    b->stencil == src.stencil && b->vertexCount + src.vertexCount <= kMaxBatchVertices;
        if (!same) {
            DrawBatch nb;
            nb.material = src.material.get();
            nb.texture = src.texture.get();
            nb.stencil = src.stencil;
            nb.baseVertex = uint32_t(sorted_.size());
            nb.firstIndex = uint32_t(batchIndices_.size());
            nb.firstItem = n;
            batches_.push_back(nb);
            b = &batches_.back();
        }
        DrawItem& out = drawn_.emplace_back(src);
        out.firstVertex = uint32_t(sorted_.size());
        out.firstIndex = uint32_t(batchIndices_.size());
        const uint32_t local = b->vertexCount;
        sorted_.insert(sorted_.end(), vertices_.begin() + src.firstVertex,
                       vertices_.begin() + src.firstVertex + src.vertexCount);
        // Moves the item's indices behind the vertices already in the batch: a second quad has
        // local 4, so 0 1 2 2 3 0 becomes 4 5 6 6 7 4.
        for (uint32_t i = 0; i < src.indexCount; ++i)
            batchIndices_.push_back(uint16_t(indices_[src.firstIndex + i] + local));
        b->vertexCount += src.vertexCount;
        b->indexCount += src.indexCount;
        b->itemCount += 1;
    }
    finished_ = true;
}

std::vector<uint64_t> DrawList::DrawOrder() const {
    std::vector<uint64_t> out;
    for (auto& it : drawn_)
        if (it.stencil != StencilMode::WriteMask) out.push_back(it.tag);
    return out;
}

Mat4 OrthoViewProjection(Vec2 position, float orthoSize, float aspect) {
    // orthoSize is half the height: 5 with aspect 0.5 shows 10 units by 5. Values of zero or below
    // become 1, which keeps the projection from collapsing to no width or height.
    float h = orthoSize > 0 ? orthoSize : 1.0f;
    float w = h * (aspect > 0 ? aspect : 1.0f);
    return Mat4::Ortho(position.x - w, position.x + w, position.y - h, position.y + h, -1000.0f, 1000.0f);
}

}  // namespace eng
