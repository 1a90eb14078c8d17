/*
 * Turns scene components into draw list items: a Submit resolves its sprite, works out world-space
 * corners or vertices on the CPU, and adds them with the sort key, material, texture and tag
 * gathered by Params. Sprites come through a SpriteSlot and shared materials through a cache keyed
 * by shader path, so a renderer looks either up again only after its reference changes. Lines and
 * skinned strips rebuild their geometry at each submit, in member vectors that keep their capacity
 * between frames. A skinned strip also needs a bind pose before it can be posed, and it takes one
 * itself when it has none.
 */
#include "engine/render/renderers.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/log.h"

namespace eng {

namespace {
// The box starts from the first point, not from zero, so a shape far from the origin isn't
// stretched back to it. It is flat: both corners get the same z.
Bounds BoundsOf(std::span<const Vec2> pts, float z) {
    if (pts.empty()) return {};
    Vec3 mn{pts[0].x, pts[0].y, z}, mx = mn;
    for (Vec2 p : pts) {
        mn.x = std::min(mn.x, p.x); mn.y = std::min(mn.y, p.y);
        mx.x = std::max(mx.x, p.x); mx.y = std::max(mx.y, p.y);
    }
    return Bounds::FromMinMax(mn, mx);
}

// Boxes the four transformed corners again, since rotation moves the extremes: a 2 x 2 square
// turned by 45 degrees needs a box about 2.83 wide. Local z is dropped and the result lies at the
// transform's z.
Bounds TransformBounds(const Bounds& local, const Transform& t) {
    if (local.extents == Vec3{}) return {t.TransformPoint(local.center), {}};
    Vec3 mn = local.min(), mx = local.max();
    Vec2 pts[4];
    const Vec3 corners[4] = {{mn.x, mn.y, 0}, {mx.x, mn.y, 0}, {mx.x, mx.y, 0}, {mn.x, mx.y, 0}};
    for (int i = 0; i < 4; ++i) pts[i] = t.TransformPoint(corners[i]).xy();
    return BoundsOf(pts, t.position().z);
}

// Local bounds of a rectangle of `size` units around its pivot.
Bounds RectBounds(Vec2 size, Vec2 pivot) {
    // With size (2, 4) and pivot (0.5, 0.5) the rectangle runs from (-1, -2) to (1, 2); pivot (0,
    // 0) puts the origin on the minimum corner.
    Vec3 mn{-pivot.x * size.x, -pivot.y * size.y, 0};
    return Bounds::FromMinMax(mn, mn + Vec3{size.x, size.y, 0});
}
Bounds RectBounds(const std::shared_ptr<Sprite>& s) { return s ? RectBounds(s->SizeInUnits(), s->pivot) : Bounds{}; }

// Local quad of a sprite-like rectangle: size in units, pivot normalised.
void QuadCorners(const Transform& t, Vec2 size, Vec2 pivot, Vec2 (&out)[4]) {
    const float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    // Corners go round from the minimum corner: along x, up y, then back. The uv rectangle passed
    // beside them relies on this order, so flips change the uvs and leave the corners alone.
    const Vec3 c[4] = {{x0, y0, 0}, {x0 + size.x, y0, 0}, {x0 + size.x, y0 + size.y, 0}, {x0, y0 + size.y, 0}};
    const Mat4& m = t.localToWorld();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint(c[i]).xy();
}
}  // namespace

// Cached materials live until the program ends and are handed out shared, so a change to one shows
// in every renderer that uses it. An empty name bypasses the cache.
std::shared_ptr<Material> SharedMaterialFor(std::string_view shaderAsset) {
    static std::map<std::string, std::shared_ptr<Material>, std::less<>> cache;
    if (shaderAsset.empty()) return DefaultSpriteMaterial();
    if (auto it = cache.find(shaderAsset); it != cache.end()) return it->second;
    auto m = Material::Create(shaderAsset);
    m->name = std::string(shaderAsset);
    cache.emplace(std::string(shaderAsset), m);
    return m;
}

// ---- Renderer -----------------------------------------------------------------------------------

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field(ENG_FIELD(Renderer, sortingLayer))
        .Field(ENG_FIELD(Renderer, sortingOrder))
        .Field(ENG_FIELD(Renderer, maskInteraction))
        .Field(ENG_FIELD(Renderer, shader));
}

