// Level 2 (the chair): its play-throughs are rows of the table (level_play_table.cpp), the shipped template
// (Level2Updated) and the first build beside it (Level2); here what two of the first build's plays add:
//  - with the third variant everywhere, one press of that slot per popup;
//  - with the choice switched off, the variant steps play their own tools (their followers, which the variant
//    teardown switches off only while the choice is offered, must still be off at the end).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "shell/level_data.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/session.h"

namespace {

constexpr int kThirdSlot = 2;
constexpr size_t kPopups = 4;  // steps 2, 3, 5 and 6

struct Level2ThirdVariantsPlay : leveltest::PlayHooks {
    void Options(shine::autoplay::SessionOptions& o) override { o.player.variantSlot = kThirdSlot; }
    void End(const shine::autoplay::SessionResult& r, const std::vector<std::string>&) override {
        EXPECT_EQ(r.variantPresses, std::vector<int>(kPopups, kThirdSlot)) << "one press per popup";
    }
};
LEVEL_PLAY_HOOKS(Level2ThirdVariants, Level2ThirdVariantsPlay);

// The level's tools_Toggle_Lvl cleared on every frame: no popup, the variant steps play their own tools.
struct Level2WithoutTheChoicePlay : leveltest::PlayHooks {
    void Frame(int, eng::Engine&) override {
        if (shine::LevelData* l = leveltest::CurrentLevel()) l->tools_Toggle_Lvl = false;
    }
};
LEVEL_PLAY_HOOKS(Level2WithoutTheChoice, Level2WithoutTheChoicePlay);

}  // namespace
