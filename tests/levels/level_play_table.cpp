// Every level class played by the scripted player in the real game scene, headless, one row each: the slot,
// the template (a class the slot does not ship is played from its own), the variant picks (the first, and
// random picks with coin and ad slots where the level has variant panels), the k sequence and the delays of
// its step table, and the done method of each k, called a second time on the frame after the step reported
// (as a template event firing twice would). Each play is checked for:
//  - its class and slot, every step once and in order with the step table's delays, one HUD advance per later
//    step (or as the row says), one completion, no error, no tool left on or on while off screen;
//  - the variant panels it opened, and with random picks that the player pressed one;
//  - no camera follower left on at the end (one left on would stop every later camera move);
//  - what the level's own test file adds through its PlayHooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::autoplay::PlayExpect;
using shine::autoplay::VariantPick;

struct PlayRow {
    const char* name;                   // the test's name, and the name its PlayHooks are registered under
    const char* levelClass;
    int slot;
    PlayExpect expect;
    const char* templateFile = "";      // under the assets' Levels folder; empty: the slot's own
    std::vector<VariantPick> picks = {VariantPick::First};
    std::vector<const char*> done = {}; // the done method of each k from 1 (empty: "Step<k>Done")
    int popups = -1;                    // variant popups the level opens (negative: not checked)
    uint64_t seed = 1;                  // the player's seed (random picks)
};

const std::vector<VariantPick> kFirstAndRandom{VariantPick::First, VariantPick::Random};

