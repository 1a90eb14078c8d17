#pragma once
// The engine: scenes, object lifetime, the frame loop and its phases, routines and scheduled calls.
//
// Frame order:
//  1. Platform events and pointer poll (systems of phase Input)       -- then fixed steps (OnFixedStep)
//  2. Physics: overlaps, trigger and contact events (phase Physics)
//  3. Pointer hooks on colliders (phase Pointer)
//  4. OnFirstFrame for new components, then OnFrame
//  5. Routines resume; scheduled calls fire
//  6. Tweens and delayed calls advance (phase Tweens)
//  7. OnLateFrame, then systems of phase Late
//  8. Deferred destroys and scene loads; then systems of phase Render (render, audio)
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/time.h"

namespace eng {

class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    std::vector<Object*> roots() const;
    Object* Find(std::string_view pathOrName) const;

private:
    friend class Engine;
    friend class Object;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Object>> roots_;
};

enum class FramePhase { Input, Physics, Pointer, Tweens, Late, Render };

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that owns the scene graph now (the last one constructed and alive).
    static Engine& Get();
    static Engine* Current();

    // ---- Objects ----
    // A new active object at the root of the active scene (or under `parent`).
    Object* CreateObject(std::string name, Object* parent = nullptr);
    // A new object not yet in any scene: inactive in hierarchy, hooks wait until it is placed.
    std::unique_ptr<Object> CreateDetached(std::string name);
    // Places a detached object (and its subtree): under `parent`, or at the root of the active scene.
    // Hooks run in tree order for what is active.
    Object* Place(std::unique_ptr<Object> obj, Object* parent = nullptr);
    // Takes effect at the end of the frame (or after `delay` seconds of scaled time).
    void Destroy(Object* obj, float delay = 0);
    void Destroy(Component* c);
    void DestroyChildren(Object* obj);
    // Moves a root object (a child is detached first) to the persistent scene.
    void KeepAcrossScenes(Object* obj);
    // Clones an object and its subtree; references inside the subtree point to the clones.
    Object* Instantiate(const Object& original, Object* parent = nullptr);

    // ---- Scenes ----
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Scene sources: build index -> name + template JSON. The game registers its scenes.
    using SceneSource = std::function<std::optional<nlohmann::ordered_json>(int buildIndex, std::string& nameOut)>;
    void SetSceneSource(SceneSource src) { sceneSource_ = std::move(src); }
    // Loads at the next frame boundary (end of this frame).
    void LoadScene(int buildIndex);
    void ReloadActiveScene() { LoadScene(active_->buildIndex()); }
    bool sceneLoadPending() const { return pendingScene_.has_value(); }
    // Replace the active scene right now (tests and start-up).
    void LoadSceneNow(int buildIndex);
    // Run once a scene's objects are gone and before the next scene is built, so that caches can let go of
    // what only the old scene used.
    int AddSceneUnloadHook(std::function<void()> fn);
    void RemoveSceneUnloadHook(int id);
    // Searches active then persistent scene for a root-relative path or a name.
    Object* Find(std::string_view pathOrName) const;
    template <class T> T* FindComponent(bool includeInactive = false) const;
    template <class T> std::vector<T*> FindComponents(bool includeInactive = false) const;

    // ---- Frame ----
    // Advances one frame by `realDelta` seconds of real time (capped at 1/3 s).
    void Frame(float realDelta);
    // Tests: advance `frames` frames of `delta` seconds each.
    void Step(int frames = 1, float delta = 1.0f / 60.0f);
    // Runs `seconds` of frames at `delta`.
    void Run(float seconds, float delta = 1.0f / 60.0f);
    int AddSystem(FramePhase phase, std::function<void()> fn);
    void RemoveSystem(int id);
    bool inFrame() const { return inFrame_; }

    // ---- Application ----
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // ---- Scheduled calls by method name (scaled time unless asked, die with the component) ----
    void Schedule(Component* c, const std::string& method, float delay, float repeatRate = -1);
    // The same on unscaled time: it runs on while the time scale is 0 (a check that must lift a freeze).
    void ScheduleUnscaled(Component* c, const std::string& method, float delay, float repeatRate = -1);
    void CancelScheduled(Component* c, const std::string& method);
    void CancelAllScheduled(Component* c);
    bool IsScheduled(const Component* c, const std::string& method) const;
    bool IsAnyScheduled(const Component* c) const;

    // ---- Internal (used by Object/Component/routines) ----
    // Outside a frame, a destroy takes effect once the outermost hook dispatch returns, never while a tree
    // is being walked.
    void FlushIfIdle();
    struct HookScope {
        Engine* e;
        explicit HookScope(Engine* en) : e(en) {
            if (e) ++e->hookDepth_;
        }
        ~HookScope() {
            if (e && --e->hookDepth_ == 0) e->FlushIfIdle();
        }
        HookScope(const HookScope&) = delete;
        HookScope& operator=(const HookScope&) = delete;
    };
    void UpdateComponentState(Component& c);
    void OnObjectDeactivated(Object& o);
    void RegisterComponent(Component& c);
    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines(const Component* owner);
    bool IsRoutineRunning(RoutineHandle h) const;
    size_t routineCount() const { return routines_.size(); }

private:
    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        Routine::Handle handle;
        bool dead = false;
    };
    struct ScheduledCall {
        Ref<Component> target;
        std::string method;
        float remaining;
        float repeat;
        bool dead = false;
        bool unscaled = false;
    };
    struct TimedDestroy {
        Ref<Object> obj;
        float remaining;
    };
    struct System {
        int id;
        FramePhase phase;
        std::function<void()> fn;
    };

    void RunSystems(FramePhase p);
    void RunRoutines();
    bool Ready(Routine::Wait& w);
    void RunScheduled();
    void FinishFrame();
    void FinalizeDestroy(Object* obj);
    void FinalizeComponent(Component* c);
    void DestroySceneObjects(Scene& s);
    void DoLoadScene(int buildIndex);
    void CompactComponents();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    SceneSource sceneSource_;
    std::optional<int> pendingScene_;
    std::vector<Component*> components_;
    bool componentsDirty_ = false;
    std::vector<Object*> pendingDestroys_;
    std::vector<Component*> pendingComponentDestroys_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<RoutineEntry> routines_;
    uint64_t nextRoutineId_ = 1;
    std::vector<ScheduledCall> scheduled_;
    std::vector<std::shared_ptr<System>> systems_;  // shared so a running system may remove itself
    int nextSystemId_ = 1;
    std::vector<std::pair<int, std::function<void()>>> unloadHooks_;
    int nextUnloadHookId_ = 1;
    float fixedAccumulator_ = 0;
    bool inFrame_ = false;
    int hookDepth_ = 0;  // hooks running outside a frame: destroys wait until they return
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

template <class T> T* Engine::FindComponent(bool includeInactive) const {
    for (Scene* s : {active_.get(), persistent_.get()})
        for (Object* r : s->roots())
            if (includeInactive || r->activeSelf())
                if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}
template <class T> std::vector<T*> Engine::FindComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Scene* s : {active_.get(), persistent_.get()})
        for (Object* r : s->roots()) {
            if (!includeInactive && !r->activeSelf()) continue;
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
    return out;
}

// Shorthands over Engine::Get().
inline void Destroy(Object* o, float delay = 0) { Engine::Get().Destroy(o, delay); }
inline void Destroy(Component* c) { Engine::Get().Destroy(c); }

}  // namespace eng
