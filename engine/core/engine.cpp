/*
 * Runs the world of objects: two scenes own the objects, while a flat component list, routines,
 * scheduled calls and destroy queues refer to them. Objects enter through Place, which registers
 * their components, and leave through FinalizeDestroy. Frame drives systems, component hooks,
 * routines and scheduled calls in a fixed order, then lets FinishFrame carry out what they asked
 * for. Stopping a routine, cancelling a call or destroying an object therefore only marks or
 * queues it, which keeps positions stable in the lists that Frame walks by index.
 */
#include "engine/core/engine.h"

#include <algorithm>
#include <chrono>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/template.h"

namespace eng {

namespace {
// Engines nest: each remembers the one before it in previous_ and puts it back when destroyed, so
// they must be destroyed in reverse order of creation.
Engine* g_current = nullptr;
}

namespace detail {
int64_t CurrentFrame() { return Time::frameCount(); }
}  // namespace detail

Scene::~Scene() = default;

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// For "A/B" each root named A is asked for B in turn, so a second root of the same name is still
// tried when the first has no match. A name without a slash matches roots first and only then goes
// to each root's own Find.
Object* Scene::Find(std::string_view p) const {
    size_t slash = p.find('/');
    std::string_view head = p.substr(0, slash);
    for (auto& r : roots_)
        if (r->name() == head) {
            if (slash == std::string_view::npos) return r.get();
            if (Object* o = r->Find(p.substr(slash + 1))) return o;
        }
    if (slash == std::string_view::npos)
        for (auto& r : roots_)
            if (Object* o = r->Find(p)) return o;
    return nullptr;
}

Engine::Engine() {
    previous_ = g_current;
    g_current = this;
    active_ = std::make_unique<Scene>("Untitled", -1);
    persistent_ = std::make_unique<Scene>("Persistent", -2);
    // Time is static, so its counters are reset here or they would carry on from an earlier
    // engine.
    Time::s_ = TimeState{};
}

Engine::~Engine() {
    // Coroutine frames go first, while the objects their locals may point to still exist.
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    inFrame_ = true;  // no hooks are delivered during teardown beyond OnDisable/OnDestroy
    DestroySceneObjects(*active_);
    DestroySceneObjects(*persistent_);
    active_.reset();
    persistent_.reset();
    // Restored last, so OnDisable and OnDestroy hooks run by the teardown above can still reach
    // this engine through Get().
    g_current = previous_;
}

// Throws without an engine; Current() returns null instead, for callers that can do without one.
Engine& Engine::Get() {
    if (!g_current) throw MissingReference("missing reference: no engine is running");
    return *g_current;
}
Engine* Engine::Current() { return g_current; }

// ---- Objects ------------------------------------------------------------------------------------

Object* Engine::CreateObject(std::string name, Object* parent) {
    return Place(CreateDetached(std::move(name)), parent);
}

// The result belongs to the caller and gets no frame hooks until Place takes it over.
std::unique_ptr<Object> Engine::CreateDetached(std::string name) { return std::make_unique<Object>(std::move(name)); }

// Takes ownership of a detached object and brings its whole subtree to life. The order matters:
// scene pointers, then registration, then the link into the tree, and activation last, so whatever
// activation triggers finds the object in its final place.
Object* Engine::Place(std::unique_ptr<Object> obj, Object* parent) {
    HookScope scope(this);
    Object* raw = obj.get();
    // A child follows its parent's scene, which may be the persistent one; an object without a
    // parent goes to the active scene.
    Scene* scene = parent ? parent->scene_ : active_.get();
    raw->parent_ = parent;
    std::function<void(Object*)> setScene = [&](Object* o) {
        o->scene_ = scene;
        for (auto& c : o->children_) setScene(c.get());
    };
    setScene(raw);
    // Components built detached (templates, clones) join the frame loop now, before any hook runs.
    std::function<void(Object*)> reg = [&](Object* o) {
        for (auto& c : o->components_) RegisterComponent(*c);
        for (auto& ch : o->children_) reg(ch.get());
    };
    reg(raw);
    if (parent) parent->children_.push_back(std::move(obj));
    else scene->roots_.push_back(std::move(obj));
    raw->MarkTransformDirty();
    raw->RefreshActive(parent ? parent->activeInHierarchy_ : true);
    return raw;
}

// Appends once per component, however often it is called. The order of this list is the order in
// which components get their frame hooks.
void Engine::RegisterComponent(Component& c) {
    if (c.registered_) return;
    c.registered_ = true;
    components_.push_back(&c);
}

// Brings a component's hooks in line with its current state. notifiedOn_ holds what the component
// was last told, so OnEnable and OnDisable alternate and calling this again without a change does
// nothing.
void Engine::UpdateComponentState(Component& c) {
    if (c.destroyed_ || !c.object_) return;
    HookScope scope(this);
    Object& o = *c.object_;
    if (!o.activeInHierarchy_) {
        if (c.notifiedOn_) {
            c.notifiedOn_ = false;
            GuardCall(&c, "OnDisable", [&] { c.OnDisable(); });
        }
        return;
    }
    // OnCreate waits until the object is first active in the hierarchy, but doesn't wait for the
    // component to be enabled: a disabled one gets OnCreate without OnEnable.
    if (!c.created_) {
        // Set before the call, so a nested update from inside OnCreate can't run it a second time.
        c.created_ = true;
        GuardCall(&c, "OnCreate", [&] { c.OnCreate(); });
        // OnCreate may itself have destroyed the component or switched the object off.
        if (c.destroyed_ || !o.activeInHierarchy_) return;
    }
    bool want = c.enabled_ && o.activeInHierarchy_;
    if (want != c.notifiedOn_) {
        c.notifiedOn_ = want;
        if (want) GuardCall(&c, "OnEnable", [&] { c.OnEnable(); });
        else GuardCall(&c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Ends the routines owned by components of this very object. They are only marked, because a
// routine may be switching off its own object and its frame can't be destroyed while it runs;
// FinishFrame frees it.
void Engine::OnObjectDeactivated(Object& o) {
    for (auto& r : routines_) {
        if (r.dead) continue;
        Component* c = r.owner.Get();
        if (!c || &c->object() == &o) r.dead = true;
    }
}

// A repeated request is ignored once the object is queued. A delayed one doesn't set
// destroyScheduled_, so a later call without delay still takes effect earlier.
void Engine::Destroy(Object* obj, float delay) {
    if (!obj || obj->destroyScheduled_) return;
    if (delay > 0) {
        timedDestroys_.push_back({obj, delay});
        return;
    }
    obj->destroyScheduled_ = true;
    pendingDestroys_.push_back(obj);
    FlushIfIdle();
}

void Engine::FlushIfIdle() {
    // Destroys always wait for the end of a frame (the next one, when asked between frames), so a pointer a
    // caller just got stays valid until then. Only a scene load asked between frames happens at once.
    if (!inFrame_ && hookDepth_ == 0 && pendingScene_) FinishFrame();
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyScheduled_) return;
    c->destroyScheduled_ = true;
    pendingComponentDestroys_.push_back(c);
    FlushIfIdle();
}

// Queues the direct children only; FinalizeDestroy takes their subtrees along.
void Engine::DestroyChildren(Object* obj) {
    if (!obj) return;
    for (Object* c : obj->children()) Destroy(c);
}

// Sends the closing hooks in order, OnDisable only if the component was last told it is on,
// OnDestroy only if OnCreate ran. The memory stays until the caller erases it.
void Engine::FinalizeComponent(Component* c) {
    if (c->destroyed_) return;
    if (c->notifiedOn_) {
        c->notifiedOn_ = false;
        GuardCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
    if (c->created_) GuardCall(c, "OnDestroy", [&] { c->OnDestroy(); });
    // Comes after the hooks, and the two stops come after that, so routines or calls started by
    // OnDestroy are ended as well.
    c->destroyed_ = true;
    StopAllRoutines(c);
    CancelAllScheduled(c);
    componentsDirty_ = true;
}

void Engine::FinalizeDestroy(Object* obj) {
    // Children first, then the object's own components; then the memory goes.
    std::function<void(Object*)> hooks = [&](Object* o) {
        o->destroyed_ = true;
        for (auto& ch : o->children_) hooks(ch.get());
        for (auto& c : o->components_) FinalizeComponent(c.get());
        o->activeInHierarchy_ = false;
    };
    // Hooks run while the object is still linked to its parent or scene, so OnDestroy can still
    // look around in the tree.
    hooks(obj);
    auto& list = obj->parent_ ? obj->parent_->children_ : obj->scene_->roots_;
    std::unique_ptr<Object> owned;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            owned = std::move(*it);
            list.erase(it);
            break;
        }
    // components_ holds plain pointers, so the destroyed ones must be dropped before owned.reset()
    // frees them.
    CompactComponents();
    owned.reset();
}

void Engine::CompactComponents() {
    if (!componentsDirty_) return;
    components_.erase(std::remove_if(components_.begin(), components_.end(), [](Component* c) { return c->destroyed_; }),
                      components_.end());
    componentsDirty_ = false;
}

void Engine::DestroySceneObjects(Scene& s) {
    // Reads the list afresh on each pass, because FinalizeDestroy erases from it and a hook may
    // add a new root, which then goes too. The last root is destroyed first.
    while (!s.roots_.empty()) {
        Object* r = s.roots_.back().get();
        FinalizeDestroy(r);
    }
}

void Engine::KeepAcrossScenes(Object* obj) {
    if (!obj || obj->scene_ == persistent_.get()) return;
    // Only roots can be moved between scenes, so a child leaves its parent first.
    if (obj->parent_) obj->SetParent(nullptr, true);
    auto& list = obj->scene_->roots_;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == obj) {
            auto owned = std::move(*it);
            list.erase(it);
            std::function<void(Object*)> setScene = [&](Object* o) {
                o->scene_ = persistent_.get();
                for (auto& c : o->children_) setScene(c.get());
            };
            // The subtree's scene pointers must change along with the list, since FinalizeDestroy
            // looks for a root in the list of its own scene_.
            setScene(obj);
            persistent_->roots_.push_back(std::move(owned));
            return;
        }
}

Object* Engine::Instantiate(const Object& original, Object* parent) {
    auto clone = CloneDetached(original);
    if (!clone) return nullptr;
    return Place(std::move(clone), parent);
}

// ---- Scenes -------------------------------------------------------------------------------------

void Engine::LoadScene(int buildIndex) {
    // Holds one index, so the last request before the load wins.
    pendingScene_ = buildIndex;
    FlushIfIdle();
}

// Doesn't wait for the end of the frame: after a successful load, pointers into the old active
// scene are invalid as soon as this returns.
void Engine::LoadSceneNow(int buildIndex) { DoLoadScene(buildIndex); }

int Engine::AddSceneUnloadHook(std::function<void()> fn) {
    const int id = nextUnloadHookId_++;
    unloadHooks_.emplace_back(id, std::move(fn));
    return id;
}

void Engine::RemoveSceneUnloadHook(int id) {
    std::erase_if(unloadHooks_, [id](const auto& h) { return h.first == id; });
}

// Replaces the active scene and leaves the persistent one alone. The document is fetched before
// anything is torn down, so when it can't be had the current scene stays as it was.
void Engine::DoLoadScene(int buildIndex) {
    std::string name = "Scene" + std::to_string(buildIndex);
    std::optional<nlohmann::ordered_json> doc;
    if (sceneSource_) doc = sceneSource_(buildIndex, name);
    if (!doc) {
        log::Error("scene " + std::to_string(buildIndex) + " could not be loaded");
        return;
    }
    // Routines of the old scene end with it.
    bool wasInFrame = inFrame_;
    // Makes FlushIfIdle hold back a further load requested by the hooks below, which would
    // otherwise start inside this one.
    inFrame_ = true;
    DestroySceneObjects(*active_);
    // Swapped before the loader runs, because Place puts objects without a parent into active_.
    // The unload hooks thus see the old objects gone and the new ones not yet built.
    active_ = std::make_unique<Scene>(name, buildIndex);
    auto hooks = unloadHooks_;  // a hook may remove itself
    for (auto& [id, fn] : hooks) GuardCall(nullptr, "scene unload", fn);
    TemplateLoader loader;
    loader.Instantiate(*doc, name, nullptr);
    inFrame_ = wasInFrame;
}

Object* Engine::Find(std::string_view p) const {
    if (Object* o = active_->Find(p)) return o;
    return persistent_->Find(p);
}

// ---- Frame --------------------------------------------------------------------------------------

int Engine::AddSystem(FramePhase phase, std::function<void()> fn) {
    int id = nextSystemId_++;
    systems_.push_back(std::make_shared<System>(System{id, phase, std::move(fn)}));
    return id;
}

void Engine::RemoveSystem(int id) {
    std::erase_if(systems_, [id](const std::shared_ptr<System>& s) { return s->id == id; });
}

void Engine::RunSystems(FramePhase p) {
    // Goes by index because a system may add others, which can move the vector's storage.
    for (size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i]->phase == p) {
            std::shared_ptr<System> keep = systems_[i];  // a system may remove itself
            GuardCall(nullptr, "system", keep->fn);
        }
}

void Engine::Frame(float realDelta) {
    inFrame_ = true;
    // Limits the step after a long stall to kMaxDelta; only realtime below takes in the full
    // realDelta.
    float ud = std::clamp(realDelta, 0.0f, Time::kMaxDelta);
    auto& t = Time::s_;
    t.unscaledDelta = ud;
    t.delta = ud * t.timeScale;
    t.unscaledTime += ud;
    t.time += t.delta;
    t.realtime += realDelta;
    ++t.frameCount;

    RunSystems(FramePhase::Input);

    // Time left over is kept: a delta worth 2.5 fixed steps runs two now and carries half a step
    // into the next frame. With timeScale 0 nothing is added, so fixed steps stop while OnFrame
    // goes on.
    fixedAccumulator_ += t.delta;
    int steps = 0;
    while (fixedAccumulator_ >= Time::kFixedDelta && steps < 20) {
        fixedAccumulator_ -= Time::kFixedDelta;
        ++steps;
        // The count is taken before the loop, so components registered by a hook wait for a later
        // pass. The index stays valid even if the vector grows.
        size_t n = components_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            // started_ is set further down, so a component's first OnFixedStep comes no earlier
            // than the frame after its OnFirstFrame.
            if (c->started_ && c->isActiveAndEnabled()) GuardCall(c, "OnFixedStep", [&] { c->OnFixedStep(); });
        }
    }
    // At the cap of 20 steps the remaining backlog is dropped, or one slow frame would burden the
    // following ones.
    if (steps == 20) fixedAccumulator_ = 0;