// A private copy wins even if `shader` is edited later. Otherwise the material is looked up when
// there is none yet or `shader` differs from the one it was picked for; SetSharedMaterial records
// the current shader for that reason, so its material stays until the next edit.
std::shared_ptr<Material> Renderer::sharedMaterial() const {
    if (ownMaterial_ && material_) return material_;
    // A template edit of `shader` picks the shared material of the new shader.
    if (!material_ || !(materialFrom_ == shader)) {
        material_ = SharedMaterialFor(shader.path);
        materialFrom_ = shader;
    }
    return material_;
}

// The copy is made from sharedMaterial(), which first catches up with any edit of `shader`. The
// flag then makes sharedMaterial() return the copy, so Params draws with it too.
std::shared_ptr<Material> Renderer::material() {
    if (!ownMaterial_) {
        material_ = sharedMaterial()->Instance();
        ownMaterial_ = true;
    }
    return material_;
}

Bounds Renderer::bounds() const { return TransformBounds(localBounds(), transform()); }

DrawParams Renderer::Params(std::shared_ptr<Texture> texture) const {
    DrawParams p;
    p.key = {sortingLayer, sortingOrder, transform().position().z};
    p.material = sharedMaterial();
    p.texture = std::move(texture);
    p.mask = maskInteraction;
    p.tag = drawTag();
    return p;
}

// Whatever the lookup gave is kept until the path changes, null included, so a missing sprite
// isn't searched for again on each call.
std::shared_ptr<Sprite> SpriteSlot::Resolve(const AssetRef& ref) {
    if (ref.path != from) {
        from = ref.path;
        sprite = ref.empty() ? nullptr : sprites::Get(ref.path);
    }
    return sprite;
}

void SpriteSlot::Set(std::shared_ptr<Sprite> s, AssetRef& ref) {
    sprite = std::move(s);
    ref.path = sprite ? sprite->name : std::string();
    // Recording the new path here makes the next Resolve see no change and keep this very sprite
    // object, instead of fetching one by name.
    from = ref.path;
}

// ---- SpriteRenderer -----------------------------------------------------------------------------

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    // SetSprite is overloaded, so the cast below is needed to select the version taking an asset
    // name.
    t.Field(ENG_FIELD(SpriteRenderer, sprite))
        .Field(ENG_FIELD(SpriteRenderer, color))
        .Field(ENG_FIELD(SpriteRenderer, flipX))
        .Field(ENG_FIELD(SpriteRenderer, flipY))
        .Method("SetSprite", static_cast<void (SpriteRenderer::*)(const std::string&)>(&SpriteRenderer::SetSprite))
        .Method("SetAlpha", &SpriteRenderer::SetAlpha);
}

Bounds SpriteRenderer::localBounds() const { return RectBounds(slot_.Resolve(sprite)); }

void SpriteRenderer::Submit(DrawList& list) {
    auto s = GetSprite();
    if (!s || color.a <= 0.0f) return;
    Vec2 c[4];
    QuadCorners(transform(), s->SizeInUnits(), s->pivot, c);
    Rect uv = s->UvRect();
    // A flip starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with
    // width -0.5. The picture mirrors inside the same rectangle, whatever the pivot.
    if (flipX) { uv.x += uv.width; uv.width = -uv.width; }
    if (flipY) { uv.y += uv.height; uv.height = -uv.height; }
    list.AddQuad(Params(s->texture), c, uv, color);
}

// ---- SpriteMask ---------------------------------------------------------------------------------

void SpriteMask::Reflect(TypeBuilder<SpriteMask>& t) {
    t.Field(ENG_FIELD(SpriteMask, sprite)).Field(ENG_FIELD(SpriteMask, alphaCutoff));
}

Bounds SpriteMask::localBounds() const { return RectBounds(slot_.Resolve(sprite)); }

