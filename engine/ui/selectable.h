#pragma once
// Interactive widgets: Button, Toggle, Slider. Each is interactable only while its own flag and every
// canvas group above it allow it; a non-interactable widget still takes (and swallows) the press.
#include <string>

#include "engine/core/events.h"
#include "engine/core/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"

namespace eng::ui {

class RectTransform;

class Selectable : public Component, public PointerHandler {
    ENG_COMPONENT(Selectable, Component)
public:
    bool interactable = true;
    Ref<Graphic> targetGraphic;  // null: the Graphic on the same object
    Color normalColor = Color::White();
    Color pressedColor{0.86f, 0.86f, 0.86f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    static void Reflect(TypeBuilder<Selectable>& t);
    void SetInteractable(bool on) { interactable = on; }
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }
    Graphic* graphic() const;

    void OnDisable() override;
    void OnLateFrame() override;  // keeps the tint in step with interactable and the press

protected:
    void SetPressed(bool on);
    virtual void OnPressedChanged(bool on) {}
    bool pressed_ = false;
};

class Button : public Selectable {
    ENG_COMPONENT(Button, Selectable)
public:
    EditorEvent onClick;
    float pressedScale = 0.95f;  // 1: no scale feedback

    static void Reflect(TypeBuilder<Button>& t);
    // Raises onClick as a click would (interactable or not: code and bindings decide).
    void Click() { onClick.Invoke(); }

    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPressInside(bool inside) override;
    void OnDisable() override;

protected:
    void OnPressedChanged(bool on) override;

private:
    Vec3 restScale_{1, 1, 1};
    bool scaled_ = false;
};

class Toggle : public Selectable {
    ENG_COMPONENT(Toggle, Selectable)
public:
    bool isOn = true;
    Ref<Object> graphicOn;    // shown while on (a tick)
    Ref<Object> graphicOff;   // shown while off (optional)
    ValueEvent<bool> onValueChanged;

    static void Reflect(TypeBuilder<Toggle>& t);
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void Flip() { SetIsOn(!isOn); }

    void OnEnable() override;
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnPointerClick(const PointerEvent&) override;
    void OnPressInside(bool inside) override;

private:
    void Show();
};

// A horizontal slider: the value follows the pointer across the slider's rect (the track) on press and
// while dragged; fillRect's right anchor and handleRect's anchors follow the value.
class Slider : public Selectable {
    ENG_COMPONENT(Slider, Selectable)
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ValueEvent<float> onValueChanged;

    static void Reflect(TypeBuilder<Slider>& t);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * mathf::Clamp01(n)); }
    // Moves fill and handle to the value (the layout pass calls it too, so direct writes show).
    void UpdateVisuals();

    bool WantsDrag() const override { return true; }
    float DragThreshold() const override { return 0; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;

private:
    float Clamp(float v) const;
    void FollowPointer(Vec2 screen);
};

}  // namespace eng::ui
