/*
 * Drives a whole engine with scripted pointer input and checks which object is told of a press, a
 * hold and a release. The fixture sets up a camera, and the tests place boxes whose Taps component
 * writes its callbacks into one shared journal. InputScript ties pointer events to frame numbers
 * and engine.Step runs those frames, so the order is boxes, script, step, compare. Comparing the
 * whole journal checks the order of the calls and also that no other box was called.
 */
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"

using namespace eng;

namespace {

// The journal is borrowed, and the callbacks use the pointer without a check, so it must be set
// before the first press arrives. Box does that.
struct Taps : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnPress() override { log->push_back(tag + ".press"); }
    void OnHold() override { log->push_back(tag + ".hold"); }
    void OnRelease() override { log->push_back(tag + ".release"); }
};

struct PressRouting : ::testing::Test {
    PressRouting() {
        RegisterCoreTypes();
        RegisterPhysicsTypes();
        log::SetStderrEnabled(false);
        Object* cam = engine.CreateObject("Camera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
    // The stderr switch is not part of the fixture, so it is turned on again for whatever test
    // runs next.
    ~PressRouting() override { log::SetStderrEnabled(true); }

    // The tag is both the object's name and the prefix of its journal entries, so "tool" yields
    // "tool.press". Tests that call HandPressTo or disable parts keep the returned component to
    // reach its object.
    Taps* Box(const char* tag, Vec3 pos, Vec2 size, bool trigger = false, bool presses = true) {
        Object* o = engine.CreateObject(tag);
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<Collider2D>();
        c->size = size;
        c->isTrigger = trigger;
        c->takesPresses = presses;
        auto* t = o->AddComponent<Taps>();
        t->log = &journal;
        t->tag = tag;
        return t;
    }
    static Vec2 At(Vec3 w) { return InputScript::WorldToScreen(w); }

    LogCapture logs;
    Engine engine;
    std::vector<std::string> journal;
};

TEST_F(PressRouting, TopmostWinsAndTipTriggerDoesNotSteal) {
    Box("back", {0, 0, 1}, {4, 4});
    // All three boxes cover the tapped point. The camera looks from z = -10, so a smaller z is
    // nearer: tip at -1, then tool at 0, then back at 1.
    Box("tool", {0, 0, 0}, {2, 2});
    Box("tip", {0, 0, -1}, {1, 1}, true, false);  // on top, but takes no presses
    InputScript s(engine);
    s.Tap(0, At({0, 0, 0}));
    engine.Step(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"tool.press", "tool.release"}));
}

TEST_F(PressRouting, ReleaseGoesToPressTargetAfterThePointerMovedOff) {
    Box("tool", {0, 0, 0}, {1, 1});
    Box("other", {3, 0, 0}, {1, 1});
    InputScript s(engine);
    // The drag fills frames 0 to 3: press, hold, hold, release. It ends over "other", which must
    // stay out of the journal.
    s.Drag(0, At({0, 0, 0}), At({3, 0, 0}), 3);
    engine.Step(5);
    std::vector<std::string> want = {"tool.press", "tool.hold", "tool.hold", "tool.release"};
    EXPECT_EQ(journal, want);
    EXPECT_EQ(Input::pressTarget(), nullptr);
}

TEST_F(PressRouting, AHandedPressEndsWithTheFingerAtTheProxy) {
    Taps* tool = Box("tool", {0, 0, 0}, {1, 1});
    Taps* proxy = Box("proxy", {3, 0, 0}, {1, 1});
    InputScript s(engine);
    // Frames count from the script's start. The first two steps run frames 0 and 1, giving
    // tool.press and tool.hold; the handover then comes between frames 1 and 2.
    s.Press(0, At({0, 0, 0})).Move(3, At({1, 1, 0})).Release(6, At({-2, 2, 0}));
    engine.Step(2);
    const uint64_t press = Input::pressId();
    EXPECT_NE(press, 0u);
    // The tool hands its drag on and goes away; the proxy carries the finger on.
    EXPECT_TRUE(Input::HandPressTo(&proxy->object()));
    // Switching the tool off after the handover must not end the press or send the tool a release.
    tool->object().SetActive(false);
    engine.Step(2);
    EXPECT_TRUE(Input::PressStillDown(press));
    // Frames 4, 5 and 6: two more holds, then the release. It arrives at (-2, 2), far from the
    // proxy's box, so the handover decides who gets it and not the position.
    engine.Step(3);
    EXPECT_FALSE(Input::PressStillDown(press));
    // The proxy never gets a press of its own, because a handover continues the old one.
    EXPECT_EQ(journal, (std::vector<std::string>{"tool.press", "tool.hold", "proxy.hold", "proxy.hold",
                                                 "proxy.hold", "proxy.hold", "proxy.release"}));
    EXPECT_EQ(Input::pressTarget(), nullptr);

    // Nothing to hand with no finger down; a new press has a new number.
    EXPECT_FALSE(Input::HandPressTo(&proxy->object()));
    InputScript again(engine);
    again.Press(0, At({3, 0, 0})).Release(2, At({3, 0, 0}));
    engine.Step(1);
    EXPECT_NE(Input::pressId(), press);
    // The old number stays finished even while a new finger is down on the same proxy.
    EXPECT_FALSE(Input::PressStillDown(press));
    engine.Step(2);
}

TEST_F(PressRouting, DisabledComponentsAndCollidersGetNothing) {
    Taps* a = Box("a", {0, 0, 0}, {1, 1});
    Taps* b = Box("b", {3, 0, 0}, {1, 1});
    // Two separate switches: box a keeps its collider but its listener is off, while box b keeps
    // its listener but its collider is off.
    a->SetEnabled(false);
    b->GetComponent<Collider2D>()->SetEnabled(false);
    InputScript s(engine);
    s.Tap(0, At({0, 0, 0})).Tap(2, At({3, 0, 0}));
    engine.Step(4);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PressRouting, DownAndUpInOneFrameAndFlags) {
    Box("tool", {0, 0, 0}, {1, 1});
    InputScript s(engine);
    s.Tap(0, At({0, 0, 0}));
    // Down and up both fall in frame 0, so a single step must deliver both callbacks and raise
    // both flags, with held already false.
    engine.Step(1);
    EXPECT_TRUE(Input::pointerDown());
    EXPECT_TRUE(Input::pointerUp());
    EXPECT_FALSE(Input::pointerHeld());
    EXPECT_EQ(journal, (std::vector<std::string>{"tool.press", "tool.release"}));
    engine.Step(1);
    EXPECT_FALSE(Input::pointerDown());
    EXPECT_FALSE(Input::pointerUp());
}

TEST_F(PressRouting, OnlyTheFirstFingerCounts) {
    // Events are queued by hand here because the finger ids matter: finger 2 goes down and up
    // while finger 1 stays down, and must change neither the position nor the count.
    Input::Install(engine);
    Input::Queue({Input::EventKind::Down, {100, 100}, 1, true});
    Input::Queue({Input::EventKind::Down, {900, 900}, 2, true});
    Input::Queue({Input::EventKind::Up, {900, 900}, 2, true});
    engine.Step(1);
    EXPECT_TRUE(Input::pointerHeld());
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 100));
    EXPECT_EQ(Input::firstFingerId(), 1);
    EXPECT_EQ(Input::touchCount(), 1);
}

}  // namespace
