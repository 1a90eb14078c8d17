#pragma once
// One frame's (or one layer's, e.g. the UI's) geometry, sorted and batched before it reaches a device.
// Order: sorting layer, then sorting order, then depth (larger z is farther from the camera and is drawn
// first), then the order of submission. Neighbours in that order that share material, texture and mask
// state merge into one batch, so a frame of a few hundred sprites costs a few dozen draw calls.
// Sprite masks are drawn into the stencil buffer before anything else in the list.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Material;
class Texture;

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };
enum class StencilMode { None, WriteMask, InsideMask, OutsideMask };

struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

inline Vertex MakeVertex(Vec2 p, Vec2 uv, Color c) {
    auto b = [](float f) { return uint8_t(std::lround(mathf::Clamp01(f) * 255.0f)); };
    return {p.x, p.y, uv.x, uv.y, b(c.r), b(c.g), b(c.b), b(c.a)};
}

struct SortKey {
    int layer = 0;
    int order = 0;
    float depth = 0;  // world z
};

struct DrawParams {
    SortKey key;
    std::shared_ptr<Material> material;  // null: the plain sprite material
    std::shared_ptr<Texture> texture;    // null: the material's _MainTex, else white
    MaskInteraction mask = MaskInteraction::None;
    bool isMask = false;   // writes the stencil instead of colour
    uint64_t tag = 0;      // who submitted it (a renderer id), for queries and tests
};

struct DrawItem {
    SortKey key;
    uint32_t sequence = 0;
    std::shared_ptr<Material> material;
    std::shared_ptr<Texture> texture;
    StencilMode stencil = StencilMode::None;
    uint64_t tag = 0;
    uint32_t firstVertex = 0, vertexCount = 0;
    uint32_t firstIndex = 0, indexCount = 0;
};

struct DrawBatch {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    StencilMode stencil = StencilMode::None;
    uint32_t baseVertex = 0, vertexCount = 0;  // in SortedVertices()
    uint32_t firstIndex = 0, indexCount = 0;   // in Indices(), relative to baseVertex
    uint32_t firstItem = 0, itemCount = 0;     // in Items()
};

class DrawList {
public:
    void Clear();
    void SetViewProjection(const Mat4& m) { viewProj_ = m; }
    const Mat4& ViewProjection() const { return viewProj_; }

    // A quad from four world corners (bottom-left, bottom-right, top-right, top-left) and a uv rectangle.
    void AddQuad(const DrawParams& p, const Vec2 (&corners)[4], const Rect& uv, Color color);
    // A mesh; indices are local to `vertices` (triangles).
    void AddMesh(const DrawParams& p, std::span<const Vertex> vertices, std::span<const uint16_t> indices);

    // Sorts and batches; call after the last Add (adding more and calling it again re-sorts everything).
    void Finish();
    bool Finished() const { return finished_; }

    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }
    // Items in submission order.
    const std::vector<DrawItem>& Submitted() const { return items_; }
    // Items in draw order (masks first); valid after Finish. Vertex and index ranges refer to
    // SortedVertices() and Indices().
    const std::vector<DrawItem>& Items() const { return drawn_; }
    const std::vector<DrawBatch>& Batches() const { return batches_; }
    const std::vector<Vertex>& SortedVertices() const { return sorted_; }
    const std::vector<uint16_t>& Indices() const { return batchIndices_; }
    // Tags in draw order (colour items only): what a test reads to check the order.
    std::vector<uint64_t> DrawOrder() const;

private:
    DrawItem& Push(const DrawParams& p, uint32_t vertexCount, uint32_t indexCount);

    Mat4 viewProj_;
    std::vector<DrawItem> items_;
    std::vector<DrawItem> drawn_;
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    std::vector<Vertex> sorted_;
    std::vector<uint16_t> batchIndices_;
    std::vector<DrawBatch> batches_;
    std::vector<uint32_t> orderScratch_;
    bool finished_ = false;
};

// Orthographic view-projection of a camera at `position` (its z ignored) seeing `orthoSize` world units
// from the centre to the top edge, with `aspect` = width / height.
Mat4 OrthoViewProjection(Vec2 position, float orthoSize, float aspect);

}  // namespace eng