    RunSystems(FramePhase::Physics);
    RunSystems(FramePhase::Pointer);

    // A pass of its own, so components that start in this frame have all had OnFirstFrame before
    // the first OnFrame is sent. One created during this pass starts next frame.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            GuardCall(c, "OnFirstFrame", [&] { c->OnFirstFrame(); });
        }
    }
    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) GuardCall(c, "OnFrame", [&] { c->OnFrame(); });
    }

    RunRoutines();
    RunScheduled();

    RunSystems(FramePhase::Tweens);

    n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->started_ && c->isActiveAndEnabled()) GuardCall(c, "OnLateFrame", [&] { c->OnLateFrame(); });
    }
    RunSystems(FramePhase::Late);

    // Before rendering, so destroyed objects are no longer drawn. A scene loaded here is rendered
    // once before its components get OnFirstFrame.
    FinishFrame();
    RunSystems(FramePhase::Render);
    inFrame_ = false;
}

void Engine::Step(int frames, float delta) {
    for (int i = 0; i < frames; ++i) Frame(delta);
}

void Engine::Run(float seconds, float delta) {
    // The small subtraction absorbs rounding: a quotient of 10.00001 gives 10 frames instead of
    // 11, while 10.5 still gives 11. delta must be above zero.
    int frames = static_cast<int>(std::ceil(seconds / delta - 1e-4f));
    Step(frames, delta);
}