const PlayRow kRows[] = {
    // ---- level 1 ----
    // Every done method schedules the next start 1 s later, and that start moves the HUD at once; the last
    // completes the level 4 s after it.
    {.name = "Level1Updated", .levelClass = "Level1Updated", .slot = 1,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 4}}},
    // The first build, in slot 3 so the tool's slot handling is checked too. Every completion starts the next
    // step 0.25 s later; the starts move the HUD at once (brush, hook, cloth), after 0.15 s (soap, shake),
    // after 1 s (scraper, foam, keys) or when the second cloth has arrived (1 s, then its 1 s delay and 0.5 s
    // slide); the last completes the level at once.
    {.name = "Level1", .levelClass = "Level1", .slot = 3,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1.25f, 0.25f, 0.25f, 0.4f, 0.4f, 0.25f, 1.25f, 2.75f, 1.25f, 0}},
     .templateFile = "Level1_Classic.json"},

    // ---- level 2 ----

    // ---- level 3 ----

    // ---- level 4 ----

    // ---- level 5 ----

    // ---- level 6 ----

    // ---- level 7 ----

    // ---- level 8 ----

    // ---- level 9 ----

    // ---- level 10 ----

    // ---- level 11 ----

    // ---- level 12 ----

    // ---- level 13 ----

    // ---- level 14 ----

    // ---- level 15 ----

    // ---- level 16 ----

    // ---- level 17 ----

    // ---- level 18 ----

    // ---- level 19 ----

    // ---- level 20 ----

    // ---- level 21 ----

    // ---- level 22 ----

    // ---- level 23 ----

    // ---- level 24 ----

    // ---- level 25 ----

    // ---- level 26 ----

    // ---- level 27 ----
    // From each step event to the next start's HUD advance: 1 s, except the view swaps after k 6 (2 s, the swap
    // 1.1 s into the fade, then 1 s) and k 10 (3 s, 1.1 s, 1 s), the trash's 0.5 s, the second pump's 1.5 s,
    // and 3 s from the last step to the completion. k 3 is Step2BDone, 4 Step3ADone, 5 Step3Done, ... 11
    // Step9BDone, 12 Step9CDone (9A reports nothing: it and 9B share k 11).
    {.name = "Level27", .levelClass = "Level27", .slot = 27,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {1, 1, 1, 1, 1, 4.1f, 0.5f, 1, 1, 5.1f, 1, 1, 1.5f, 3}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step2BDone", "Step3ADone", "Step3Done", "Step4Done", "Step5Done",
              "Step6Done", "Step7Done", "Step8Done", "Step9BDone", "Step9CDone", "Step10Done", "Step11Done"},
     .popups = 2, .seed = 27},

    // ---- level 28 ----

    // ---- level 29 ----

    // ---- level 30 ----

    // ---- level 31 ----
    // 1 s from each step to the next start; step 4 reports 0.5 s after its end and starts step 5 2 s later; 2 s
    // from the last step to the completion.
    {.name = "Level31", .levelClass = "Level31", .slot = 31, .expect = {{1, 2, 3, 4, 5, 6}, {1, 1, 1, 2, 1, 2}}},

    // ---- level 32 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
    // each, 0.5 s after the cracks (finished at the release), 2.5 s from the lights to the completion. k 12 is
    // step 11B, k 13 and 14 the methods of 12 and 13.
    {.name = "Level32", .levelClass = "Level32", .slot = 32,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {1, 1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2.5f}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done",
              "Step8Done", "Step9Done", "Step10Done", "Step11Done", "Step11BDone", "Step12Done", "Step13Done"}},

    // ---- level 33 ----
    // 1 s from each step to the next, 6 s from the last to the completion.
    {.name = "Level33", .levelClass = "Level33", .slot = 33,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 6}}},

    // ---- level 34 ----
    // Step 1 shows the arrow 0.5 s after its end and starts step 2 2.5 s later; the cut after the crank starts
    // step 4 0.5 s after its event; the peel completes the level 1 + 3 s after its own. No HUD advance for the
    // hook's stage, which is part of step 3.
    {.name = "Level34", .levelClass = "Level34", .slot = 34,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {3, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 4}}},

    // ---- level 35 ----
    // 1 s from each step to the next start (which moves the HUD at once); 2 s from the last to the completion.
    {.name = "Level35", .levelClass = "Level35", .slot = 35,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 1, 2}}},

    // ---- level 36 ----
    // 1 s from each step to the next start; 2 s from the last to the completion. The done methods keep the
    // bench's numbers (no 3, 5 or 6).
    {.name = "Level36", .levelClass = "Level36", .slot = 36,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
     .done = {"Step1Done", "Step2Done", "Step4Done", "Step7Done", "Step8Done", "Step9Done", "Step10Done",
              "Step11Done", "Step12Done", "Step13Done", "Step14Done"}},

    // ---- level 37 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
    // each; 2.1 s from the mended wire's event (sent as the fade starts) to the glass step; 8 s from the glass to
    // the completion (1 s to the ending, 1 s and 1 s of lights, 5 s of the moving robot). Play order: 1 to 5,
    // 10, 6, 7, 8 (k 6 is step 10's done method, k 7 to 9 those of 6 to 8).
    {.name = "Level37", .levelClass = "Level37", .slot = 37,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 2.1f, 8}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step10Done", "Step6Done",
              "Step7Done", "Step8Done"}},

    // ---- level 38 ----
    // 0.25 s from the gum to the first tool, 1 s between the tools, 1.5 s from the towel to the completion.
    {.name = "Level38", .levelClass = "Level38", .slot = 38,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {0.25f, 1, 1, 1, 1, 1, 1, 1.5f}}},

    // ---- level 39 ----
    // From each step event to the next start's HUD advance (the last: to the completion), from the step table:
    // 0.5 s after the cracks (finished at the release) and after the sheets are laid (0.5 s to their end, which
    // schedules the next start 0.5 s later: the end itself reports, so 0.5 s); 5 s from the peel to the end.
    // The done methods: 1 to 8, 8B, 9 to 14.
    {.name = "Level39", .levelClass = "Level39", .slot = 39,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
                {1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 1, 0.5f, 1, 1, 5}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done",
              "Step8Done", "Step8BDone", "Step9Done", "Step10Done", "Step11Done", "Step12Done", "Step13Done",
              "Step14Done"}},

    // ---- level 40 ----
    // 1 s from each step to the next start; 3.1 s from k 13 (two fades) to the last part; 5 s to the completion.
    // The alarm part of k 3 moves the HUD a second time. The lettered steps and the later ones are numbered
    // otherwise in the done methods.
    {.name = "Level40", .levelClass = "Level40", .slot = 40,
     .expect = {.k = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                .delays = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3.1f, 5},
                .hudInStep = {{3, 2}}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step7ADone",
              "Step7BDone", "Step7CDone", "Step7_2Done", "Step8Done", "Step9Done", "Step10Done", "Step11Done"}},

    // ---- level 41 ----
    // 0.5 s after the counted steps and the first drop, 3.1 s across the view swap, 1 s elsewhere and to the end.
    // The done methods in the level's own numbering. No variant panel (the paint's colour is the band the tip
    // is in), so random picks would play the same as the first.
    {.name = "Level41", .levelClass = "Level41", .slot = 41,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {0.5f, 1, 3.1f, 0.5f, 1, 0.5f, 1, 1, 1, 1, 1}},
     .done = {"Step1Done", "Step4Done", "Step5ADone", "Step5Done", "Step6Done", "Step7Done", "Step8Done",
              "Step9Done", "Step11Done", "Step10Done", "Step12Done"},
     .popups = 0, .seed = 41},
};

