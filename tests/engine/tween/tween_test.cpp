/*
 * Covers the life of a single tween: delay, start, loops, completion, pausing, killing, and what
 * handles do afterwards. Tests drive the manager with Update, whose first argument is the scaled
 * and whose second the unscaled time step, and mostly use linear moves of x so that expected
 * values follow from the clock. Much of it concerns order within one frame, since tweens run in
 * creation order and callbacks may kill, complete or create others while the manager is updating.
 */
#include "tween_fixture.h"

namespace tweentest {

using TweenBasics = TweenFixture;

TEST_F(TweenBasics, StartValueIsReadWhenTheDelayEnds) {
    x = 0;
    MoveX(10, 1).SetDelay(1);
    m.Update(0.5f, 0.5f);
    EXPECT_EQ(sets, 0);  // still waiting: nothing written
    x = 4;               // someone else moves it during the delay
    // The delay ends exactly here, so the tween starts and reads 4. Half a second later it is at 4
    // + 6 * 0.5 = 7.
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 4);  // started from the value at its start
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 7);
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenBasics, KillLeavesTheValueWhereItIsUnlessAskedToComplete) {
    Tween a = MoveX(10, 1).OnComplete(Note("a done"));
    m.Update(0.3f, 0.3f);
    // A plain Kill neither moves x nor calls OnComplete. Kill(true), used below, jumps to the end
    // value and runs the callback at once, without another Update.
    a.Kill();
    m.Update(1, 1);
    EXPECT_FLOAT_EQ(x, 3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(a.IsActive());

    Tween b = MoveX(20, 1).OnComplete(Note("b done"));
    m.Update(0.5f, 0.5f);
    b.Kill(true);
    EXPECT_FLOAT_EQ(x, 20);
    EXPECT_EQ(events, std::vector<std::string>{"b done"});
}

TEST_F(TweenBasics, KillByTargetTouchesOnlyThatTarget) {
    AliveToken other;
    float y = 0;
    MoveX(10, 1);
    // This owner has a target id but no token to watch, so it can be found by its key while its
    // life is not tied to anything.
    m.To(Owner(TweenTarget::FromId(2)), [&] { return y; }, [&](float v) { y = v; }, 10.0f, 1).SetEase(Ease::Linear);
    m.Update(0.5f, 0.5f);
    EXPECT_TRUE(m.IsTweening(TweenTarget::FromId(1)));
    EXPECT_EQ(m.Kill(TweenTarget::FromId(1)), 1);
    EXPECT_FALSE(m.IsTweening(TweenTarget::FromId(1)));
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(y, 10);
    // Pointer keys and handle keys never collide even with equal raw values.
    EXPECT_NE(TweenTarget::Of(reinterpret_cast<void*>(std::uintptr_t(2))), TweenTarget::FromHandle(2));
}

TEST_F(TweenBasics, UnscaledDelayedCallsFireWhileScaledTimeStands) {
    bool fired = false;
    // Delayed calls use unscaled time unless told otherwise; the second one below asks for Scaled
    // and so stands still with the tween.
    m.DelayedCall(Mine(), 1, [&] { fired = true; });
    Tween scaled = MoveX(10, 1);
    Tween scaledCall = m.DelayedCall(Mine(), 1, Note("scaled call"), TimeMode::Scaled);
    for (int i = 0; i < 11; ++i) m.Update(0, 0.1f);  // time scale 0
    EXPECT_TRUE(fired);
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_TRUE(scaled.IsPlaying());
    EXPECT_TRUE(scaledCall.IsActive());
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenBasics, TargetDestroyedMidTweenDiesSilently) {
    bool called = false;
    Tween t = MoveX(10, 1).OnUpdate([&] { called = true; }).OnComplete([&] { called = true; });
    Tween call = m.DelayedCall(Mine(), 0.5f, [&] { called = true; });
    m.Update(0.3f, 0.3f);
    // The update above has already set the flag through OnUpdate, so it is cleared to catch calls
    // made after the target is gone.
    called = false;
    int setsBefore = sets;
    token.Expire();
    // The handle reports the death as soon as the token expires, before the manager has had an
    // Update to clean up.
    EXPECT_FALSE(t.IsActive());
    m.Update(1, 1);
    m.Update(1, 1);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(called);
    EXPECT_FALSE(call.IsActive());
    EXPECT_EQ(m.CountActive(), 0);
}

TEST_F(TweenBasics, CallbacksMayKillThemselvesOthersAndEverything) {
    Tween later;
    Tween self = MoveX(10, 1);
    // The callback holds both handles by reference, so later can be assigned after this point and
    // is still the right tween when the callback runs.
    self.OnUpdate([&] {
        events.push_back("self update");
        self.Kill();
        later.Kill();
    });
    float y = 0;
    later = m.To(Owner(), [&] { return y; }, [&](float v) { y = v; }, 5.0f, 1);
    m.Update(0.1f, 0.1f);
    m.Update(0.1f, 0.1f);
    EXPECT_EQ(events, std::vector<std::string>{"self update"});
    EXPECT_EQ(y, 0);  // killed before its turn in the same frame
    EXPECT_EQ(m.CountActive(), 0);

    // Killing the whole target from a completion callback, and creating tweens there, is safe too.
    MoveX(1, 0.1f).OnComplete([&] {
        // The first call also hits the tween whose callback is running. The new tween is created
        // after both kills and therefore survives them.
        m.Kill(TweenTarget::FromId(1));
        m.KillAll();
        MoveX(2, 0.1f).OnComplete(Note("reborn done"));
    });
    MoveX(3, 1);
    // The frame is longer than the first tween's 0.1 s, so it completes here. The tween born in
    // its callback does not advance until the next Update, which is why x is still 1.
    m.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(x, 1);  // the other tween died before writing
    m.Update(0.2f, 0.2f);
    EXPECT_FLOAT_EQ(x, 2);
    EXPECT_EQ(events.back(), "reborn done");
}

TEST_F(TweenBasics, CompletingItselfFromItsOwnUpdateIsDeferredSafely) {
    Tween t = MoveX(10, 1).OnComplete(Note("done"));
    // At 0.1 s the value would be 1. Complete takes it to 10 within the same Update, and "done"
    // appears once although the request came from inside the tween's own callback.
    t.OnUpdate([&] { t.Complete(); });
    m.Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenBasics, StaleHandlesAreInertAfterTheirSlotIsReused) {
    Tween old = MoveX(10, 1);
    old.Kill();
    // An empty update lets the manager release the killed tween's slot, so that the next tween can
    // take it.
    m.Update(0, 0);
    Tween fresh = MoveX(20, 1);
    EXPECT_EQ(old.Slot(), fresh.Slot());
    // Both handles now name the same slot. Had these calls gone by slot alone, they would have
    // killed, completed or delayed the fresh tween.
    old.Kill();
    old.Complete();
    old.SetDelay(5);
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FLOAT_EQ(fresh.Delay(), 0);
    // A handle outliving its manager is inert too.
    Tween orphan;
    {
        TweenManager gone;
        orphan = gone.DelayedCall(1, [] {});
    }
    orphan.Kill();
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenBasics, NewerTweenWinsOnTheSameValue) {
    MoveX(10, 1);
    MoveX(-10, 1);
    // A step of 0 starts both tweens without moving them. Otherwise the second would read its
    // start after the first had written.
    m.Update(0, 0);  // both start from 0
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, -5);
    // A tween starting later in the same frame reads what the earlier one just wrote.
    MoveX(0, 1);
    MoveX(10, 1);
    // The first pair finishes in this frame and leaves x at -10. The third tween starts there and
    // writes -5, and the fourth starts from -5 and writes -5 + 15 * 0.5 = 2.5.
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 2.5f);
}

