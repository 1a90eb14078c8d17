// The scripted player's gestures of the later levels on a fixture level (tests/levels/fixtures/GestureLevel.json,
// from the level generator): resting a nozzle's tip on a spot for a while, then turning a crank about its pivot
// until it reports. The fixture's class and its two small support components stand in for a level's own.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/registration.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "kit/basic_drag.h"
#include "kit/kit_services.h"
#include "levels/common/step_kit.h"
#include "shell/level_data.h"
#include "shell/ui/ui_manager.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace shine {

// Reports once the tip has rested within `radius` of this spot for `seconds` in one go.
class FixtureRestSpot : public eng::Component {
    ENG_COMPONENT(FixtureRestSpot, eng::Component)
public:
    eng::Ref<eng::Object> Tip;
    float seconds = 1.5f;
    float radius = 0.15f;
    eng::EditorEvent OnDone;
    float rested = 0;
    bool isDone = false;

    void OnFrame() override {
        eng::Object* tip = Tip.Get();
        if (isDone || !tip) return;
        const eng::Vec3 d = tip->transform().position() - transform().position();
        rested = std::sqrt(d.x * d.x + d.y * d.y) <= radius ? rested + eng::Time::deltaTime() : 0;
        if (rested < seconds) return;
        isDone = true;
        OnDone.Invoke();
    }
    static void Reflect(eng::TypeBuilder<FixtureRestSpot>& t) {
        t.Field(ENG_FIELD(FixtureRestSpot, Tip))
            .Field(ENG_FIELD(FixtureRestSpot, seconds))
            .Field(ENG_FIELD(FixtureRestSpot, radius))
            .Field(ENG_FIELD(FixtureRestSpot, OnDone));
    }
};

// A crank's handle: pressed, it turns `pivot` after the finger's angle about it, and reports once it has
// turned `degrees` in all, either way.
class FixtureCrank : public eng::Component {
    ENG_COMPONENT(FixtureCrank, eng::Component)
public:
    eng::Ref<eng::Object> pivot;
    float degrees = 720;
    eng::EditorEvent OnDone;
    float turned = 0;
    bool isDone = false;

    void OnPress() override {
        if (isDone || kit::IsOverUI() || kit::IsPaused()) return;
        press_ = eng::Input::pressId();
        last_ = Angle();
    }
    void OnFrame() override {
        eng::Object* p = pivot.Get();
        if (isDone || !p || !eng::Input::PressStillDown(press_) || kit::IsPaused()) return;
        const float a = Angle();
        const float delta = eng::mathf::DeltaAngle(last_, a);
        last_ = a;
        p->transform().SetEulerAngles({0, 0, p->transform().eulerAngles().z + delta});
        turned += std::fabs(delta);
        if (turned < degrees) return;
        isDone = true;
        OnDone.Invoke();
    }
    static void Reflect(eng::TypeBuilder<FixtureCrank>& t) {
        t.Field(ENG_FIELD(FixtureCrank, pivot)).Field(ENG_FIELD(FixtureCrank, degrees)).Field(ENG_FIELD(FixtureCrank, OnDone));
    }

private:
    float Angle() const {
        eng::Object* p = pivot.Get();
        const eng::Vec3 c = p ? p->transform().position() : transform().position();
        const eng::Vec3 f = kit::PointerWorld(0);
        return std::atan2(f.y - c.y, f.x - c.x) * 57.29578f;
    }
    uint64_t press_ = 0;
    float last_ = 0;
};

// 1 rest the nozzle's tip on the spot   2 turn the crank twice round
class GestureFixtureLevel : public LevelData {
    ENG_COMPONENT(GestureFixtureLevel, LevelData)
public:
    GestureFixtureLevel() : kit_(*this) {}
    ZoomPos MainZoom, ZoomStep1;
    eng::Ref<BasicDrag> Nozzle;
    eng::Ref<eng::Collider2D> CrankHandle;
    bool isStep1Done = false, isStep2Done = false;

