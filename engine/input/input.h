#pragma once
// One pointer: the mouse or the first touch (multi-touch is off). Positions are virtual-screen pixels
// (1080 x 1920, y up). The platform layer (or a test's InputScript) queues raw events; the engine's input
// phase applies them, so "went down" and "went up" can both be true in one frame.
//
// Press routing (frame phase 3): the interface sees the pointer first; a press that an interface element takes
// (a button, a full-screen panel, the loading overlay) goes no further. Any other press goes to the topmost
// collider under the pointer that takes presses; that object's enabled components then get OnHold every frame
// while the pointer is held and OnRelease when it goes up, wherever the pointer is by then. The game's input
// components also ask IsPointerOverUI() themselves, as they did on the phone.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace eng {

class Engine;
class Object;

struct PointerState {
    Vec2 position;
    bool held = false, down = false, up = false;
    int touchCount = 0;
    int fingerId = -1;
    bool touch = false;
};

class Input {
public:
    enum class EventKind { Down, Move, Up };
    struct RawEvent {
        EventKind kind;
        Vec2 position;  // virtual pixels
        int fingerId = 0;
        bool touch = false;
    };

    // Hooks the input and pointer phases into the engine (idempotent per engine).
    static void Install(Engine& engine);

    // ---- State for this frame ----
    static Vec2 pointerPosition() { return s_.position; }
    static bool pointerHeld() { return s_.held; }
    static bool pointerDown() { return s_.down; }  // went down this frame
    static bool pointerUp() { return s_.up; }      // went up this frame
    static int touchCount() { return s_.touchCount; }
    static int firstFingerId() { return s_.fingerId; }
    // The object a press began on, or the one it was handed to (null when none or gone).
    static Object* pressTarget();
    // The number of the press being held: each press gets a new one, 0 while no finger is down. A component
    // that remembers a press tells by it whether that same finger is still down.
    static uint64_t pressId() { return s_.held ? pressId_ : 0; }
    static bool PressStillDown(uint64_t press) { return press != 0 && pressId() == press; }
    // Hands the press being held to another object (a proxy that carries the drag on): its holds and its
    // release go there from now on, so the finger's lift ends the proxy's drag wherever it happens. Returns
    // false and changes nothing when no finger is down.
    static bool HandPressTo(Object* to);

    // ---- Feeding ----
    static void Queue(const RawEvent& e) { queue_.push_back(e); }
    static void ClearState();

    // Whether the pointer (or, while touching, the first touch) is over a UI element that takes rays. The UI
    // module installs the query.
    using OverUiQuery = std::function<bool(Vec2 virtualPos)>;
    static void SetOverUiQuery(OverUiQuery q) { overUi_ = std::move(q); }
    // The interface's own routing, run before colliders each frame; returns whether it took this frame's press.
    using UiRouter = std::function<bool(const PointerState&)>;
    static void SetUiRouter(UiRouter r) { uiRouter_ = std::move(r); }
    static bool IsPointerOverUI();

    // Applies queued events (the engine's input phase).
    static void Poll();
    // Routes presses, holds and releases to colliders (the engine's pointer phase).
    static void RoutePointer();

private:
    static inline PointerState s_{};
    static inline std::vector<RawEvent> queue_{};
    static inline OverUiQuery overUi_{};
    static inline UiRouter uiRouter_{};
    friend class InputScript;
    static inline std::function<void()> feeder_{};
    static inline Ref<Object> pressTarget_{};
    static inline bool pressRouted_ = false;
    static inline uint64_t pressId_ = 0;
};

// A frame-indexed input script for tests: press, move and release at given frames, in screen (virtual
// pixels) or world coordinates (through the main camera), with tap, drag and hold helpers.
class InputScript {
public:
    explicit InputScript(Engine& engine);
    ~InputScript();

    // Frame numbers count from the next frame (0 = the next engine frame).
    InputScript& Press(int frame, Vec2 screen);
    InputScript& Move(int frame, Vec2 screen);
    InputScript& Release(int frame, Vec2 screen);
    InputScript& Tap(int frame, Vec2 screen);  // down and up in one frame
    // Press at `from`, move in a straight line over `frames` frames, release at `to` on the last one.
    InputScript& Drag(int frame, Vec2 from, Vec2 to, int frames, bool release = true);
    InputScript& Hold(int frame, Vec2 screen, int frames);
    static Vec2 WorldToScreen(Vec3 world);

    // Feeds the events of the frame about to run; Input::Poll calls it first thing.
    void Feed();
    int lastFrame() const { return last_; }
    bool done() const { return cursor_ > last_; }
    int framesFed() const { return cursor_; }

private:
    struct Scripted {
        int frame;
        Input::RawEvent ev;
    };
    Engine& engine_;
    std::vector<Scripted> events_;
    int cursor_ = 0;  // frames fed so far
    int last_ = -1;
};

}  // namespace eng
