/*
 * Scrolls content by turning pointer drags, leftover speed and edge corrections into new
 * anchoredPosition values. Bounds brings content and view into one space, and Offset derives from
 * that the shift that would bring the content back inside; dragging and the late-frame step both
 * build on it. A drag works from the positions stored at its start, not from summed steps. The
 * late-frame step measures velocity while the drag lasts and spends it after release, so it has to
 * store the content position at its end for the next frame to compare with.
 */
#include "engine/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace eng::ui {

namespace {
// Grows with the overshoot but stays below viewSize, and keeps the sign of `over`. With over = 100
// and viewSize = 100 it gives (1 - 1 / 1.55) * 100, about 35.5.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Critically damped spring toward target over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& vel, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) without the call: x = 1 gives 1 / 2.715 = 0.368.
    const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (vel + omega * change) * dt;
    vel = (vel - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True once the step reaches or passes the target from either side; snapping there leaves a
    // velocity of 0, so the spring does not swing through.
    if ((target - current > 0) == (out > target)) {
        out = target;
        vel = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

// Returns a reference so that the per-axis loop can write through it; AxisOf is the reading twin
// for const values.
float& Axis(Vec2& v, int a) { return a == 0 ? v.x : v.y; }
float AxisOf(Vec2 v, int a) { return a == 0 ? v.x : v.y; }
}  // namespace

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
    t.Field(ENG_FIELD(ScrollRect, content))
        .Field(ENG_FIELD(ScrollRect, viewport))
        .Field(ENG_FIELD(ScrollRect, horizontal))
        .Field(ENG_FIELD(ScrollRect, vertical))
        .Field(ENG_FIELD(ScrollRect, movementType))
        .Field(ENG_FIELD(ScrollRect, elasticity))
        .Field(ENG_FIELD(ScrollRect, inertia))
        .Field(ENG_FIELD(ScrollRect, decelerationRate))
        .Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition)
        .Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition)
        .Method("StopMovement", &ScrollRect::StopMovement);
}

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& c, Rect& v) const {
    RectTransform* ct = content.Get();
    RectTransform* vt = View();
    // Every caller treats false as nothing to scroll. Content that is its own view has no edges to
    // be held against.
    if (!ct || !vt || ct == vt) return false;
    v = vt->rect();
    // Computed from anchoredPosition, not read from the transform, so a move made since the last
    // layout pass counts at once.
    const Vec2 lp = ct->LocalPositionFor(ct->anchoredPosition);
    const Vec3 s = ct->transform().localScale();
    const Rect& r = ct->rect();
    // The rect is relative to the pivot, so scaling its edge scales around the pivot: lp.x = 10,
    // r.x = -50, width = 100 and scale 2 give a left edge of -90 and a width of 200.
    c = {lp.x + r.x * s.x, lp.y + r.y * s.y, r.width * s.x, r.height * s.y};
    Object* parent = ct->object().parent();
    if (parent && parent != &vt->object()) {
        // Content below some other parent: through the world into the view's space.
        const Vec3 corners[2] = {{c.x, c.y, 0}, {c.xMax(), c.yMax(), 0}};
        Vec2 a = vt->transform().InverseTransformPoint(parent->transform().TransformPoint(corners[0])).xy();
        Vec2 b = vt->transform().InverseTransformPoint(parent->transform().TransformPoint(corners[1])).xy();
        c = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    }
    return true;
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    Vec2 off{};
    Rect c, v;
    // Zero also stands for "no limits" and "no bounds", so callers need no separate check.
    if (movementType == MovementType::Unrestricted || !Bounds(c, v)) return off;
    c.x += delta.x;
    c.y += delta.y;
    // With a view from 0 to 100 and content 300 wide, a left edge at 20 gives -20, and a left edge
    // at -250 (right edge at 50) gives +50.
    if (horizontal) {
        // Content narrower than the view rests at the left edge.
        if (c.width <= v.width) off.x = v.x - c.x;
        else if (c.x > v.x) off.x = v.x - c.x;
        else if (c.xMax() < v.xMax()) off.x = v.xMax() - c.xMax();
    }
    if (vertical) {
        // Content shorter than the view rests at the top.
        if (c.height <= v.height) off.y = v.yMax() - c.yMax();
        else if (c.yMax() < v.yMax()) off.y = v.yMax() - c.yMax();
        else if (c.y > v.y) off.y = v.y - c.y;
    }
    return off;
}

