#pragma once
// RectTransform: a UI element's rectangle inside its parent's rectangle.
//
//   size           = parentSize * (anchorMax - anchorMin) + sizeDelta
//   local position = the parent's anchor reference point + anchoredPosition, where the reference point is
//                    lerp(anchorMin, anchorMax, pivot) in the parent's rectangle
//   rect           = (-pivot * size, size) in the element's own space
//
// The layout pass (UiSystem) writes the result into the object's transform (x and y of the local
// position; z, rotation and scale stay the object's own), so world matrices, tweens of scale and
// rotation and children all keep working. Code that moves the transform's local position directly (a
// tween of local position, say) moves anchoredPosition by the same amount at the next pass.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"

namespace eng::ui {

class RectTransform : public Component {
    ENG_COMPONENT(RectTransform, Component)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
    Vec2 anchoredPosition{};

    static void Reflect(TypeBuilder<RectTransform>& t);

    // Setters mark the canvas for a new layout pass; assigning the fields directly works too (the pass
    // compares), these only say so early.
    void SetAnchors(Vec2 min, Vec2 max) { anchorMin = min; anchorMax = max; }
    void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
    void SetAnchoredX(float x) { anchoredPosition.x = x; }
    void SetAnchoredY(float y) { anchoredPosition.y = y; }
    void SetSizeDelta(Vec2 s) { sizeDelta = s; }
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();
    // Sets the size along an axis (0 = x, 1 = y) for the anchors as they are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // ---- Results of the last layout pass ----
    // In the element's own space.
    const Rect& rect() const { return rect_; }
    Vec2 size() const { return {rect_.width, rect_.height}; }
    // The parent's rectangle (in the parent's space) the element was laid out in.
    const Rect& parentRect() const { return parentRect_; }
    // Local position for a given anchoredPosition with the last parent rectangle (no layout pass needed).
    Vec2 LocalPositionFor(Vec2 anchored) const;
    // World corners: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 (&out)[4]) const;
    // The rectangle in UI screen pixels (axis-aligned bounds of the corners); what the pointer tests.
    Rect ScreenRect() const;

    // The position it was made with is the first baseline: a move of the transform before the first layout pass
    // (an element placed by code right after it was instantiated) is kept like any later one.
    void OnCreate() override;
    // Lays this element out inside `parentRect` and writes the transform (the layout pass calls it).
    void Compute(const Rect& parentRect);
    // Size for a parent size, before any pass.
    Vec2 SizeFor(Vec2 parentSize) const { return Vec2{parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x,
                                                      parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y}; }

private:
    friend class UiSystem;
    Rect rect_{-50, -50, 100, 100};
    Rect parentRect_{};
    Vec2 written_{};
    bool hasWritten_ = false;
};

}  // namespace eng::ui
