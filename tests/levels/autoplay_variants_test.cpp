// The scripted player on a level with a variant step (tests/levels/fixtures/VariantLevel.json, from the
// level generator): for each --variants choice the popup is pressed as told, the HUD reports the slot, the
// coin slot costs its price, the chosen bottle is the one that cleans, and the swipe step plays through. The
// fixture's class is built on levels/common like a real level.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/registration.h"
#include "engine/core/log.h"
#include "kit/basic_drag.h"
#include "levels/common/step_kit.h"
#include "levels/common/tool_variants.h"
#include "shell/level_data.h"
#include "shell/ui/ui_manager.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace shine {

// 1 wipe the dirt with a foam bottle of the player's choice   2 swipe the lid aside
class VariantFixtureLevel : public LevelData {
    ENG_COMPONENT(VariantFixtureLevel, LevelData)
public:
    VariantFixtureLevel() : kit_(*this), variants_(*this) {
        foam_ = variants_.Add({.kind = Tools::foam1, .tool = &ToolStep1, .scratch = &FoamUnlock1, .zoom = &ZoomStep1});
    }
    ZoomPos MainZoom, ZoomStep1;
    eng::Ref<BasicDrag> ToolStep1;
    UnlockScratchToolData FoamUnlock1;
    eng::Ref<BasicDrag> Lid;
    bool isStep1Done = false, isStep2Done = false;
    std::string bottleUsed;  // the bottle in hand when step 1 ended

    void OnFirstFrame() override { eng::StartRoutine(this, FirstFrame()); }
    eng::Routine FirstFrame() {
        LevelStart();
        kit_.Frame(MainZoom);
        if (UI_Manager* ui = UI_Manager::instance.Get()) ui->InitializeTools(ToolIcons);
        co_await eng::WaitSeconds(1);
        StartStep1();
        variants_.Subscribe();
    }
    void StartStep1() {
        steps::ToolStep s = Step1();
        kit_.StartTool(s, steps::In(0, 0.5f), {.advanceHud = false});
    }
    void Step1Done() {
        if (ToolStep1) bottleUsed = ToolStep1->object().name();
        kit_.EndTool(isStep1Done, Step1(), "StartStep2", {.reframe = true});
    }
    void StartStep2() {
        kit_.AdvanceHud();
        kit_.After(0.5f, [this] { kit_.SetInput(Lid.Get(), true, steps::InputMode::Direct); });
    }
    void OnFrame() override {
        BasicDrag* lid = Lid.Get();
        if (!isStep1Done || isStep2Done || !lid) return;
        if (lid->transform().localPosition().x > 0.4f) {
            isStep2Done = true;
            kit_.SetInput(lid, false, steps::InputMode::Direct);
            kit_.StepEvent(2);
            kit_.ScheduleLevelComplete(1);
        }
    }
    static void Reflect(eng::TypeBuilder<VariantFixtureLevel>& t) {
        using L = VariantFixtureLevel;
        t.Field(ENG_FIELD(L, MainZoom))
            .Field(ENG_FIELD(L, ZoomStep1))
            .Field(ENG_FIELD(L, ToolStep1), eng::Required)
            .Field(ENG_FIELD(L, FoamUnlock1))
            .Field(ENG_FIELD(L, Lid), eng::Required)
            .Method("StartStep1", &L::StartStep1)
            .Method("Step1Done", &L::Step1Done)
            .Method("StartStep2", &L::StartStep2);
    }
    static inline std::string lastBottle;  // read by the test after the level is gone
    static inline bool panelAtFirstRelease = false;
    void OnDestroy() override { lastBottle = bottleUsed; }

private:
    steps::ToolStep Step1() {
        steps::ToolStep s;
        s.tool = ToolStep1;
        s.zoom = ZoomStep1;
        s.k = 1;
        variants_.Attach(s, foam_);
        // A level may fill the panel on arrival and bring it into view only at the tool's first release.
        if (panelAtFirstRelease)
            s.onArrive = [arrive = std::move(s.onArrive)] {
                if (arrive) arrive();
                if (UI_Manager* ui = UI_Manager::instance.Get()) ui->ShowToolSelection(false);
            };
        return s;
    }
    steps::StepKit kit_;
    steps::ToolVariants variants_;
    int foam_ = -1;
};

}  // namespace shine

