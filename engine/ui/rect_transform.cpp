/*
 * Turns anchors, pivot and offsets into a rect and a transform position. Compute stores the
 * parent's rect, and the sizing and position helpers work from that stored copy, so they reflect
 * the last Compute. The corner and screen queries likewise read the rect it left behind.
 */
#include "engine/ui/rect_transform.h"

#include "engine/ui/canvas.h"
#include <algorithm>

namespace eng::ui {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field(ENG_FIELD(RectTransform, anchorMin))
        .Field(ENG_FIELD(RectTransform, anchorMax))
        .Field(ENG_FIELD(RectTransform, pivot))
        .Field(ENG_FIELD(RectTransform, sizeDelta))
        .Field(ENG_FIELD(RectTransform, anchoredPosition));
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {};
    anchoredPosition = {};
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 parent{parentRect_.width, parentRect_.height};
    // The part the anchors already span is taken off: 300 wide in a 400 wide parent with anchors 0
    // to 1 gives -100.
    if (axis == 0) sizeDelta.x = size - parent.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parent.y * (anchorMax.y - anchorMin.y);
}

Vec2 RectTransform::LocalPositionFor(Vec2 a) const {
    const Rect& p = parentRect_;
    // The reference point lies between the anchors at the pivot's fraction, and the anchored
    // position is an offset from it.
    float rx = p.x + p.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x);
    float ry = p.y + p.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y);
    return {rx + a.x, ry + a.y};
}

void RectTransform::OnCreate() {
    const Vec3 lp = transform().localPosition();
    // Taking the starting position as already written lets Compute notice a move made before its
    // first run.
    written_ = {lp.x, lp.y};
    hasWritten_ = true;
}

void RectTransform::Compute(const Rect& parentRect) {
    parentRect_ = parentRect;
    Vec2 size = SizeFor({parentRect.width, parentRect.height});
    // The origin is the pivot: 100 by 40 with a centred pivot gives (-50, -20, 100, 40).
    rect_ = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    Vec3 lp = transform().localPosition();
    // Someone moved the transform since our last write: keep that move.
    if (hasWritten_ && (lp.x != written_.x || lp.y != written_.y))
        anchoredPosition += Vec2{lp.x - written_.x, lp.y - written_.y};
    Vec2 p = LocalPositionFor(anchoredPosition);
    if (p.x != lp.x || p.y != lp.y) transform().SetLocalPosition({p.x, p.y, lp.z});
    // Must be exactly the value set above, since the next Compute treats any difference as an
    // outside move.
    written_ = p;
    hasWritten_ = true;
}

void RectTransform::GetWorldCorners(Vec3 (&out)[4]) const {
    const Rect& r = rect_;
    const Mat4& m = transform().localToWorld();
    // Order: bottom-left, top-left, top-right, bottom-right.
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.y, 0});
}

Rect RectTransform::ScreenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    Canvas* canvas = RootCanvasOf(object());
    // Inverted start values let the first corner set both ends. A rotated element yields its
    // upright bounding box.
    Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
    for (auto& w : c) {
        Vec2 s = canvas ? CanvasWorldToScreen(*canvas, w) : w.xy();
        mn = {std::min(mn.x, s.x), std::min(mn.y, s.y)};
        mx = {std::max(mx.x, s.x), std::max(mx.y, s.y)};
    }
    return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace eng::ui
