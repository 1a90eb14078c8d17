// The shared step rules: the finish policies and the delay they give the next step, counters after the step
// is done, the hint-outline rule, the step-end guard, fixed step numbers, the input forms, the style presets
// and the view swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/camera.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/camera_follow.h"
#include "levels/common/step_kit.h"
#include "shell/camera_controller.h"
#include "shell/level_data.h"
#include "shell/statics.h"

namespace {

using shine::BasicDrag;
using shine::steps::StepKit;
using shine::steps::ToolStep;

// A level with a counted step 1, a wiping step 3 (there is no step 2), an unguarded step 3B and a last
// step 4: its step table numbers them k 1, 2, 3, 4.
class KitLevel : public shine::LevelData {
    ENG_COMPONENT(KitLevel, shine::LevelData)
public:
    // The kit keeps the default style here; a test that needs another preset assigns it through
    // kit.style().
    KitLevel() : kit(*this) {}
    eng::Ref<BasicDrag> tool;
    int pieces = 0, total = 3;
    bool step1Done = false, step3Done = false, step4Done = false;
    int doneCalls = 0, hintOn = 0, hintOff = 0;
    StepKit kit;

    // CountPiece returns true only on the call that reaches the total, and sets step1Done itself.
    // With total 3, calls one and two return false, the third returns true and asks for the
    // finish, and a fourth returns false and leaves pieces at 3, so the finish is asked for once.
    void Piece() {
        if (kit.CountPiece(pieces, total, step1Done)) kit.FinishOnRelease(tool.Get(), this, &KitLevel::Step1Done);
    }
    void Step1Done() {
        ++doneCalls;
        // CountPiece has already set step1Done by the time this runs, and EndTool does nothing
        // when its flag is already true. A fresh flag lets the step end; doneCalls shows whether
        // the method itself ran more than once.
        bool once = false;
        kit.EndTool(once, Tool(1), "StartStep3", {.reframe = true});
    }
    void StartStep3() { kit.StartTool(Tool(2), shine::steps::In(0, 0)); }
    void Step3Done() { kit.EndTool(step3Done, Tool(2), "StartStep4", {.reframe = true, .delay = 0.5f}); }
    // There is no done flag on this path, so each call sends the event for k 3 again.
    void Step3BDone() { kit.StepEvent(3); }
    void StartStep4() {}
    void Step4Done() {
        // EndTool returns true only for the call that really ends the step, so a repeated call
        // does not schedule the level's completion again. The null name means that no next step is
        // scheduled.
        if (kit.EndTool(step4Done, Tool(4), nullptr)) kit.ScheduleLevelComplete(1);
    }
    void HintOff() { ++hintOff; }
    void HintOn() { ++hintOn; }
    // The number is given by the caller and not counted up at run time: k 2 gives the event
    // Kit_Step2_Comp even though the method that ends it is called Step3Done.
    ToolStep Tool(int k) const {
        ToolStep s;
        s.tool = tool;
        s.k = k;
        return s;
    }
    // Steps are scheduled by name, so a method whose name is handed to the kit as a string has to
    // be listed here. The hint handlers are passed as member pointers and need no entry.
    static void Reflect(eng::TypeBuilder<KitLevel>& t) {
        t.Method("Step1Done", &KitLevel::Step1Done)
            .Method("StartStep3", &KitLevel::StartStep3)
            .Method("Step3Done", &KitLevel::Step3Done)
            .Method("StartStep4", &KitLevel::StartStep4)
            .Method("Step4Done", &KitLevel::Step4Done);
    }
};

// One level with one draggable child, and the ids of the analytics events collected in events in
// the order they were sent.
class StepKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Once per process: a component caches its type on first use, so its entry must not be replaced.
        static const bool registered = [] {
            eng::RegisterCoreTypes();
            eng::RegisterPhysicsTypes();
            auto& r = eng::TypeRegistry::Instance();
            r.Register<BasicDrag>();
            r.Register<KitLevel>();
            r.Register<shine::CameraController>();
            r.Register<shine::Vorn_CameraFollow>();
            return true;
        }();
        (void)registered;
        // Outside the once-only block because the engine is a member of the fixture and so is new
        // for each test, while the type registry lasts for the whole process.
        eng::tween::Install(engine);
        eng::Object* root = engine.CreateObject("Level");
        level = root->AddComponent<KitLevel>();
        level->levelName = "Kit";
        eng::Object* t = engine.CreateObject("Tool", root);
        t->AddComponent<eng::Collider2D>();
        drag = t->AddComponent<BasicDrag>();
        // SetInput switches this collider together with canDrag, so the field has to be filled
        // before a step starts or ends.
        drag->thisCollider = t->GetComponent<eng::Collider2D>();
        level->tool = drag;
        engine.Step(2);
        // Set after the first two frames, so events holds only what the test itself causes.
        shine::Statics::SetBackend([this](const shine::AnalyticsEvent& e) { events.push_back(e.id); });
    }
    // The backend is static and its lambda holds this fixture's pointer, so it has to go before
    // the fixture does.
    void TearDown() override { shine::Statics::SetBackend(nullptr); }

    eng::Engine engine;
    eng::LogCapture log;
    // Both pointers refer to components that live in the engine; they must not be used once the
    // level's object is destroyed.
    KitLevel* level = nullptr;
    BasicDrag* drag = nullptr;
    std::vector<std::string> events;
};