// Carries out the queued work in a fixed order: timed destroys that are due, components, objects,
// the pending scene, then dead routines and calls.
void Engine::FinishFrame() {
    // Timed destroys count down in scaled time.
    if (!timedDestroys_.empty() && inFrame_) {
        for (auto& d : timedDestroys_) d.remaining -= Time::deltaTime();
        // Copied first, since the erase below removes exactly the entries that still have to be
        // handled.
        auto due = timedDestroys_;
        std::erase_if(timedDestroys_, [](const TimedDestroy& d) { return d.remaining <= 0 || !d.obj; });
        for (auto& d : due)
            if (d.remaining <= 0)
                if (Object* o = d.obj.Get())
                    if (!o->destroyScheduled_) {
                        o->destroyScheduled_ = true;
                        pendingDestroys_.push_back(o);
                    }
    }
    // Destroys can cascade (OnDestroy destroying more): loop until quiet.
    for (int guard = 0; guard < 64 && (!pendingDestroys_.empty() || !pendingComponentDestroys_.empty()); ++guard) {
        // The queue is moved out, so hooks can add to the emptied one, which the next round picks
        // up. After 64 rounds the rest waits for the next frame.
        auto comps = std::move(pendingComponentDestroys_);
        pendingComponentDestroys_.clear();
        for (Component* c : comps) {
            // The component may already be gone with its object.
            bool alive = false;
            // Compares addresses only: c may already have been freed, so it can't be read until it
            // is found in components_.
            for (Component* k : components_)
                if (k == c) alive = true;
            if (!alive || c->destroyed_) continue;
            FinalizeComponent(c);
            Object& o = c->object();
            for (auto it = o.components_.begin(); it != o.components_.end(); ++it)
                if (it->get() == c) {
                    // Has to come before the erase, which frees the component that components_
                    // still points to.
                    CompactComponents();
                    o.components_.erase(it);
                    break;
                }
        }
        auto objs = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        // Destroying a parent frees its children, which may be queued too. A Ref turns empty then,
        // where the plain pointer would dangle.
        std::vector<Ref<Object>> refs(objs.begin(), objs.end());
        for (auto& r : refs)
            if (Object* o = r.Get()) FinalizeDestroy(o);
    }
    CompactComponents();
    if (pendingScene_) {
        int idx = *pendingScene_;
        // Cleared before the load, so a load requested by the new scene's own hooks is kept for
        // the next frame's end.
        pendingScene_.reset();
        DoLoadScene(idx);
    }
    // The place where stopped and finished routines give back their coroutine frames, outside
    // RunRoutines, so none of them is running.
    std::erase_if(routines_, [](const RoutineEntry& r) {
        if (r.dead && r.handle) r.handle.destroy();
        return r.dead;
    });
    std::erase_if(scheduled_, [](const ScheduledCall& s) { return s.dead || !s.target; });
}

