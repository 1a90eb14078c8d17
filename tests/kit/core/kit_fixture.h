/*
 * Holds one engine with a camera and routes what the kit asks of the shell into plain members a
 * test can compare. The constructor registers the types, installs tweens and input on the engine,
 * builds the camera and installs the hooks last; the destructor takes the hooks away again. A test
 * makes tools with Item, subscribes with Watch, moves time on with Seconds and then reads journal,
 * bar and haptics. Sounds and drag events share the one journal, so their order relative to each
 * other can be checked too.
 */
#pragma once
// A headless scene for the kit's core: an orthographic camera at z -10, the shell's camera controller, kit
// hooks that record what the kit asks of the shell, and a journal for events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/kit_core_types.h"
#include "kit/kit_services.h"
#include "shell/camera_controller.h"

namespace kittest {

using eng::Vec2;
using eng::Vec3;

struct KitScene : ::testing::Test {
    KitScene() {
        eng::RegisterCoreTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterRenderTypes();
        shine::RegisterKitCoreTypes();
        eng::log::SetStderrEnabled(false);
        eng::tween::Install(engine);
        eng::Input::Install(engine);
        camObj = engine.CreateObject("Main Camera");
        camObj->transform().SetPosition({0, 0, -10});
        cam = camObj->AddComponent<eng::Camera>();
        cam->orthographicSize = 5;
        camera = camObj->AddComponent<shine::CameraController>();

        shine::KitHooks h;
        // The hooks read the members at call time, so a test can flip paused or overUI in the
        // middle of a script.
        h.isPaused = [this] { return paused; };
        h.isOverUI = [this] { return overUI; };
        h.playSfx = [this](int source, const eng::AssetRef& clip, float) {
            // Source 2 with the clip path art:x is written as "sfx2:art:x"; the volume is dropped.
            journal.push_back("sfx" + std::to_string(source) + ":" + clip.path);
        };
        h.mediumImpact = [this] { ++haptics; };
        h.setProgressBar = [this](float v, float) { bar.push_back(v); };
        h.moveCamera = [](Vec3 p, float size, float duration, eng::tween::Ease e) {
            // Goes through Instance rather than the camera member, so the call does nothing once
            // no controller is registered.
            if (auto* c = shine::CameraController::Instance.Get()) c->MoveCamera(p, size, duration, e);
        };
        h.killCameraPositionTweens = [] {
            if (auto* c = shine::CameraController::Instance.Get()) c->KillPositionTweens();
        };
        shine::InstallKitHooks(std::move(h));
    }
    ~KitScene() override {
        // The hooks capture this. The journal and bar are declared after the engine and so die
        // before it; resetting here keeps a hook call during the engine's teardown from reaching
        // them.
        shine::ResetKitHooks();
        shine::CameraController::Instance = nullptr;
        eng::log::SetStderrEnabled(true);
    }

    // A movable item: box collider, own sprite at sorting order 3 and two child sprites.
    shine::BasicDrag* Item(Vec3 pos, const char* name = "Item") {
        eng::Object* o = engine.CreateObject(name);
        o->transform().SetPosition(pos);
        o->AddComponent<eng::Collider2D>()->size = {1, 1};
        o->AddComponent<eng::SpriteRenderer>()->sortingOrder = 3;
        auto* d = o->AddComponent<shine::BasicDrag>();
        for (int i = 0; i < 2; ++i) {
            eng::Object* c = engine.CreateObject(std::string(name) + " child", o);
            d->childSprite.push_back(c->AddComponent<eng::SpriteRenderer>());
        }
        return d;
    }

    // Records the drag's five events with the isDragging they see.
    void Watch(shine::BasicDrag* d) {
        eng::Ref<shine::BasicDrag> r(d);
        auto rec = [this, r](const char* tag) {
            // isDragging is read when the event fires, not when Watch is called, so "end:0" means
            // the flag was already down by then. Only the tag's pointer is kept, which is fine for
            // string literals.
            return [this, r, tag] { journal.push_back(std::string(tag) + (r->isDragging ? ":1" : ":0")); };
        };
        d->ProgStartEvent.Add({nullptr, "start"}, rec("start"));
        d->OnMouseDownEvent.Add({nullptr, "down"}, rec("down"));
        d->ProgEndEvent.Add({nullptr, "end"}, rec("end"));
        d->OnMouseUpEvent.Add({nullptr, "up"}, rec("up"));
        d->OnMouseDownEventIndependentFromCanDrag.Add({nullptr, "indep"}, [this] { journal.push_back("indep"); });
    }

    static Vec2 At(Vec3 w) { return eng::InputScript::WorldToScreen(w); }
    void Seconds(float s) { engine.Run(s); }

    // Declared before the engine, so it is constructed first and destroyed after it.
    eng::LogCapture logs;
    eng::Engine engine;
    eng::Object* camObj = nullptr;
    eng::Camera* cam = nullptr;
    shine::CameraController* camera = nullptr;
    bool paused = false;
    bool overUI = false;
    int haptics = 0;
    std::vector<float> bar;
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

inline void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace kittest
