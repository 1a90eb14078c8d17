// Level 37 (the robot): its play-through is a row of the table (level_play_table.cpp); here what it checks
// beyond the table's: the robot's first view back, the wire mended, the glass in place, the lamps and the eye
// fully lit and the moving robot shown at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/level37/level37.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

// Beyond the table's checks: how the robot is left at the end.
struct Level37Play : leveltest::PlayHooks {
    bool checked = false;
    std::vector<std::string> endState;
    void Frame(int, eng::Engine&) override {
        shine::Level37* l = leveltest::Current<shine::Level37>();
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (!l || !gm || !gm->isComplete || checked) return;
        checked = true;
        auto on = [&](const char* what, const eng::Ref<eng::Object>& r, bool want) {
            if (!r || r->activeSelf() != want) endState.push_back(std::string(what) + (want ? " off" : " on"));
        };
        on("View1", l->View1, true);
        on("View2", l->View2, false);
        on("WireFix", l->WireFix, true);
        on("Sparks", l->Sparks, false);
        on("Robot", l->Robot, false);
        on("RobotAnimated", l->RobotAnimated, true);
        for (auto* sr : {l->Light1.Get(), l->Light2.Get(), l->Eye.Get()})
            if (!sr || !sr->object().activeSelf() || sr->color.a < 0.99f)
                endState.push_back((sr ? sr->object().name() : std::string("(gone)")) + " not lit");
    }
    void End(const shine::autoplay::SessionResult&, const std::vector<std::string>&) override {
        EXPECT_TRUE(endState.empty()) << testing::PrintToString(endState);
    }
};
LEVEL_PLAY_HOOKS(Level37, Level37Play);

}  // namespace
