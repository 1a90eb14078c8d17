/*
 * Builds and caches the triangles of UI elements, chiefly images drawn whole, nine-sliced or
 * partly filled. Mesh() is the way in: it asks MeshInputs for the bytes of the values the mesh
 * depends on and calls BuildMesh only when they differ from last time, so nothing has to be marked
 * dirty by hand. Image adds its sprite and fill settings to those bytes, and its BuildMesh picks
 * one of three layouts, writing quads or a fan into a UiMesh part. Enabled graphics also sit in a
 * shared list that OnEnable and OnDisable maintain.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/art/sprite_art.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// ---- UiMesh -------------------------------------------------------------------------------------

UiMesh::Part& UiMesh::PartFor(const std::shared_ptr<Texture>& tex) {
    // Only the last part is compared, so textures A, B, A give three parts and the drawing order
    // is kept. The returned reference is good until the next part is added.
    if (parts.empty() || parts.back().texture != tex) parts.push_back({tex, {}, {}});
    return parts.back();
}

void UiMesh::AddQuad(Part& p, const Vec2 (&pos)[4], const Vec2 (&uv)[4], Color c) {
    const uint16_t base = uint16_t(p.vertices.size());
    for (int i = 0; i < 4; ++i) p.vertices.push_back(MakeVertex(pos[i], uv[i], c));
    // In a part that already holds 4 vertices the base is 4 and the indices are 4 5 6 4 6 7.
    for (uint16_t i : {0, 1, 2, 0, 2, 3}) p.indices.push_back(uint16_t(base + i));
}

float UiMesh::Area() const {
    double a = 0;
    for (auto& p : parts)
        for (size_t i = 0; i + 2 < p.indices.size(); i += 3) {
            const Vertex &v0 = p.vertices[p.indices[i]], &v1 = p.vertices[p.indices[i + 1]],
                         &v2 = p.vertices[p.indices[i + 2]];
            a += std::fabs(double(v1.x - v0.x) * (v2.y - v0.y) - double(v2.x - v0.x) * (v1.y - v0.y)) * 0.5;
        }
    return float(a);
}

size_t UiMesh::VertexCount() const {
    size_t n = 0;
    for (auto& p : parts) n += p.vertices.size();
    return n;
}

// ---- Graphic ------------------------------------------------------------------------------------

namespace {
std::vector<Ref<Graphic>>& GraphicList() {
    static std::vector<Ref<Graphic>> list;
    return list;
}
Rect RectOf(const Graphic& g) {
    if (auto* rt = g.rectTransform()) return rt->rect();
    return {-50, -50, 100, 100};
}
}  // namespace

void Graphic::Reflect(TypeBuilder<Graphic>& t) {
    t.Field(ENG_FIELD(Graphic, color))
        .Field(ENG_FIELD(Graphic, raycastTarget))
        .Method("SetAlpha", &Graphic::SetAlpha);
}

void Graphic::OnEnable() {
    std::erase_if(GraphicList(), [this](const Ref<Graphic>& r) { return !r || r.Get() == this; });
    GraphicList().push_back(this);
}

void Graphic::OnDisable() {
    std::erase_if(GraphicList(), [this](const Ref<Graphic>& r) { return !r || r.Get() == this; });
}

const std::vector<Ref<Graphic>>& Graphic::All() {
    std::erase_if(GraphicList(), [](const Ref<Graphic>& r) { return !r || r->destroyed(); });
    return GraphicList();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

namespace {
uint64_t g_meshBuilds = 0;
}

// An override must append each value its BuildMesh reads; one left out can change without the mesh
// being rebuilt.
void Graphic::MeshInputs(std::string& out) {
    AppendBytes(out, RectOf(*this));
    AppendBytes(out, color);
}

const UiMesh& Graphic::Mesh() {
    inputsScratch_.clear();
    MeshInputs(inputsScratch_);
    // meshBuilt_ forces the first build even if the inputs happen to be empty. The swap then
    // stores the new key and keeps the old string's buffer for the next comparison.
    if (!meshBuilt_ || inputsScratch_ != meshInputs_) {
        std::swap(meshInputs_, inputsScratch_);
        BuildMesh(mesh_);
        meshBuilt_ = true;
        ++meshVersion_;
        ++g_meshBuilds;
    }
    return mesh_;
}

uint64_t Graphic::meshBuilds() { return g_meshBuilds; }

// ---- Image --------------------------------------------------------------------------------------

void Image::Reflect(TypeBuilder<Image>& t) {
    t.Field(ENG_FIELD(Image, sprite))
        .Field(ENG_FIELD(Image, imageType))
        .Alias("type", &Image::imageType)
        .Field(ENG_FIELD(Image, fillMethod))
        .Field(ENG_FIELD(Image, fillOrigin))
        .Field(ENG_FIELD(Image, fillAmount))
        .Field(ENG_FIELD(Image, fillClockwise))
        .Field(ENG_FIELD(Image, preserveAspect))
        .Field(ENG_FIELD(Image, fillCenter))
        .Field(ENG_FIELD(Image, pixelsPerUnitMultiplier))
        .Method("SetSprite", &Image::SetSprite)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method("SetNativeSize", &Image::SetNativeSize);
}

std::shared_ptr<Sprite> Image::GetSprite() {
    // The lookup runs only when the path changes; a null result is kept as well and not tried
    // again until then.
    if (sprite.path != spriteFrom_) {
        spriteFrom_ = sprite.path;
        sprite_ = nullptr;
        border_ = {};
        if (!sprite.empty()) {
            sprite_ = sprites::Get(sprite.path);
            if (auto asset = sprites::Library().Get(sprite.path)) border_ = asset->border;
        }
    }
    return sprite_;
}

Vec4 Image::SpriteBorder() {
    GetSprite();
    return border_;
}

void Image::SetNativeSize() {
    auto s = GetSprite();
    auto* rt = rectTransform();
    if (!s || !rt) return;
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {s->rect.width, s->rect.height};
}

namespace {
Vec2 UvAt(const Rect& r, const Rect& uv, Vec2 p) {
    // A rect from 0 with width 200, p.x 50 and uv from 0.5 with width 0.5 give fx 0.25 and u
    // 0.625. A zero side maps to the uv origin instead of dividing by zero.
    const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + uv.width * fx, uv.y + uv.height * fy};
}

void AddRect(UiMesh::Part& part, const Rect& r, const Rect& uv, Color c) {
    const Vec2 pos[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    const Vec2 tex[4] = {{uv.x, uv.y}, {uv.xMax(), uv.y}, {uv.xMax(), uv.yMax()}, {uv.x, uv.yMax()}};
    UiMesh::AddQuad(part, pos, tex, c);
}

// Where a ray from p (inside or on the edge of r) at `deg` leaves r.
Vec2 RayExit(const Rect& r, Vec2 p, float deg) {
    const double a = double(deg) * kDeg2Rad;
    const double dx = std::cos(a), dy = std::sin(a);
    // t becomes the distance to the nearest edge the ray runs towards. From the centre of a 100 x
    // 100 rect at -90 degrees, dx is nearly 0 and skipped, and the bottom edge gives t 50.
    double t = 1e30;
    constexpr double eps = 1e-6;
    if (dx > eps) t = std::min(t, (r.xMax() - p.x) / dx);
    if (dx < -eps) t = std::min(t, (r.x - p.x) / dx);
    if (dy > eps) t = std::min(t, (r.yMax() - p.y) / dy);
    if (dy < -eps) t = std::min(t, (r.y - p.y) / dy);
    if (t > 1e29) t = 0;
    return {float(p.x + dx * t), float(p.y + dy * t)};
}
}  // namespace

void Image::BuildFilled(const Rect& r, const Rect& uv, FillMethod method, int origin, float amount, bool clockwise,
                        Color c, UiMesh::Part& out) {
    const float f = mathf::Clamp01(amount);
    if (f <= 0 || r.width <= 0 || r.height <= 0) return;
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical) {
        Rect part = r;
        if (method == FillMethod::Horizontal) {
            part.width = r.width * f;
            if (origin == int(OriginHorizontal::Right)) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * f;
            if (origin == int(OriginVertical::Top)) part.y = r.yMax() - part.height;
        }
        // Taking the uv at the part's own corners crops the picture; the full uv would squeeze it
        // into the part.
        Vec2 a = UvAt(r, uv, {part.x, part.y}), b = UvAt(r, uv, {part.xMax(), part.yMax()});
        AddRect(out, part, {a.x, a.y, b.x - a.x, b.y - a.y}, c);
        return;
    }

    // Radial: pivot, start angle and sweep.
    Vec2 pivot;
    float start = 0, total = 360;
    const int o = std::clamp(origin, 0, 3);
    const float cx = r.x + r.width * 0.5f, cy = r.y + r.height * 0.5f;
    if (method == FillMethod::Radial360) {
        pivot = {cx, cy};
        static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = kStart[o];
    } else {
        float lo;
        if (method == FillMethod::Radial180) {
            total = 180;
            // The pivot is the middle of the origin edge, and kLo is the lower end of the half
            // turn inside the rect: 0 to 180 for the bottom, -90 to 90 for the left.
            const Vec2 pivots[4] = {{cx, r.y}, {r.x, cy}, {cx, r.yMax()}, {r.xMax(), cy}};  // bottom, left, top, right
            static constexpr float kLo[4] = {0, -90, 180, 90};
            pivot = pivots[o];
            lo = kLo[o];
        } else {
            total = 90;
            const Vec2 pivots[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};  // BL TL TR BR
            static constexpr float kLo[4] = {0, -90, 180, 90};
            pivot = pivots[o];
            lo = kLo[o];
        }
        // A clockwise sweep runs down from the high end: from the bottom that is 180, the left
        // side, over the top to 0.
        start = clockwise ? lo + total : lo;
    }
    const float dir = clockwise ? -1.0f : 1.0f;
    const float sweep = f * total;

    // Boundary points in sweep order: start, the corners passed, end.
    struct Stop { float progress; Vec2 p; };
    std::vector<Stop> stops;
    stops.push_back({0, RayExit(r, pivot, start)});
    const Vec2 corners[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    for (Vec2 k : corners) {
        Vec2 d = k - pivot;
        // In the quarter fill the pivot is itself a corner and has no direction.
        if (d.SqrLength() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x) * kRad2Deg;
        // Degrees travelled from the start, wrapped to 0..360. Clockwise from the top (start 90)
        // at half fill in a square: top right 45 and bottom right 135 lie within the sweep of 180,
        // bottom left 225 and top left 315 do not.
        float prog = std::fmod(dir * (ang - start), 360.0f);
        if (prog < 0) prog += 360;
        // Corners on the start or end ray are already stops; adding them again would make empty
        // triangles.
        if (prog > 1e-4f && prog < sweep - 1e-4f) stops.push_back({prog, k});
    }
    stops.push_back({sweep, RayExit(r, pivot, start + dir * sweep)});
    std::sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.progress < b.progress; });

    const uint16_t base = uint16_t(out.vertices.size());
    out.vertices.push_back(MakeVertex(pivot, UvAt(r, uv, pivot), c));
    for (auto& s : stops) out.vertices.push_back(MakeVertex(s.p, UvAt(r, uv, s.p), c));
    // Fan around the pivot: n stops make n - 1 triangles. The outline stays on the rect because
    // each corner within the sweep is a stop.
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        out.indices.push_back(base);
        out.indices.push_back(uint16_t(base + 1 + i));
        out.indices.push_back(uint16_t(base + 2 + i));
    }
}

void Image::MeshInputs(std::string& out) {
    Graphic::MeshInputs(out);
    // Must run before border_ is appended below, as it also refreshes the border.
    auto s = GetSprite();
    AppendBytes(out, s.get());
    // The pointers only show that another object is used; rect and uv go in by value to catch a
    // change inside the same sprite.
    if (s) {
        AppendBytes(out, s->texture.get());
        AppendBytes(out, s->rect);
        AppendBytes(out, s->UvRect());
    }
    AppendBytes(out, border_);
    AppendBytes(out, imageType);
    AppendBytes(out, fillMethod);
    AppendBytes(out, fillOrigin);
    AppendBytes(out, fillAmount);
    AppendBytes(out, fillClockwise);
    AppendBytes(out, preserveAspect);
    AppendBytes(out, fillCenter);
    AppendBytes(out, pixelsPerUnitMultiplier);
}

void Image::BuildMesh(UiMesh& out) {
    out.Clear();
    auto s = GetSprite();
    Rect r = RectOf(*this);
    if (r.width <= 0 || r.height <= 0) return;
    std::shared_ptr<Texture> tex = s ? s->texture : nullptr;
    Rect uv = s ? s->UvRect() : Rect{0, 0, 1, 1};
    UiMesh::Part& part = out.PartFor(tex);

    // A 300 x 100 rect with a square sprite: 3 > 1, so the width shrinks to 100 and x moves in by
    // 100. Sliced images keep the full rect.
    if (preserveAspect && s && s->rect.height > 0 && imageType != ImageType::Sliced) {
        const float aspect = s->rect.width / s->rect.height;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }

    switch (imageType) {
    case ImageType::Simple: AddRect(part, r, uv, color); break;
    case ImageType::Filled:
        BuildFilled(r, uv, fillMethod, fillOrigin, fillAmount, fillClockwise, color, part);
        break;
    case ImageType::Sliced: {
        Vec4 b = border_;
        // The border holds left, bottom, right, top. With none set there is nothing to keep
        // unstretched, so one quad does.
        if (!s || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
            AddRect(part, r, uv, color);
            break;
        }
        const float m = pixelsPerUnitMultiplier > 0 ? pixelsPerUnitMultiplier : 1;
        float l = b.x / m, bo = b.y / m, rr = b.z / m, t = b.w / m;
        // Borders wider than the rect shrink together.
        if (l + rr > r.width && l + rr > 0) { float k = r.width / (l + rr); l *= k; rr *= k; }
        // Height 60 with bottom and top borders of 40: k is 0.75, each becomes 30, and the middle
        // row has no height left, so the loop skips it.
        if (bo + t > r.height && bo + t > 0) { float k = r.height / (bo + t); bo *= k; t *= k; }
        const float xs[4] = {r.x, r.x + l, r.xMax() - rr, r.xMax()};
        const float ys[4] = {r.y, r.y + bo, r.yMax() - t, r.yMax()};
        const float sw = s->rect.width, sh = s->rect.height;
        // Cut from the border before scaling and shrinking, so a squeezed corner still shows its
        // whole picture.
        const float us[4] = {uv.x, uv.x + uv.width * (b.x / sw), uv.xMax() - uv.width * (b.z / sw), uv.xMax()};
        const float vs[4] = {uv.y, uv.y + uv.height * (b.y / sh), uv.yMax() - uv.height * (b.w / sh), uv.yMax()};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (i == 1 && j == 1 && !fillCenter) continue;
                if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
                AddRect(part, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                        {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
            }
        break;
    }
    }
}

}  // namespace eng::ui
