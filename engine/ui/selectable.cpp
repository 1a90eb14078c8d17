/*
 * Turns pointer events into press state, tint, clicks and value changes for buttons, toggles and
 * sliders. The shared base holds the press flag; a change of it first runs the widget's own hook
 * and then repaints, while the late-frame step picks up changes of interactability. Toggle and
 * Slider store the new value and update their visuals before raising their event, so listeners see
 * a finished state. The variants without notification skip only the event.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

// ---- Selectable ---------------------------------------------------------------------------------

void Selectable::Reflect(TypeBuilder<Selectable>& t) {
    t.Field(ENG_FIELD(Selectable, interactable))
        .Field(ENG_FIELD(Selectable, targetGraphic))
        .Field(ENG_FIELD(Selectable, normalColor))
        .Field(ENG_FIELD(Selectable, pressedColor))
        .Field(ENG_FIELD(Selectable, disabledColor))
        .Method("SetInteractable", &Selectable::SetInteractable);
}

bool Selectable::IsInteractable() const { return interactable && GroupStateOf(object()).interactable; }

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::SetPressed(bool on) {
    // Repeated calls stop here, so OnPressedChanged runs once per real change.
    if (pressed_ == on) return;
    pressed_ = on;
    OnPressedChanged(on);
    // Applies the tint now instead of at the end of the frame; it reads pressed_, which must be
    // set by then.
    OnLateFrame();
}

void Selectable::OnLateFrame() {
    if (Graphic* g = graphic()) {
        // Disabled wins over pressed, so a widget switched off in mid-press shows disabledColor.
        Color c = !IsInteractable() ? disabledColor : (pressed_ ? pressedColor : normalColor);
        g->SetTint(c);
    }
}

void Selectable::OnDisable() {
    // Must come before the white tint: releasing a press repaints with a state colour, which would
    // otherwise be left on the graphic.
    SetPressed(false);
    if (Graphic* g = graphic()) g->SetTint(Color::White());
}

// ---- Button -------------------------------------------------------------------------------------

void Button::Reflect(TypeBuilder<Button>& t) {
    t.Field(ENG_FIELD(Button, onClick)).Field(ENG_FIELD(Button, pressedScale)).Method("Click", &Button::Click);
}

void Button::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}

void Button::OnPointerUp(const PointerEvent&) { SetPressed(false); }

// Sliding off the button while holding releases its look, and sliding back presses it again.
void Button::OnPressInside(bool inside) { SetPressed(inside && IsInteractable()); }

void Button::OnPointerClick(const PointerEvent&) {
    // Asked again here, because the button may have been disabled between press and click.
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnPressedChanged(bool on) {
    if (pressedScale == 1) return;
    if (on) {
        // The rest scale is taken only while unscaled, so the shrunken scale is never mistaken for
        // it. A scale of 2 goes to 1.9 at 0.95 and back to exactly 2.
        if (!scaled_) restScale_ = transform().localScale();
        scaled_ = true;
        transform().SetLocalScale(restScale_ * pressedScale);
    } else if (scaled_) {
        scaled_ = false;
        transform().SetLocalScale(restScale_);
    }
}

void Button::OnDisable() { Selectable::OnDisable(); }

// ---- Toggle -------------------------------------------------------------------------------------

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
    t.Field(ENG_FIELD(Toggle, isOn))
        .Field(ENG_FIELD(Toggle, graphicOn))
        .Field(ENG_FIELD(Toggle, graphicOff))
        .Field(ENG_FIELD(Toggle, onValueChanged))
        .Method("SetIsOn", &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify)
        .Method("Flip", &Toggle::Flip);
}

void Toggle::Show() {
    if (Object* on = graphicOn.Get()) on->SetActive(isOn);
    if (Object* off = graphicOff.Get()) off->SetActive(!isOn);
}

void Toggle::SetIsOn(bool on) {
    // Also ends the loop when a listener sets the same value again.
    if (on == isOn) return;
    isOn = on;
    Show();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    // Has no equality check, so it also brings the two objects in line after isOn was written
    // directly.
    isOn = on;
    Show();
}

// Makes the two objects match the stored isOn before any click.
void Toggle::OnEnable() { Show(); }
void Toggle::OnPointerDown(const PointerEvent&) {
    if (IsInteractable()) SetPressed(true);
}
void Toggle::OnPointerUp(const PointerEvent&) { SetPressed(false); }
void Toggle::OnPressInside(bool inside) { SetPressed(inside && IsInteractable()); }
void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

// ---- Slider -------------------------------------------------------------------------------------

void Slider::Reflect(TypeBuilder<Slider>& t) {
    t.Field(ENG_FIELD(Slider, minValue))
        .Field(ENG_FIELD(Slider, maxValue))
        .Field(ENG_FIELD(Slider, value))
        .Field(ENG_FIELD(Slider, wholeNumbers))
        .Field(ENG_FIELD(Slider, fillRect))
        .Field(ENG_FIELD(Slider, handleRect))
        .Field(ENG_FIELD(Slider, onValueChanged))
        .Method("SetValue", &Slider::SetValue)
        .Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

float Slider::Clamp(float v) const {
    // Ordering the limits lets a slider run backwards, with minValue above maxValue.
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = mathf::Clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range has no position to compute; the division would be by zero.
    if (minValue == maxValue) return 0;
    return mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Clamp(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    const float next = Clamp(v);
    // Compares after clamping, so dragging on past the end raises no more events: with value and
    // maxValue at 1, SetValue(1.5) stops here.
    if (next == value) return;
    value = next;
    UpdateVisuals();
    onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    if (RectTransform* f = fillRect.Get()) {
        // Only the x anchors move; y stays as authored. At n = 0.25 on a 200 wide parent the
        // fill's anchors span 50, and both handle anchors meet at 50.
        f->anchorMin = {0, f->anchorMin.y};
        f->anchorMax = {n, f->anchorMax.y};
    }
    if (RectTransform* h = handleRect.Get()) {
        h->anchorMin = {n, h->anchorMin.y};
        h->anchorMax = {n, h->anchorMax.y};
    }
}

void Slider::FollowPointer(Vec2 screen) {
    auto* rt = GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !ScreenPointToLocalPointInRectangle(*rt, screen, nullptr, local)) return;
    const Rect& r = rt->rect();
    // A track without width cannot map a position to a value.
    if (r.width <= 0) return;
    // Measuring from r.x makes the pivot irrelevant: r.x = -100, width 200 and local.x = 50 give
    // 0.75. Positions beyond the ends are clamped by SetNormalizedValue.
    SetNormalizedValue((local.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    SetPressed(true);
    // The value jumps to the pressed point, without waiting for a drag.
    FollowPointer(e.position);
}

void Slider::OnPointerUp(const PointerEvent&) { SetPressed(false); }

void Slider::OnDrag(const PointerEvent& e) {
    if (IsInteractable()) FollowPointer(e.position);
}

}  // namespace eng::ui