// ---- Application hooks --------------------------------------------------------------------------

void Engine::SendAppPause(bool paused) {
    // Walks a copy, because a hook may register components and so move the list. Focus and quit
    // below do the same.
    auto list = components_;
    for (Component* c : list)
        if (!c->destroyed_ && c->isActiveAndEnabled()) GuardCall(c, "OnAppPause", [&] { c->OnAppPause(paused); });
}
void Engine::SendAppFocus(bool focused) {
    auto list = components_;
    for (Component* c : list)
        if (!c->destroyed_ && c->isActiveAndEnabled()) GuardCall(c, "OnAppFocus", [&] { c->OnAppFocus(focused); });
}
void Engine::SendAppQuit() {
    auto list = components_;
    for (Component* c : list)
        if (!c->destroyed_ && c->isActiveAndEnabled()) GuardCall(c, "OnAppQuit", [&] { c->OnAppQuit(); });
}

// ---- Routines -----------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!owner || owner->destroyed_ || !owner->object_ || !owner->object().activeInHierarchy()) {
        log::Error(std::string("cannot start a routine on ") + (owner && owner->object_ ? owner->object().path() : "a missing object") +
                   ": the object is inactive");
        h.destroy();
        return {};
    }
    uint64_t id = nextRoutineId_++;
    // Runs at once up to its first wait.
    GuardCall(owner, "routine", [&] {
        h.resume();
        // The coroutine keeps its exception in the promise; rethrowing it here hands it to
        // GuardCall together with the owner.
        if (h.promise().error) std::rethrow_exception(h.promise().error);
    });
    // A routine that finished without waiting is not stored. Its handle still has an id, but
    // IsRoutineRunning gives false for it.
    if (h.done()) {
        h.destroy();
        return {id};
    }
    routines_.push_back({id, Ref<Component>(owner), h, false});
    return {id};
}

