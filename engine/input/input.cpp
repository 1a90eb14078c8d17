/*
 * Turns queued raw pointer events into one pointer state per frame and sends presses to scene
 * objects. Poll applies the queue in the input phase; RoutePointer then reads that state in the
 * pointer phase, offers it to the interface and calls the hooks of the object under the pointer.
 * The state is static, so it belongs to the process and not to one engine, and Install resets it.
 * InputScript feeds the same queue through a callback that Poll runs first.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <map>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/guard.h"
#include "engine/physics/physics_world.h"

namespace eng {

namespace {
std::map<Engine*, bool>& Installed() {
    static std::map<Engine*, bool> m;
    return m;
}

template <class F> void ForEachEnabled(Object* o, const char* hook, F&& f) {
    if (!o || !o->activeInHierarchy()) return;
    // Index loop over handles: a hook may add or destroy components.
    std::vector<Ref<Component>> comps;
    for (auto& c : o->components()) comps.emplace_back(c.get());
    for (auto& r : comps) {
        // Looked up again for each component, so one that an earlier hook destroyed or disabled is
        // skipped.
        Component* c = r.Get();
        if (c && c->isActiveAndEnabled()) GuardCall(c, hook, [&] { f(*c); });
    }
}
}  // namespace

void Input::Install(Engine& engine) {
    auto& inst = Installed();
    if (inst[&engine]) return;
    inst[&engine] = true;
    // The state outlives an engine, so a press left from an earlier one must not carry over.
    // pressId_ is not reset, so an old press number cannot match a new press.
    ClearState();
    engine.AddSystem(FramePhase::Input, [] { Poll(); });
    engine.AddSystem(FramePhase::Pointer, [] { RoutePointer(); });
    // Forget the engine when it goes away (a later engine may reuse the address).
    struct Forget : Component {
        Engine* e = nullptr;
        ~Forget() override {
            Installed().erase(e);
        }
    };
    Object* o = engine.CreateObject("Input");
    engine.KeepAcrossScenes(o);
    o->AddComponent<Forget>()->e = &engine;
}

Object* Input::pressTarget() { return pressTarget_.Get(); }

bool Input::HandPressTo(Object* to) {
    if (!s_.held) return false;
    pressTarget_ = to;
    return true;
}

void Input::ClearState() {
    s_ = PointerState{};
    queue_.clear();
    pressTarget_ = nullptr;
    pressRouted_ = false;
}

bool Input::IsPointerOverUI() { return overUi_ ? overUi_(s_.position) : false; }

void Input::Poll() {
    if (feeder_) feeder_();
    s_.down = false;
    s_.up = false;
    // Moving leaves the vector in an unspecified state, hence the clear that follows.
    auto events = std::move(queue_);
    queue_.clear();
    for (const RawEvent& e : events) {
        // Multi-touch is off: only the first finger counts.
        if (e.touch && s_.held && s_.touch && e.fingerId != s_.fingerId) continue;
        // Set after the finger check, so a second finger cannot drag the pointer away.
        s_.position = e.position;
        switch (e.kind) {
            case EventKind::Down:
                // A second Down during a press moves the pointer but starts no new press and takes
                // no new number.
                if (!s_.held) {
                    s_.held = true;
                    s_.down = true;
                    ++pressId_;
                    s_.touch = e.touch;
                    s_.fingerId = e.fingerId;
                    s_.touchCount = e.touch ? 1 : 0;
                }
                break;
            case EventKind::Move: break;
            case EventKind::Up:
                if (s_.held) {
                    s_.held = false;
                    s_.up = true;
                    s_.touchCount = 0;
                }
                break;
        }
    }
}

void Input::RoutePointer() {
    bool uiTook = false;
    if (uiRouter_) GuardCall(nullptr, "interface pointer routing", [&] { uiTook = uiRouter_(s_); });
    if (s_.down) {
        // Cleared first, so a press on the interface or on empty space has no target.
        pressTarget_ = nullptr;
        Camera* cam = Camera::main();
        if (cam && !uiTook) {
            Vec3 w = cam->ScreenToWorldPoint({s_.position.x, s_.position.y, 0});
            QueryFilter f;
            f.pressesOnly = true;
            if (Collider2D* c = PhysicsWorld::Get().OverlapPoint(w.xy(), f)) pressTarget_ = &c->object();
        }
        ForEachEnabled(pressTarget_.Get(), "OnPress", [](Component& c) { c.OnPress(); });
    }
    // Holds begin the frame after the press. The target is read afresh, so a press passed on by
    // HandPressTo holds on its new object.
    if (s_.held && !s_.down) ForEachEnabled(pressTarget_.Get(), "OnHold", [](Component& c) { c.OnHold(); });
    if (s_.up) {
        // Taken out before the hooks run, so pressTarget() is already null inside OnRelease.
        Object* t = pressTarget_.Get();
        pressTarget_ = nullptr;
        ForEachEnabled(t, "OnRelease", [](Component& c) { c.OnRelease(); });
    }
}

// ---- InputScript --------------------------------------------------------------------------------

InputScript::InputScript(Engine& engine) : engine_(engine) {
    Input::Install(engine);
    // The callback keeps a pointer to this script, which is why the destructor clears it.
    Input::feeder_ = [this] { Feed(); };
}

InputScript::~InputScript() { Input::feeder_ = nullptr; }

// Uses the camera as it stands at the call, not at the scripted frame. Without a main camera the
// world x and y pass through unchanged.
Vec2 InputScript::WorldToScreen(Vec3 world) {
    Camera* cam = Camera::main();
    if (!cam) return world.xy();
    Vec3 s = cam->WorldToScreenPoint(world);
    return {s.x, s.y};
}

InputScript& InputScript::Press(int frame, Vec2 p) {
    events_.push_back({frame, {Input::EventKind::Down, p}});
    last_ = std::max(last_, frame);
    return *this;
}
InputScript& InputScript::Move(int frame, Vec2 p) {
    events_.push_back({frame, {Input::EventKind::Move, p}});
    last_ = std::max(last_, frame);
    return *this;
}
InputScript& InputScript::Release(int frame, Vec2 p) {
    events_.push_back({frame, {Input::EventKind::Up, p}});
    last_ = std::max(last_, frame);
    return *this;
}
InputScript& InputScript::Tap(int frame, Vec2 p) { return Press(frame, p).Release(frame, p); }
// Drag(10, (0,0), (100,0), 4) presses on frame 10, moves to x = 25, 50, 75 and 100 on frames 11 to
// 14, and releases on 14 after that last move. A count below 1 becomes 1.
InputScript& InputScript::Drag(int frame, Vec2 from, Vec2 to, int frames, bool release) {
    frames = std::max(1, frames);
    Press(frame, from);
    for (int i = 1; i <= frames; ++i) Move(frame + i, Vec2::Lerp(from, to, static_cast<float>(i) / frames));
    if (release) Release(frame + frames, to);
    return *this;
}
InputScript& InputScript::Hold(int frame, Vec2 p, int frames) {
    Press(frame, p);
    return Release(frame + std::max(0, frames), p);
}

// The sort must be stable: a tap puts Down and Up on the same frame, and Up first would be
// ignored. An event added for a frame already fed is never sent.
void InputScript::Feed() {
    // Queue everything scripted for frame `cursor_` (the frame about to run).
    std::stable_sort(events_.begin(), events_.end(), [](const Scripted& a, const Scripted& b) { return a.frame < b.frame; });
    for (auto& s : events_)
        if (s.frame == cursor_) Input::Queue(s.ev);
    ++cursor_;
}

}  // namespace eng