void SpriteMask::Submit(DrawList& list) {
    auto s = GetSprite();
    if (!s) return;
    Vec2 c[4];
    QuadCorners(transform(), s->SizeInUnits(), s->pivot, c);
    DrawParams p = Params(s->texture);
    static std::map<int, std::shared_ptr<Material>> byCutoff;
    // Masks share one material per cutoff, keyed in thousandths (0.2 gives 200), so equal cutoffs
    // don't each create their own. Rounding to an integer avoids comparing floats as keys.
    auto& m = byCutoff[int(std::lround(alphaCutoff * 1000))];
    if (!m) {
        m = Material::Create("mask_write");
        m->SetFloat("_Cutoff", alphaCutoff);
    }
    // These replace what Params filled in: a mask ignores its own `shader` and mask interaction,
    // and keeps only the sort key, texture and tag.
    p.material = m;
    p.isMask = true;
    p.mask = MaskInteraction::None;
    list.AddQuad(p, c, s->UvRect(), Color::White());
}

// ---- QuadMeshRenderer ---------------------------------------------------------------------------

void QuadMeshRenderer::Reflect(TypeBuilder<QuadMeshRenderer>& t) {
    t.Field(ENG_FIELD(QuadMeshRenderer, size))
        .Field(ENG_FIELD(QuadMeshRenderer, pivot))
        .Field(ENG_FIELD(QuadMeshRenderer, uvRect))
        .Field(ENG_FIELD(QuadMeshRenderer, color))
        .Field(ENG_FIELD(QuadMeshRenderer, sprite));
}

// Bounds and drawing test only the vertices to choose between mesh and quad, so indices passed
// without vertices have no effect.
void QuadMeshRenderer::SetMesh(std::vector<Vertex> v, std::vector<uint16_t> i) {
    meshVertices_ = std::move(v);
    meshIndices_ = std::move(i);
}

Bounds QuadMeshRenderer::localBounds() const {
    if (!meshVertices_.empty()) {
        std::vector<Vec2> pts;
        for (auto& v : meshVertices_) pts.push_back({v.x, v.y});
        return BoundsOf(pts, 0);
    }
    return RectBounds(size, pivot);
}

void QuadMeshRenderer::Submit(DrawList& list) {
    auto s = slot_.Resolve(sprite);
    DrawParams p = Params(s ? s->texture : nullptr);
    if (meshVertices_.empty()) {
        Vec2 c[4];
        QuadCorners(transform(), size, pivot, c);
        // `uvRect` and `color` apply to the quad alone; mesh vertices bring their own uvs and
        // colours.
        list.AddQuad(p, c, {uvRect.x, uvRect.y, uvRect.z, uvRect.w}, color);
        return;
    }
    const Mat4& m = transform().localToWorld();
    // The mesh is transformed in a copy. Doing it in place would apply the transform again on top
    // of the last result at every frame.
    scratch_ = meshVertices_;
    for (auto& v : scratch_) {
        Vec3 w = m.MultiplyPoint({v.x, v.y, 0});
        v.x = w.x;
        v.y = w.y;
    }
    list.AddMesh(p, scratch_, meshIndices_);
}

// ---- LineRenderer -------------------------------------------------------------------------------

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Field(ENG_FIELD(LineRenderer, points))
        .Field(ENG_FIELD(LineRenderer, useWorldSpace))
        .Field(ENG_FIELD(LineRenderer, loop))
        .Field(ENG_FIELD(LineRenderer, startWidth))
        .Field(ENG_FIELD(LineRenderer, endWidth))
        .Field(ENG_FIELD(LineRenderer, startColor))
        .Field(ENG_FIELD(LineRenderer, endColor))
        .Field(ENG_FIELD(LineRenderer, numCornerVertices))
        .Field(ENG_FIELD(LineRenderer, numCapVertices))
        .Field(ENG_FIELD(LineRenderer, outlineWidth))
        .Field(ENG_FIELD(LineRenderer, outlineColor));
    t.Range("outlineWidth", 0, 100);
    // Each step is a triangle of one 16-bit indexed batch: a few dozen already look round.
    t.Range("numCornerVertices", 0, 90).Range("numCapVertices", 0, 90);
}

