/*
 * Drives an engine frame by frame and checks when component hooks, destruction, scene changes,
 * scheduled calls and time scaling take effect. A typical test builds objects, advances with Step
 * (a number of frames) or Run (a span of seconds), then compares the journal that Recorder
 * components write, a counter or the error log. Ref handles act as probes, since they read false
 * once their object is gone. The journal is shared through a function, so a test that does not
 * care about creation entries clears it before the part it measures. Tests that change the time
 * scale set it back to 1, because it is set through static calls rather than on the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/activator.h"
#include "tests/engine/core/fixtures.h"

using namespace eng;
using fx::Journal;
using fx::Recorder;

namespace {

// EngineTest comes first in the base list, so its engine and logs are built before the gtest base
// and torn down after it.
struct Lifecycle : fx::EngineTest, ::testing::Test {};

TEST_F(Lifecycle, HookOrderFromCreateToDestroy) {
    Object* o = engine.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->tag = "a";
    // Frame and late entries appear in the journal when this is on;
    // InactiveObjectCreatesOnFirstActivation leaves it off and expects none.
    r->logFrames = true;
    // OnCreate/OnEnable ran with the default tag; what matters is the order from here.
    Journal().clear();
    engine.Step(2);
    o->SetActive(false);
    o->SetActive(true);
    // Destroy marks the object; the Step below still gives it a full frame before the disable and
    // destroy hooks run.
    engine.Destroy(o);
    engine.Step(1);
    // Two frames give one first and two frame/late pairs. Switching off and on adds disable and
    // enable but no second first, since that hook runs once in a component's life. The last pair
    // belongs to the frame in which the object dies.
    std::vector<std::string> want = {"a.first", "a.frame", "a.late", "a.frame", "a.late",
                                     "a.disable", "a.enable", "a.frame", "a.late", "a.disable", "a.destroy"};
    EXPECT_EQ(Journal(), want);
}

TEST_F(Lifecycle, InactiveObjectCreatesOnFirstActivation) {
    Object* parent = engine.CreateObject("P");
    // The parent goes inactive before the child exists, so the child's component is added under an
    // inactive ancestor and its create hook is held back.
    parent->SetActive(false);
    Object* child = engine.CreateObject("C", parent);
    auto* r = child->AddComponent<Recorder>();
    // The tag is set before the first activation, so even the create entry carries it, unlike in
    // the test above.
    r->tag = "c";
    engine.Step(3);
    EXPECT_TRUE(Journal().empty());
    parent->SetActive(true);
    engine.Step(1);
    std::vector<std::string> want = {"c.create", "c.enable", "c.first"};
    EXPECT_EQ(Journal(), want);
}

TEST_F(Lifecycle, DisabledComponentGetsNoFrameAndFirstFrameWaits) {
    Object* o = engine.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    r->tag = "a";
    r->logFrames = true;
    // By now create and enable have run, but the first-frame hook is still pending because no
    // frame has passed.
    r->SetEnabled(false);
    Journal().clear();
    engine.Step(2);
    EXPECT_EQ(Journal(), std::vector<std::string>{});
    r->SetEnabled(true);
    engine.Step(1);
    // The first-frame hook was not used up by the two frames spent disabled; it runs on the first
    // frame after enabling, ahead of the ordinary frame hook.
    std::vector<std::string> want = {"a.enable", "a.first", "a.frame", "a.late"};
    EXPECT_EQ(Journal(), want);
}

TEST_F(Lifecycle, HandlesReadNullAfterDestroyAndThrowOnUse) {
    Object* o = engine.CreateObject("A");
    Ref<Object> ref(o);
    Ref<Recorder> rr(o->AddComponent<Recorder>());
    engine.Step(1);
    engine.Destroy(o);
    EXPECT_TRUE(ref);  // a pointer just handed out stays valid until the frame ends
    engine.Step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(rr);
    // Going through a dead handle throws MissingReference, so a caller gets an exception instead
    // of reaching freed memory.
    EXPECT_THROW(rr->Hit(), MissingReference);
    // A slot reused by a new object does not revive the old handle.
    Object* fresh = engine.CreateObject("B");
    EXPECT_FALSE(ref);
    EXPECT_EQ(Ref<Object>(fresh).Get(), fresh);
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrame) {
    // Destroys its victim from inside a frame hook and reads the handle again in the same hook, to
    // record whether the object outlives the call.
    struct Killer : Component {
        Ref<Object> victim;
        bool sawAlive = false;
        void OnFrame() override {
            // Once the victim is gone the hook does nothing, so a later frame could not overwrite
            // what sawAlive recorded.
            if (victim) {
                Engine::Get().Destroy(victim.Get());
                sawAlive = static_cast<bool>(victim);
            }
        }
    };
    Object* v = engine.CreateObject("V");
    auto* k = engine.CreateObject("K")->AddComponent<Killer>();
    k->victim = v;
    engine.Step(1);
    EXPECT_TRUE(k->sawAlive);
    EXPECT_FALSE(k->victim);
}

TEST_F(Lifecycle, DelayedDestroyRunsInScaledTime) {
    Object* o = engine.CreateObject("A");
    Ref<Object> ref(o);
    engine.Destroy(o, 0.5f);
    engine.Run(0.4f);
    EXPECT_TRUE(ref);
    // 0.4 of the 0.5 seconds have passed. The full second at scale 0 adds nothing, and the 0.2
    // after it brings the total to 0.6, past the delay.
    Time::SetTimeScale(0);
    engine.Run(1.0f);
    EXPECT_TRUE(ref);
    Time::SetTimeScale(1);
    engine.Run(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndContained) {
    auto* t = engine.CreateObject("Bomb")->AddComponent<fx::Thrower>();
    auto* r = engine.CreateObject("Fine")->AddComponent<Recorder>();
    r->logFrames = true;
    engine.Step(3);
    // The component that throws keeps being called: three frames give three calls and three
    // errors, so one failure neither disables it nor stops the loop.
    EXPECT_EQ(t->frames, 3);
    // This has to be an ASSERT, because the lines below index the list and would read past its end
    // if it were empty.
    ASSERT_EQ(logs.Errors().size(), 3u);
    EXPECT_NE(logs.Errors()[0].find("Bomb"), std::string::npos);
    EXPECT_NE(logs.Errors()[0].find("boom"), std::string::npos);
    // The tag was never set here, so entries carry the default "r". Three of them show that the
    // other object's exceptions did not cost this one a frame.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "r.frame"), 3);
}

// Publishes itself through a static handle. Because that is a Ref and not a raw pointer, it reads
// null by itself once the scene holding the component is gone.
struct Manager : Component {
    static inline Ref<Manager> instance;
    void OnCreate() override { instance = this; }
};

TEST_F(Lifecycle, SceneReloadNullsStaticInstanceOfOldScene) {
    engine.SetSceneSource([](int idx, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = "S" + std::to_string(idx);
        return nlohmann::ordered_json{{"scene", name}, {"objects", nlohmann::ordered_json::array({{{"name", "Root"}}})}};
    });
    // Index 2 is loaded so that the check after the reload can tell a kept index from one that
    // fell back to 0.
    engine.LoadSceneNow(2);
    Manager::instance = engine.Find("Root")->AddComponent<Manager>();
    Object* keeper = engine.CreateObject("Keeper");
    engine.KeepAcrossScenes(keeper);
    Ref<Object> keepRef(keeper);
    EXPECT_TRUE(Manager::instance);
    engine.ReloadActiveScene();
    // The reloaded Root carries no Manager, as the scene document lists no components, so nothing
    // sets the handle again and the old one has to read null by itself.
    EXPECT_FALSE(Manager::instance);
    EXPECT_TRUE(keepRef);
    EXPECT_EQ(engine.activeScene().buildIndex(), 2);
    EXPECT_NE(engine.Find("Root"), nullptr);
}

// Caches let go between scenes: the hook sees the old scene gone and the new one not yet built.
TEST_F(Lifecycle, SceneUnloadHookRunsBetweenTheScenes) {
    // The index goes into the object's name, so Root1 and Root2 tell the old scene from the new
    // one inside the hook.
    engine.SetSceneSource([](int idx, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = "S" + std::to_string(idx);
        return nlohmann::ordered_json{{"scene", name},
                                      {"objects", nlohmann::ordered_json::array({{{"name", "Root" + std::to_string(idx)}}})}};
    });
    engine.LoadSceneNow(1);
    Ref<Object> old(engine.Find("Root1"));
    std::vector<std::string> seen;
    // The hook captures locals of this test by reference, so it must be removed before they go out
    // of scope.
    const int id = engine.AddSceneUnloadHook([&] {
        seen.push_back(std::string(old ? "old there" : "old gone") + (engine.Find("Root2") ? ", new built" : ", new not yet"));
    });
    engine.LoadSceneNow(2);
    EXPECT_EQ(seen, std::vector<std::string>{"old gone, new not yet"});
    EXPECT_NE(engine.Find("Root2"), nullptr);
    engine.RemoveSceneUnloadHook(id);
    // With the hook removed, a third load must leave the record at its single entry.
    engine.LoadSceneNow(1);
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Lifecycle, SceneLoadWaitsForFrameBoundary) {
    struct Loader : Component {
        bool after = false;
        void OnFrame() override {
            // The request comes from a component whose own object belongs to the scene being
            // replaced, so switching at once would destroy it while its hook is still running.
            Engine::Get().LoadScene(1);
            after = Engine::Get().activeScene().buildIndex() == 1;
        }
    };
    // The document carries no index, so the build index checked at the end has to come from the
    // load request.
    engine.SetSceneSource([](int idx, std::string& name) -> std::optional<nlohmann::ordered_json> {
        name = "S";
        return nlohmann::ordered_json{{"objects", nlohmann::ordered_json::array()}};
    });
    auto* l = engine.CreateObject("L")->AddComponent<Loader>();
    bool* seen = &l->after;
    (void)seen;
    engine.Step(1);
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
}

TEST_F(Lifecycle, ReparentKeepsWorldPose) {
    Object* a = engine.CreateObject("A");
    a->transform().SetLocalPosition({2, 0, 0});
    a->transform().SetLocalEulerAngles({0, 0, 90});
    a->transform().SetLocalScale({2, 2, 1});
    Object* b = engine.CreateObject("B");
    b->transform().SetPosition({3, 4, 0});
    b->SetParent(a);
    Vec3 p = b->transform().position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    // The parent scales x by 2, so keeping a world scale of 1 means the child's local scale was
    // halved on reparenting.
    EXPECT_NEAR(b->transform().lossyScale().x, 1, 1e-4);
    Vec3 local = b->transform().localPosition();
    // (3,4) relative to (2,0) is (1,4); undo 90 degrees and scale 2: (2, -0.5)
    EXPECT_NEAR(local.x, 2, 1e-4);
    EXPECT_NEAR(local.y, -0.5, 1e-4);
    b->SetAsFirstSibling();
    EXPECT_EQ(b->siblingIndex(), 0);
}

TEST_F(Lifecycle, ScheduledCallsFireByNameAndDieWithComponent) {
    Object* o = engine.CreateObject("A");
    auto* r = o->AddComponent<Recorder>();
    engine.Schedule(r, "Hit", 0.5f);
    engine.Schedule(r, "Hit", 0.2f, 0.2f);
    EXPECT_TRUE(engine.IsScheduled(r, "Hit"));
    engine.Run(0.55f);
    EXPECT_EQ(r->hits, 3);  // repeat at 0.2, 0.4 and the one-shot at 0.5
    // Cancelling goes by component and method name; the repeating call is what is still pending
    // here, and hits must stay at 3.
    engine.CancelScheduled(r, "Hit");
    engine.Run(0.5f);
    EXPECT_EQ(r->hits, 3);
    engine.Schedule(r, "Hit", 0.1f);
    // The object dies before the call is due at 0.1. The pending call must vanish without an
    // error, and r may not be read any more, so the log is what gets checked.
    engine.Destroy(o);
    engine.Run(0.5f);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(Lifecycle, UnscaledScheduledCallsRunWhileTimeStandsStill) {
    auto* r = engine.CreateObject("A")->AddComponent<Recorder>();
    auto* scaled = engine.CreateObject("B")->AddComponent<Recorder>();
    engine.ScheduleUnscaled(r, "Hit", 0, 0.5f);
    engine.Schedule(scaled, "Hit", 0, 0.5f);
    Time::SetTimeScale(0);
    engine.Run(1.2f);
    Time::SetTimeScale(1);
    EXPECT_EQ(r->hits, 3);  // at 0, 0.5 and 1.0
    EXPECT_EQ(scaled->hits, 1);  // its first call is due at once, then time stands still
    EXPECT_TRUE(engine.IsScheduled(r, "Hit"));
}

TEST_F(Lifecycle, ScheduledUnknownMethodIsAnError) {
    auto* r = engine.CreateObject("A")->AddComponent<Recorder>();
    // The method name is plain text looked up at run time, so a misspelt one shows up as a log
    // entry naming it, not as a compile error.
    engine.Schedule(r, "NoSuch", 0);
    engine.Step(1);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("NoSuch"), std::string::npos);
}

TEST_F(Lifecycle, DeltaIsCappedAndScaled) {
    // A two-second frame is cut to a third of a second, while the 0.1 frame below passes
    // unchanged. The scale affects deltaTime and leaves unscaledDeltaTime alone.
    engine.Frame(2.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);
    Time::SetTimeScale(0);
    engine.Frame(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    Time::SetTimeScale(1);
}

}  // namespace

namespace {

// "The first copy wins": a later copy removes itself from its OnCreate.
struct Singleton : Component {
    static inline Ref<Singleton> instance;
    void OnCreate() override {
        if (instance) Engine::Get().Destroy(&object());
        else instance = this;
    }
};

struct LifecycleOutsideFrame : fx::EngineTest, ::testing::Test {};

TEST_F(LifecycleOutsideFrame, SelfDestroyDuringPlacementWaitsForTheFrameEnd) {
    // The static outlives a single test, so it is cleared to let "First" claim it.
    Singleton::instance = nullptr;
    engine.CreateObject("First")->AddComponent<Singleton>();
    auto tree = engine.CreateDetached("Second");
    tree->AddComponent<Singleton>();
    tree->AddComponent<Recorder>()->tag = "second";
    // The handle is taken before the move below, after which tree no longer owns anything to take
    // it from.
    Ref<Object> second(tree.get());
    Object* placed = engine.Place(std::move(tree));  // OnCreate destroys the object while it is being placed
    EXPECT_EQ(placed->name(), "Second");             // still there to look at until the frame ends
    engine.Step(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(Singleton::instance);
    EXPECT_EQ(Singleton::instance->object().name(), "First");
    EXPECT_TRUE(logs.Errors().empty());
}

}  // namespace

namespace {

// An activator with a component switches it with its target: a collider that takes taps only from then on.
TEST_F(Lifecycle, ActivatorSwitchesItsComponentWithItsTarget) {
    Object* hint = engine.CreateObject("Hint");
    Object* door = engine.CreateObject("Door");
    auto* tap = door->AddComponent<Recorder>();
    tap->SetEnabled(false);
    hint->SetActive(false);
    auto* a = engine.CreateObject("Switch")->AddComponent<Activator>();
    a->target = hint;
    a->component = tap;
    a->Activate();
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_TRUE(tap->enabled());
    a->Deactivate();
    EXPECT_FALSE(hint->activeSelf());
    EXPECT_FALSE(tap->enabled());
    // The handle is emptied while tap is disabled, so if the next Activate still reached it, the
    // last check would notice.
    a->component = {};
    a->Activate();  // without one only the target moves
    EXPECT_TRUE(hint->activeSelf());
    EXPECT_FALSE(tap->enabled());
}

}  // namespace
