// Level 11 (the desk fan): its play-through is a row of the table (level_play_table.cpp). Here, on a bare
// scene, what a play-through cannot show: fan assemblies of other sizes, the tap rule of the loose items and
// the hint rule of the first mud step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/physics/collider2d.h"
#include "engine/tween/object_tweens.h"
#include "kit/basic_drag.h"
#include "kit/hint_outline.h"
#include "kit/kit_services.h"
#include "levels/level11/level11.h"
#include "levels/level11/fan_parts.h"
#include "levels/register_levels.h"
#include "shell/statics.h"

namespace {

// ---- A bare scene: the level with its fan parts, switch, loose items and mud hints ----

struct Scene {
    Scene(int parts, int totalFanParts, int items = 2, int muds = 6) {
        static const bool registered = [] {
            eng::RegisterCoreTypes();
            eng::RegisterPhysicsTypes();
            auto& r = eng::TypeRegistry::Instance();
            r.Register<shine::BasicDrag>();
            r.Register<shine::OutlinePulse>();
            shine::RegisterLevelTypes();
            return true;
        }();
        (void)registered;
        eng::tween::Install(engine);
        eng::Object* root = engine.CreateObject("Level");
        level = root->AddComponent<shine::Level11>();
        level->levelName = "L11";
        level->totalFanParts = totalFanParts;
        for (int i = 0; i < parts; ++i) {
            eng::Object* p = engine.CreateObject("Part" + std::to_string(i), root);
            p->AddComponent<eng::Collider2D>()->SetEnabled(false);
            auto* d = p->AddComponent<shine::BasicDrag>();
            eng::Object* pl = engine.CreateObject("Placer", p);
            auto* placer = pl->AddComponent<shine::Lvl11PlacePart>();
            placer->ParentTool = d;
            placer->thisLevel = level;
            level->PartDrags23.push_back(d);
            level->PartPlacers23.push_back(placer);
        }
        eng::Object* sw = engine.CreateObject("Switch", root);
        sw_ = sw->AddComponent<shine::Lvl11PlaceSwitch>();
        sw_->thisLevel = level;
        sw_->Wing = engine.CreateObject("Wing", root);
        level->PlaceSwitch = sw_;
        for (int i = 0; i < items; ++i) {
            eng::Object* it = engine.CreateObject("Item" + std::to_string(i), root);
            level->ItemCols.push_back(it->AddComponent<eng::Collider2D>());
            auto* rem = it->AddComponent<shine::Lvl11RemoveItem>();
            rem->thisLevel = level;
            rem->Item = it;
            rem->ItemTarget = root;
            items_.push_back(rem);
        }
        for (int i = 0; i < muds; ++i) {
            eng::Object* m = engine.CreateObject("Mud" + std::to_string(i), root);
            level->AllCols.push_back(m->AddComponent<eng::Collider2D>());
            level->AllOutlinesStepN[3].push_back(m->AddComponent<shine::OutlinePulse>());
        }
        level->AllCols18.push_back(engine.CreateObject("Mud18", root)->AddComponent<eng::Collider2D>());
        level->ToolStepN[1] = engine.CreateObject("Cloth", root)->AddComponent<shine::BasicDrag>();
        shine::Statics::SetBackend([this](const shine::AnalyticsEvent& e) { events.push_back(e.id); });
        engine.Run(0.2f);  // the first frame checks the lists; 0.07 s later the parts are locked
    }
    ~Scene() {
        shine::Statics::SetBackend(nullptr);
        shine::ResetKitHooks();
    }
    bool Unlocked(int i) const { return level->PartDrags23[static_cast<size_t>(i)]->canDrag; }