// Collects the distinct points in world space, measures the length along them, then emits one
// strip, or two with an outline. Fewer than two distinct points leave both outputs empty, which
// Submit takes as nothing to draw.
void LineRenderer::BuildMesh(std::vector<Vertex>& out, std::vector<uint16_t>& idx) const {
    out.clear();
    idx.clear();
    std::vector<Vec2> p;
    p.reserve(points.size() + 1);
    const Mat4& m = transform().localToWorld();
    for (auto& q : points) {
        Vec2 w = useWorldSpace ? q.xy() : m.MultiplyPoint(q).xy();
        // Points within a millionth of a unit of the last kept one are dropped, because a segment
        // of no length has no direction to build its sides from.
        if (p.empty() || (w - p.back()).SqrLength() > 1e-12f) p.push_back(w);
    }
    // Repeating the first point adds the closing segment. Two points are left open, as closing
    // them would only retrace the same segment.
    if (loop && p.size() > 2) p.push_back(p.front());
    if (p.size() < 2) return;

    // Cumulative length gives the colour and width along the line.
    std::vector<float> along(p.size(), 0.0f);
    // For points (0,0), (3,0), (3,4) this gives 0, 3, 7, so the middle point takes the width and
    // colour at 3/7 of the way, not at half.
    for (size_t i = 1; i < p.size(); ++i) along[i] = along[i - 1] + Vec2::Distance(p[i - 1], p[i]);
    const float total = along.back() > 0 ? along.back() : 1.0f;
    auto emit = [&](Vec2 pos, float u, float v, Color c) {
        out.push_back(MakeVertex(pos, {u, v}, c));
        return uint16_t(out.size() - 1);
    };
    // Adds `steps` triangles around the centre, using steps + 2 vertices; a negative sweep goes
    // clockwise. The centre has v 0.5, the middle of the line, and the rim has v 0, its edge.
    auto fan = [&](Vec2 centre, float radius, float fromAngle, float sweep, int steps, float u, Color c) {
        if (steps <= 0 || radius <= 0) return;
        uint16_t ci = emit(centre, u, 0.5f, c);
        uint16_t prev = emit(centre + Vec2{std::cos(fromAngle), std::sin(fromAngle)} * radius, u, 0, c);
        for (int s = 1; s <= steps; ++s) {
            float a = fromAngle + sweep * float(s) / float(steps);
            uint16_t cur = emit(centre + Vec2{std::cos(a), std::sin(a)} * radius, u, 0, c);
            idx.insert(idx.end(), {ci, prev, cur});
            prev = cur;
        }
    };

    // Each segment is its own quad; joins are filled by round fans (or a miter-free bevel when there
    // are no corner vertices), which keeps sharp turns from spiking.
    // `grow` widens each side and `flat` (when set) colours it all: the outline pass.
    auto strip = [&](float grow, const Color* flat) {
        // `grow` counts twice because this is the full width: 0.1 with a grow of 0.05 gives 0.2,
        // halved again where the sides are placed.
        auto widthAt = [&](size_t i) {
            return mathf::LerpUnclamped(startWidth, endWidth, along[i] / total) + 2 * grow;
        };
        auto colorAt = [&](size_t i) { return flat ? *flat : Color::Lerp(startColor, endColor, along[i] / total); };
        for (size_t i = 0; i + 1 < p.size(); ++i) {
            Vec2 d = (p[i + 1] - p[i]).Normalized();
            // The direction turned a quarter to the left, so v runs from 0 on the right side to 1
            // on the left.
            Vec2 n{-d.y, d.x};
            float w0 = widthAt(i) * 0.5f, w1 = widthAt(i + 1) * 0.5f;
            float u0 = along[i] / total, u1 = along[i + 1] / total;
            uint16_t a = emit(p[i] - n * w0, u0, 0, colorAt(i));
            uint16_t b = emit(p[i] + n * w0, u0, 1, colorAt(i));
            uint16_t c = emit(p[i + 1] + n * w1, u1, 1, colorAt(i + 1));
            uint16_t e = emit(p[i + 1] - n * w1, u1, 0, colorAt(i + 1));
            idx.insert(idx.end(), {a, b, c, c, e, a});
            if (i + 2 < p.size()) {
                Vec2 d2 = (p[i + 2] - p[i + 1]).Normalized();
                float turn = Vec2::Cross(d, d2);
                // Both are angles of left-hand normals, before and after the joint. Going along +x
                // and then +y they are 90 and 180 degrees; this left turn adds 180 to each, and
                // the fan sweeps from 270 to 360, filling the gap at the lower right.
                float ang0 = std::atan2(n.y, n.x), ang1 = std::atan2(d2.x, -d2.y);
                if (turn > 0) { ang0 += kPi; ang1 += kPi; }  // the outer side of a left turn is on the right
                // Takes the short way round: from 170 to -170 degrees the plain difference is
                // -340, which becomes 20.
                float sweep = std::remainder(ang1 - ang0, 2 * kPi);
                int steps = numCornerVertices > 0 ? numCornerVertices : 1;
                fan(p[i + 1], w1, ang0, sweep, steps, u1, colorAt(i + 1));
            }
        }
        // A loop has no ends to cap. Each cap is a half circle turning counter-clockwise, from the
        // left side round behind the first point and from the right side round ahead of the last.
        if (numCapVertices > 0 && !loop) {
            Vec2 d0 = (p[1] - p[0]).Normalized();
            Vec2 dn = (p.back() - p[p.size() - 2]).Normalized();
            fan(p.front(), widthAt(0) * 0.5f, std::atan2(d0.x, -d0.y), kPi, numCapVertices, 0, colorAt(0));
            fan(p.back(), widthAt(p.size() - 1) * 0.5f, std::atan2(-dn.x, dn.y), kPi, numCapVertices, 1,
                colorAt(p.size() - 1));
        }
    };
    // The outline first (the same strip, wider, in one colour), then the line over it.
    if (outlineWidth > 0) strip(outlineWidth, &outlineColor);
    strip(0, nullptr);
}

