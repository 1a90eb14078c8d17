#pragma once
// Scene components that draw: sprites, sprite masks, quad meshes, lines and bone-skinned strips.
// Every renderer submits itself to the frame's draw list (RenderSystem walks the scenes in tree order);
// its sort key is (sortingLayer, sortingOrder, world z).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

ENG_ENUM_NAMES(eng::MaskInteraction, "None", "VisibleInsideMask", "VisibleOutsideMask")

namespace eng {

// One shared material per shader asset ("shader:outline"), so renderers naming the same shader batch.
std::shared_ptr<Material> SharedMaterialFor(std::string_view shaderAsset);

class Renderer : public Component {
    ENG_COMPONENT(Renderer, Component)
public:
    int sortingLayer = 0;
    int sortingOrder = 0;
    MaskInteraction maskInteraction = MaskInteraction::None;
    AssetRef shader;  // shader of the shared material; empty: the plain one

    // The material drawn with (shared between renderers unless material() made a private copy).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        materialFrom_ = shader;
        ownMaterial_ = false;
    }
    // A private copy of the shared material, made on first use; changes affect only this renderer.
    std::shared_ptr<Material> material();

    // World-space axis-aligned bounds of what it draws (empty extents when nothing).
    virtual Bounds bounds() const;
    virtual Bounds localBounds() const { return {}; }
    virtual void Submit(DrawList& list) = 0;

    // Identifies this renderer's items in a draw list.
    uint64_t drawTag() const { return (uint64_t(handleId().index) << 32) | handleId().generation; }

    static void Reflect(TypeBuilder<Renderer>& t);

protected:
    DrawParams Params(std::shared_ptr<Texture> texture) const;
    mutable std::shared_ptr<Material> material_;
    mutable AssetRef materialFrom_;
    bool ownMaterial_ = false;
};

// Sprite-asset reference that resolves lazily and notices template edits.
struct SpriteSlot {
    std::shared_ptr<Sprite> Resolve(const AssetRef& ref);
    void Set(std::shared_ptr<Sprite> s, AssetRef& ref);
    std::shared_ptr<Sprite> sprite;
    std::string from;
};

class SpriteRenderer : public Renderer {
    ENG_COMPONENT(SpriteRenderer, Renderer)
public:
    AssetRef sprite;   // "art:folder/name"
    Color color = Color::White();
    bool flipX = false, flipY = false;

    std::shared_ptr<Sprite> GetSprite() { return slot_.Resolve(sprite); }
    void SetSprite(std::shared_ptr<Sprite> s) { slot_.Set(std::move(s), sprite); }
    void SetSprite(const std::string& assetName) { sprite.path = assetName; }
    void SetAlpha(float a) { color.a = a; }

    Bounds localBounds() const override;
    void Submit(DrawList& list) override;
    static void Reflect(TypeBuilder<SpriteRenderer>& t);

private:
    mutable SpriteSlot slot_;
};

// Writes the sprite's shape (alpha above alphaCutoff) into the stencil; renderers with a mask
// interaction show only inside or only outside all masks of the frame.
class SpriteMask : public Renderer {
    ENG_COMPONENT(SpriteMask, Renderer)
public:
    AssetRef sprite;
    float alphaCutoff = 0.2f;

    std::shared_ptr<Sprite> GetSprite() { return slot_.Resolve(sprite); }
    void SetSprite(std::shared_ptr<Sprite> s) { slot_.Set(std::move(s), sprite); }
    Bounds localBounds() const override;
    void Submit(DrawList& list) override;
    static void Reflect(TypeBuilder<SpriteMask>& t);

private:
    mutable SpriteSlot slot_;
};

// A textured quad of `size` world units (or any mesh set with SetMesh), textured by `sprite` or, when that
// is empty, by its material's _MainTex.
class QuadMeshRenderer : public Renderer {
    ENG_COMPONENT(QuadMeshRenderer, Renderer)
public:
    Vec2 size{1, 1};
    Vec2 pivot{0.5f, 0.5f};
    Vec4 uvRect{0, 0, 1, 1};
    Color color = Color::White();
    AssetRef sprite;

    // Replaces the quad by a mesh in local space; an empty mesh goes back to the quad.
    void SetMesh(std::vector<Vertex> vertices, std::vector<uint16_t> indices);
    Bounds localBounds() const override;
    void Submit(DrawList& list) override;
    static void Reflect(TypeBuilder<QuadMeshRenderer>& t);

private:
    SpriteSlot slot_;
    std::vector<Vertex> meshVertices_;
    std::vector<uint16_t> meshIndices_;
    std::vector<Vertex> scratch_;
};

class LineRenderer : public Renderer {
    ENG_COMPONENT(LineRenderer, Renderer)
public:
    std::vector<Vec3> points;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    int numCornerVertices = 0;  // round joins with this many steps
    int numCapVertices = 0;     // round ends with this many steps
    // A rim this wide on each side, drawn under the line in one colour (the game's art is outlined).
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    int positionCount() const { return int(points.size()); }
    void SetPositionCount(int n) { points.resize(size_t(std::max(0, n))); }
    void SetPosition(int i, Vec3 p) {
        if (i >= 0 && i < int(points.size())) points[size_t(i)] = p;
    }
    Vec3 GetPosition(int i) const { return i >= 0 && i < int(points.size()) ? points[size_t(i)] : Vec3{}; }
    void SetColor(Color c) { startColor = endColor = c; }

    Bounds bounds() const override;
    void Submit(DrawList& list) override;
    // Triangulates the line in world space (exposed for tests).
    void BuildMesh(std::vector<Vertex>& vertices, std::vector<uint16_t>& indices) const;
    static void Reflect(TypeBuilder<LineRenderer>& t);

private:
    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
};

// A vertex of a skinned strip: a position in the renderer's local space at the bind pose, weighted to
// one or two bones (weight1 = 1 - weight0).
struct SkinVertex {
    Vec2 position;
    Vec2 uv;
    int bone0 = 0;
    int bone1 = -1;
    float weight0 = 1;
    static void Reflect(RecordBuilder<SkinVertex>& r) {
        r.Field(ENG_FIELD(SkinVertex, position)).Field(ENG_FIELD(SkinVertex, uv)).Field(ENG_FIELD(SkinVertex, bone0))
            .Field(ENG_FIELD(SkinVertex, bone1)).Field(ENG_FIELD(SkinVertex, weight0));
    }
};

// A mesh bent by bone transforms on the CPU each frame: ropes, cables, tails. The bind pose is taken
// the first time it draws (or by Rebind).
class SkinnedStripRenderer : public Renderer {
    ENG_COMPONENT(SkinnedStripRenderer, Renderer)
public:
    AssetRef sprite;
    Color color = Color::White();
    std::vector<Ref<Object>> bones;
    std::vector<SkinVertex> vertices;
    std::vector<int> triangles;

    // Builds a strip of `width` along the bone chain as it stands now: two vertices per bone, each
    // weighted between its bone and the next; uv.x runs along the strip. Also rebinds.
    void BuildAlongBones(float width);
    void Rebind();
    // Vertex positions in world space at the current pose (what Submit draws).
    std::vector<Vec2> SkinnedPositions();
    Bounds bounds() const override;
    void Submit(DrawList& list) override;
    static void Reflect(TypeBuilder<SkinnedStripRenderer>& t);

private:
    bool bound_ = false;
    std::vector<Mat4> bindPoses_;  // renderer-local -> bone-local at bind time
    SpriteSlot slot_;
    std::vector<Vertex> scratch_;
    std::vector<uint16_t> indices_;
    mutable Bounds lastBounds_;
};

}  // namespace eng
