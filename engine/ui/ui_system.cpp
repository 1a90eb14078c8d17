/*
 * Turns the active root canvases into one flat list of things to draw and one of things the
 * pointer can hit. Layout sorts the canvases, places each root and walks its objects depth first,
 * so both lists come out in drawing order. Emit later turns each draw item into screen vertices.
 * The late-phase system stamps the frame number, and that stamp is how a layout made while
 * rendering is recognised and reused by the draw. Draw items copy the matrix and group alpha, so
 * they are only as fresh as the last Layout.
 */
#include "engine/ui/ui_system.h"

#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/reflect.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace eng::ui {

namespace {
// A camera canvas without an effective camera ranks with the overlays (2). PlaceRoot agrees with
// this: with a null camera it gives the canvas the overlay placement.
int ModeRank(const Canvas& c) {
    if (c.renderMode == RenderMode::WorldSpace) return 0;
    if (c.renderMode == RenderMode::ScreenSpaceCamera && c.EffectiveCamera()) return 1;
    return 2;
}

// Tests the scene of the topmost ancestor, so a canvas deep under a persistent object counts too.
// Without a current engine the answer is false.
bool Persistent(Canvas& c) {
    Engine* e = Engine::Current();
    return e && c.object().root()->scene() == &e->persistentScene();
}

// Scales a colour byte by a factor, clamping before the cast so it cannot wrap: 200 with 0.5 gives
// 100, and 200 with 2 gives 255.
uint8_t MulByte(uint8_t b, float f) {
    if (f == 1.0f) return b;  // the usual white tint, exact: what the rounding below gives back
    return uint8_t(std::lround(mathf::Clamp01(b / 255.0f * f) * 255.0f));
}

// Watches a token owned by the lambdas given to the engine. It expires once the engine drops them,
// which tells a live installation from a dead one.
std::weak_ptr<int> g_installed;
}  // namespace

UiSystem& UiSystem::Instance() {
    static UiSystem s;
    return s;
}

void UiSystem::Install(Engine& engine) {
    // The address alone is not enough, since a new engine may be allocated where an old one was.
    // The expired token reveals that case and the passes are added again.
    if (installedIn_ == &engine && !g_installed.expired()) return;
    auto token = std::make_shared<int>(0);
    g_installed = token;
    installedIn_ = &engine;
    // One layout a frame, after deferred destroys and scene loads: the draw's if it came first in this phase,
    // else this one, which the draw then reuses.
    engine.AddSystem(FramePhase::Late, [token] { UiSystem::Instance().lateFrame_ = Time::frameCount(); });
    engine.AddSystem(FramePhase::Render, [token] {
        UiSystem& ui = UiSystem::Instance();
        if (!ui.LaidOutThisRender()) ui.Layout(true);
    });
    if (RenderSystem* rs = RenderSystem::Current()) AttachTo(*rs);
    // The interface sees the pointer before world colliders do.
    Input::Install(engine);
    Input::SetUiRouter([](const eng::PointerState& p) {
        return EventSystem::Instance().Process({p.position, p.down, p.held, p.up}).pressTaken;
    });
    Input::SetOverUiQuery([](Vec2) { return IsPointerOverUI(); });
}

// Uses the same token scheme as Install, with the token owned by the overlay lambda. A second call
// for a live render system does nothing, so the UI is not drawn twice.
void UiSystem::AttachTo(RenderSystem& rs) {
    if (attachedTo_ == &rs && !attachToken_.expired()) return;
    auto token = std::make_shared<int>(0);
    attachToken_ = token;
    attachedTo_ = &rs;
    rs.AddOverlay([token](RenderDevice& device) { UiSystem::Instance().Draw(device); });
}

// Collects root canvases only, because nested ones are reached through their root's tree. The raw
// pointers are gathered anew for each layout.
void UiSystem::OrderCanvases() {
    ordered_.clear();
    for (const Ref<Canvas>& r : Canvas::All()) {
        Canvas* c = r.Get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) ordered_.push_back(c);
    }
    // Mode outweighs sortingOrder: a world canvas with order 100 still sorts before an overlay
    // with order 0. Later entries end up on top, and serial_ settles what is left.
    std::stable_sort(ordered_.begin(), ordered_.end(), [](Canvas* a, Canvas* b) {
        const int ma = ModeRank(*a), mb = ModeRank(*b);
        if (ma != mb) return ma < mb;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        const bool pa = Persistent(*a), pb = Persistent(*b);
        if (pa != pb) return pb;  // kept across scenes: on top on a tie
        return a->serial_ < b->serial_;
    });
}