void Engine::StopRoutine(RoutineHandle h) {
    if (!h) return;
    for (auto& r : routines_)
        if (r.id == h.id) r.dead = true;
}

// Also marks routines whose owner reference has gone empty, since no component is left to stop
// them.
void Engine::StopAllRoutines(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner.Get() == owner || !r.owner) r.dead = true;
}

bool Engine::IsRoutineRunning(RoutineHandle h) const {
    for (auto& r : routines_)
        if (r.id == h.id && !r.dead) return true;
    return false;
}

// Checks whether a wait is over and moves its clock on, so it must be called just once per frame
// for each wait.
bool Engine::Ready(Routine::Wait& w) {
    using K = Routine::WaitKind;
    if (w.kind == K::Child) {
        // The nested routine advances on the caller's turn.
        Routine::Handle c = w.child;
        if (!c || c.done()) return true;
        // Recurses to the innermost routine. When the child finishes, true is returned at once, so
        // the caller goes on in the same frame.
        if (Ready(c.promise().wait)) {
            c.resume();
            if (c.done()) return true;
        }
        return false;
    }
    // A wait can't end in its startFrame, and that frame's delta isn't counted. With startFrame
    // 10, a 0.25 s wait at 0.1 s per frame reaches 0.1, 0.2 and 0.3 and ends in frame 13.
    if (Time::frameCount() <= w.startFrame) return false;
    switch (w.kind) {
        case K::None:
        case K::NextFrame: return true;
        case K::Scaled:
            w.elapsed += Time::deltaTime();
            return w.elapsed >= w.seconds;
        case K::Unscaled:
            w.elapsed += Time::unscaledDeltaTime();
            return w.elapsed >= w.seconds;
        // An Until without a function, like an Async without an operation, counts as ready.
        case K::Until: return !w.until || w.until();
        case K::Async: return !w.op || w.op->done;
        case K::Child: return true;
    }
    return true;
}

