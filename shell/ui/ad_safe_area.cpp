#include "shell/ui/ad_safe_area.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/object_tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "platform/overlay.h"

namespace shine::ui {

using eng::Vec2;
using eng::ui::RectTransform;

namespace {

eng::ui::Canvas* RootCanvas(const eng::Object& o) {
    eng::ui::Canvas* found = nullptr;
    for (const eng::Object* p = &o; p; p = p->parent())
        if (auto* c = p->GetComponent<eng::ui::Canvas>(); c && c->enabled()) found = c;
    return found;
}

float ScaleFactor(const eng::Object& o) {
    eng::ui::Canvas* c = RootCanvas(o);
    float f = c ? c->scaleFactor() : 1;
    return f > 0 ? f : 1;
}

// Unscaled size in UI screen pixels; a fixed-size element's size is known before its first layout pass.
Vec2 PixelSize(const RectTransform& rt, float factor) {
    Vec2 s = rt.anchorMin == rt.anchorMax ? rt.sizeDelta : rt.size();
    return {s.x * factor, s.y * factor};
}

// Places [lo, lo + len] inside [min, max]; centred when it cannot fit.
float Clamp(float lo, float len, float min, float max) {
    if (len >= max - min) return (min + max - len) / 2;
    return std::clamp(lo, min, max - len);
}

// The free band less the margin on the sides an ad borders (the screen's own edges need none).
eng::Rect Usable(float margin) {
    Vec2 screen = eng::ui::ScreenSize();
    eng::Rect free = platform::TheOverlay().FreeArea(screen);
    float below = free.y > 0.5f ? margin : 0;
    float above = free.yMax() < screen.y - 0.5f ? margin : 0;
    return {free.x, free.y + below, free.width, std::max(0.f, free.height - below - above)};
}

}  // namespace

void AdSafeArea::Reflect(eng::TypeBuilder<AdSafeArea>& t) {
    t.Field(ENG_FIELD(AdSafeArea, margin)).Field(ENG_FIELD(AdSafeArea, scaleToFit));
}

void AdSafeArea::OnCreate() {
    if (auto* rt = object().GetComponent<RectTransform>()) authored_ = rt->anchoredPosition;
    applied_ = object().transform().localScale().x;
}

float AdSafeArea::FitScale() const {
    auto* rt = object().GetComponent<RectTransform>();
    if (!rt || !scaleToFit) return 1;
    float k = ScaleFactor(object());
    Vec2 size = PixelSize(*rt, k);
    eng::Rect free = Usable(margin * k);
    float f = 1;
    if (size.x > 0) f = std::min(f, free.width / size.x);
    if (size.y > 0) f = std::min(f, free.height / size.y);
    return std::clamp(f, 0.25f, 1.f);
}

void AdSafeArea::Apply() {
    auto* rt = object().GetComponent<RectTransform>();
    auto* parent = object().parent() ? object().parent()->GetComponent<RectTransform>() : nullptr;
    if (!rt || !parent) return;
    float fit = FitScale();
    float scale = object().transform().localScale().x;
    // Only an element at rest takes the new scale: an opening or closing popup belongs to its tween.
    if (std::fabs(fit - applied_) > 1e-4f && std::fabs(scale - applied_) < 1e-3f &&
        !eng::tween::IsTweening(&object())) {
        object().transform().SetLocalScale({fit, fit, fit});
        applied_ = scale = fit;
    }
    if (rt->anchorMin != rt->anchorMax) return;  // a stretched element follows its parent
    float k = ScaleFactor(object());
    eng::Rect pr = parent->ScreenRect();
    Vec2 size = PixelSize(*rt, k);
    // Where the pivot sits as authored, in UI screen pixels; the box around it at the scale it rests at.
    Vec2 pivot{pr.x + rt->anchorMin.x * pr.width + authored_.x * k, pr.y + rt->anchorMin.y * pr.height + authored_.y * k};
    float rest = std::max(applied_, 1e-3f);
    Vec2 box{size.x * rest, size.y * rest};
    eng::Rect free = Usable(margin * k);
    float x = Clamp(pivot.x - rt->pivot.x * box.x, box.x, free.x, free.xMax());
    float y = Clamp(pivot.y - rt->pivot.y * box.y, box.y, free.y, free.yMax());
    Vec2 moved{x + rt->pivot.x * box.x - pivot.x, y + rt->pivot.y * box.y - pivot.y};
    rt->SetAnchoredPosition({authored_.x + moved.x / k, authored_.y + moved.y / k});
}

void AdSafeArea::OnLateFrame() { Apply(); }

float AdSafeArea::OpenScale() {
    applied_ = FitScale();
    return applied_;
}

float RestScale(eng::Object* popup) {
    auto* area = popup ? popup->GetComponent<AdSafeArea>() : nullptr;
    return area ? area->OpenScale() : 1;
}

}  // namespace shine::ui