// Leaves its result in rootRect_, which Layout hands to LayoutTree as the starting rect, so it
// must run right before the walk of the same canvas.
void UiSystem::PlaceRoot(Canvas& canvas) {
    RectTransform* rt = canvas.rectTransform();
    Transform& t = canvas.transform();
    Rect rootRect{-50, -50, 100, 100};
    if (canvas.renderMode == RenderMode::WorldSpace) {
        // The origin sits at the pivot: a 200 by 100 canvas with pivot (0.5, 0) gets a rect
        // starting at x -100, y 0.
        if (rt) rootRect = {-rt->pivot.x * rt->sizeDelta.x, -rt->pivot.y * rt->sizeDelta.y, rt->sizeDelta.x, rt->sizeDelta.y};
    } else {
        const Vec2 screen = ScreenSize();
        const float sf = canvas.scaleFactor();
        // A 1920 by 1080 screen with scale factor 2 gives a root of 960 by 540 units, which the
        // transform's scale brings back to full size.
        const Vec2 size = screen / sf;
        Vec3 pos{screen.x * 0.5f, screen.y * 0.5f, 0};
        Quat rot = Quat::Identity();
        float scale = sf;
        if (Camera* cam = canvas.EffectiveCamera(); cam && canvas.renderMode == RenderMode::ScreenSpaceCamera) {
            // With orthographicSize 5 and a screen 1080 pixels high this is 10 / 1080, about
            // 0.0093. Scale factor 2 then makes the canvas scale about 0.0185.
            const float upp = 2 * cam->orthographicSize / screen.y;  // world units per UI pixel
            const Vec3 cp = cam->transform().position();
            pos = {cp.x, cp.y, cp.z + canvas.planeDistance};
            rot = cam->transform().rotation();
            scale = upp * sf;
        }
        if (t.position() != pos) t.SetPosition(pos);
        if (!(t.rotation() == rot)) t.SetRotation(rot);
        const Vec3 s{scale, scale, scale};
        if (t.localScale() != s) t.SetLocalScale(s);
        rootRect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
        if (rt) {
            // These fields are rewritten at each layout, so values set elsewhere on the root of a
            // screen-space canvas do not last.
            rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = size;
            rt->anchoredPosition = {};
        }
    }
    if (rt) {
        // LayoutTree skips Compute for the root, so its rect has to be stored here directly.
        rt->rect_ = rootRect;
        rt->parentRect_ = rootRect;
    }
    rootRect_ = rootRect;
}

Vec2 UiSystem::ToScreen(const Canvas& canvas, const Object& obj, Vec2 local) {
    return CanvasWorldToScreen(canvas, obj.transform().TransformPoint({local.x, local.y, 0}));
}

