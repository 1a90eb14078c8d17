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

#include <fstream>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/io/paths.h"
#include "engine/io/resources.h"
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
    bool choiceOff = false;             // the template with its tool-variant choice switched off: no popup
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
    // The bin leaves and step 2 starts 0.5 s later; the two view swaps take 1 s, the 1.1 s fade wait and
    // 1 s; other steps start 1 s after the last is done, and each start moves the HUD at once; the level
    // completes 2 s after the last step.
    {.name = "Level2Updated", .levelClass = "Level2Updated", .slot = 2,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.5f, 3.1f, 1, 1, 1, 3.1f, 1, 1, 2}}, .popups = 0},
    // Step 2 starts 0.5 s after the bin leaves; the chair turns round before step 3 (2 s) and back before
    // step 8 (2.5 s); step 10 starts 1.5 s after step 9; the level completes 2 s after the last step.
    // Steps 2, 3, 5 and 6 open the variant popup: played with the template's tools, with random picks (a coin
    // slot and an ad slot), with the third variant everywhere (each swap, and the duster's second step), and
    // with the choice switched off.
    {.name = "Level2", .levelClass = "Level2", .slot = 2,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
     .templateFile = "Level2_Classic.json", .picks = kFirstAndRandom, .popups = 4},
    {.name = "Level2ThirdVariants", .levelClass = "Level2", .slot = 2,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
     .templateFile = "Level2_Classic.json", .picks = {VariantPick::Slot}, .popups = 4},
    {.name = "Level2WithoutTheChoice", .levelClass = "Level2", .slot = 2,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 2, 1, 1, 1, 1, 2.5f, 1, 1.5f, 2}},
     .templateFile = "Level2_Classic.json", .popups = 0},

    // ---- level 3 ----
    // Each step begins 0.5 s after the previous one is done and moves the HUD when its tool arrives, 1 s
    // later (the cloth moves it as it sets off, 0.5 s after its start); the level completes 0.5 s after the
    // last step. Each step's done method is its completion handler. Played with the template tools, a random
    // choice (the first popup buys the coin slot and takes the ad slot), and the ad slot of every step.
    {.name = "Level3", .levelClass = "Level3", .slot = 3,
     .expect = {{1, 2, 3, 4, 5, 6}, {1.5f, 1.5f, 1.5f, 1.5f, 1.0f, 0.5f}}, .picks = kFirstAndRandom,
     .done = {"Step1Complete", "MudLayer1Cleaned", "FoamLayerCompleted", "FoamMixedCompleted",
              "FoamLayerCleanCompleted", "SineCompleted"}},
    {.name = "Level3AdSlot", .levelClass = "Level3", .slot = 3,
     .expect = {{1, 2, 3, 4, 5, 6}, {1.5f, 1.5f, 1.5f, 1.5f, 1.0f, 0.5f}}, .picks = {VariantPick::Slot},
     .done = {"Step1Complete", "MudLayer1Cleaned", "FoamLayerCompleted", "FoamMixedCompleted",
              "FoamLayerCleanCompleted", "SineCompleted"}},

    // ---- level 4 ----
    // Level4Updated: 1 s from each done method to the next start, 2 s to the completion. The rating popup
    // opens on this slot and is answered first.
    {.name = "Level4Updated", .levelClass = "Level4Updated", .slot = 4,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 2}}, .seed = 7},
    // Level4: 2 s after its foam step, 1 s after the others, 1.5 s to the completion. It numbers its events
    // 1 to 8 while its methods run 1, 2, 3, 4, 7, 8, 10, 11.
    {.name = "Level4", .levelClass = "Level4", .slot = 4,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 1, 1, 1, 1, 1, 1.5f}}, .templateFile = "Level4_Classic.json",
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step7Done", "Step8Done", "Step10Done",
              "Step11Done"},
     .seed = 7},

    // ---- level 5 ----
    // Level5Updated: each done method starts the next step 1 s later and that start moves the HUD at once; the
    // last completes the level 2 s after it.
    {.name = "Level5Updated", .levelClass = "Level5Updated", .slot = 5,
     .expect = {{1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 2}}, .seed = 7},
    // Level5: the same 1 s for every step, and 1 s to the completion.
    {.name = "Level5", .levelClass = "Level5", .slot = 5,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}}, .templateFile = "Level5_Classic.json",
     .picks = kFirstAndRandom, .seed = 7},

    // ---- level 6 ----
    // Each done method starts the next step 1 s later, whose start moves the HUD at once; the last completes the
    // level 1 s after it. A variant popup on every step; played once with the choice switched off.
    {.name = "Level6", .levelClass = "Level6", .slot = 6,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}}, .picks = kFirstAndRandom, .popups = 8,
     .seed = 11},
    {.name = "Level6ChoiceOff", .levelClass = "Level6", .slot = 6,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}}, .popups = 0, .seed = 11, .choiceOff = true},

    // ---- level 7 ----
    // Level7Updated: 1 s after the mud's release, 2.5 s after the shower (the wet dust still fading), 1 s, 1 s,
    // 3 s after the rinse (the water dried), and the completion 2 s after the polish.
    {.name = "Level7Updated", .levelClass = "Level7Updated", .slot = 7,
     .expect = {{1, 2, 3, 4, 5, 6}, {1, 2.5f, 1, 1, 3, 2}}, .seed = 7},
    // Level7: 0.5 s after the mud, then 1 s for every step; the glue step's start moves the HUD at once; the
    // completion 2 s after the polish. Its methods skip 8: k 8 and 9 are Step9Done and Step10Done.
    {.name = "Level7", .levelClass = "Level7", .slot = 7,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9}, {0.5f, 1, 1, 1, 1, 1, 1, 1, 2}}, .templateFile = "Level7_Classic.json",
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done",
              "Step9Done", "Step10Done"},
     .seed = 7},

    // ---- level 8 ----
    // Each done method frames the next step and starts it 1 s later (3 s after the foam, for the fade); the
    // start moves the HUD at once. The level completes 2.5 s after the last step. A variant popup on each of
    // its six steps: the template tools, random picks (the coin slot bought, the ad slot taken), the ad slot
    // of every step, and the ad slot with the choice switched off in the template.
    {.name = "Level8", .levelClass = "Level8", .slot = 8,
     .expect = {{1, 2, 3, 4, 5, 6}, {1, 1, 3, 1, 1, 2.5f}}, .picks = kFirstAndRandom, .popups = 6, .seed = 5},
    {.name = "Level8AdSlot", .levelClass = "Level8", .slot = 8,
     .expect = {{1, 2, 3, 4, 5, 6}, {1, 1, 3, 1, 1, 2.5f}}, .picks = {VariantPick::Slot}, .popups = 6, .seed = 5},
    {.name = "Level8ChoiceOff", .levelClass = "Level8", .slot = 8,
     .expect = {{1, 2, 3, 4, 5, 6}, {1, 1, 3, 1, 1, 2.5f}}, .picks = {VariantPick::Slot}, .popups = 0, .seed = 5,
     .choiceOff = true},

    // ---- level 9 ----
    // The step table: 1 s from every done method to the next start (which moves the HUD at once), 5.1 s from
    // step 5 (2.6 s to the paint swap, then 2.5 s), 1 s from the last to the completion. Played once with the
    // level's variant switch off.
    {.name = "Level9", .levelClass = "Level9", .slot = 9,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 5.1f, 1, 1, 1, 1, 1}}, .picks = kFirstAndRandom,
     .popups = 5, .seed = 11},
    {.name = "Level9VariantsOff", .levelClass = "Level9", .slot = 9,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 5.1f, 1, 1, 1, 1, 1}}, .popups = 0, .seed = 11,
     .choiceOff = true},

    // ---- level 10 ----
    // From each step's event to the next step's HUD advance (3.1 s over the turn after step 7); the last to the
    // completion. No tool variants: random picks would play the same.
    {.name = "Level10", .levelClass = "Level10", .slot = 10,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 0.5f, 0.5f, 1, 3.1f, 1, 0.5f, 4.5f}}, .popups = 0,
     .seed = 3},

    // ---- level 11 ----
    // The step table: 1 s to the next start, 3.1 s over the first view swap, 0.5 s after each mud step,
    // 5.1 s over the second swap, and 2 s from the last part to the completion. Steps 2, 3 and 8 end by their
    // counters; the others have a flag of their own, and their done method is called twice. No tool variants:
    // random picks would play the same.
    {.name = "Level11", .levelClass = "Level11", .slot = 11,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1, 3.1f, 0.5f, 1, 1, 1, 5.1f, 0.5f, 1, 1, 1, 1, 2}},
     .done = {"Step1Done", "", "", "Step4Done", "Step5Done", "Step6Done", "Step7Done", "", "Step19Done",
              "Step20Done", "Step21Done", "Step22Done", ""},
     .popups = 0, .seed = 3},

    // ---- level 12 ----
    // One second between the steps, but 3.1 s through the fade to the seat after step 3 and 4 s through the fade
    // back after step 6; 2 s from the last step to the completion.
    {.name = "Level12", .levelClass = "Level12", .slot = 12,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 3.1f, 1, 1, 4, 1, 1, 1, 1, 2}}},

    // ---- level 13 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table:
    // 0.5 s to StartStep2; step 2's swap 1.5 + 1.1 s, then 1 s; 1 s; the soak's 5 s and the 0.5 s rise, the
    // player's tap a frame later, 1 s to StartStep5 and its 1.1 s swap; 0.5 s twice; 1 + 1.1 + 1 s; 1.5 + 1 s out
    // of the sharpener; 0.5 s; and 1 + 1 s to LevelComplete. There is no step 7: k 7 to 10 are the done methods
    // of 8 to 11.
    {.name = "Level13", .levelClass = "Level13", .slot = 13,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0.5f, 3.6f, 1, 7.617f, 0.5f, 0.5f, 3.1f, 2.5f, 0.5f, 2}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step8Done",
              "Step9Done", "Step10Done", "Step11Done"}},

    // ---- level 14 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table:
    // 1.5 s after the plug; 1 s; the first swap 1 + 1.1 s, then 1 s; 1 s five times; the swap back 1 + 1.1 + 1 s;
    // 1 s twice; and 1 + 2 s to LevelComplete. k 1 to 12 are the done methods 1a, 1, 3, 4, 6 and 8 to 14.
    {.name = "Level14", .levelClass = "Level14", .slot = 14,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, {1.5f, 1, 3.1f, 1, 1, 1, 1, 1, 3.1f, 1, 1, 3}},
     .done = {"Step1aDone", "Step1Done", "Step3Done", "Step4Done", "Step6Done", "Step8Done", "Step9Done",
              "Step10Done", "Step11Done", "Step12Done", "Step13Done", "Step14Done"}},

    // ---- level 15 ----
    // From each step event to the next step's HUD advance (the last: to the completion): 1 s; the lid's swap
    // (1 + 1.1 + 1 s); 1 s twice; the swap back to the toilet; 1 s twice; the flush's swap; 1 s; 3 s to the end
    // (the wet layer dries in one fade). k 1 is step 2's done method, then k = N - 1.
    {.name = "Level15", .levelClass = "Level15", .slot = 15,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 3.1f, 1, 1, 3.1f, 1, 1, 3.1f, 1, 3}},
     .done = {"Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done", "Step8Done",
              "Step9Done", "Step10Done", "Step11Done"}},

    // ---- level 16 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table:
    // 1 s five times; the door 1 s to the fade, then 1 s; 0.5 s after the ice; 1 s for the rubbish, the mice and
    // the trays; 1 s twice; the water fade's event, the swap 1.2 s later and 1 s after it; 1 s twice; then the
    // water's 0.15 + 2 s, the swap 1.05 s later and the filling's 3 s to its own event (no HUD); 0.5 s; 3.5 s.
    // The done methods in play order: the fridge fills by itself (nothing to call again for k 17), and every
    // sticker placed reaches PlaceStickers.
    {.name = "Level16", .levelClass = "Level16", .slot = 16,
     .expect = {.k = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18},
                .delays = {1, 1, 1, 1, 1, 2, 0.5f, 1, 1, 1, 1, 1, 2.2f, 1, 1, 6.2f, 0.5f, 3.5f},
                .noHudStart = {17}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step5Done", "Step6Done", "Step7Done", "Step8Done",
              "Step10Done", "Step9Done", "Step11Done", "Step14Done", "Step15Done", "Step16Done", "Step18Done",
              "Step19Done", "Step20Done", "", "PlaceStickers"}},

    // ---- level 17 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table. The
    // wiring (k 14) opens no slot of its own: it follows the spark (k 13) when the player has wired it. The done
    // methods keep the level's own numbers. The unit's tools have no variant panel, so random picks would play
    // the same as the first.
    {.name = "Level17", .levelClass = "Level17", .slot = 17,
     .expect = {.k = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                .delays = {0.5f, 1, 1, 0.5f, 2.6f, 3.0f, 0.5f, 0.5f, 0.5f, 2.5f, 0.5f, 2.6f, PlayExpect::kPlayerPaced,
                           1, 0.5f, 1, 2},
                .noHudStart = {14}},
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step14Done", "Step6Done",
              "Step7Done", "Step8Done", "Step9Done", "Step10Done", "Step11Done", "Step19Done", "Step20Done",
              "Step21Done", "Step22Done", "Step17Done"},
     .popups = 0},

    // ---- level 18 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table:
    // 1 s after every step but the sixth (1.55 s), and 2 s to LevelComplete.
    {.name = "Level18", .levelClass = "Level18", .slot = 18,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1.55f, 1, 2}}},

    // ---- level 19 ----
    // 3.1 s through each fade between the views, 0.5 s from the door and from the paint to the next step, 1 s
    // after step 3, 2 s from the sticker to the completion.
    {.name = "Level19", .levelClass = "Level19", .slot = 19,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14},
                {0.5f, 3.1f, 1, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 3.1f, 0.5f, 2}}},

    // ---- level 20 ----
    // 2.2 s, 2.7 s and 3.7 s across the view swaps, 1.5 s from the rinse, 0.5 s from the coil's dusting, 2 s
    // from the last part to the completion, else 1 s. The done methods keep their own numbers.
    {.name = "Level20", .levelClass = "Level20", .slot = 20,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1, 1, 0.5f, 1, 1, 1.5f, 1, 2.2f, 2.7f, 1, 1, 3.7f, 2}},
     .done = {"Step1Done", "Step2ADone", "Step2BDone", "Step3Done", "Step4Done", "Step5Done", "Step5BDone",
              "Step6Done", "Step7Done", "Step8Done", "Step9Done", "Step10Done", "Step11Done"}},

    // ---- level 21 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table:
    // 1 s after every step, and 1.5 s to the water then 3 s to LevelComplete.
    {.name = "Level21", .levelClass = "Level21", .slot = 21,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 4.5f}}},

    // ---- level 22 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table:
    // 0.5 s after the cut, 1 s after the logs, the leaves and the windows, 0.5 s after the sheets, 1 s after each
    // of the six tools and after the sheets come off, 0.5 s after the glasses, 1 s after the jack, 0.5 s after
    // each tyre step, and 1.2 + 2.5 + 1 s from the last crank to the completion. k 5 is step 4B, k 6 to 11 the
    // done methods of 5 to 10, 12 is 10B, 13 to 17 are 11 to 15.
    {.name = "Level22", .levelClass = "Level22", .slot = 22,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17},
                {0.5f, 1, 1, 1, 0.5f, 1, 1, 1, 1, 1, 1, 1, 0.5f, 1, 0.5f, 0.5f, 4.7f}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step4BDone", "Step5Done", "Step6Done",
              "Step7Done", "Step8Done", "Step9Done", "Step10Done", "Step10BDone", "Step11Done", "Step12Done",
              "Step13Done", "Step14Done", "Step15Done"},
     .seed = 5},

    // ---- level 23 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
    // three times; the drain's 1 + 2 + 0.25 s; 1 s for the grabber and each cleaning tool; the new valve's tool
    // comes with the event of the old valve's removal; 1 s to LevelComplete. The done methods: 1A, 1B
    // (Step1Done), 2 to 10, then the two events of step 11.
    {.name = "Level23", .levelClass = "Level23", .slot = 23,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {1, 1, 1, 3.25f, 1, 1, 1, 1, 1, 1, 1, 0, 1}},
     .done = {"Step1ADone", "Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done",
              "Step7Done", "Step8Done", "Step9Done", "Step10Done", "PlugRemove_11", "Step11Done"}},

    // ---- level 24 ----
    // From each step event to the next step's HUD advance (the last: to the completion), from the step table: 1 s
    // each, but 3.1 s from the rinse through the fade to the wiper, 0.5 s from the tyres to the propeller, and 2 s
    // from the propeller to the completion. k 4 is step 3B, k 5 to 11 the done methods of 4 to 10 (the tyre
    // step's end has no guard in its table).
    {.name = "Level24", .levelClass = "Level24", .slot = 24,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {1, 1, 1, 1, 3.1f, 1, 1, 1, 1, 0.5f, 2}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step3BDone", "Step4Done", "Step5Done", "Step6Done",
              "Step7Done", "Step8Done", "Step9Done", "Step10Done"},
     .popups = 3},

    // ---- level 25 ----
    // 1 s from each step to the next start (which moves the HUD at once); 2 s from the last to the completion.
    // No step reports k 2; the done methods in the level's own numbering (k 3 is Step4Done, k 4 Step3Done, k 8
    // Step7BDone), the unguarded ends of the counted steps included.
    {.name = "Level25", .levelClass = "Level25", .slot = 25,
     .expect = {{1, 3, 4, 5, 6, 7, 8, 9}, {1, 1, 1, 1, 1, 1, 1, 2}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step4Done", "Step3Done", "Step5Done", "Step6Done", "Step7Done",
              "Step7BDone", "Step9Done"},
     .popups = 3, .seed = 25},

    // ---- level 26 ----
    // From each step event to the next step's HUD advance: 1 s, the bin leaving 0.5 s, the bedding 0.25 s, the
    // spray 0.1 s; the two view swaps 1 s + 1.1 s into the fade + 1 s; the completion 1 s after the last. The last
    // step moves the HUD once for each of its three items. k 10 is Step9BDone, k 11 Step10Done, k 12 Step11Done.
    {.name = "Level26", .levelClass = "Level26", .slot = 26,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
                {1, 0.5f, 0.25f, 0.25f, 0.1f, 1, 1, 1, 1, 3.1f, 3.1f, 1},
                0.05f,
                {},
                {{12, 3}}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step3Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done",
              "Step8Done", "Step9Done", "Step9BDone", "Step10Done", "Step11Done"},
     .popups = 5, .seed = 26},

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
    // 1 s from each step to the next start, 1.5 s after the scrub; the refill completes 8 s after its event.
    // Step2Done is called twice too: both pump entries are bound in the template.
    {.name = "Level28", .levelClass = "Level28", .slot = 28,
     .expect = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {1, 1, 1, 1, 1, 1, 1.5f, 1, 1, 8}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step2SubDone", "Step2aDone", "Step3Done", "Step4Done", "Step5Done",
              "Step6Done", "Step7Done", "Step8Done"},
     .popups = 3, .seed = 28},

    // ---- level 29 ----
    // 1 s from each step to the next start (which moves the HUD at once); 5 s from the rinse to the completion.
    // The done methods' labels skip 3.
    {.name = "Level29", .levelClass = "Level29", .slot = 29,
     .expect = {{1, 2, 3, 4, 5, 6, 7}, {1, 1, 1, 1, 1, 1, 5}},
     .picks = kFirstAndRandom,
     .done = {"Step1Done", "Step2Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done", "Step8Done"},
     .popups = 4, .seed = 29},

    // ---- level 30 ----
    // 1 s from each step to the next start, 2 s from the last to the completion. k 1 to 6 are the done methods
    // 1, 2, 4 to 7 (the mud step's unguarded end included). No variant panel: a random pick plays the same.
    {.name = "Level30", .levelClass = "Level30", .slot = 30,
     .expect = {{1, 2, 3, 4, 5, 6}, {1, 1, 1, 1, 1, 2}},
     .done = {"Step1Done", "Step2Done", "Step4Done", "Step5Done", "Step6Done", "Step7Done"},
     .popups = 0, .seed = 30},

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
    std::optional<nlohmann::ordered_json> edited;  // played in place of the template (choiceOff)
    if (row.choiceOff) {
        const auto from = o.templatePath.empty() ? eng::io::ResolveResource("Levels/Level" + std::to_string(row.slot))
                                                 : eng::io::Result<std::string>(o.templatePath);
        ASSERT_TRUE(from.ok()) << from.error();
        std::ifstream in(from.value());
        edited = nlohmann::ordered_json::parse(in, nullptr, false);
        ASSERT_TRUE(edited->is_object()) << from.value();
        (*edited)["components"][0]["fields"]["tools_Toggle_Lvl"] = false;
    }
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
    const auto r = edited ? leveltest::PlayEdited(o, *edited) : shine::autoplay::PlayLevel(o);

    EXPECT_EQ(r.levelClass, row.levelClass);
    EXPECT_EQ(r.playedSlot, row.slot);
    EXPECT_TRUE(r.ok()) << r.failure;
    for (const std::string& f : shine::autoplay::CheckPlay(r, row.expect)) ADD_FAILURE() << f;
    const std::vector<std::string> errors = log.Errors();
    EXPECT_TRUE(errors.empty()) << testing::PrintToString(errors);
    if (row.popups >= 0) {
        EXPECT_EQ(r.popups, row.popups);
    }
    if (row.choiceOff) {
        EXPECT_TRUE(r.variantPresses.empty()) << "a variant was pressed with the choice off";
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
