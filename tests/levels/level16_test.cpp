// Level 16 (the fridge): its play-through is a row of the table (level_play_table.cpp). Here:
//  - the steps other fridges use, which the play order never reaches, each driven by name on the running
//    level: what they switch, the step they report and what they schedule;
//  - the play-through check's steps without a HUD advance, on a made-up trace.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "kit/basic_drag.h"
#include "levels/level16/level16.h"
#include "shell/game_manager.h"
#include "tests/levels/level_play.h"
#include "tools/autoplay/player.h"
#include "tools/autoplay/playcheck.h"
#include "tools/autoplay/session.h"

namespace {

using shine::Level16;

shine::autoplay::SessionOptions Options() {
    shine::autoplay::SessionOptions o;
    o.level = 16;
    o.quiet = true;
    return o;
}

// ---- The steps off the play order, driven by name on the running level ----

// The level runs with a player that only waits; `act` runs once `at` seconds of game time in, then each of
// `then` once, that many seconds after `act`, and `watch` every frame; the session stops after `seconds`.
// Returns the step events sent from `at` on.
struct Timed {
    float after;
    std::function<void(Level16&)> fn;
};
struct Drive {
    float at = 3;
    float seconds = 12;
    std::function<void(Level16&)> act;
    std::vector<Timed> then;
    std::function<void(Level16&, float since)> watch;
};

std::vector<int> DriveLevel(const Drive& d) {
    auto o = Options();
    shine::autoplay::Solution idle{"Level16", std::vector<shine::autoplay::StepPlan>(18, shine::autoplay::Wait())};
    o.solution = idle;
    o.maxFrames = static_cast<int>(d.seconds * 60);
    bool acted = false;
    float actedAt = 0;
    size_t next = 0;
    std::vector<int> events;
    o.onStepEvent = [&](int k) {
        if (acted) events.push_back(k);
    };
    o.afterFrame = [&](int, eng::Engine&) {
        Level16* l = leveltest::Current<Level16>();
        if (!l) return;
        const float now = eng::Time::time();
        if (!acted) {
            if (now < d.at) return;
            acted = true;
            actedAt = now;
            d.act(*l);
            return;
        }
        while (next < d.then.size() && now - actedAt >= d.then[next].after) d.then[next++].fn(*l);
        if (d.watch) d.watch(*l, now - actedAt);
    };
    shine::autoplay::PlayLevel(o);
    EXPECT_EQ(next, d.then.size()) << "the session ended before every timed call";
    return events;
}

void Call(Level16& l, const char* method) { eng::InvokeMethod(l, method); }

float LocalX(const eng::Ref<shine::BasicDrag>& d) { return d ? d->transform().localPosition().x : -99.0f; }
bool Armed(const eng::Ref<shine::BasicDrag>& d) {
    eng::Collider2D* c = d ? d->GetComponent<eng::Collider2D>() : nullptr;
    return d && d->canDrag && c && c->enabled();
}
bool Active(const eng::Ref<eng::Object>& o) { return o && o->activeSelf(); }

TEST(Level16OffOrder, TheEmptyMethodsDoNothing) {
    eng::LogCapture log;
    const auto events = DriveLevel({.at = 3, .seconds = 5, .act = [](Level16& l) {
        for (const char* m : {"StartStep4", "Step4Done", "MossRemovedStep4", "ItemRemoved11"}) Call(l, m);
    }});
    EXPECT_TRUE(events.empty()) << testing::PrintToString(events);
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
}

// Step 12's tool in and armed; its end (twice) reports k 12 once and brings step 13's tool 1 s later with the
// moss colliders on; the moss count ends the step only at the tool's next release, out to x 10, k 13.
TEST(Level16OffOrder, TheTwelfthStepLeadsToTheMossStepWhichEndsAtARelease) {
    bool armed12 = false, mossOn = false, heldOn = false;
    float out13 = 0;
    const auto events = DriveLevel({
        .at = 3, .seconds = 12,
        .act = [](Level16& l) {
            l.AllMossCols13[0]->object().parent()->SetActive(true);
            Call(l, "StartStep12");
        },
        .then = {{1.2f, [&](Level16& l) {
                      armed12 = Armed(l.ToolStepN[12]) && LocalX(l.ToolStepN[12]) == 0;
                      l.Step12Done();
                      l.Step12Done();
                  }},
                 {3.5f, [&](Level16& l) {
                      mossOn = l.AllMossCols13[0]->enabled() && l.AllMossCols13[1]->enabled();
                      for (int i = 0; i < 3; ++i) l.MossRemovedStep13();
                  }},
                 {4.5f, [&](Level16& l) {
                      heldOn = Armed(l.ToolStepN[13]) && l.currentMoss13 == 2;
                      l.ToolStepN[13]->OnMouseUpEvent.Raise();
                      l.ToolStepN[13]->OnMouseUpEvent.Raise();
                  }},
                 {7, [&](Level16& l) { out13 = LocalX(l.ToolStepN[13]); }}}});
    EXPECT_TRUE(armed12);
    EXPECT_TRUE(mossOn);
    EXPECT_TRUE(heldOn) << "the full moss count waits for the release";
    EXPECT_EQ(events, (std::vector<int>{12, 13}));
    EXPECT_NEAR(out13, 10, 0.01f);
}

// Step 17's end reports k 17 and swaps the views 2.1 s later; no step follows.
TEST(Level16OffOrder, TheSeventeenthStepSwapsToTheSecondViewAndStops) {
    bool armed = false, before = true, after = false;
    const auto events = DriveLevel({
        .at = 3, .seconds = 10,
        .act = [](Level16& l) {
            l.StepNCol[17]->parent()->SetActive(true);
            Call(l, "StartStep17");
        },
        .then = {{1.2f, [&](Level16& l) {
                      armed = Active(l.StepNCol[17]) && Armed(l.ToolStepN[17]);
                      l.Step17Done();
                  }},
                 {3.1f, [&](Level16& l) { before = Active(l.View2); }},
                 {3.5f, [&](Level16& l) { after = Active(l.View2) && !Active(l.View1); }}}});
    EXPECT_TRUE(armed) << "the step collider and the tool are on at its arrival";
    EXPECT_FALSE(before) << "the swap waits 1 s and 1.1 s into the fade";
    EXPECT_TRUE(after);
    EXPECT_EQ(events, std::vector<int>{17});
}

// Step 21's end takes the grill out (and hides it) and brings the box in with its tap on; steps 22 to 24 chain
// by name (k 17, 18, 19) and the last fades the box's water, takes tool 25 and the box holder out and swaps
// back to the fridge, which then fills and closes (k 17 again).
TEST(Level16OffOrder, TheBoxStepsChainToTheFillingOfTheFridge) {
    bool grillGone = false, boxIn = false, view1Back = false;
    float x25 = 0;
    const auto events = DriveLevel({
        .at = 3, .seconds = 24,
        .act = [](Level16& l) {
            l.GrillHolder->parent()->SetActive(true);
            Call(l, "StartStep21");
        },
        .then = {{1.2f, [](Level16& l) { l.Step21Done(); }},
                 {4.5f, [&](Level16& l) {
                      grillGone = !Active(l.GrillHolder);
                      boxIn = Active(l.Box) && l.Box->transform().localPosition().x == 0 && l.BoxCol->enabled() &&
                              Active(l.BoxHand);
                      l.StartStep22();
                  }},
                 {5.7f, [](Level16& l) { l.Step22Done(); }},   // StartStep23 1 s later
                 {7.9f, [](Level16& l) { l.Step23Done(); }},   // StartStep24 1 s later
                 {10.1f, [](Level16& l) { l.Step24Done(); }},  // the water 2 s, then the swap 1.05 s on
                 {16.5f, [&](Level16& l) {
                      view1Back = Active(l.View1) && !Active(l.View2);
                      x25 = LocalX(l.ToolStepN[25]);
                  }}}});
    EXPECT_TRUE(grillGone);
    EXPECT_TRUE(boxIn);
    EXPECT_TRUE(view1Back);
    EXPECT_NEAR(x25, 8, 0.01f) << "step 24 takes step 25's tool out though that step never ran";
    EXPECT_EQ(events, (std::vector<int>{21, 17, 18, 19, 17}));
}

// Step 25's end switches its tool off but leaves it in place until 1.5 s later; the fridge fills after the swap.
TEST(Level16OffOrder, TheTwentyFifthStepLeavesItsToolThenSwapsBack) {
    float xAtEnd = -1, xLater = -1;
    bool armedAfter = true;
    const auto events = DriveLevel({
        .at = 3, .seconds = 16,
        .act = [](Level16& l) {
            l.ToolStepN[25]->object().parent()->SetActive(true);
            Call(l, "StartStep25");
        },
        .then = {{1.2f, [](Level16& l) { l.Step25Done(), l.Step25Done(); }},
                 {1.5f, [&](Level16& l) {
                      xAtEnd = LocalX(l.ToolStepN[25]);
                      armedAfter = Armed(l.ToolStepN[25]);
                  }},
                 {4, [&](Level16& l) { xLater = LocalX(l.ToolStepN[25]); }}}});
    EXPECT_EQ(xAtEnd, 0);
    EXPECT_FALSE(armedAfter);
    EXPECT_NEAR(xLater, 8, 0.01f);
    EXPECT_EQ(events, (std::vector<int>{25, 17})) << "the swap back 4.6 s after the end, the fridge's k 17 3 s later";
}

// The three counters: parts (k 26, then the basket with its colliders), fruit (k 27, then the decorations'
// start) and decorations (k 21, then the completion); a count past its total changes nothing.
TEST(Level16OffOrder, ThePartsFruitAndDecorationCountsEachEndTheirStepOnce) {
    bool basketIn = false;
    int partsAfter = 0, decorAfter = -1;
    bool completed = false;
    const auto events = DriveLevel({
        .at = 3, .seconds = 14,
        .act = [](Level16& l) {
            l.BasketStep27->parent()->SetActive(true);
            for (int i = 0; i < 3; ++i) l.PartPlacedStep26();
        },
        .then = {{2.2f, [&](Level16& l) {
                      partsAfter = l.partsPlaced;
                      basketIn = l.BasketStep27->transform().localPosition().x == 0 && l.FruitCols27[0]->enabled() &&
                                 l.FruitCols27[1]->enabled();
                      for (int i = 0; i < 3; ++i) l.FruitPlacedStep27();
                  }},
                 {6, [&](Level16& l) {
                      for (int i = 0; i < 4; ++i) l.DecorPlacedStep28();
                      decorAfter = l.decorPlaced;
                  }},
                 {9.2f, [&](Level16&) {
                      shine::GameManager* gm = shine::GameManager::instance.Get();
                      completed = gm && gm->isComplete;
                  }}}});
    EXPECT_EQ(partsAfter, 2);
    EXPECT_TRUE(basketIn);
    EXPECT_EQ(decorAfter, 3);
    EXPECT_TRUE(completed) << "LevelComplete 3 s after the last decoration";
    EXPECT_EQ(events, (std::vector<int>{26, 27, 21}));
}

// ---- The play-through check ----

// A step the level plays by itself moves no HUD: none is expected before it, and the step before it is timed
// to its own event.
TEST(Level16Check, AStepWithoutAHudAdvanceIsTimedToItsOwnEvent) {
    shine::autoplay::SessionResult r;
    r.slot = r.playedSlot = 16;
    r.completed = true;
    r.completeCalls = 1;
    r.trace = {{1, "step", 1}, {2, "hud", 0, 1}, {3, "step", 2}, {9, "step", 3}, {9.5f, "hud", 0, 2},
               {10, "step", 4}, {12, "complete"}};
    EXPECT_TRUE(shine::autoplay::CheckPlay(r, {{1, 2, 3, 4}, {1, 6, 0.5f, 2}, 0.05f, {3}}).empty());
    const auto plain = shine::autoplay::CheckPlay(r, {{1, 2, 3, 4}, {1, 6, 0.5f, 2}});
    EXPECT_FALSE(plain.empty()) << "without the exception the missing HUD advance is a fault";
}

}  // namespace