Vec2 ScrollRect::normalizedPosition() const {
    Rect c, v;
    if (!Bounds(c, v)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        const float hidden = cSize - vSize;
        // Nothing is hidden, so there is no distance to divide by and the answer is just one end
        // or the other.
        if (hidden <= 0) return vMin > cMin ? 1.0f : 0.0f;
        return (vMin - cMin) / hidden;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 n) {
    Rect c, v;
    RectTransform* ct = content.Get();
    if (!ct || !Bounds(c, v)) return;
    Vec2 pos = ct->anchoredPosition;
    const float hx = c.width - v.width, hy = c.height - v.height;
    // Solves normalizedPosition for the content edge and moves by the difference. With 200 hidden,
    // the view at 0 and n = 1 the edge belongs at -200; from -50 that is a move of -150. n is not
    // clamped.
    pos.x += (v.x - n.x * hx) - c.x;
    pos.y += (v.y - n.y * hy) - c.y;
    SetContentPosition(pos);
    // Without this the jump would be measured as drag speed in the next late frame.
    prevPosition_ = ct->anchoredPosition;
    velocity_ = {};
}

// The other axis is read and written back unchanged, but the velocity of both axes is dropped.
void ScrollRect::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }
void ScrollRect::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollRect::SetContentPosition(Vec2 p) {
    RectTransform* ct = content.Get();
    if (!ct) return;
    if (!horizontal) p.x = ct->anchoredPosition.x;
    if (!vertical) p.y = ct->anchoredPosition.y;
    ct->anchoredPosition = p;
}

bool ScrollRect::LocalPointer(Vec2 screen, Vec2& out) const {
    RectTransform* vt = View();
    return vt && ScreenPointToLocalPointInRectangle(*vt, screen, nullptr, out);
}

void ScrollRect::OnBeginDrag(const PointerEvent& e) {
    RectTransform* ct = content.Get();
    // From where the finger went down, so the content stays under it.
    if (!ct || !LocalPointer(e.pressPosition, pointerStart_)) return;
    contentStart_ = ct->anchoredPosition;
    velocity_ = {};
    // Set only after the content and the pointer were both resolved, so OnDrag never runs on stale
    // start positions.
    dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEvent& e) {
    RectTransform* ct = content.Get();
    Vec2 p;
    if (!dragging_ || !ct || !LocalPointer(e.position, p)) return;
    Vec2 pos = contentStart_ + (p - pointerStart_);
    const Vec2 off = Offset(pos - ct->anchoredPosition);
    // Puts the content exactly on the edge. Elastic then gives part of the overshoot back: 100
    // past the edge of a 100 wide view has off = -100 and ends about 35.5 past it.
    pos += off;
    if (movementType == MovementType::Elastic) {
        Rect c, v;
        Bounds(c, v);
        if (off.x != 0) pos.x -= RubberDelta(off.x, v.width);
        if (off.y != 0) pos.y -= RubberDelta(off.y, v.height);
    }
    SetContentPosition(pos);
}

// velocity_ is kept, since the glide after release starts from it.
void ScrollRect::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::OnLateFrame() {
    RectTransform* ct = content.Get();
    if (!ct) return;
    const float dt = Time::unscaledDeltaTime();
    // The drag speed below divides by dt.
    if (dt <= 0) return;
    const Vec2 off = Offset({});
    if (!dragging_ && (off != Vec2{} || velocity_ != Vec2{})) {
        Vec2 pos = ct->anchoredPosition;
        for (int a = 0; a < 2; ++a) {
            if ((a == 0 && !horizontal) || (a == 1 && !vertical)) {
                Axis(velocity_, a) = 0;
                continue;
            }
            // Past the edge the spring replaces the glide and takes over its current speed, so the
            // motion has no jolt.
            if (movementType == MovementType::Elastic && AxisOf(off, a) != 0) {
                float speed = AxisOf(velocity_, a);
                Axis(pos, a) = SmoothDamp(AxisOf(pos, a), AxisOf(pos, a) + AxisOf(off, a), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(velocity_, a) = speed;
            } else if (inertia) {
                // The power makes the slowdown independent of frame rate: at 0.135, half a second
                // leaves about 0.37 of the speed however many frames it took.
                Axis(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(AxisOf(velocity_, a)) < 1) Axis(velocity_, a) = 0;
                Axis(pos, a) += AxisOf(velocity_, a) * dt;
            } else {
                Axis(velocity_, a) = 0;
            }
        }
        // A glide step can land beyond the edge, so the new position is checked before it is
        // written, and the axis that hit stops.
        if (movementType == MovementType::Clamped) {
            const Vec2 o = Offset(pos - ct->anchoredPosition);
            pos += o;
            if (o.x != 0) velocity_.x = 0;
            if (o.y != 0) velocity_.y = 0;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        const Vec2 v = (ct->anchoredPosition - prevPosition_) / dt;
        // Blends towards the newest sample to even out jerky input: a 0.016 s frame takes 16% of
        // it, a frame of 0.1 s or more takes it whole. Holding the pointer still lets the speed
        // fade before release.
        velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    prevPosition_ = ct->anchoredPosition;
}

}  // namespace eng::ui