struct PlayCase {
    const PlayRow* row;
    VariantPick pick;
};

std::string CaseName(const PlayCase& c) {
    std::string n = c.row->name;
    if (c.row->picks.size() > 1) n += c.pick == VariantPick::First ? "_FirstVariants" : "_RandomVariants";
    return n;
}

void PrintTo(const PlayCase& c, std::ostream* os) { *os << CaseName(c); }

std::vector<PlayCase> Cases() {
    std::vector<PlayCase> cases;
    for (const PlayRow& row : kRows)
        for (VariantPick p : row.picks) cases.push_back({&row, p});
    return cases;
}

class LevelPlayThrough : public testing::TestWithParam<PlayCase> {};

TEST_P(LevelPlayThrough, EveryStepOnceInOrderWithTheStepTableDelays) {
    const PlayRow& row = *GetParam().row;
    const VariantPick pick = GetParam().pick;
    std::unique_ptr<leveltest::PlayHooks> hooks;
    if (auto it = leveltest::PlayHooksRegistry().find(row.name); it != leveltest::PlayHooksRegistry().end())
        hooks = it->second();
    else
        hooks = std::make_unique<leveltest::PlayHooks>();
    hooks->pick = pick;

    eng::LogCapture log;
    shine::autoplay::SessionOptions o;
    o.level = row.slot;
    o.quiet = true;
    o.player.variants = pick;
    o.player.seed = row.seed;
    if (row.templateFile[0]) o.templatePath = eng::io::AssetDir() + "/Levels/" + row.templateFile;
    hooks->Options(o);
    std::vector<std::string> followersAtEnd;
    bool checkedFollowers = false;
    o.afterFrame = [&](int frame, eng::Engine& engine) {
        shine::GameManager* gm = shine::GameManager::instance.Get();
        if (gm && gm->isComplete && !checkedFollowers)
            if (shine::LevelData* l = leveltest::CurrentLevel()) {
                leveltest::FollowersOn(l->object(), followersAtEnd);
                checkedFollowers = true;
            }
        hooks->Frame(frame, engine);
    };
    o.onStepEvent = [&](int k) { hooks->Step(k); };
    leveltest::RefireDone(o, [&row](int k) -> std::string {
        if (row.done.empty()) return leveltest::StepDone(k);
        return k >= 1 && static_cast<size_t>(k) <= row.done.size() ? row.done[static_cast<size_t>(k - 1)] : "";
    });
    const auto r = shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, row.levelClass);
    EXPECT_EQ(r.playedSlot, row.slot);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, row.expect)) ADD_FAILURE() << f;
    const std::vector<std::string> errors = log.Errors();
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    if (row.popups >= 0) {
        EXPECT_EQ(r.popups, row.popups);
    }
    if (pick == VariantPick::Random) {
        EXPECT_FALSE(r.variantPresses.empty()) << "no variant was pressed";
    }
    EXPECT_TRUE(checkedFollowers) << "the level never completed";
    EXPECT_TRUE(followersAtEnd.empty()) << "camera followers left on: " << testing::PrintToString(followersAtEnd);
    hooks->End(r, errors);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelPlayThrough, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<PlayCase>& i) { return CaseName(i.param); });

}  // namespace

const shine::autoplay::PlayExpect* leveltest::PlayRowExpect(const std::string& name) {
    for (const PlayRow& row : kRows)
        if (name == row.name) return &row.expect;
    return nullptr;
}

namespace {

// Hooks registered under a name no row has would never run.
TEST(LevelPlayTable, EveryLevelsHooksHaveARow) {
    for (const auto& [name, make] : leveltest::PlayHooksRegistry()) {
        bool found = false;
        for (const PlayRow& row : kRows) found = found || name == row.name;
        EXPECT_TRUE(found) << name << " has play hooks but no row in the table";
    }
}

}  // namespace