namespace {

using shine::autoplay::VariantPick;

struct PickCase {
    const char* name;
    VariantPick pick;
    int slot;
    std::vector<int> presses;   // slot buttons pressed
    std::vector<int> reported;  // slots the HUD reported, in order (slot 0 first: filling the popup picks it)
    int coinsLeft;              // of the 1000 a buying run starts with (0 coins when nothing is bought)
    const char* bottle;         // in hand at the end of the wiping step
};

void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

// The fixture played with the wiping row as given (the bottles, over the dirt) and the lid swiped.
shine::autoplay::SessionResult PlayFixture(VariantPick pick, int slot,
                                           std::function<shine::autoplay::StepPlan(shine::autoplay::StepPlan)> row =
                                               [](shine::autoplay::StepPlan p) { return p; }) {
    shine::RegisterAllTypes();
    eng::TypeRegistry& reg = eng::TypeRegistry::Instance();
    if (!reg.Find("VariantFixtureLevel")) reg.Register<shine::VariantFixtureLevel>();
    shine::autoplay::SessionOptions o;
    o.level = 1;
    o.templatePath = std::string(FIXTURE_DIR) + "/VariantLevel.json";
    o.quiet = true;
    o.player.variants = pick;
    o.player.variantSlot = slot;
    o.solution = shine::autoplay::Solution{
        "VariantFixtureLevel",
        {row(shine::autoplay::Sweep("Tools/Foam|Tools/Foam2|Tools/Foam3", {"Dirt"})),
         shine::autoplay::Swipe("Lid", {1.6f, 0})}};
    return shine::autoplay::PlayLevel(o);
}

class AutoplayVariants : public testing::TestWithParam<PickCase> {};

TEST_P(AutoplayVariants, PressesThePopupAsToldAndPlaysWithTheChosenTool) {
    const PickCase& c = GetParam();
    eng::LogCapture log;
    auto r = PlayFixture(c.pick, c.slot);

    EXPECT_EQ(r.levelClass, "VariantFixtureLevel");
    for (const std::string& f : shine::autoplay::CheckPlay(r, {{1, 2}, {1, 1}})) ADD_FAILURE() << f;
    EXPECT_EQ(r.popups, 1);
    EXPECT_EQ(r.variantPresses, c.presses);
    std::vector<int> reported;
    int coins = -1;
    for (const auto& t : r.trace)
        if (t.kind == "variant") {
            reported.push_back(t.index);
            coins = std::stoi(t.what);
        }
    EXPECT_EQ(reported, c.reported);
    EXPECT_EQ(coins, c.coinsLeft);
    EXPECT_EQ(shine::VariantFixtureLevel::lastBottle, c.bottle);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// The panel filled on the bottle's arrival but out of view until the bottle's first release: the player
// grabs and lets go of the bottle, then picks; a player that waits for the panel to come by itself waits
// in vain.
TEST(AutoplayVariantsLater, BringsAPanelFilledButNotShownAndPicksOnIt) {
    shine::VariantFixtureLevel::panelAtFirstRelease = true;
    for (bool gesture : {true, false}) {
        SCOPED_TRACE(gesture ? "grab and let go" : "wait for the panel");
        eng::LogCapture log;
        auto r = gesture ? PlayFixture(VariantPick::Slot, 2, shine::autoplay::PanelOnRelease)
                         : PlayFixture(VariantPick::Slot, 2);
        if (!gesture) {
            EXPECT_NE(r.failure.find("never came into view"), std::string::npos) << r.failure;
            continue;
        }
        for (const std::string& f : shine::autoplay::CheckPlay(r, {{1, 2}, {1, 1}})) ADD_FAILURE() << f;
        EXPECT_EQ(r.variantPresses, std::vector<int>{2});
        EXPECT_EQ(shine::VariantFixtureLevel::lastBottle, "Foam3");
        EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    }
    shine::VariantFixtureLevel::panelAtFirstRelease = false;
}

INSTANTIATE_TEST_SUITE_P(
    EachChoice, AutoplayVariants,
    testing::Values(
        // Slot 0 is reported at fill time, and pressing it again changes nothing.
        PickCase{"first", VariantPick::First, 0, {0}, {0, 0}, 0, "Foam"},
        // The coin slot costs 150 of the 1000, the ad slot is taken at once.
        PickCase{"random", VariantPick::Random, 0, {1, 2}, {0, 1, 2}, 850, "Foam3"},
        PickCase{"slot_2", VariantPick::Slot, 2, {2}, {0, 2}, 1000, "Foam3"}),
    [](const testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

}  // namespace