// One row of the loop table: a move of x from 0 to 10 in one second, repeated loops times (-1 for
// no end), must give expected after at seconds.
struct LoopCase {
    LoopType type;
    int loops;
    float at;
    float expected;
};

class TweenLoops : public TweenFixture, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAtTime) {
    const LoopCase c = GetParam();
    x = 0;
    MoveX(10, 1).SetLoops(c.loops, c.type);
    // Steps of 0.25 divide all the tabled times evenly, so the clock stops on the wanted moment.
    Run(c.at, 0.25f);
    EXPECT_NEAR(x, c.expected, 1e-4f);
}

// Yoyo at 1.25 is a quarter into the way back: 10 - 2.5 = 7.5. Incremental at 4.25 has four full
// loops behind it: 40 + 2.5 = 42.5. Rows whose time lies past the last loop check the resting
// value, such as 0 after two Yoyo loops and 10 after three.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         ::testing::Values(LoopCase{LoopType::Restart, 2, 1.5f, 5}, LoopCase{LoopType::Restart, 2, 3, 10},
                                           LoopCase{LoopType::Yoyo, 2, 1.25f, 7.5f}, LoopCase{LoopType::Yoyo, 2, 3, 0},
                                           LoopCase{LoopType::Yoyo, 3, 3, 10}, LoopCase{LoopType::Yoyo, -1, 5.5f, 5},
                                           LoopCase{LoopType::Incremental, 3, 1.5f, 15},
                                           LoopCase{LoopType::Incremental, 3, 5, 30},
                                           LoopCase{LoopType::Incremental, -1, 4.25f, 42.5f}));