    void OnFirstFrame() override { eng::StartRoutine(this, FirstFrame()); }
    eng::Routine FirstFrame() {
        LevelStart();
        kit_.Frame(MainZoom);
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->InitializeTools(ToolIcons);
        co_await eng::WaitSeconds(1);
        StartStep1();
    }
    void StartStep1() { kit_.StartTool(Step1(), steps::In(0, 0.5f), {.advanceHud = false}); }
    void Step1Done() { kit_.EndTool(isStep1Done, Step1(), "StartStep2", {.reframe = true}); }
    void StartStep2() {
        kit_.AdvanceHud();
        if (eng::Collider2D* c = CrankHandle.Get()) c->SetEnabled(true);
    }
    void Step2Done() {
        if (isStep2Done) return;
        isStep2Done = true;
        if (eng::Collider2D* c = CrankHandle.Get()) c->SetEnabled(false);
        kit_.StepEvent(2);
        kit_.ScheduleLevelComplete(1);
    }
    static void Reflect(eng::TypeBuilder<GestureFixtureLevel>& t) {
        using L = GestureFixtureLevel;
        t.Field(ENG_FIELD(L, MainZoom))
            .Field(ENG_FIELD(L, ZoomStep1))
            .Field(ENG_FIELD(L, Nozzle), eng::Required)
            .Field(ENG_FIELD(L, CrankHandle), eng::Required)
            .Method("StartStep1", &L::StartStep1)
            .Method("Step1Done", &L::Step1Done)
            .Method("StartStep2", &L::StartStep2)
            .Method("Step2Done", &L::Step2Done);
    }

private:
    steps::ToolStep Step1() {
        steps::ToolStep s;
        s.tool = Nozzle;
        s.zoom = ZoomStep1;
        s.k = 1;
        return s;
    }
    steps::StepKit kit_;
};

}  // namespace shine

namespace {

shine::autoplay::SessionResult Play(std::vector<shine::autoplay::StepPlan> rows) {
    shine::RegisterAllTypes();
    eng::TypeRegistry& reg = eng::TypeRegistry::Instance();
    if (!reg.Find("GestureFixtureLevel")) {
        reg.Register<shine::FixtureRestSpot>();
        reg.Register<shine::FixtureCrank>();
        reg.Register<shine::GestureFixtureLevel>();
    }
    shine::autoplay::SessionOptions o;
    o.level = 1;
    o.templatePath = std::string(FIXTURE_DIR) + "/GestureLevel.json";
    o.quiet = true;
    o.player.stepTimeout = 20;
    o.solution = shine::autoplay::Solution{"GestureFixtureLevel", std::move(rows)};
    return shine::autoplay::PlayLevel(o);
}

TEST(AutoplayGestures, RestsTheTipOnItsTargetThenTurnsTheCrank) {
    eng::LogCapture log;
    auto r = Play({shine::autoplay::HoldOn("Tools/Nozzle", "Spot", 1.5f), shine::autoplay::Crank("Crank/Handle", "Crank")});
    EXPECT_EQ(r.levelClass, "GestureFixtureLevel");
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, {{1, 2}, {1, 1}})) ADD_FAILURE() << f;
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// What a person does matters: a tip swept across the spot never rests on it, and a hand that only holds the
// handle never turns it; either step times out.
TEST(AutoplayGestures, PassingOverOrHoldingStillDoesNotDo) {
    struct Case {
        const char* name;
        std::vector<shine::autoplay::StepPlan> rows;
    };
    const Case cases[] = {
        {"swept over the spot", {shine::autoplay::Sweep("Tools/Nozzle", {"Spot"})}},
        {"crank only held",
         {shine::autoplay::HoldOn("Tools/Nozzle", "Spot", 1.5f), shine::autoplay::Hold("Crank/Handle")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        auto r = Play(c.rows);
        EXPECT_FALSE(r.ok());
        EXPECT_NE(r.failure.find("did not finish"), std::string::npos) << r.failure;
    }
}

}  // namespace
