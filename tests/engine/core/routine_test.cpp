/*
 * Exercises coroutines that run on behalf of a component: how far they get at once, what lets each
 * wait go on, and what ends them early. StartRoutine runs the body up to its first wait, and Step
 * and Run drive the rest. The routines append to logs owned by the tests, so the number of entries
 * tells how far one got. They hold those logs by reference, so a log must outlive its routine.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/fixtures.h"

using namespace eng;

namespace {

struct Routines : fx::EngineTest, ::testing::Test {
    // Creates the owner on first use and hands out the same one for the rest of the test. The
    // cached pointer is not reset when a test destroys that object, so owner() must not be called
    // after that.
    Component* owner() {
        if (!owner_) owner_ = engine.CreateObject("Owner")->AddComponent<fx::Recorder>();
        return owner_;
    }
    Component* owner_ = nullptr;
};

Routine Steps(std::vector<std::string>& log, float wait, bool unscaled) {
    log.push_back("start");
    if (unscaled) co_await WaitUnscaled(wait);
    else co_await WaitSeconds(wait);
    log.push_back("after");
}

TEST_F(Routines, RunAtOnceUpToFirstWaitAndZeroWaitYieldsAFrame) {
    std::vector<std::string> log;
    StartRoutine(owner(), Steps(log, 0, false));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    engine.Step(1);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routines, ResumeOnFirstFrameWhoseAccumulatedTimeReachesTheWait) {
    std::vector<std::string> log;
    StartRoutine(owner(), Steps(log, 0.1f, false));
    // Neither number is exact in binary: five times 0.02f comes to just under 0.1f, so the sixth
    // frame is the first to reach the wait.
    engine.Step(5, 0.02f);
    EXPECT_EQ(log.size(), 1u);
    engine.Step(1, 0.02f);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(Routines, ScaledWaitsStandStillAtTimeScaleZeroUnscaledDoNot) {
    std::vector<std::string> scaled, unscaled;
    StartRoutine(owner(), Steps(scaled, 0.5f, false));
    StartRoutine(owner(), Steps(unscaled, 0.5f, true));
    Time::SetTimeScale(0);
    engine.Run(1.0f);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(unscaled.size(), 2u);
    Time::SetTimeScale(1);
    // The scaled wait made no progress during the stopped second, so it still needs its full 0.5
    // here.
    engine.Run(0.6f);
    EXPECT_EQ(scaled.size(), 2u);
}

TEST_F(Routines, EndOnDeactivateOrDestroyButNotOnDisable) {
    std::vector<std::string> a, b, c;
    Component* o = owner();
    StartRoutine(o, Steps(a, 0.1f, false));
    o->SetEnabled(false);
    engine.Run(0.2f);
    EXPECT_EQ(a.size(), 2u);  // a disabled component's routines go on

    StartRoutine(o, Steps(b, 0.1f, false));
    // Deactivating ends the routine for good; switching the object back on does not bring it back,
    // so the log stays at one entry.
    o->object().SetActive(false);
    o->object().SetActive(true);
    engine.Run(0.2f);
    EXPECT_EQ(b.size(), 1u);

    StartRoutine(o, Steps(c, 0.1f, false));
    engine.Destroy(&o->object());
    engine.Run(0.2f);
    EXPECT_EQ(c.size(), 1u);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(Routines, StopByHandleAndEmptyHandle) {
    std::vector<std::string> log;
    RoutineHandle h = StartRoutine(owner(), Steps(log, 0.1f, false));
    EXPECT_TRUE(IsRoutineRunning(h));
    StopRoutine(h);
    // An empty handle is accepted and does nothing.
    StopRoutine(RoutineHandle{});
    engine.Run(0.3f);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_FALSE(IsRoutineRunning(h));
}

Routine Child(std::vector<std::string>& log) {
    log.push_back("child");
    co_await WaitSeconds(0.1f);
    log.push_back("child done");
}
Routine Parent(std::vector<std::string>& log, bool& flag) {
    // Awaiting another routine runs it up to its own first wait straight away, and the parent goes
    // on in the frame in which the child finishes.
    co_await Child(log);
    log.push_back("parent");
    co_await WaitUntil([&] { return flag; });
    log.push_back("flag");
    co_await NextFrame();
    throw std::runtime_error("late failure");
}

TEST_F(Routines, NestedRoutinesPredicatesAndErrors) {
    std::vector<std::string> log;
    bool flag = false;
    StartRoutine(owner(), Parent(log, flag));
    EXPECT_EQ(log, std::vector<std::string>{"child"});
    engine.Run(0.15f);
    std::vector<std::string> want = {"child", "child done", "parent"};
    EXPECT_EQ(log, want);
    // The predicate reads the flag by reference and is asked again on the next frame, so one Step
    // is enough. The Step after that gets past NextFrame and reaches the throw.
    flag = true;
    engine.Step(1);
    EXPECT_EQ(log.back(), "flag");
    engine.Step(1);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_NE(logs.Errors()[0].find("late failure"), std::string::npos);
    // A routine that ends by an exception is logged once and dropped from the engine's count.
    EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(Routines, AsyncOperationWait) {
    auto op = std::make_shared<AsyncOperation>();
    std::vector<std::string> log;
    // The operation and the log are passed as parameters, not captured. A coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object, a temporary that is
    // gone by the time the routine resumes.
    StartRoutine(owner(), [](std::shared_ptr<AsyncOperation> op, std::vector<std::string>& log) -> Routine {
        co_await WaitFor(op);
        log.push_back("loaded");
    }(op, log));
    engine.Step(3);
    EXPECT_TRUE(log.empty());
    op->done = true;
    engine.Step(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused) {
    Component* o = owner();
    o->object().SetActive(false);
    std::vector<std::string> log;
    // On an inactive object not even the part before the first wait runs: the log stays empty, the
    // handle is empty and one error is logged.
    RoutineHandle h = StartRoutine(o, Steps(log, 0, false));
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(logs.Errors().size(), 1u);
}

}  // namespace