void Engine::RunRoutines() {
    // Routines started during the loop have already run to their first wait, so they are left for
    // the next frame.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].dead) continue;
        Component* owner = routines_[i].owner.Get();
        // An inactive owner ends the routine for good; it doesn't resume when the object is
        // switched on again.
        if (!owner || owner->destroyed_ || !owner->object().activeInHierarchy()) {
            routines_[i].dead = true;
            continue;
        }
        // A copy, because resuming may start another routine and move the storage of routines_.
        Routine::Handle h = routines_[i].handle;
        bool ready = false;
        GuardCall(owner, "routine wait", [&] { ready = Ready(h.promise().wait); });
        if (!ready) continue;
        bool ok = GuardCall(owner, "routine", [&] {
            h.resume();
            if (h.promise().error) std::rethrow_exception(h.promise().error);
        });
        if (!ok || h.done()) routines_[i].dead = true;
    }
}

// ---- Scheduled calls ----------------------------------------------------------------------------

void Engine::Schedule(Component* c, const std::string& method, float delay, float repeatRate) {
    if (!c) return;
    // A negative delay counts as 0 and fires at the next RunScheduled. A repeatRate of 0 or less
    // means a single call.
    scheduled_.push_back({Ref<Component>(c), method, std::max(0.0f, delay), repeatRate, false});
}