// The object's own rect is settled before its children are visited, since it is their parent rect.
// An object without a RectTransform passes its parent's rect through. Alpha and blocks go by
// value, so a group affects its own subtree and not its siblings.
void UiSystem::LayoutTree(Canvas& canvas, int rank, Object& obj, const Rect& parentRect, float alpha, bool blocks) {
    const bool isRoot = &obj == &canvas.object();
    Rect rect = parentRect;
    if (!isRoot) {
        if (auto* rt = obj.GetComponent<RectTransform>()) {
            rt->Compute(parentRect);
            bool hooked = false;
            for (auto& c : obj.components())
                if (auto* h = ComponentCast<LayoutHook>(c.get()); h && !c->destroyed()) {
                    h->BeforeLayout();
                    hooked = true;
                }
            // A hook may have changed the values the first Compute used, so the rect is worked out
            // again before anything reads it.
            if (hooked) rt->Compute(parentRect);
            rect = rt->rect();
        }
    }
    // Components are walked in place (by index: a hook may add one), with no list made per object.
    const auto& comps = obj.components();
    for (size_t i = 0; i < comps.size(); ++i) {
        auto* g = comps[i]->destroyed() ? nullptr : ComponentCast<CanvasGroup>(comps[i].get());
        if (!g || !g->enabled()) continue;
        // Under a parent alpha of 0.5, a group with alpha 0.5 yields 0.25, or 0.5 if it ignores
        // its parents. Ignoring them can also turn raycasts back on inside a blocked subtree.
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    // Runs before the children are visited, so changes it makes to them count in this same pass.
    if (auto* s = obj.GetComponent<Slider>()) s->UpdateVisuals();
    for (auto& c : obj.components())
        if (auto* h = ComponentCast<LayoutHook>(c.get()); h && !c->destroyed()) h->AfterLayout();

    const Camera* cam = canvas.EffectiveCamera();
    const Mat4& m = obj.transform().localToWorld();
    auto toScreen = [&](float x, float y) { return WorldToScreenPoint(cam, m.MultiplyPoint({x, y, 0})); };

    for (size_t i = 0; i < comps.size(); ++i) {
        auto* g = comps[i]->destroyed() ? nullptr : ComponentCast<Graphic>(comps[i].get());
        if (!g || !g->enabled()) continue;
        // A group that blocks no raycasts only keeps its graphics out of the hit list; they are
        // still added to the draw items below.
        if (g->raycastTarget && blocks) {
            RaycastEntry e;
            e.graphic = g;
            e.canvasRank = rank;
            e.quad[0] = toScreen(rect.x, rect.y);
            e.quad[1] = toScreen(rect.xMax(), rect.y);
            e.quad[2] = toScreen(rect.xMax(), rect.yMax());
            e.quad[3] = toScreen(rect.x, rect.yMax());
            targets_.push_back(e);
        }
        items_.push_back({g, rank, alpha, m, cam});
    }
    // Children follow their parent's graphics in both lists and so lie above them. activeSelf is
    // enough, because the walk only gets here through active ancestors.
    for (Object* ch : obj.children())
        if (ch->activeSelf()) LayoutTree(canvas, rank, *ch, rect, alpha, blocks);
}

void UiSystem::Layout(bool renderPhase) {
    OrderCanvases();
    targets_.clear();
    items_.clear();
    for (size_t i = 0; i < ordered_.size(); ++i) {
        PlaceRoot(*ordered_[i]);
        LayoutTree(*ordered_[i], int(i), ordered_[i]->object(), rootRect_, 1, true);
    }
    ++refreshes_;
    // Any other layout stores -1, so the next draw lays out again instead of trusting a result
    // made before the render phase.
    renderLayoutFrame_ = renderPhase && InRenderPhase() ? Time::frameCount() : -1;
    layoutScreen_ = ScreenSize();
}

void UiSystem::Refresh() { Layout(false); }

// Holds from the late-phase stamp to the end of the frame. The inFrame test rules out calls
// between frames, when the stamp could still match.
bool UiSystem::InRenderPhase() const {
    Engine* e = Engine::Current();
    return e && e->inFrame() && lateFrame_ == Time::frameCount();
}

bool UiSystem::LaidOutThisRender() const {
    // The size comparison catches a screen resized between layout and draw, which would leave the
    // stored positions stale.
    return renderLayoutFrame_ == Time::frameCount() && InRenderPhase() && layoutScreen_ == ScreenSize();
}

void UiSystem::Emit(const DrawItem& item, DrawList& out) {
    Graphic* g = item.graphic.Get();
    if (!g || g->destroyed()) return;
    const Color tint = g->tint();
    const float a = item.alpha * tint.a;
    // Fully transparent graphics leave before Mesh() is asked for. color.a is only tested here and
    // is not part of the factor applied to the vertices below.
    if (g->color.a * a <= 0) return;
    // Must come before meshVersion_ is read for the key, since a rebuild in here can change the
    // version.
    const UiMesh& mesh = g->Mesh();
    // The screen vertices change with the mesh, the element's matrix, the camera, the tint and the group alpha.
    std::string& key = keyScratch_;
    key.clear();
    AppendBytes(key, g->meshVersion_);
    AppendBytes(key, item.matrix);
    AppendBytes(key, item.camera != nullptr);
    if (item.camera) {
        AppendBytes(key, item.camera->viewProjection());
        AppendBytes(key, ScreenSize());
    }
    AppendBytes(key, tint);
    AppendBytes(key, a);
    const bool fresh = key != g->screenInputs_ || g->screenVerts_.size() != mesh.parts.size();
    if (fresh) {
        // Swapping stores the new key and keeps the old buffer as scratch, so no string is copied.
        std::swap(g->screenInputs_, key);
        g->screenVerts_.resize(mesh.parts.size());
        const Mat4& m = item.matrix;
        for (size_t k = 0; k < mesh.parts.size(); ++k) {
            std::vector<Vertex>& verts = g->screenVerts_[k];
            // Starts from the untouched mesh vertices each time; working on the previous screen
            // vertices would apply matrix and tint twice.
            verts = mesh.parts[k].vertices;
            for (Vertex& v : verts) {
                const Vec2 s = WorldToScreenPoint(item.camera, m.MultiplyPoint({v.x, v.y, 0}));
                v.x = s.x;
                v.y = s.y;
                v.r = MulByte(v.r, tint.r);
                v.g = MulByte(v.g, tint.g);
                v.b = MulByte(v.b, tint.b);
                v.a = MulByte(v.a, a);
            }
        }
    }
    for (size_t k = 0; k < mesh.parts.size(); ++k) {
        const UiMesh::Part& part = mesh.parts[k];
        // An empty part still has its slot in screenVerts_, so k matches in both arrays.
        if (part.indices.empty()) continue;
        DrawParams p;
        p.key.layer = item.rank;
        p.texture = part.texture;
        // Packs the handle into one number, index in the upper half: index 5 with generation 2
        // gives 0x500000002.
        p.tag = (uint64_t(g->handleId().index) << 32) | g->handleId().generation;
        out.AddMesh(p, g->screenVerts_[k], part.indices);
    }
}

void UiSystem::BuildDrawList(DrawList& out) {
    out.Clear();
    const Vec2 s = ScreenSize();
    // Maps UI pixels one to one: at 1920 by 1080 the centre is (960, 540), the half height 540 and
    // the half width 960.
    out.SetViewProjection(OrthoViewProjection({s.x * 0.5f, s.y * 0.5f}, s.y * 0.5f, s.x / s.y));
    // Inside the render phase nothing moves between this frame's layout and its draw.
    if (!LaidOutThisRender()) Layout(true);
    for (const DrawItem& item : items_) Emit(item, out);
}

void UiSystem::Draw(RenderDevice& device) {
    BuildDrawList(list_);
    if (!list_.Empty()) device.Draw(list_);
}

namespace {
// The lookup lets RegisterUiTypes run more than once without registering a type twice.
template <class T> void RegisterOnce(TypeRegistry& reg) {
    if (!reg.Find(T::StaticTypeName())) reg.Register<T>();
}
}  // namespace

void RegisterUiTypes() {
    auto& reg = TypeRegistry::Instance();
    RegisterOnce<RectTransform>(reg);
    RegisterOnce<Canvas>(reg);
    RegisterOnce<CanvasScaler>(reg);
    RegisterOnce<CanvasGroup>(reg);
    RegisterOnce<Graphic>(reg);
    RegisterOnce<Image>(reg);
    RegisterOnce<Text>(reg);
    RegisterOnce<Selectable>(reg);
    RegisterOnce<Button>(reg);
    RegisterOnce<Toggle>(reg);
    RegisterOnce<Slider>(reg);
    RegisterOnce<ScrollRect>(reg);
    RegisterOnce<LayoutGroup>(reg);
    RegisterOnce<VerticalLayoutGroup>(reg);
    RegisterOnce<GridLayoutGroup>(reg);
    RegisterOnce<ContentSizeFitter>(reg);
    RegisterOnce<LayoutElement>(reg);
    // The callback's name lacks the kind, so the prefix is put back for FontExists, which expects
    // the full asset name.
    AssetCatalog::RegisterKind("font", [](std::string_view name) { return FontExists(std::string("font:") + std::string(name)); });
}

}  // namespace eng::ui
