/*
 * Keeps the list of enabled canvases, works out their scale and group state, and moves points
 * between world, UI screen and element space. A canvas enters the list in OnEnable and leaves it
 * in OnDisable, and All() drops dead entries before handing it out. Conversions meet in UI screen
 * pixels: WorldToScreenPoint goes there, ScreenToWorldPoint comes back, and in both a null camera
 * means that world x and y already are pixels. The scaler and both conversions read the same
 * screen size, so overriding it affects them together.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

namespace {
std::optional<Vec2> g_screenOverride;
uint64_t g_canvasSerial = 0;

std::vector<Ref<Canvas>>& CanvasList() {
    static std::vector<Ref<Canvas>> list;
    return list;
}
}  // namespace

Vec2 ScreenSize() { return g_screenOverride ? *g_screenOverride : Vec2{Screen::kWidth, Screen::kHeight}; }
// A size with either side under 1 is ignored and the previous setting stays in force.
void SetScreenSize(Vec2 size) {
    if (size.x >= 1 && size.y >= 1) g_screenOverride = size;
}
void ResetScreenSize() { g_screenOverride.reset(); }

// ---- Canvas -------------------------------------------------------------------------------------

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field(ENG_FIELD(Canvas, renderMode))
        .Field(ENG_FIELD(Canvas, sortingOrder))
        .Field(ENG_FIELD(Canvas, worldCamera))
        .Field(ENG_FIELD(Canvas, planeDistance));
}

void Canvas::OnEnable() {
    auto& list = CanvasList();
    // Removing its own entry first keeps the canvas in the list once, and a canvas enabled again
    // moves to the end.
    std::erase_if(list, [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
    serial_ = ++g_canvasSerial;
    list.push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(CanvasList(), [this](const Ref<Canvas>& r) { return !r || r.Get() == this; });
}

// Returns the list itself, not a copy: enabling or disabling a canvas during a loop over it
// changes what is being walked.
const std::vector<Ref<Canvas>>& Canvas::All() {
    std::erase_if(CanvasList(), [](const Ref<Canvas>& r) { return !r || r->destroyed(); });
    return CanvasList();
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not count itself; a disabled canvas higher up does
    // not make this one nested.
    for (Object* o = object().parent(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

Camera* Canvas::EffectiveCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (Camera* c = worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
    return Camera::main();
}

float Canvas::scaleFactor() const {
    if (renderMode == RenderMode::WorldSpace) return 1;
    if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) return s->ComputeScaleFactor(ScreenSize());
    return 1;
}

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

// ---- CanvasScaler -------------------------------------------------------------------------------

void CanvasScaler::Reflect(TypeBuilder<CanvasScaler>& t) {
    t.Field(ENG_FIELD(CanvasScaler, uiScaleMode))
        .Field(ENG_FIELD(CanvasScaler, referenceResolution))
        .Field(ENG_FIELD(CanvasScaler, matchWidthOrHeight))
        .Field(ENG_FIELD(CanvasScaler, scaleFactor));
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // Logarithms need positive ratios; a zero or negative size gives a neutral factor.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    // With reference 1080 x 1920, screen 2160 x 1920 and match 0.5: lw is 1, lh is 0, the blend is
    // 0.5 and the factor 2^0.5, about 1.41.
    const float lw = std::log2(screen.x / referenceResolution.x);
    const float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(mathf::LerpUnclamped(lw, lh, mathf::Clamp01(matchWidthOrHeight)));
}

// ---- CanvasGroup --------------------------------------------------------------------------------

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field(ENG_FIELD(CanvasGroup, alpha))
        .Field(ENG_FIELD(CanvasGroup, interactable))
        .Field(ENG_FIELD(CanvasGroup, blocksRaycasts))
        .Field(ENG_FIELD(CanvasGroup, ignoreParentGroups))
        .Method("SetAlpha", &CanvasGroup::SetAlpha);
}

GroupState GroupStateOf(const Object& obj) {
    GroupState s;
    for (const Object* o = &obj; o; o = o->parent()) {
        bool stop = false;
        for (auto* g : o->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            s.alpha *= g->alpha;
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested after the object's own enabled groups are all merged, so ignoreParentGroups on
        // one still lets its siblings count and cuts off only the objects above.
        if (stop) break;
    }
    return s;
}

// ---- Points -------------------------------------------------------------------------------------

Canvas* RootCanvasOf(const Object& obj) {
    Canvas* found = nullptr;
    // No early exit: each match overwrites the last, which leaves the outermost canvas.
    for (const Object* o = &obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

Vec2 WorldToScreenPoint(const Camera* cam, Vec3 world) {
    if (!cam) return world.xy();
    // The camera answers in virtual screen pixels, so rescale to the UI screen: with a UI width of
    // 2160 and kWidth 1080, x 270 becomes 540.
    Vec3 s = cam->WorldToScreenPoint(world);
    Vec2 ui = ScreenSize();
    return {s.x * ui.x / Screen::kWidth, s.y * ui.y / Screen::kHeight};
}

Vec3 ScreenToWorldPoint(const Camera* cam, Vec2 screen) {
    if (!cam) return {screen.x, screen.y, 0};
    Vec2 ui = ScreenSize();
    return cam->ScreenToWorldPoint({screen.x * Screen::kWidth / ui.x, screen.y * Screen::kHeight / ui.y, 0});
}

Vec2 CanvasWorldToScreen(const Canvas& canvas, Vec3 world) {
    return WorldToScreenPoint(canvas.EffectiveCamera(), world);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rt, Vec2 screen, const Camera* cam, Vec2& out) {
    Canvas* canvas = RootCanvasOf(rt.object());
    if (!canvas) return false;
    const Camera* c = nullptr;
    if (canvas->renderMode != RenderMode::ScreenSpaceOverlay) c = cam ? cam : canvas->EffectiveCamera();
    Vec3 world = ScreenToWorldPoint(c, screen);
    Vec3 local = rt.transform().InverseTransformPoint(world);
    out = local.xy();
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rt, Vec2 screen) {
    Vec2 p;
    // Outside a canvas the conversion fails and p is not read.
    return ScreenPointToLocalPointInRectangle(rt, screen, nullptr, p) && rt.rect().Contains(p);
}

bool WorldToCanvasPoint(const Canvas& canvas, Vec3 world, Vec2& out, const Camera* worldCam) {
    // The camera that sees the world point may differ from the one that draws the canvas, so the
    // point goes to the screen through the first and comes back through the second. An overlay has
    // no camera of its own, hence the step to the main one.
    const Camera* cam = worldCam ? worldCam : canvas.EffectiveCamera();
    if (!cam) cam = Camera::main();
    if (!cam) return false;
    Vec2 screen = WorldToScreenPoint(cam, world);
    RectTransform* root = canvas.rectTransform();
    if (!root) {
        Vec3 world2 = ScreenToWorldPoint(canvas.renderMode == RenderMode::ScreenSpaceOverlay ? nullptr
                                                                                            : canvas.EffectiveCamera(),
                                         screen);
        out = canvas.transform().InverseTransformPoint(world2).xy();
        return true;
    }
    return ScreenPointToLocalPointInRectangle(*root, screen, nullptr, out);
}

Vec2 ElementScreenPosition(const RectTransform& rt) {
    Canvas* canvas = RootCanvasOf(rt.object());
    Vec3 w = rt.transform().position();
    return canvas ? CanvasWorldToScreen(*canvas, w) : w.xy();
}

}  // namespace eng::ui
