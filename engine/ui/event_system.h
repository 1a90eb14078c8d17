#pragma once
// The UI event system: which element the pointer is over, and where presses, drags and clicks go.
//
// Raycast: every enabled Graphic with raycastTarget, in an active object under a root canvas, whose
// canvas groups all block raycasts, is a target; the topmost one under the pointer wins (canvas draw
// order, then tree order: what is drawn last is hit first). An element that catches the ray always takes
// the press, even when nothing on it reacts: a full-screen panel (an Image with raycastTarget) or the
// loading overlay swallows every press, so nothing behind it, UI or world, sees it.
//
// Routing: the press goes to the nearest PointerHandler at or above the hit element that wants presses; a
// drag (pointer moved past the handler's threshold) to the nearest one that wants drags, which cancels the
// click of the pressed element when that is another one (a button inside a scroll view). A click is a press
// and a release over the same handler.
//
// Frame use: the input module calls Process() once a frame with the pointer it polled, before pointer hooks
// on colliders, and starts a collider press only when the result says the UI did not take it.
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng::ui {

class Graphic;

// The pointer as the input module sees it this frame, in UI screen pixels (virtual pixels, y up).
struct PointerState {
    Vec2 pos;
    bool down = false;  // went down this frame
    bool held = false;  // is down now
    bool up = false;    // went up this frame (down and up may both be set)
};

struct PointerEvent {
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;            // since the last event
    bool dragging = false;
    bool eligibleForClick = true;
};

// Implemented by components that react to the pointer (Button, Toggle, Slider, ScrollRect, game widgets).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool WantsPress() const { return true; }
    virtual bool WantsDrag() const { return false; }
    // Pixels the pointer must travel before a drag begins (0: at once).
    virtual float DragThreshold() const { return 10; }
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer left or re-entered the pressed element while held.
    virtual void OnPressInside(bool inside) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

struct PointerResult {
    bool overUI = false;       // the pointer is over an element that takes rays
    bool pressTaken = false;   // a press this frame began on the UI: colliders must not see it
    bool releaseTaken = false; // a release this frame ended a UI press
    bool uiPressActive = false;  // a press that began on the UI is still held
};

class EventSystem {
public:
    static EventSystem& Instance();

    // Handles one frame of pointer input (refreshes the layout first).
    PointerResult Process(const PointerState& pointer);
    // The answer of the last Process: cheap, no raycast.
    bool IsPointerOverUI() const { return last_.overUI; }
    const PointerResult& lastResult() const { return last_; }
    // The topmost target under a screen point now (null: none); refreshes the layout.
    Graphic* RaycastTop(Vec2 screen);
    // Every target under the point, topmost first.
    std::vector<Graphic*> RaycastAll(Vec2 screen);

    // What the current press went to (null when none, or when it hit an element without a handler).
    Object* pressedObject() const { return pressObject_.Get(); }
    bool dragging() const { return dragging_; }
    // Drops a press in progress without a click (scene loads, app pause).
    void Cancel();
    // Forgets everything (tests, engine shutdown).
    void Reset();

private:
    Ref<Object> pressObject_;   // handler object of the press
    Ref<Component> press_;      // component that is the press handler
    Ref<Component> drag_;       // component that takes a drag
    Vec2 pressPos_, lastPos_;
    bool pressActive_ = false;
    bool dragging_ = false;
    bool eligible_ = true;
    bool inside_ = true;
    PointerResult last_;
};

// Shorthand for EventSystem::Instance().IsPointerOverUI().
bool IsPointerOverUI();
// A fresh raycast at a point (for a touch that is not the primary pointer).
bool IsPointOverUI(Vec2 screen);

}  // namespace eng::ui
