/*
 * Builds a fresh engine with a camera for each test and replaces the shell's hooks with lambdas
 * that write into plain members, which the tests read or set. The constructor registers the
 * component types first, then prepares input, tweens and time, and installs the hooks last; the
 * destructor undoes the global part. Helpers create objects that belong to the engine, so tests
 * hold raw pointers to them. The counter does for component events what the recorders do for
 * hooks.
 */
#pragma once
// A headless scene for the kit's mechanics: a main camera (size 5 at z -10), pointer scripts in world
// coordinates, and recorders for the shell hooks (sounds, haptics, the interface and pause flags, the bar).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/audio/audio_source.h"
#include "engine/tween/object_tweens.h"
#include "engine/tween/tween_components.h"
#include "kit/basic_drag.h"
#include "kit/kit_mechanics.h"
#include "kit/kit_services.h"

namespace shine::test {

struct MechanicsScene : ::testing::Test {
    // One recorded call of the sound hook, kept in the order of the calls; no audio is needed to
    // check it.
    struct Sfx {
        int source;
        std::string clip;
        float delay;
    };

    // The test framework constructs a new fixture for each test, so the registrations run again
    // every time and have to tolerate being repeated.
    MechanicsScene() {
        eng::RegisterCoreTypes();
        eng::RegisterPhysicsTypes();
        eng::RegisterRenderTypes();
        eng::RegisterAudioTypes();
        eng::tween::RegisterTweenTypes();
        RegisterKitMechanicsTypes();
        eng::log::SetStderrEnabled(false);
        eng::Input::ClearState();
        eng::tween::Install(engine);
        eng::Time::SetTimeScale(1);
        eng::Object* cam = engine.CreateObject("Main Camera");
        cam->transform().SetPosition({0, 0, -10});
        // A size of 5 shows y from -5 to 5, so positions within that height are on screen for the
        // pointer scripts.
        cam->AddComponent<eng::Camera>()->orthographicSize = 5;
        KitHooks h;
        h.playSfx = [this](int s, const eng::AssetRef& c, float d) { sounds.push_back({s, c.path, d}); };
        h.mediumImpact = [this] { ++mediumImpacts; };
        h.lightImpact = [this] { ++lightImpacts; };
        // The flags are read at every call, so a test can change them between two steps.
        h.isOverUI = [this] { return overUI; };
        h.isPaused = [this] { return paused; };
        h.progressBar = [this]() -> eng::Component* { return bar.Get(); };
        h.setProgressBar = [this](float v, float) { barValues.push_back(v); };
        h.setProgressFill = [this](float f) { barFill = f; };
        // Only the target is recorded. The camera itself stays where it is, which keeps the world
        // to screen conversion constant.
        h.moveCamera = [this](eng::Vec3 p, float, float, eng::tween::Ease) { cameraMoves.push_back(p); };
        h.killCameraPositionTweens = [this] { ++cameraKills; };
        InstallKitHooks(std::move(h));
    }
    ~MechanicsScene() override {
        // The hooks point into this fixture, and the recorders declared after the engine are
        // destroyed before it. Removing the hooks here keeps components that go down with the
        // engine from writing into dead members.
        ResetKitHooks();
        eng::Input::ClearState();
        eng::Time::SetTimeScale(1);
        eng::log::SetStderrEnabled(true);
    }

    static eng::Vec2 Screen(eng::Vec3 world) { return eng::InputScript::WorldToScreen(world); }

    eng::Object* Make(const std::string& name, eng::Vec3 pos = {}, eng::Object* parent = nullptr) {
        eng::Object* o = engine.CreateObject(name, parent);
        // The position is set in world space after parenting, so a child lands at pos wherever its
        // parent is.
        o->transform().SetPosition(pos);
        return o;
    }
    eng::Collider2D* Box(eng::Object* o, eng::Vec2 size, bool trigger = false) {
        auto* c = o->AddComponent<eng::Collider2D>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    // A tool: collider, BasicDrag with wide clamps, picked by a press over it.
    BasicDrag* Tool(const std::string& name, eng::Vec3 pos, eng::Vec2 size = {1, 1}) {
        eng::Object* o = Make(name, pos);
        Box(o, size);
        auto* d = o->AddComponent<BasicDrag>();
        // Bounds of 50 lie far outside the 5 units of view, so they do not limit ordinary drags
        // and are easily told from bounds that a clamp hands over.
        d->ClampX_L = d->ClampY_L = -50;
        d->ClampX_H = d->ClampY_H = 50;
        d->canReturn = false;
        return d;
    }
    // An animator with one state whose clip moves the object's local x from 0 to 1.
    eng::Animator* Scrubbed(eng::Object* o, const std::string& state = "scrub") {
        auto* a = o->AddComponent<eng::Animator>();
        eng::AnimationClip clip;
        clip.name = state;
        // The length equals the time of the last key below, so the end of the clip is where x
        // reaches 1.
        clip.length = 2;
        eng::AnimationTrack tr;
        tr.property = "localPosition.x";
        tr.keys = {{0, {0, 0, 0, 0}, {}}, {2, {1, 0, 0, 0}, {}}};
        clip.tracks.push_back(tr);
        a->clips.push_back(clip);
        // The clip, the state and the default state share one name, so the single argument is
        // enough to address all three.
        a->states.push_back({state, state, 1});
        a->defaultState = state;
        return a;
    }
    static bool Finite(eng::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    // Declared before the engine, the capture is already listening while the engine is built and
    // still there while it is destroyed.
    eng::LogCapture logs;
    eng::Engine engine;
    std::vector<Sfx> sounds;
    int mediumImpacts = 0, lightImpacts = 0, cameraKills = 0;
    bool overUI = false, paused = false;
    eng::Ref<eng::Component> bar;  // a handle: a test may destroy the component standing in for the bar
    std::vector<float> barValues;
    // Empty until the hook is called, which tells a fill of 0 from no call at all.
    std::optional<float> barFill;
    std::vector<eng::Vec3> cameraMoves;
};

// Counts calls of an editor event.
struct Counter {
    int count = 0;
    void Listen(eng::EditorEvent& e) {
        // The handler keeps a pointer to this counter, so the counter must stay alive and in place
        // while the event can fire. The address in the key keeps several counters apart.
        e.AddListener(eng::HandlerKey{this, "count"}, [this] { ++count; });
    }
};

}  // namespace shine::test
