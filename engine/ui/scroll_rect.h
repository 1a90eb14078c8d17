#pragma once
// ScrollRect: drags its content inside a viewport, with inertia after release and an optional elastic
// edge. The content is expected to be a direct child of the viewport (the usual scroll view); its
// anchoredPosition is what moves. normalizedPosition runs 0 (bottom / left end) to 1 (top / right end).
// Motion runs on unscaled time, so a paused game still scrolls its menus.
#include "engine/core/reflect.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace eng::ui {

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public Component, public PointerHandler {
    ENG_COMPONENT(ScrollRect, Component)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: this element
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;      // seconds to come back from past the edge
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    static void Reflect(TypeBuilder<ScrollRect>& t);

    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(Vec2 n);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    bool WantsPress() const override { return false; }
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(const PointerEvent&) override;
    void OnDrag(const PointerEvent&) override;
    void OnEndDrag(const PointerEvent&) override;
    void OnLateFrame() override;
    void OnDisable() override;

private:
    RectTransform* View() const;
    // Content and view bounds in the view's space.
    bool Bounds(Rect& contentR, Rect& viewR) const;
    // How far the content must move to be back inside (0 when inside).
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 anchored);
    bool LocalPointer(Vec2 screen, Vec2& out) const;

    Vec2 velocity_{};
    Vec2 pointerStart_{};
    Vec2 contentStart_{};
    Vec2 prevPosition_{};
    bool dragging_ = false;
};

}  // namespace eng::ui

ENG_ENUM_NAMES(eng::ui::MovementType, "Unrestricted", "Elastic", "Clamped")