    eng::Engine engine;
    eng::LogCapture log;
    shine::Level11* level = nullptr;
    shine::Lvl11PlaceSwitch* sw_ = nullptr;
    std::vector<shine::Lvl11RemoveItem*> items_;
    std::vector<std::string> events;
};

struct FanCase {
    const char* name;
    int parts;
    int totalFanParts;
    size_t errors;  // the template's faults, named once at the start
};

// The parts unlock one at a time in order, the switch follows the last one by itself and its count ends
// the step: with fewer parts nothing is read past the lists, and a total the fan cannot reach still ends.
TEST(Level11Parts, FanAssemblyEndsOnTheSwitchWhateverItsSize) {
    const FanCase cases[] = {
        {"three parts", 3, 4, 0},
        {"total above the fan's units", 3, 6, 1},
        {"two parts", 2, 4, 2},
        {"one part", 1, 4, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scene sc(c.parts, c.totalFanParts);
        auto& engine = sc.engine;
        auto* level = sc.level;
        auto Unlocked = [&](int i) { return sc.Unlocked(i); };
        EXPECT_EQ(sc.log.Errors().size(), c.errors) << testing::PrintToString(sc.log.Errors());
        for (int i = 0; i < c.parts; ++i) EXPECT_FALSE(Unlocked(i)) << "part " << i << " unlocked before its step";
        ASSERT_TRUE(eng::InvokeMethod(*level, "StartStep23"));
        engine.Run(0.1f);
        for (int i = 0; i < c.parts; ++i) {
            EXPECT_TRUE(Unlocked(i)) << "part " << i;
            if (i + 1 < c.parts) {
                EXPECT_FALSE(Unlocked(i + 1)) << "part " << i + 1 << " unlocked early";
            }
            level->PartPlaced23();  // the placer's report
        }
        EXPECT_TRUE(sc.sw_->isDone) << "the switch did not start after the last part";
        EXPECT_FALSE(level->isStep23Done) << "done before the switch counted";
        engine.Run(0.4f);
        EXPECT_TRUE(level->isStep23Done);
        EXPECT_EQ(level->currentPart, c.parts + 1);
        EXPECT_EQ(sc.events, (std::vector<std::string>{"L11_Step13_Comp"}));
        EXPECT_TRUE(engine.IsScheduled(level, "LevelComplete"));
        level->PartPlaced23();  // a late report changes nothing
        EXPECT_EQ(level->currentPart, c.parts + 1);
    }
}

TEST(Level11Parts, LooseItemIgnoresATapWhilePausedOrOverTheInterface) {
    Scene sc(3, 4);
    auto& engine = sc.engine;
    auto* level = sc.level;
    auto& items_ = sc.items_;
    ASSERT_TRUE(eng::InvokeMethod(*level, "StartStep2"));
    struct Case {
        const char* name;
        bool paused, overUi, taken;
    };
    const Case cases[] = {{"paused", true, false, false}, {"over the interface", false, true, false},
                          {"in play", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shine::KitHooks h;
        h.isPaused = [&] { return c.paused; };
        h.isOverUI = [&] { return c.overUi; };
        shine::InstallKitHooks(h);
        items_[0]->OnPress();
        EXPECT_EQ(items_[0]->isDone, c.taken);
    }
    // The level hears of it 1 s after the tap, and only then is the next item tappable.
    engine.Run(0.9f);
    EXPECT_EQ(level->currentItem, 0);
    EXPECT_FALSE(level->ItemCols[1]->enabled());
    engine.Run(0.2f);
    EXPECT_EQ(level->currentItem, 1);
    EXPECT_TRUE(level->ItemCols[1]->enabled());
}

// The release after the last piece of the first mud step no longer switches the hints on.
TEST(Level11Parts, FirstMudStepHintsPulseFromHalfUntilTheLastPiece) {
    Scene sc(3, 4, 2, 6);
    auto* level = sc.level;
    struct Case {
        int removed;
        bool pulses;
    };
    const Case cases[] = {{2, false}, {3, true}, {5, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.removed);
        level->currentMud = c.removed;
        level->DisableOutlineStep3();
        level->EnableOutlineStep3();
        EXPECT_EQ(level->AllOutlinesStepN[3][0]->isEnabled, c.pulses);
    }
}

}  // namespace
