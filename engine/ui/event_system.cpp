/*
 * Turns one pointer sample per frame into press, drag and click calls on UI components. Process
 * raycasts for the topmost element, picks a press handler and a drag handler at or above it when a
 * press starts, and then keeps sending to those two until the release, whatever the pointer is
 * over by then. The members hold that single press between frames. Cancel ends a press with its
 * callbacks but no click, while Reset only clears the state.
 */
#include "engine/ui/event_system.h"

#include "engine/core/guard.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace eng::ui {

namespace {
bool InQuad(const Vec2 (&q)[4], Vec2 p) {
    // Convex quad in either winding (a mirrored element winds the other way).
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        // The sign of the cross product tells which side of the edge p lies on; values within 1e-4
        // count for neither, so a point on the border is inside.
        const float c = Vec2::Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        if (c > 1e-4f) ++pos;
        else if (c < -1e-4f) ++neg;
    }
    return pos == 0 || neg == 0;
}

// The nearest component at or above `obj` that is a pointer handler wanting presses (or drags).
Component* FindHandler(Object* obj, bool drag) {
    // Order matters twice: the nearest object wins, and on one object the first component that
    // fits. A disabled handler is passed over and the climb goes on.
    for (Object* o = obj; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            auto* h = ComponentCast<PointerHandler>(c.get());
            if (h && (drag ? h->WantsDrag() : h->WantsPress())) return c.get();
        }
    }
    return nullptr;
}

PointerHandler* AsHandler(Component* c) { return ComponentCast<PointerHandler>(c); }

template <class F> void Call(Component* c, const char* what, F&& f) {
    if (auto* h = AsHandler(c)) GuardCall(c, what, [&] { f(*h); });
}
}  // namespace

EventSystem& EventSystem::Instance() {
    static EventSystem es;
    return es;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vec2 screen) {
    UiSystem::Instance().Refresh();
    std::vector<Graphic*> out;
    const auto& targets = UiSystem::Instance().raycastTargets();
    // Targets are stored in draw order, so the walk goes backwards; testing before decrementing
    // ends the loop at 0 although the index is unsigned.
    for (size_t i = targets.size(); i-- > 0;) {
        Graphic* g = targets[i].graphic.Get();
        if (g && InQuad(targets[i].quad, screen)) out.push_back(g);
    }
    return out;
}

Graphic* EventSystem::RaycastTop(Vec2 screen) {
    UiSystem::Instance().Refresh();
    const auto& targets = UiSystem::Instance().raycastTargets();
    for (size_t i = targets.size(); i-- > 0;) {
        Graphic* g = targets[i].graphic.Get();
        if (g && InQuad(targets[i].quad, screen)) return g;
    }
    return nullptr;
}

void EventSystem::Cancel() {
    if (pressActive_) {
        PointerEvent e{lastPos_, pressPos_, {}, dragging_, false};
        if (dragging_) Call(drag_.Get(), "end drag", [&](PointerHandler& h) { h.OnEndDrag(e); });
        Call(press_.Get(), "pointer up", [&](PointerHandler& h) { h.OnPointerUp(e); });
    }
    pressActive_ = dragging_ = false;
    press_ = nullptr;
    drag_ = nullptr;
    pressObject_ = nullptr;
}

void EventSystem::Reset() {
    pressActive_ = dragging_ = false;
    press_ = nullptr;
    drag_ = nullptr;
    pressObject_ = nullptr;
    last_ = {};
}

