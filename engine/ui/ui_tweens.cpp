/*
 * Wraps single UI properties as tweens by handing the tween manager an owner, a getter, a setter,
 * a goal and a duration. A null target yields an empty Tween instead of an error. The lambdas hold
 * a Ref and do not test it themselves; they count on the tween ending with its target.
 */
#include "engine/ui/ui_tweens.h"

namespace eng::ui {

namespace tw = eng::tween;

// Writes both axes at each step, so it competes with an AnchorPosX or AnchorPosY running on the
// same element.
tw::Tween AnchorPos(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return {};
    Ref<RectTransform> r(rt);
    return tw::To<Vec2>(&rt->object(), [r] { return r->anchoredPosition; },
                        [r](Vec2 v) { r->anchoredPosition = v; }, to, duration);
}

// Touches x alone, so it can run beside AnchorPosY with its own duration.
tw::Tween AnchorPosX(RectTransform* rt, float to, float duration) {
    if (!rt) return {};
    Ref<RectTransform> r(rt);
    return tw::To<float>(&rt->object(), [r] { return r->anchoredPosition.x; },
                         [r](float v) { r->anchoredPosition.x = v; }, to, duration);
}

tw::Tween AnchorPosY(RectTransform* rt, float to, float duration) {
    if (!rt) return {};
    Ref<RectTransform> r(rt);
    return tw::To<float>(&rt->object(), [r] { return r->anchoredPosition.y; },
                         [r](float v) { r->anchoredPosition.y = v; }, to, duration);
}

// Has no lasting effect on the root of a screen-space canvas, whose sizeDelta PlaceRoot sets again
// at each layout.
tw::Tween SizeDelta(RectTransform* rt, Vec2 to, float duration) {
    if (!rt) return {};
    Ref<RectTransform> r(rt);
    return tw::To<Vec2>(&rt->object(), [r] { return r->sizeDelta; }, [r](Vec2 v) { r->sizeDelta = v; }, to,
                        duration);
}

tw::Tween UiScale(RectTransform* rt, float to, float duration) {
    if (!rt) return {};
    return tw::Scale(&rt->object(), to, duration);
}

tw::Tween Fade(CanvasGroup* group, float to, float duration) {
    if (!group) return {};
    Ref<CanvasGroup> g(group);
    return tw::To<float>(group, [g] { return g->alpha; }, [g](float a) { g->alpha = a; }, to, duration);
}

tw::Tween Fade(Graphic* graphic, float to, float duration) {
    if (!graphic) return {};
    Ref<Graphic> g(graphic);
    return tw::To<float>(graphic, [g] { return g->color.a; }, [g](float a) { g->SetAlpha(a); }, to, duration);
}

// Includes alpha, so a Fade on the same graphic at the same time writes the same channel.
tw::Tween ColorTo(Graphic* graphic, Color to, float duration) {
    if (!graphic) return {};
    Ref<Graphic> g(graphic);
    return tw::To<Color>(graphic, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, duration);
}

tw::Tween FillAmount(Image* image, float to, float duration) {
    if (!image) return {};
    Ref<Image> i(image);
    // The goal is clamped up front: asking for 1.5 animates to 1 over the whole duration.
    return tw::To<float>(image, [i] { return i->fillAmount; }, [i](float f) { i->SetFillAmount(f); },
                         mathf::Clamp01(to), duration);
}

tw::Tween SliderValue(Slider* slider, float to, float duration) {
    if (!slider) return {};
    Ref<Slider> s(slider);
    return tw::To<float>(slider, [s] { return s->value; }, [s](float v) { s->SetValue(v); }, to, duration);
}

}  // namespace eng::ui