// Builds the whole mesh to measure it, so outline, joins and caps count, at the cost of a full
// rebuild per call. Local vectors leave those used by Submit untouched.
Bounds LineRenderer::bounds() const {
    std::vector<Vertex> v;
    std::vector<uint16_t> i;
    BuildMesh(v, i);
    std::vector<Vec2> pts;
    for (auto& q : v) pts.push_back({q.x, q.y});
    return BoundsOf(pts, transform().position().z);
}

void LineRenderer::Submit(DrawList& list) {
    BuildMesh(vertices_, indices_);
    if (indices_.empty()) return;
    list.AddMesh(Params(nullptr), vertices_, indices_);
}

// ---- SkinnedStripRenderer -----------------------------------------------------------------------

void SkinnedStripRenderer::Reflect(TypeBuilder<SkinnedStripRenderer>& t) {
    t.Field(ENG_FIELD(SkinnedStripRenderer, sprite))
        .Field(ENG_FIELD(SkinnedStripRenderer, color))
        .Field(ENG_FIELD(SkinnedStripRenderer, bones))
        .Field(ENG_FIELD(SkinnedStripRenderer, vertices))
        .Field(ENG_FIELD(SkinnedStripRenderer, triangles))
        .Method("Rebind", &SkinnedStripRenderer::Rebind);
}

// Each bind pose takes a renderer-local point into its bone's space. Multiplied later by the
// bone's current matrix, it gives back the renderer's own matrix while nothing has moved, so the
// strip starts undistorted. A missing bone still gets an entry, to keep indices in step with
// `bones`.
void SkinnedStripRenderer::Rebind() {
    bindPoses_.clear();
    const Mat4& self = transform().localToWorld();
    for (auto& b : bones) {
        Object* o = b.Get();
        bindPoses_.push_back(o ? o->transform().worldToLocal() * self : Mat4::Identity());
    }
    bound_ = true;
}