void Engine::ScheduleUnscaled(Component* c, const std::string& method, float delay, float repeatRate) {
    if (!c) return;
    // The last flag selects unscaled time, so the call still comes when timeScale is 0.
    scheduled_.push_back({Ref<Component>(c), method, std::max(0.0f, delay), repeatRate, false, true});
}

// Marks each matching entry, as the same method may be scheduled several times; FinishFrame
// removes them.
void Engine::CancelScheduled(Component* c, const std::string& method) {
    for (auto& s : scheduled_)
        if (s.target.Get() == c && s.method == method) s.dead = true;
}

void Engine::CancelAllScheduled(Component* c) {
    for (auto& s : scheduled_)
        if (s.target.Get() == c || !s.target) s.dead = true;
}

bool Engine::IsScheduled(const Component* c, const std::string& method) const {
    for (auto& s : scheduled_)
        if (!s.dead && s.target.Get() == c && s.method == method) return true;
    return false;
}

bool Engine::IsAnyScheduled(const Component* c) const {
    for (auto& s : scheduled_)
        if (!s.dead && s.target.Get() == c) return true;
    return false;
}

void Engine::RunScheduled() {
    size_t n = scheduled_.size();
    for (size_t i = 0; i < n; ++i) {
        if (scheduled_[i].dead) continue;
        scheduled_[i].remaining -= scheduled_[i].unscaled ? Time::unscaledDeltaTime() : Time::deltaTime();
        if (scheduled_[i].remaining > 0) continue;
        Component* c = scheduled_[i].target.Get();
        if (!c || c->destroyed_) {
            scheduled_[i].dead = true;
            continue;
        }
        // Copied because the called method may schedule more calls and move the vector.
        std::string method = scheduled_[i].method;
        // Adding keeps the overshoot: with a repeat of 1 s and -0.03 remaining, the next call is
        // due in 0.97 s, so the rhythm doesn't drift. It is done before the call, so a method can
        // cancel its own repeat.
        if (scheduled_[i].repeat > 0) scheduled_[i].remaining += scheduled_[i].repeat;
        else scheduled_[i].dead = true;
        GuardCall(c, "scheduled call", [&] {
            if (!InvokeMethod(*c, method))
                log::Error("scheduled call: " + c->object().path() + " has no method '" + method + "'");
        });
    }
}

// ---- Free functions -----------------------------------------------------------------------------

RoutineHandle StartRoutine(Component* owner, Routine routine) {
    return Engine::Get().StartRoutine(owner, std::move(routine));
}
void StopRoutine(RoutineHandle h) {
    if (Engine* e = Engine::Current()) e->StopRoutine(h);
}
void StopAllRoutines(Component* owner) {
    if (Engine* e = Engine::Current()) e->StopAllRoutines(owner);
}
bool IsRoutineRunning(RoutineHandle h) {
    Engine* e = Engine::Current();
    return e && e->IsRoutineRunning(h);
}

}  // namespace eng