TEST_F(TweenBasics, RelativeAndFromValues) {
    x = 5;
    MoveX(3, 1).SetRelative();
    Run(1);
    EXPECT_FLOAT_EQ(x, 8);

    // "From" jumps now (so a delay shows the from value) and returns to where it was.
    Tween f = m.From(Mine(), GetX(), SetX(), 0.0f, 1).SetEase(Ease::Linear).SetDelay(1);
    EXPECT_FLOAT_EQ(x, 0);
    // One second goes to the delay and half a second to the move from 0 back to 8, which gives 4.
    Run(1.5f);
    EXPECT_FLOAT_EQ(x, 4);
    Run(1);
    EXPECT_FLOAT_EQ(x, 8);
    EXPECT_FALSE(f.IsActive());

    // The last argument makes the from value an offset from the present one: 8 + 2 = 10, again
    // written at once.
    m.From(Mine(), GetX(), SetX(), 2.0f, 1, true);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(TweenBasics, PauseRewindRestartGotoAndKeptTweens) {
    // Without auto-kill the tween stays usable after it completes, which the Rewind, GotoFraction
    // and Restart calls below depend on.
    Tween t = MoveX(10, 1).SetAutoKill(false).OnComplete(Note("done"));
    m.Update(0.4f, 0.4f);
    t.Pause();
    m.Update(1, 1);
    EXPECT_FLOAT_EQ(x, 4);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    m.Update(1, 1);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_TRUE(t.IsActive());  // kept after completing
    EXPECT_TRUE(t.IsComplete());
    t.Rewind();
    EXPECT_FLOAT_EQ(x, 0);
    EXPECT_FALSE(t.IsPlaying());
    // Going to a fraction writes the value at once and works on a paused tween.
    t.GotoFraction(0.25f);
    EXPECT_FLOAT_EQ(x, 2.5f);
    EXPECT_FLOAT_EQ(t.ElapsedFraction(), 0.25f);
    t.Restart();
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    m.Update(1, 1);
    // One entry per completed run: rewinding and jumping to a fraction add none.
    EXPECT_EQ(events, (std::vector<std::string>{"done", "done"}));
}

TEST_F(TweenBasics, ThrowingCodeIsLoggedAndContained) {
    LogCapture logs;
    log::SetStderrEnabled(false);
    MoveX(10, 1).OnUpdate([] { throw std::runtime_error("boom"); });
    // The owner has neither token nor target, just a label, which the error message has to show.
    Tween bad = m.To(Owner({}, {}, "broken"), [] { return 0.0f; }, [](float) { throw std::runtime_error("gone"); },
                     1.0f, 1);
    m.Update(0.5f, 0.5f);
    m.Update(0.5f, 0.5f);
    log::SetStderrEnabled(true);
    EXPECT_FLOAT_EQ(x, 10);  // the callback failing did not stop the tween
    EXPECT_FALSE(bad.IsActive());
    // The failing callback is logged in both updates, as its tween goes on. The failing setter
    // ends its tween the first time, so it adds one more.
    ASSERT_EQ(logs.Errors().size(), 3u);
    EXPECT_TRUE(logs.Contains("boom"));
    EXPECT_TRUE(logs.Contains("'broken'"));
}

}  // namespace tweentest
