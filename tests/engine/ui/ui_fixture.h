/*
 * Gives each UI test its own engine and puts the process-wide UI and event singletons into a known
 * state around it. Tests build a tree with the Make helpers, each stacked on the simpler one below
 * it, then send pointer frames straight to the event system. The helpers do not step the engine,
 * except Tap, so a test decides when frames pass.
 */
#pragma once
// A headless engine with the UI types registered, and builders for canvases and elements.
#include <gtest/gtest.h>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace eng::ui::test {

struct UiFixture : ::testing::Test {
    UiFixture() {
        log::SetStderrEnabled(false);
        RegisterCoreTypes();
        RegisterUiTypes();
        ResetScreenSize();
        EventSystem::Instance().Reset();
        // The UI system is a singleton, so it has to be pointed at this test's engine each time.
        UiSystem::Instance().Install(engine);
    }
    ~UiFixture() override {
        ResetScreenSize();
        // The event system outlives the fixture; without a reset, a press left open by one test
        // would carry into the next.
        EventSystem::Instance().Reset();
        log::SetStderrEnabled(true);
    }

    Canvas* MakeCanvas(const std::string& name, int order = 0, Object* parent = nullptr) {
        Object* o = engine.CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // An element with anchors at `amin`..`amax`, size and position.
    RectTransform* MakeRect(const std::string& name, Object* parent, Vec2 amin = {0.5f, 0.5f},
                            Vec2 amax = {0.5f, 0.5f}, Vec2 size = {100, 100}, Vec2 pos = {}) {
        Object* o = engine.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = amin;
        rt->anchorMax = amax;
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    }
    Image* MakeImage(const std::string& name, Object* parent, Vec2 amin, Vec2 amax, Vec2 size, Vec2 pos = {}) {
        auto* rt = MakeRect(name, parent, amin, amax, size, pos);
        return rt->object().AddComponent<Image>();
    }
    // A full-screen panel that takes rays.
    Image* MakePanel(const std::string& name, Object* parent) {
        // Anchors at the parent's corners plus a zero size make the element exactly as large as
        // its parent.
        return MakeImage(name, parent, {0, 0}, {1, 1}, {0, 0});
    }

    // One pointer frame: down+up at `p` over two frames is a tap.
    PointerResult Press(Vec2 p) { return EventSystem::Instance().Process({p, true, true, false}); }
    // The flags read as went down, is down, went up: a press sets the first two, a hold only the
    // second, a release only the third.
    PointerResult Hold(Vec2 p) { return EventSystem::Instance().Process({p, false, true, false}); }
    PointerResult Release(Vec2 p) { return EventSystem::Instance().Process({p, false, false, true}); }
    PointerResult Hover(Vec2 p) { return EventSystem::Instance().Process({p, false, false, false}); }
    void Tap(Vec2 p) {
        Press(p);
        // The step puts the press and the release in different frames.
        engine.Step();
        Release(p);
        engine.Step();
    }

    // Declared before the engine, so it is built first and destroyed last, and outlives the
    // engine's teardown.
    LogCapture logs;
    Engine engine;
};

}  // namespace eng::ui::test
