/*
 * Checks how events call their handlers: in the order they were added, from a snapshot taken when
 * the raise begins, past handlers that throw and owners that have been destroyed. Listener
 * components write to a log owned by the test, so the order of calls can be compared as a list of
 * strings. Handlers are added under an owner and a method, or under a null owner and a name, and
 * removed by the same pair.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/fixtures.h"

using namespace eng;

namespace {

struct Events : fx::EngineTest, ::testing::Test {};

// The test must set log before raising, and ev too if AddAnother or RemoveSelf is used; both start
// out null and are not checked.
struct Listener : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    Event<int>* ev = nullptr;
    void OnValue(int v) { log->push_back(tag + std::to_string(v)); }
    void AddAnother(int v) {
        log->push_back(tag + "+");
        ev->Add(this, &Listener::OnValue);
    }
    void RemoveSelf(int v) {
        log->push_back(tag + "-");
        ev->Remove(this, &Listener::RemoveSelf);
        ev->Remove(this, &Listener::OnValue);
    }
};

TEST_F(Events, SnapshotDispatchWhileHandlersAddAndRemoveThemselves) {
    std::vector<std::string> log;
    Event<int> ev;
    auto* a = engine.CreateObject("A")->AddComponent<Listener>();
    auto* b = engine.CreateObject("B")->AddComponent<Listener>();
    a->log = b->log = &log;
    a->ev = b->ev = &ev;
    a->tag = "a";
    b->tag = "b";
    ev.Add(a, &Listener::AddAnother);
    ev.Add(b, &Listener::OnValue);
    ev.Add(b, &Listener::RemoveSelf);
    ev.Raise(1);
    // Snapshot: a's new handler and b's removals do not affect this raise.
    std::vector<std::string> want = {"a+", "b1", "b-"};
    EXPECT_EQ(log, want);
    log.clear();
    // What the first raise changed shows now: a has gained OnValue and b has nothing left. The
    // OnValue added during this raise has to wait for the next.
    ev.Raise(2);
    want = {"a+", "a2"};
    EXPECT_EQ(log, want);
}

TEST_F(Events, DuplicatesAllowedRemoveTakesTheLastAndDeadOwnersAreSkipped) {
    std::vector<std::string> log;
    Event<int> ev;
    auto* a = engine.CreateObject("A")->AddComponent<Listener>();
    auto* b = engine.CreateObject("B")->AddComponent<Listener>();
    a->log = b->log = &log;
    a->tag = "a";
    b->tag = "b";
    ev.Add(a, &Listener::OnValue);
    ev.Add(b, &Listener::OnValue);
    ev.Add(a, &Listener::OnValue);
    // Leaves a, b. Removing the first entry instead would leave b, a, and the log would read b1,
    // a1.
    ev.Remove(a, &Listener::OnValue);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1"}));
    log.clear();
    engine.Destroy(&b->object());
    engine.Step(1);
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2"}));
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(Events, StaticEventWithFreeHandlers) {
    // The event outlives the test while two handlers hold a reference to the local n, so all of
    // them must be removed before returning.
    static Event<> changed;
    int n = 0;
    changed.Add({nullptr, "count"}, [&] { ++n; });
    changed.Add({nullptr, "throw"}, [] { throw std::runtime_error("x"); });
    changed.Add({nullptr, "count"}, [&] { ++n; });
    changed.Raise();
    // The handler that throws sits between the two counters: its exception becomes one logged
    // error and the second counter still runs.
    EXPECT_EQ(n, 2);
    EXPECT_EQ(logs.Errors().size(), 1u);
    changed.Remove({nullptr, "count"});
    changed.Remove({nullptr, "count"});
    changed.Remove({nullptr, "throw"});
    EXPECT_EQ(changed.Count(), 0u);
}

TEST_F(Events, EditorEventRuntimeListenersInOrder) {
    EditorEvent ev;
    std::vector<int> order;
    auto* r = engine.CreateObject("R")->AddComponent<fx::Recorder>();
    ev.AddListener({nullptr, "1"}, [&] { order.push_back(1); });
    ev.AddListener(r, &fx::Recorder::Hit);
    ev.AddListener({nullptr, "2"}, [&] { order.push_back(2); });
    ev.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_EQ(r->hits, 1);
    ev.RemoveListener(r, &fx::Recorder::Hit);
    ev.Invoke();
    EXPECT_EQ(r->hits, 1);
}

}  // namespace
