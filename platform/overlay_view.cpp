/*
 * Draws the overlay model by polling it. Each late frame compares the model's version with the
 * last one drawn; when they differ, the view destroys its children and builds them again from the
 * strips, the full-screen ad and the consent dialog. Between rebuilds just the countdown text is
 * rewritten. State flows from TheOverlay() to the UI, and clicks go back as PressClose or
 * ChooseConsent calls, whose effect is drawn after a later version check.
 */
#include "platform/overlay_view.h"

#include <cmath>
#include <string>

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "platform/overlay.h"

namespace platform {
namespace {

using eng::Color;
using eng::Vec2;
using namespace eng::ui;

// Equal anchors make `size` the element's own size. The full-screen panels below pass anchors
// {0,0} and {1,1} with size {0,0} to stretch over their parent.
RectTransform* Rect(eng::Object* parent, const char* name, Vec2 amin, Vec2 amax, Vec2 size, Vec2 pos = {}) {
    eng::Object* o = eng::Engine::Get().CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = amin;
    rt->anchorMax = amax;
    rt->sizeDelta = size;
    rt->anchoredPosition = pos;
    return rt;
}

Image* Panel(eng::Object* parent, const char* name, Vec2 amin, Vec2 amax, Vec2 size, Vec2 pos, Color c) {
    auto* img = Rect(parent, name, amin, amax, size, pos)->object().AddComponent<Image>();
    img->color = c;
    return img;
}

Text* Label(eng::Object* parent, const std::string& s, int fontSize, Vec2 pos, Vec2 size, Color c = Color::White()) {
    auto* t = Rect(parent, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, size, pos)->object().AddComponent<Text>();
    t->text = s;
    t->fontSize = fontSize;
    t->alignment = TextAlignment::MiddleCenter;
    t->color = c;
    // The label lies over its button's image, so it must not catch the click meant for the button.
    t->raycastTarget = false;
    return t;
}

// `pos` counts from the parent's centre. The size is fixed, so callers space the buttons
// themselves: the consent buttons at y -200 and -360 are 160 apart and 130 tall, which leaves a
// gap of 30.
Button* MakeButton(eng::Object* parent, const std::string& label, Vec2 pos, Color c, std::function<void()> onClick) {
    auto* img = Panel(parent, "Button", {0.5f, 0.5f}, {0.5f, 0.5f}, {420, 130}, pos, c);
    auto* b = img->object().AddComponent<Button>();
    Label(&img->object(), label, 46, {}, {400, 120});
    b->onClick.AddListener(eng::HandlerKey{b, "overlay"}, std::move(onClick), b);
    return b;
}

// Y points up, so the top row is 1. The final return gives bottom centre for a value outside the
// enum.
Vec2 Anchor(AdPosition p) {
    switch (p) {
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopCenter: return {0.5f, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::CenterLeft: return {0, 0.5f};
        case AdPosition::Centered: return {0.5f, 0.5f};
        case AdPosition::CenterRight: return {1, 0.5f};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomCenter: return {0.5f, 0};
        case AdPosition::BottomRight: return {1, 0};
    }
    return {0.5f, 0};
}

std::string CountdownText(const FullScreenView& v) {
    if (v.closable) return v.kind == AdKind::Rewarded ? "Reward granted" : "";
    // Rounded up, so 4.2 seconds left reads 5 and the text stays at 1 until the time has run out.
    int s = int(std::ceil(v.remaining));
    return (v.kind == AdKind::Rewarded ? "Reward in " : "Close in ") + std::to_string(s);
}

}  // namespace

void AdOverlayView::OnLateFrame() {
    Overlay& o = TheOverlay();
    // built_ starts at 0 and the model's version at 1, so the first frame builds. The rebuild
    // comes before the text update, which then finds the new label or null.
    if (o.version() != built_) Rebuild();
    if (Text* t = countdown_.Get())
        if (const FullScreenView* v = o.fullScreen()) t->text = CountdownText(*v);
}

void AdOverlayView::Rebuild() {
    Overlay& o = TheOverlay();
    built_ = o.version();
    eng::Engine::Get().DestroyChildren(&object());
    // The old label was among the children just destroyed. Without an ad this stays null and
    // OnLateFrame has no text to update.
    countdown_ = nullptr;
    eng::Object* root = &object();

    for (auto& [key, strip] : o.strips()) {
        if (!strip.visible) continue;
        bool mrec = strip.kind == AdKind::MRec;
        Vec2 a = Anchor(strip.position);
        eng::Rect r = StripRect(strip, ScreenSize());
        Vec2 size{r.width, r.height};
        auto* img = Panel(root, mrec ? "MRec" : "Banner", a, a, size, {}, Color{0.93f, 0.93f, 0.88f, 1});
        // With one point as both anchor and pivot, a strip needs no offset: for TopRight, {1,1}
        // pins its upper right corner to the screen's. That is why only the size of StripRect is
        // used here.
        img->object().GetComponent<RectTransform>()->pivot = a;
        Label(&img->object(), std::string(mrec ? "Test medium rectangle" : "Test banner") + " - " + strip.network,
              mrec ? 48 : 40, {}, {size.x - 40, 120}, Color{0.2f, 0.2f, 0.25f, 1});
    }

    if (const FullScreenView* v = o.fullScreen()) {
        auto* bg = Panel(root, "TestAd", {0, 0}, {1, 1}, {0, 0}, {}, Color{0.08f, 0.1f, 0.16f, 0.97f});
        eng::Object* p = &bg->object();
        std::string title = std::string("Test ") + AdKindName(v->kind) + " ad";
        Label(p, title, 72, {0, 300}, {1000, 120});
        Label(p, v->network, 44, {0, 180}, {1000, 80}, Color{0.7f, 0.75f, 0.85f, 1});
        countdown_ = Label(p, CountdownText(*v), 56, {0, -40}, {1000, 100});
        // The button appears through a rebuild, so the version has to move when closable turns
        // true. The handler asks TheOverlay() afresh rather than keeping `v`, which points into
        // the model.
        if (v->closable)
            MakeButton(p, "Close", {0, -400}, Color{0.85f, 0.3f, 0.3f, 1}, [] { TheOverlay().PressClose(); });
    }

    if (o.consentDialog()) {
        const ConsentDialogView* c = o.consentDialog();
        auto* dim = Panel(root, "ConsentDim", {0, 0}, {1, 1}, {0, 0}, {}, Color{0, 0, 0, 0.6f});
        auto* box = Panel(&dim->object(), "ConsentDialog", {0.5f, 0.5f}, {0.5f, 0.5f}, {960, 900}, {},
                          Color{0.97f, 0.97f, 0.97f, 1});
        eng::Object* p = &box->object();
        Label(p, c->title, 56, {0, 330}, {900, 100}, Color{0.1f, 0.1f, 0.1f, 1});
        Label(p, c->body, 38, {0, 80}, {860, 360}, Color{0.2f, 0.2f, 0.2f, 1});
        MakeButton(p, "Consent", {0, -200}, Color{0.2f, 0.45f, 0.9f, 1}, [] { TheOverlay().ChooseConsent(true); });
        MakeButton(p, "Do not consent", {0, -360}, Color{0.55f, 0.55f, 0.6f, 1},
                   [] { TheOverlay().ChooseConsent(false); });
    }
}

eng::Object* InstallOverlayView() {
    static eng::Ref<eng::Object> installed;
    // A repeated call ends here; an empty reference leads to a new canvas.
    if (eng::Object* o = installed.Get()) return o;
    auto& e = eng::Engine::Get();
    eng::Object* o = e.CreateObject("[ad overlay]");
    o->AddComponent<RectTransform>();
    auto* canvas = o->AddComponent<Canvas>();
    canvas->sortingOrder = 30000;  // above every game canvas, the loading screen included
    o->AddComponent<AdOverlayView>();
    e.KeepAcrossScenes(o);
    installed = o;
    return o;
}

}  // namespace platform