TEST_F(StepKitTest, LastPieceWhileHeldEndsTheStepAtTheReleaseNotBefore) {
    // The flag stands in for a finger on the tool: the kit reads it at the moment the last piece
    // is counted to choose between ending now and waiting.
    drag->isDragging = true;
    for (int i = 0; i < 3; ++i) level->Piece();
    EXPECT_TRUE(level->step1Done);
    EXPECT_EQ(level->doneCalls, 0);
    // Half a minute of nothing would change as little as these 30 frames: only the release event
    // ends the step, not the passing of time.
    engine.Step(30);
    EXPECT_EQ(level->doneCalls, 0);
    drag->isDragging = false;
    // The listener runs inside Raise, so the result is checked without stepping the engine.
    drag->OnMouseUpEvent.Raise();
    EXPECT_EQ(level->doneCalls, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Kit_Step1_Comp"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StepKitTest, LastPieceWithNothingHeldEndsTheStepAtOnce) {
    // The third call finds the tool not held and runs Step1Done before it returns, so no frame is
    // needed.
    for (int i = 0; i < 3; ++i) level->Piece();
    EXPECT_EQ(level->doneCalls, 1);
    EXPECT_FALSE(drag->canDrag);  // the step's teardown switched the tool's input off
}

TEST_F(StepKitTest, CounterCalledAfterItsStepIsDoneChangesNothing) {
    for (int i = 0; i < 3; ++i) level->Piece();
    level->Piece();
    level->Piece();
    EXPECT_EQ(level->pieces, 3);
    EXPECT_EQ(level->doneCalls, 1);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(StepKitTest, StepEndReachedTwiceReportsAndSchedulesOnce) {
    level->Step3Done();
    level->Step3Done();
    // Step3Done passes k 2, hence Step2 in the id; the second call stops at step3Done and sends
    // nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"Kit_Step2_Comp"}));
    EXPECT_TRUE(engine.IsScheduled(level, "StartStep4"));
    // The start was scheduled 0.5 s ahead, so one second is enough for it to run and leave the
    // schedule.
    engine.Run(1);
    EXPECT_FALSE(engine.IsScheduled(level, "StartStep4"));
}

TEST_F(StepKitTest, EachStepSendsItsOwnNumberWhateverRanBefore) {
    for (int i = 0; i < 3; ++i) level->Piece();  // Step1Done, then StartStep3 by name after 1 s
    engine.Run(1.5f);
    level->Step3Done();
    level->Step3BDone();
    level->Step3BDone();  // an unguarded done method fired twice repeats its own number only
    engine.Run(1);
    level->Step4Done();
    EXPECT_EQ(events, (std::vector<std::string>{"Kit_Step1_Comp", "Kit_Step2_Comp", "Kit_Step3_Comp",
                                                "Kit_Step3_Comp", "Kit_Step4_Comp"}));
    // No time runs after Step4Done, so the completion, due in 1 s, must still be waiting.
    EXPECT_TRUE(engine.IsScheduled(level, "LevelComplete"));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StepKitTest, AStepWithoutItsNumberIsAnErrorAndSendsNothing) {
    // Zero counts as a number that was not given: the kit logs one error and sends no event, so a
    // wrong id never reaches the analytics.
    level->kit.StepEvent(0);
    EXPECT_TRUE(events.empty());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Kit"), std::string::npos);
}

TEST_F(StepKitTest, ToolSlidesInAndTakesInputOnlyOnArrival) {
    drag->canDrag = false;
    level->StartStep3();
    EXPECT_FALSE(drag->canDrag);
    // The two runs bracket the arrival: input is still off after 0.3 s and on by 0.7 s, so a
    // player cannot grab the tool while it is sliding.
    engine.Run(0.3f);
    EXPECT_FALSE(drag->canDrag);
    engine.Run(0.4f);
    EXPECT_TRUE(drag->canDrag);
    EXPECT_NEAR(drag->transform().localPosition().x, 0, 1e-4);
}

TEST_F(StepKitTest, HintHandlersStayUnlessTheStyleTakesThemOff) {
    for (bool remove : {false, true}) {
        level->kit.style().removeHintHandlers = remove;
        // Both passes share one level. Without this reset the second Step3Done would stop at its
        // guard and never reach the code that takes the handlers off.
        level->step3Done = false;
        level->hintOn = level->hintOff = 0;
        level->kit.HookHints(drag, level, &KitLevel::HintOff, &KitLevel::HintOn);
        level->Step3Done();
        drag->OnMouseDownEvent.Raise();
        drag->OnMouseUpEvent.Raise();
        EXPECT_EQ(level->hintOff, remove ? 0 : 1) << "remove=" << remove;
        EXPECT_EQ(level->hintOn, remove ? 0 : 1) << "remove=" << remove;
        // With remove=false the handlers outlive the step, so they are taken off here to keep them
        // from adding to the counts of the next pass.
        level->kit.UnhookHints(drag, level, &KitLevel::HintOff, &KitLevel::HintOn);
    }
}

struct HintCase {
    int total;
    std::vector<int> pulsingCounts;  // counts after which a release pulses the outlines
};

// A release pulses when more than half of the pieces are done but not all. Of 7 that is 4, 5 and
// 6; of 4 only 3, since 2 is exactly half; of 2 nothing, since 1 is exactly half and 2 is the
// last.
TEST(HintRule, PulsesPastHalfAndNeverAfterTheLastPiece) {
    const HintCase cases[] = {
        {7, {4, 5, 6}},
        {5, {3, 4}},
        {4, {3}},
        {2, {}},
        {1, {}},  // a one-piece step never pulses
    };
    for (const auto& c : cases) {
        std::vector<int> got;
        // The loop goes one past the total to show that a count beyond it does not pulse either.
        for (int count = 0; count <= c.total + 1; ++count)
            if (shine::steps::HalfDoneHint(count, c.total)) got.push_back(count);
        EXPECT_EQ(got, c.pulsingCounts) << "total " << c.total;
    }
}

}  // namespace

namespace finish {

using shine::steps::StepStyle;

// One counted step finished by each policy, in the style of the later levels (1 s to the next step, 0.5 s
// after a finish on the release).
class FinishLevel : public shine::LevelData {
    ENG_COMPONENT(FinishLevel, shine::LevelData)
public:
    FinishLevel() : kit(*this, StepStyle::Script()) {}
    eng::Ref<BasicDrag> tool;
    bool step1Done = false;
    int doneCalls = 0;
    StepKit kit;
    // No counter sets step1Done in this level, so the member itself can serve as EndTool's guard.
    // EndTool gets no delay here, so the wait before StartStep2 comes from the style and from the
    // way the step was finished.
    void Step1Done() {
        ++doneCalls;
        ToolStep s;
        s.tool = tool;
        s.k = 1;
        kit.EndTool(step1Done, s, "StartStep2");
    }
    void StartStep2() {}
    // Step1Done is listed for the by-name policy, which schedules it as a string, and StartStep2
    // for EndTool.
    static void Reflect(eng::TypeBuilder<FinishLevel>& t) {
        t.Method("Step1Done", &FinishLevel::Step1Done).Method("StartStep2", &FinishLevel::StartStep2);
    }
};

// AtOnce calls the done method directly. OnRelease calls it now if the tool is free and otherwise
// at the release. AtRelease waits for a release even when nothing is held. ByName goes through the
// engine's schedule.
enum class Policy { AtOnce, OnRelease, AtRelease, ByName };

struct FinishCase {
    const char* name;
    Policy policy;
    bool held;           // the tool is held when the work is done
    float doneAfter;     // seconds until the done method runs (-1: only at the release)
    float nextDelay;     // from the done method to the next start
};

TEST(FinishPolicies, EachEndsTheStepWhenItSaysAndGivesTheNextStepItsDelay) {
    // FinishOnRelease gives the short delay of 0.5 s even when the tool was free and the step
    // ended at once; the delay follows the policy and not whether there was a wait.
    const FinishCase cases[] = {
        {"at once", Policy::AtOnce, true, 0, 1},
        {"on release, not held", Policy::OnRelease, false, 0, 0.5f},
        {"on release, held", Policy::OnRelease, true, -1, 0.5f},
        {"always at release, not held", Policy::AtRelease, false, -1, 0.5f},
        {"always at release, held", Policy::AtRelease, true, -1, 0.5f},
        {"by name after 0.5 s", Policy::ByName, true, 0.5f, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static const bool registered = [] {
            eng::RegisterCoreTypes();
            eng::RegisterPhysicsTypes();
            eng::TypeRegistry::Instance().Register<BasicDrag>();
            eng::TypeRegistry::Instance().Register<FinishLevel>();
            return true;
        }();
        (void)registered;
        // Each case has its own engine, so a start still scheduled by one case cannot be seen by
        // the next.
        eng::Engine engine;
        eng::LogCapture log;
        eng::tween::Install(engine);
        auto* level = engine.CreateObject("Level")->AddComponent<FinishLevel>();
        level->levelName = "F";
        BasicDrag* drag = engine.CreateObject("Tool", &level->object())->AddComponent<BasicDrag>();
        level->tool = drag;
        engine.Step(2);
        drag->isDragging = c.held;
        switch (c.policy) {
            case Policy::AtOnce: level->Step1Done(); break;
            case Policy::OnRelease: level->kit.FinishOnRelease(drag, level, &FinishLevel::Step1Done); break;
            case Policy::AtRelease: level->kit.FinishAtRelease(drag, level, &FinishLevel::Step1Done); break;
            case Policy::ByName: level->kit.ScheduleNext("Step1Done", 0.5f); break;
        }
        if (c.doneAfter < 0) {
            // Two seconds are longer than any delay in the table, so a done method hidden behind a
            // timer would show up here.
            engine.Run(2);
            EXPECT_EQ(level->doneCalls, 0) << "before the release";
            drag->isDragging = false;
            drag->OnMouseUpEvent.Raise();
        } else if (c.doneAfter > 0) {
            // For the 0.5 s case this looks at 0.4 s, when nothing may have run, and then goes on
            // to 0.6 s, when the method must have.
            engine.Run(c.doneAfter - 0.1f);
            EXPECT_EQ(level->doneCalls, 0) << "before its delay";
            engine.Run(0.2f);
        }
        ASSERT_EQ(level->doneCalls, 1);
        // A name leaves the schedule when it runs. After a release with a delay of 0.5 s, the
        // start must still be listed at 0.4 s and be gone at 0.6 s.
        engine.Run(c.nextDelay - 0.1f);
        EXPECT_TRUE(engine.IsScheduled(level, "StartStep2")) << "the next step started early";
        engine.Run(0.2f);
        EXPECT_FALSE(engine.IsScheduled(level, "StartStep2")) << "the next step started late";
        // A later step that ends at once gets the plain delay again.
        EXPECT_FLOAT_EQ(level->kit.NextDelay(), 1);
        EXPECT_TRUE(log.Errors().empty()) << log.Errors()[0];
    }
}

}  // namespace finish

TEST_F(StepKitTest, CounterSetsTheBarFullAtTheTotalOnlyWhereTheStyleSaysSo) {
    for (auto style : {shine::steps::StepStyle::Updated(), shine::steps::StepStyle::ByHand()}) {
        // A second kit on the same level, with its own counter and flag, leaves the level's own
        // step untouched. Both presets count alike: false, true at the total of 2, then false with
        // the count held at 2.
        StepKit kit(*level, style);
        int count = 0;
        bool done = false;
        EXPECT_FALSE(kit.CountPiece(count, 2, done));
        EXPECT_TRUE(kit.CountPiece(count, 2, done));
        EXPECT_FALSE(kit.CountPiece(count, 2, done));
        EXPECT_EQ(count, 2);
        EXPECT_TRUE(done);
    }
    EXPECT_TRUE(shine::steps::StepStyle::Updated().barFullAtTotal);
    EXPECT_FALSE(shine::steps::StepStyle::ByHand().barFullAtTotal);
}

struct InputCase {
    shine::steps::InputMode mode;
    bool componentEnabledAfterOn;  // the BasicDrag component was off before the step
};

TEST_F(StepKitTest, InputFormsSwitchWhatTheirStepsSay) {
    using shine::steps::InputMode;
    // ByHand also enables the drag component when it turns input on; Direct leaves the component
    // as it was and touches only canDrag and the collider.
    const InputCase cases[] = {{InputMode::ByHand, true}, {InputMode::Direct, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        drag->SetEnabled(false);
        drag->canDrag = false;
        drag->thisCollider->SetEnabled(false);
        level->kit.SetInput(drag, true, c.mode);
        EXPECT_TRUE(drag->canDrag);
        EXPECT_TRUE(drag->thisCollider->enabled());
        EXPECT_EQ(drag->enabled(), c.componentEnabledAfterOn);
        // Direct did not enable the component, so it is enabled by hand here; otherwise the last
        // check would pass without SetInput having switched anything off.
        drag->SetEnabled(true);
        // Turning input off must also end a drag in progress, or the tool would still count as
        // held after its step.
        drag->isDragging = true;
        level->kit.SetInput(drag, false, c.mode);
        EXPECT_FALSE(drag->canDrag);
        EXPECT_FALSE(drag->isDragging);
        EXPECT_FALSE(drag->thisCollider->enabled());
        EXPECT_FALSE(drag->enabled());
    }
}

TEST_F(StepKitTest, StylePresetsSendToolsOutWhereTheirLevelsDo) {
    struct Case {
        const char* name;
        shine::steps::StepStyle style;
        float worldX;
    };
    // The tool's parent is moved so local and world x differ.
    level->object().transform().SetLocalPosition({1, 0, 0});
    // With the parent at x 1, a local exit to 10 ends at world 11, while a world exit to 8 ends at
    // 8 wherever the parent stands.
    const Case cases[] = {{"updated: local x 10", shine::steps::StepStyle::Updated(), 11},
                          {"chain: local x 10", shine::steps::StepStyle::Chain(), 11},
                          {"script: world x 8", shine::steps::StepStyle::Script(), 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        drag->transform().SetLocalPosition({0, 0, 0});
        level->kit.style() = c.style;
        level->kit.SlideOut(&drag->object());
        // At 0.45 s the tool has not left: its local x of 0 is world 1. By 1.05 s both the wait
        // and the slide must be over.
        engine.Run(0.45f);
        EXPECT_NEAR(drag->transform().position().x, 1, 1e-3) << "the exit waits 0.5 s";
        engine.Run(0.6f);
        EXPECT_NEAR(drag->transform().position().x, c.worldX, 1e-3);
    }
}

TEST_F(StepKitTest, ViewSwapHappensUnderTheCoverThenCutsTheCameraAndSchedulesTheNextStep) {
    eng::Object* camObj = engine.CreateObject("Camera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
    auto* controller = camObj->AddComponent<shine::CameraController>();
    controller->cam = cam;
    shine::CameraController::Instance = controller;
    engine.Step(1);
    level->kit.style() = shine::steps::StepStyle::Chain();  // camera cut of 0.01 s
    int swaps = 0;
    shine::ZoomPos inside{{2, 1, -10}, 3};
    // The swap falls between 1.05 and 1.15 s. The camera cut follows at once and is done by 1.2 s,
    // when StartStep4 is still waiting; its 0.5 s are over by 1.7 s.
    level->kit.ViewSwap([&] { ++swaps; }, {.zoom = inside, .next = "StartStep4", .nextDelay = 0.5f});
    engine.Run(1.05f);
    EXPECT_EQ(swaps, 0) << "swapped before the screen was covered";
    engine.Run(0.1f);
    EXPECT_EQ(swaps, 1);
    engine.Run(0.05f);
    EXPECT_NEAR(camObj->transform().position().x, 2, 1e-3);
    EXPECT_NEAR(cam->orthographicSize, 3, 1e-3);
    EXPECT_TRUE(engine.IsScheduled(level, "StartStep4"));
    engine.Run(0.5f);
    EXPECT_FALSE(engine.IsScheduled(level, "StartStep4"));
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(log.Errors().empty());
    // Instance is static and the controller dies with this test's engine, so a later test would
    // find a dead camera. The checks above do not stop the test on failure, so this line is
    // reached.
    shine::CameraController::Instance = nullptr;
}

// A swap with a delay of its own before the fade, and its own time into the fade (the later levels' dark
// swaps): nothing before the delay, the fade's start then, the swap that long into it, no next step named.
TEST_F(StepKitTest, ViewSwapWaitsItsDelayThenSwapsItsOwnTimeIntoTheFade) {
    int swaps = 0, fades = 0;
    // The two times add up: the fade starts at 1 s and the swap comes at 1 + 1.5 = 2.5 s. The
    // checks sit just before and after each, at 0.95, 1.05, 2.45 and 2.55 s, and the last run
    // shows that neither callback repeats.
    level->kit.ViewSwap([&] { ++swaps; }, {.after = 1, .swapAt = 1.5f, .onFade = [&] { ++fades; }});
    engine.Run(0.95f);
    EXPECT_EQ(fades, 0) << "the fade began before its delay";
    engine.Run(0.1f);
    EXPECT_EQ(fades, 1);
    engine.Run(1.4f);
    EXPECT_EQ(swaps, 0) << "swapped before its time into the fade";
    engine.Run(0.1f);
    EXPECT_EQ(swaps, 1);
    engine.Run(2);
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(fades, 1);
    EXPECT_TRUE(log.Errors().empty());
}

namespace chain {

// The chain preset of the later levels on the shared fixture: a camera that frames each step over 1 s.
class ChainTest : public StepKitTest {
protected:
    void SetUp() override {
        // The base fixture goes first because the camera rig hangs on its level and tool.
        StepKitTest::SetUp();
        eng::Object* camObj = engine.CreateObject("Camera");
        cam = camObj->AddComponent<eng::Camera>();
        cam->orthographic = true;
        auto* controller = camObj->AddComponent<shine::CameraController>();
        controller->cam = cam;
        shine::CameraController::Instance = controller;
        follow = engine.CreateObject("Follow", &level->object())->AddComponent<shine::Vorn_CameraFollow>();
        follow->Tool = drag;
        // The follower starts off and the two objects start in the opposite state to the one an
        // arrival leaves, so any change seen in a test was made by the kit.
        follow->SetEnabled(false);
        on = engine.CreateObject("ObjsEnable", &level->object());
        off = engine.CreateObject("ObjsDisable", &level->object());
        on->SetActive(false);
        engine.Step(1);
        level->kit.style() = shine::steps::StepStyle::Chain();
        drag->transform().SetLocalPosition({-10, 0, 0});
    }
    // The camera instance and the time scale are shared by the whole process. Resetting them here,
    // and not at the end of a test, also covers a test that stops at a failed ASSERT.
    void TearDown() override {
        shine::CameraController::Instance = nullptr;
        eng::Time::SetTimeScale(1);
        StepKitTest::TearDown();
    }
    // A full step description: on arrival the kit enables one object and disables the other, moves
    // the camera to x 3 with size 4, and turns the follower on when that move is over.
    ToolStep Step() const {
        ToolStep s = level->Tool(2);
        s.follow = follow;
        s.zoom = shine::ZoomPos{{3, 0, -10}, 4};
        s.enable = {on};
        s.disable = {off};
        return s;
    }

    eng::Camera* cam = nullptr;
    shine::Vorn_CameraFollow* follow = nullptr;
    eng::Object* on = nullptr;
    eng::Object* off = nullptr;
};

TEST_F(ChainTest, ArrivalSlidesInWithOutQuadAndSwitchesTheStepsObjects) {
    level->kit.StartTool(Step(), shine::steps::In(0, 0));
    engine.Run(0.25f);
    // Half the time of an OutQuad slide from -10 to 0 covers three quarters of the way.
    EXPECT_NEAR(drag->transform().localPosition().x, -2.5f, 0.3f);
    EXPECT_FALSE(on->activeSelf()) << "switched before the tool arrived";
    EXPECT_TRUE(off->activeSelf());
    engine.Run(0.3f);
    EXPECT_TRUE(drag->canDrag);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
}

// An enabled follower whose tool is not held stops the camera's move, so it waits for the framing.
TEST_F(ChainTest, FollowerComesOnOnlyOnceTheFramingMoveHasEnded) {
    struct Case {
        const char* name;
        float secondMoveAt;  // another framing started while waiting (negative: none)
        float endAt;         // the step ends then (negative: never)
        float followOnBy;    // the follower is on from then (negative: never)
    };
    // The second framing starts at 0.8 s and takes 1 s, hence 1.8 s. The step's end at 0.7 s lies
    // between the arrival at 0.5 s and the end of the framing at 1 s, just when the follower is
    // waiting to come on; it must then stay off for good.
    const Case cases[] = {
        {"one framing", -1, -1, 1.0f},
        {"a second framing at 0.8 s is waited for too", 0.8f, -1, 1.8f},
        {"the step ends while waiting", -1, 0.7f, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level->step3Done = false;
        follow->SetEnabled(false);
        drag->transform().SetLocalPosition({-10, 0, 0});
        level->kit.StartTool(Step(), shine::steps::In(0, 0));  // arrives at 0.5 s, framing ends at 1 s
        float t = 0;
        bool moved = false, ended = false, wasOnEarly = false;
        while (t < 2.5f) {
            engine.Run(0.05f);
            t += 0.05f;
            if (c.secondMoveAt >= 0 && !moved && t >= c.secondMoveAt) {
                moved = true;
                level->kit.FrameAt({0, 2, -10}, 5);
            }
            if (c.endAt >= 0 && !ended && t >= c.endAt) {
                ended = true;
                level->kit.EndTool(level->step3Done, Step(), nullptr);
            }
            // The margin of 0.06 s is slightly more than one pass of the loop, so a follower that
            // comes on in the frame where the framing ends is not taken for an early one.
            if (c.followOnBy >= 0 && t < c.followOnBy - 0.06f && follow->enabled()) wasOnEarly = true;
        }
        EXPECT_FALSE(wasOnEarly) << "the follower would have cut the framing";
        EXPECT_EQ(follow->enabled(), c.followOnBy >= 0);
        // Only the plain case leaves the camera at the step's own x of 3; the other two change the
        // course of events before the end.
        if (c.secondMoveAt < 0 && c.endAt < 0) {
            EXPECT_NEAR(cam->object().transform().position().x, 3, 1e-3);
        }
        engine.Run(1);
    }
}

TEST_F(ChainTest, NextStepRunsOnUnscaledTimeAfterTheStepsOwnDelay) {
    struct Case {
        const char* name;
        shine::steps::StepStyle style;
        float timeScale;
        bool startsAfterDelay;
    };
    const Case cases[] = {
        {"chain, game time stopped", shine::steps::StepStyle::Chain(), 0, true},
        {"updated, game time stopped", shine::steps::StepStyle::Updated(), 0, false},
        {"chain, normal time", shine::steps::StepStyle::Chain(), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level->kit.style() = c.style;
        level->step3Done = false;
        ToolStep s = Step();
        // The step's own delay replaces the style's, so the start is due at 1.5 s; the checks are
        // at 1.4 and 1.6 s.
        s.nextDelay = 1.5f;
        // A scale of 0 stops game time while the engine's unscaled time goes on. Chain still
        // starts the next step; Updated counts game time, so its start stays scheduled.
        eng::Time::SetTimeScale(c.timeScale);
        level->kit.EndTool(level->step3Done, s, "StartStep4");
        engine.Run(1.4f);
        EXPECT_TRUE(engine.IsScheduled(level, "StartStep4")) << "started before the step's own delay";
        engine.Run(0.2f);
        EXPECT_EQ(engine.IsScheduled(level, "StartStep4"), !c.startsAfterDelay);
        eng::Time::SetTimeScale(1);
        // The stopped Updated case leaves its start pending; it would otherwise run during the
        // next case or be mistaken for that case's own.
        engine.CancelScheduled(level, "StartStep4");
    }
}

// A support component's report through the field that holds its level.
class Reporter : public eng::Component {
    ENG_COMPONENT(Reporter, eng::Component)
public:
    eng::Ref<KitLevel> thisLevel;
    // Tell calls the method on the level and returns true. With the field unset it returns false
    // and logs an error that names the object and the field, instead of failing without a trace.
    bool Report() { return shine::steps::Tell(*this, thisLevel, &KitLevel::HintOn); }
    static void Reflect(eng::TypeBuilder<Reporter>&) {}
};

TEST_F(ChainTest, SupportComponentReachesItsLevelOrNamesTheUnsetField) {
    static const bool registered = [] {
        eng::TypeRegistry::Instance().Register<Reporter>();
        return true;
    }();
    (void)registered;
    auto* r = engine.CreateObject("Part")->AddComponent<Reporter>();
    EXPECT_FALSE(r->Report());
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Part"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("thisLevel"), std::string::npos);
    r->thisLevel = level;
    EXPECT_TRUE(r->Report());
    EXPECT_EQ(level->hintOn, 1);
}

}  // namespace chain

namespace counted {

// Three placed parts report by index; a part placed twice (two triggers, a second release) counts once.
TEST(CountedFinish, EndsOnceAfterEachSourceHasReported) {
    int done = 0;
    // Report returns true only for the report that brings the count to 3. Repeats of 0 and 2 leave
    // it at 1 and 2, source 1 completes it, and then neither a repeat nor the unknown source 5
    // changes the count or calls back again.
    shine::steps::CountedFinish finish(3, [&] { ++done; });
    const struct {
        int source;
        bool completes;
        int count;
    } reports[] = {{0, false, 1}, {0, false, 1}, {2, false, 2}, {2, false, 2},
                   {1, true, 3},  {1, false, 3}, {5, false, 3}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.source);
        EXPECT_EQ(finish.Report(r.source), r.completes);
        EXPECT_EQ(finish.count(), r.count);
    }
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(finish.complete());
    // Reset takes a new total and callback and forgets the earlier sources, so source 0 counts
    // again; done goes from 1 to 11, which shows that only the new callback ran.
    finish.Reset(1, [&] { done += 10; });
    EXPECT_TRUE(finish.Report(0));
    EXPECT_EQ(done, 11);
}

// A template total past its list (named at load) never strands the step: the counter ends it when every
// piece it has is done.
TEST_F(StepKitTest, ATotalPastItsListStillEndsWhenEveryPieceIsDone) {
    const std::vector<int> pieces = {0, 1, 2};
    // Five pieces are asked for but three exist, so the total becomes 3. With 5 the three calls
    // below would never reach it and the step could not end.
    level->total = shine::steps::ReachableTotal(5, pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) level->Piece();
    EXPECT_TRUE(level->step1Done);
    EXPECT_EQ(level->doneCalls, 1);
    EXPECT_EQ(shine::steps::ReachableTotal(2, pieces.size()), 2) << "a total within its list stays";
}

}  // namespace counted

namespace script {

// The preset of levels 26 to 41 on the chain fixture's camera and follower.
class ScriptTest : public chain::ChainTest {
protected:
    void SetUp() override {
        // The chain fixture sets its own preset, so the script preset has to be assigned after it.
        ChainTest::SetUp();
        level->kit.style() = shine::steps::StepStyle::Script();
    }
};

TEST_F(ScriptTest, FollowerWaitsForTheFramingMove) {
    level->kit.StartTool(Step(), shine::steps::In(0, 0));  // framing over 1 s, arrival at 0.5 s
    // At 0.75 s the tool has arrived but the framing has not ended, so input is on and the
    // follower still off; at 1.1 s both are over.
    engine.Run(0.75f);
    EXPECT_TRUE(drag->canDrag);
    EXPECT_FALSE(follow->enabled()) << "the follower would cut the framing";
    engine.Run(0.35f);
    EXPECT_TRUE(follow->enabled());
    EXPECT_NEAR(cam->object().transform().position().x, 3, 1e-3);
}

TEST_F(ScriptTest, NamesRunOnGameTimeAndHintHandlersStay) {
    level->kit.HookHints(drag, level, &KitLevel::HintOff, &KitLevel::HintOn);
    // With game time stopped, two seconds must not start the next step. Once the scale is back at
    // 1, the full delay of 1 s is still to come, and 1.1 s covers it.
    eng::Time::SetTimeScale(0);
    level->kit.EndTool(level->step3Done, Step(), "StartStep4");
    engine.Run(2);
    EXPECT_TRUE(engine.IsScheduled(level, "StartStep4")) << "a name scheduled on unscaled time";
    eng::Time::SetTimeScale(1);
    engine.Run(1.1f);
    EXPECT_FALSE(engine.IsScheduled(level, "StartStep4"));
    EXPECT_GT(drag->OnMouseUpEvent.Count(), 0u) << "the hint handlers were taken off";
}

// A tap or placement step: its objects come on after a delayed call of 1 s on unscaled time, and a level
// left (Home, Restart, Skip) while it or a view swap is pending leaves nothing to run.
TEST_F(ScriptTest, AToollessStepArrivesAfterADelayedCallThatDiesWithItsLevel) {
    ToolStep s = Step();
    s.tool = {};
    s.follow = {};
    // Stopped game time proves that the delayed call counts unscaled time: the objects switch
    // between 0.9 and 1.1 s all the same.
    eng::Time::SetTimeScale(0);
    level->kit.StartToolless(s);
    engine.Run(0.9f);
    EXPECT_FALSE(on->activeSelf());
    engine.Run(0.2f);
    EXPECT_TRUE(on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    eng::Time::SetTimeScale(1);

    on->SetActive(false);
    // This call and the view swap below are both pending when the level is destroyed; each has to
    // be dropped with it, or it would act on objects that no longer exist.
    level->kit.StartToolless(s);
    int swaps = 0;
    level->kit.ViewSwap([&] { ++swaps; }, {.zoom = s.zoom, .next = "StartStep4"});
    // This takes the tool, the follower and both switched objects with it, since they are children
    // of the level. From here on only swaps and the log may be checked.
    engine.Destroy(&level->object());
    engine.Run(1.5f);
    EXPECT_EQ(swaps, 0) << "a view swap ran for a level that is gone";
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace script