void SkinnedStripRenderer::BuildAlongBones(float width) {
    vertices.clear();
    triangles.clear();
    std::vector<Vec2> joints;
    for (auto& b : bones)
        if (Object* o = b.Get()) joints.push_back(transform().InverseTransformPoint(o->transform().position()).xy());
    const int n = int(joints.size());
    // One joint gives no direction for a strip, so the mesh stays empty.
    if (n < 2) {
        Rebind();
        return;
    }
    for (int i = 0; i < n; ++i) {
        // The last joint has no next one and reuses the direction of the segment leading to it.
        Vec2 d = i + 1 < n ? joints[size_t(i + 1)] - joints[size_t(i)] : joints[size_t(i)] - joints[size_t(i - 1)];
        Vec2 nrm = Vec2{-d.y, d.x}.Normalized() * (width * 0.5f);
        // Spread by joint number, not distance: five joints get 0, 0.25, 0.5, 0.75 and 1 however
        // far apart they are.
        float u = float(i) / float(n - 1);
        for (int side = 0; side < 2; ++side) {
            SkinVertex v;
            v.position = joints[size_t(i)] + (side ? nrm : -nrm);
            v.uv = {u, float(side)};
            v.bone0 = i;
            v.bone1 = -1;
            v.weight0 = 1;
            vertices.push_back(v);
        }
        if (i + 1 < n) {
            // Joint i owns vertices 2i and 2i + 1, so i = 1 joins 2, 3, 5 and 5, 4, 2.
            int a = i * 2;
            triangles.insert(triangles.end(), {a, a + 1, a + 3, a + 3, a + 2, a});
        }
    }
    // Interior joints blend with the previous bone so bends stay smooth.
    for (int i = 1; i < n - 1; ++i)
        for (int side = 0; side < 2; ++side) {
            auto& v = vertices[size_t(i * 2 + side)];
            v.bone1 = i - 1;
            v.weight0 = 0.5f;
        }
    // The joints were measured in the current pose, so the bind poses must come from that same
    // pose.
    Rebind();
}

std::vector<Vec2> SkinnedStripRenderer::SkinnedPositions() {
    // Only a changed bone count is noticed here; after swapping one bone for another, call Rebind.
    if (!bound_ || bindPoses_.size() != bones.size()) Rebind();
    std::vector<Mat4> skin(bones.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Object* o = bones[i].Get();
        // A destroyed bone keeps its part of the strip where the renderer is.
        skin[i] = o ? o->transform().localToWorld() * bindPoses_[i] : transform().localToWorld();
    }
    std::vector<Vec2> out;
    out.reserve(vertices.size());
    const Mat4& self = transform().localToWorld();
    for (auto& v : vertices) {
        Vec3 lp{v.position.x, v.position.y, 0};
        // A bone index outside the list follows the renderer itself, as a destroyed bone does.
        auto at = [&](int b) {
            return b >= 0 && size_t(b) < skin.size() ? skin[size_t(b)].MultiplyPoint(lp) : self.MultiplyPoint(lp);
        };
        Vec3 w = at(v.bone0);
        // With weight0 0.25, a vertex that bone0 puts at x 0 and bone1 at x 4 lands at x 3.
        if (v.bone1 >= 0 && v.weight0 < 1) w = w * v.weight0 + at(v.bone1) * (1 - v.weight0);
        out.push_back(w.xy());
    }
    return out;
}

// The box comes from the last Submit that had geometry: it is default before the first one and
// trails the bones until the next.
Bounds SkinnedStripRenderer::bounds() const {
    return lastBounds_;
}

void SkinnedStripRenderer::Submit(DrawList& list) {
    if (vertices.empty() || triangles.size() < 3) return;
    auto pos = SkinnedPositions();
    lastBounds_ = BoundsOf(pos, transform().position().z);
    auto s = slot_.Resolve(sprite);
    Rect uv = s ? s->UvRect() : Rect{0, 0, 1, 1};
    scratch_.resize(vertices.size());
    // Strip uvs are fractions of the sprite's rectangle: 0.5 in one starting at 0.2 and 0.4 wide
    // becomes 0.4.
    for (size_t i = 0; i < vertices.size(); ++i)
        scratch_[i] = MakeVertex(pos[i], {uv.x + vertices[i].uv.x * uv.width, uv.y + vertices[i].uv.y * uv.height},
                                 color);
    indices_.clear();
    // An index outside the vertices becomes 0, which keeps the triangle count and stays within the
    // array.
    for (int t : triangles) indices_.push_back(uint16_t(t >= 0 && size_t(t) < vertices.size() ? t : 0));
    list.AddMesh(Params(s ? s->texture : nullptr), scratch_, indices_);
}

}  // namespace eng
