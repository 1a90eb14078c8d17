// The shared step rules: finish on release, counters after the step is done, the hint-outline rule, the
// step-end guard and the step event numbering (k counts finished steps, whatever the method numbers).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"
#include "shell/statics.h"

namespace {

using shine::BasicDrag;
using shine::steps::StepKit;
using shine::steps::ToolStep;

// A level with a counted step 1, a wiping step 3 (there is no step 2) and a last step 4.
class KitLevel : public shine::LevelData {
    ENG_COMPONENT(KitLevel, shine::LevelData)
public:
    KitLevel() : kit(*this) {}
    eng::Ref<BasicDrag> tool;
    int pieces = 0, total = 3;
    bool step1Done = false, step3Done = false, step4Done = false;
    int doneCalls = 0, hintOn = 0, hintOff = 0;
    StepKit kit;

    void Piece() {
        if (kit.CountPiece(pieces, total, step1Done)) kit.FinishOnRelease(tool.Get(), this, &KitLevel::Step1Done);
    }
    void Step1Done() {
        ++doneCalls;
        bool once = false;
        kit.EndTool(once, Tool(), true, "StartStep3", 1);
    }
    void StartStep3() { kit.StartTool(Tool(), shine::steps::In(0, 0)); }
    void Step3Done() { kit.EndTool(step3Done, Tool(), true, "StartStep4", 0.5f); }
    void StartStep4() {}
    void Step4Done() {
        if (kit.EndTool(step4Done, Tool(), false, nullptr)) kit.ScheduleLevelComplete(1);
    }
    void HintOff() { ++hintOff; }
    void HintOn() { ++hintOn; }
    ToolStep Tool() const {
        ToolStep s;
        s.tool = tool;
        return s;
    }
    static void Reflect(eng::TypeBuilder<KitLevel>& t) {
        t.Method("Step1Done", &KitLevel::Step1Done)
            .Method("StartStep3", &KitLevel::StartStep3)
            .Method("Step3Done", &KitLevel::Step3Done)
            .Method("StartStep4", &KitLevel::StartStep4)
            .Method("Step4Done", &KitLevel::Step4Done);
    }
};

class StepKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::RegisterCoreTypes();
        eng::RegisterPhysicsTypes();
        auto& r = eng::TypeRegistry::Instance();
        r.Register<BasicDrag>();
        r.Register<KitLevel>();
        eng::tween::Install(engine);
        eng::Object* root = engine.CreateObject("Level");
        level = root->AddComponent<KitLevel>();
        level->levelName = "Kit";
        eng::Object* t = engine.CreateObject("Tool", root);
        t->AddComponent<eng::Collider2D>();
        drag = t->AddComponent<BasicDrag>();
        drag->thisCollider = t->GetComponent<eng::Collider2D>();
        level->tool = drag;
        engine.Step(2);
        shine::Statics::SetBackend([this](const shine::AnalyticsEvent& e) { events.push_back(e.id); });
    }
    void TearDown() override { shine::Statics::SetBackend(nullptr); }

    eng::Engine engine;
    eng::LogCapture log;
    KitLevel* level = nullptr;
    BasicDrag* drag = nullptr;
    std::vector<std::string> events;
};

TEST_F(StepKitTest, LastPieceWhileHeldEndsTheStepAtTheReleaseNotBefore) {
    drag->isDragging = true;
    for (int i = 0; i < 3; ++i) level->Piece();
    EXPECT_TRUE(level->step1Done);
    EXPECT_EQ(level->doneCalls, 0);
    engine.Step(30);
    EXPECT_EQ(level->doneCalls, 0);
    drag->isDragging = false;
    drag->OnMouseUpEvent.Raise();
    EXPECT_EQ(level->doneCalls, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"Kit_Step1_Comp"}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(StepKitTest, LastPieceWithNothingHeldEndsTheStepAtOnce) {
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
    EXPECT_EQ(events, (std::vector<std::string>{"Kit_Step1_Comp"}));
    EXPECT_TRUE(engine.IsScheduled(level, "StartStep4"));
    engine.Run(1);
    EXPECT_FALSE(engine.IsScheduled(level, "StartStep4"));
}

TEST_F(StepKitTest, StepEventsCountFinishedStepsWhenMethodNumbersSkip) {
    for (int i = 0; i < 3; ++i) level->Piece();  // Step1Done, then StartStep3 by name after 1 s
    engine.Run(1.5f);
    level->Step3Done();
    engine.Run(1);
    level->Step4Done();
    EXPECT_EQ(events, (std::vector<std::string>{"Kit_Step1_Comp", "Kit_Step2_Comp", "Kit_Step3_Comp"}));
    EXPECT_TRUE(engine.IsScheduled(level, "LevelComplete"));
    EXPECT_EQ(level->kit.finishedSteps(), 3);
}

TEST_F(StepKitTest, ToolSlidesInAndTakesInputOnlyOnArrival) {
    drag->canDrag = false;
    level->StartStep3();
    EXPECT_FALSE(drag->canDrag);
    engine.Run(0.3f);
    EXPECT_FALSE(drag->canDrag);
    engine.Run(0.4f);
    EXPECT_TRUE(drag->canDrag);
    EXPECT_NEAR(drag->transform().localPosition().x, 0, 1e-4);
}

TEST_F(StepKitTest, HintHandlersStayUnlessTheStyleTakesThemOff) {
    for (bool remove : {false, true}) {
        level->kit.style().removeHintHandlers = remove;
        level->step3Done = false;
        level->hintOn = level->hintOff = 0;
        level->kit.HookHints(drag, level, &KitLevel::HintOff, &KitLevel::HintOn);
        level->Step3Done();
        drag->OnMouseDownEvent.Raise();
        drag->OnMouseUpEvent.Raise();
        EXPECT_EQ(level->hintOff, remove ? 0 : 1) << "remove=" << remove;
        EXPECT_EQ(level->hintOn, remove ? 0 : 1) << "remove=" << remove;
        level->kit.UnhookHints(drag, level, &KitLevel::HintOff, &KitLevel::HintOn);
    }
}

struct HintCase {
    int total;
    std::vector<int> pulsingCounts;  // counts after which a release pulses the outlines
};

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
        for (int count = 0; count <= c.total + 1; ++count)
            if (shine::steps::HalfDoneHint(count, c.total)) got.push_back(count);
        EXPECT_EQ(got, c.pulsingCounts) << "total " << c.total;
    }
}

}  // namespace
