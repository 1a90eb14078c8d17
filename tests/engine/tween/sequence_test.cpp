/*
 * Checks sequences, which place tweens, callbacks and intervals on one timeline and advance them
 * from a single clock. The tests build a timeline first and then call Update, since additions
 * after the start are refused. The fixture's events list records the order of callbacks, while x
 * shows which child is running and how far it has come.
 */
#include "tween_fixture.h"

namespace tweentest {

using Sequences = TweenFixture;

TEST_F(Sequences, ChildrenReadTheirStartWhenTheSequenceReachesThem) {
    Sequence s = m.NewSequence(Mine());
    s.Append(MoveX(10, 1)).Append(MoveX(20, 1));
    m.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(x, 5);
    m.Update(1, 1);
    EXPECT_FLOAT_EQ(x, 15);  // second child started from 10, where the first one ended
    EXPECT_FLOAT_EQ(s.Duration(), 2);
}

TEST_F(Sequences, ALongFrameAppliesEveryCrossedChildInOrder) {
    float y = 0;
    Sequence s = m.NewSequence(Mine());
    // Join starts its tween together with the one appended before it, so the timeline is 1 + 1 + 1
    // = 3 seconds long and the joined half second adds nothing.
    s.Append(MoveX(10, 1).OnStart(Note("a start")).OnComplete(Note("a done")))
        .AppendCallback(Note("callback"))
        .Append(m.To(Mine(), [&] { return y; }, [&](float v) { y = v; }, 7.0f, 1).OnComplete(Note("b done")))
        .Join(MoveX(30, 0.5f).OnComplete(Note("c done")))
        .AppendInterval(1)
        .OnComplete(Note("sequence done"));
    EXPECT_FLOAT_EQ(s.Duration(), 3);
    m.Update(10, 10);
    EXPECT_FLOAT_EQ(x, 30);
    EXPECT_FLOAT_EQ(y, 7);
    // The joined tween ends at 1.5 s and the other at 2 s, yet "b done" comes first: children
    // crossed in one frame are applied in timeline order, not by the time they end.
    EXPECT_EQ(events,
              (std::vector<std::string>{"a start", "a done", "callback", "b done", "c done", "sequence done"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, InsertIntervalsAndPrepend) {
    Sequence s = m.NewSequence();
    // The prepended second shifts what is already there: the callback goes from 0.5 to 1.5 and the
    // move from 2 to 3. The updates stop at 1.4, 1.6 and 3.5, just before and after the callback
    // and halfway through the move.
    s.Insert(2, MoveX(10, 1)).InsertCallback(0.5f, Note("half")).PrependInterval(1);
    m.Update(1.4f, 1.4f);
    EXPECT_TRUE(events.empty());
    m.Update(0.2f, 0.2f);
    EXPECT_EQ(events, std::vector<std::string>{"half"});
    m.Update(1.9f, 1.9f);
    EXPECT_FLOAT_EQ(x, 5);
    EXPECT_FLOAT_EQ(s.Duration(), 4);
}

TEST_F(Sequences, LoopsRestartAndYoyoReplayChildren) {
    x = 0;
    Sequence s = m.NewSequence(Mine());
    s.Append(MoveX(10, 1)).AppendCallback(Note("end")).SetLoops(3, LoopType::Restart);
    m.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(x, 5);  // second loop: back to the start value read once, then forward
    m.Update(2, 2);
    EXPECT_FLOAT_EQ(x, 10);
    // The callback fires once per pass, so three loops leave three entries.
    EXPECT_EQ(events.size(), 3u);

    Sequence y = m.NewSequence(Mine());
    y.Append(MoveX(20, 1)).SetLoops(2, LoopType::Yoyo);
    // The move starts from 10. At 1.25 s the way back has run for 0.25 s: 20 - 10 * 0.25 = 17.5,
    // and the second loop ends at 10 again.
    m.Update(1.25f, 1.25f);
    EXPECT_FLOAT_EQ(x, 17.5f);
    m.Update(1, 1);
    EXPECT_FLOAT_EQ(x, 10);
}

TEST_F(Sequences, NestedSequencesRunOnTheOuterClock) {
    Sequence inner = m.NewSequence();
    inner.Append(MoveX(10, 1)).AppendCallback(Note("inner done"));
    Sequence outer = m.NewSequence();
    outer.AppendInterval(1).Append(inner).AppendCallback(Note("outer done"));
    outer.Pause();
    m.Update(5, 5);
    EXPECT_EQ(x, 0);  // a child is never advanced on its own
    outer.Play();
    // Five seconds went by while the outer sequence was paused and count for nothing. Its own
    // clock is now at 1.5, past the interval of 1 and halfway through the inner move.
    m.Update(1.5f, 1.5f);
    EXPECT_FLOAT_EQ(x, 5);
    m.Update(1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"inner done", "outer done"}));
}

TEST_F(Sequences, KillsFromInsideAndDeadChildren) {
    AliveToken childOwner;
    float y = 0;
    Sequence s = m.NewSequence();
    s.Append(m.To(Owner::Watching(childOwner), [&] { return y; }, [&](float v) { y = v; }, 5.0f, 1))
        .Append(MoveX(10, 1))
        .AppendCallback([&] { s.Kill(); })
        .AppendCallback(Note("never"));
    m.Update(0.5f, 0.5f);
    float yMid = y;
    childOwner.Expire();  // the first child's target goes away; the sequence goes on without it
    // The clock is at 1.5. The dead child still occupies its second on the timeline, so the move
    // is halfway and not finished.
    m.Update(1, 1);
    EXPECT_FLOAT_EQ(y, yMid);
    EXPECT_FLOAT_EQ(x, 5);
    // This frame crosses both callbacks, but the first one kills the sequence, and the second must
    // not run after that.
    m.Update(5, 5);
    EXPECT_FLOAT_EQ(x, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(m.CountActive(), 0);
}

TEST_F(Sequences, RefusesTweensAlreadyRunningAndAdditionsAfterStart) {
    LogCapture logs;
    log::SetStderrEnabled(false);
    Tween running = MoveX(10, 1);
    m.Update(0.1f, 0.1f);
    Sequence s = m.NewSequence();
    s.AppendInterval(5).Append(running);
    s.Append(s);
    // This update starts the sequence, which makes the next Append too late. The three warnings
    // are for the running tween, the sequence appended to itself and this late addition.
    m.Update(0.1f, 0.1f);
    s.Append(MoveX(5, 1));
    log::SetStderrEnabled(true);
    EXPECT_EQ(logs.Warnings().size(), 3u);
    EXPECT_FLOAT_EQ(x, 2);  // the refused tween kept running on its own
}

}  // namespace tweentest