// The steps below run in sequence in one call, so a tap with down and up in the same frame still
// gets its press, release and click.
PointerResult EventSystem::Process(const PointerState& p) {
    PointerResult r;
    Graphic* hit = RaycastTop(p.pos);
    r.overUI = hit != nullptr;

    if (p.down) {
        if (pressActive_) Cancel();  // a missed release: never leave a button held
        if (hit) {
            r.pressTaken = true;
            pressActive_ = true;
            dragging_ = false;
            eligible_ = true;
            inside_ = true;
            pressPos_ = lastPos_ = p.pos;
            Component* ph = FindHandler(&hit->object(), false);
            Component* dh = FindHandler(&hit->object(), true);
            press_ = ph;
            drag_ = dh;
            pressObject_ = ph ? &ph->object() : nullptr;
            PointerEvent e{p.pos, p.pos, {}, false, true};
            Call(ph, "pointer down", [&](PointerHandler& h) { h.OnPointerDown(e); });
            // A drag handler that is not the press handler hears of the press only when its
            // threshold is 0 or less; the release below sends the matching pointer up under the
            // same test.
            if (dh && dh != ph) Call(dh, "pointer down", [&](PointerHandler& h) {
                    if (h.DragThreshold() <= 0) h.OnPointerDown(e);
                });
        }
    }

    if (pressActive_ && (p.held || p.up)) {
        const Vec2 delta = p.pos - lastPos_;
        Component* dh = drag_.Get();
        if (!dragging_ && dh) {
            auto* h = AsHandler(dh);
            // Strictly more than the threshold: at 10, a move of 10 pixels starts nothing and 11
            // does. The distance counts from the press, not from the last frame.
            if (h && (p.pos - pressPos_).Length() > h->DragThreshold() && delta != Vec2{}) {
                dragging_ = true;
                PointerEvent e{p.pos, pressPos_, delta, true, eligible_};
                Call(dh, "begin drag", [&](PointerHandler& hh) { hh.OnBeginDrag(e); });
                if (dh != press_.Get()) {
                    // The drag belongs to a container (a scroll view): the pressed element gets no click.
                    eligible_ = false;
                    Call(press_.Get(), "press exit", [&](PointerHandler& hh) { hh.OnPressInside(false); });
                }
            }
        }
        // Also runs in the frame the drag begins, so OnBeginDrag is followed at once by OnDrag
        // with the same delta.
        if (dragging_ && delta != Vec2{}) {
            PointerEvent e{p.pos, pressPos_, delta, true, eligible_};
            Call(dh, "drag", [&](PointerHandler& h) { h.OnDrag(e); });
        }
        if (eligible_ && press_.Get()) {
            // Compared by handler, not by graphic: moving from a button's image to a label below
            // it in the tree stays inside.
            const bool inside = hit && FindHandler(&hit->object(), false) == press_.Get();
            if (inside != inside_) {
                inside_ = inside;
                Call(press_.Get(), "press inside", [&](PointerHandler& h) { h.OnPressInside(inside); });
            }
        }
        lastPos_ = p.pos;
    }

    if (pressActive_ && p.up) {
        r.releaseTaken = true;
        PointerEvent e{p.pos, pressPos_, {}, dragging_, eligible_};
        Component* ph = press_.Get();
        if (dragging_) Call(drag_.Get(), "end drag", [&](PointerHandler& h) { h.OnEndDrag(e); });
        Call(ph, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(e); });
        if (ph && drag_.Get() && drag_.Get() != ph && AsHandler(drag_.Get())->DragThreshold() <= 0)
            Call(drag_.Get(), "pointer up", [&](PointerHandler& h) { h.OnPointerUp(e); });
        // A click: released over the element the press went to.
        if (ph && eligible_) {
            // A fresh raycast, because the callbacks just made may have moved, hidden or removed
            // elements since `hit` was found.
            Graphic* now = RaycastTop(p.pos);
            if (now && FindHandler(&now->object(), false) == ph)
                Call(ph, "click", [&](PointerHandler& h) { h.OnPointerClick(e); });
        }
        pressActive_ = dragging_ = false;
        press_ = nullptr;
        drag_ = nullptr;
        pressObject_ = nullptr;
    }
    r.uiPressActive = pressActive_;
    last_ = r;
    return r;
}

bool IsPointerOverUI() { return EventSystem::Instance().IsPointerOverUI(); }
bool IsPointOverUI(Vec2 screen) { return EventSystem::Instance().RaycastTop(screen) != nullptr; }

}  // namespace eng::ui
