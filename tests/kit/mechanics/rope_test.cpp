// Ropes, pipes, wires, tape and curtains.
#include "kit/rope/curtains.h"
#include "kit/rope/pipes.h"
#include "kit/rope/tape.h"
#include "tests/kit/mechanics/mech_fixture.h"

namespace shine::test {
namespace {

using eng::Vec2;
using eng::Vec3;

// These tests build chains of separate bones, move an end point, tool or nozzle, step the engine,
// and compare where the bones land with positions worked out by hand. Where no closed result
// exists, they run thousands of uneven frames and check what must survive them: exact pins, finite
// values and bounded link lengths. The tape tests sweep a cutter tip along a pinned strip and
// follow it from cutting to falling and fading, while the curtain tests drag along a rail and
// watch the camera and a swinging bone. Most tests step once before changing anything, so the
// components have started with the initial layout.
struct Ropes : MechanicsScene {
    std::vector<eng::Ref<eng::Object>> Chain(int n, Vec3 from, Vec3 step) {
        std::vector<eng::Ref<eng::Object>> out;
        // Bone i is placed at from + step * i and gets no parent, so moving one bone doesn't carry
        // the next and each has to be placed by the component under test.
        for (int i = 0; i < n; ++i) out.push_back(Make("Bone" + std::to_string(i), from + step * float(i)));
        return out;
    }
    // Frames of wildly varying length, capped by the engine at 1/3 s.
    void Shake(eng::Object* tool, int frames) {
        for (int i = 0; i < frames; ++i) {
            float t = float(i);
            // The path stays within 3 units sideways and 2 up or down. It depends only on the
            // frame number, so a failure can be repeated exactly.
            tool->transform().SetPosition({3 * std::sin(t * 0.37f), 2 * std::cos(t * 0.21f), 0});
            engine.Frame(i % 97 == 0 ? 2.0f : (i % 13 == 0 ? 0.2f : 1.0f / 60.0f));
        }
    }
};

TEST_F(Ropes, PipeLiesStraightAboveItsStartAndBendsWithTheClampedSideOffset) {
    eng::Object* s = Make("Start", {0, 0, 0});
    eng::Object* e = Make("End", {0, 4, 0});
    auto* pipe = Make("Pipe")->AddComponent<StretchyPipe>();
    pipe->startPoint = s;
    pipe->endPoint = e;
    pipe->bones = Chain(5, {0, 0, 0}, {0, 1, 0});
    engine.Step();
    // Without a side offset there is no bend, so five bones spread evenly over a length of 4 sit
    // at y = 0, 1, 2, 3 and 4.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(pipe->bones[i]->transform().position().x, 0, 1e-5f);
        EXPECT_NEAR(pipe->bones[i]->transform().position().y, float(i), 1e-4f);
    }
    e->transform().SetPosition({3, 0, 0});  // bend clamped to 2: the middle bone sits at C/2 + ...
    engine.Step();
    Vec3 mid = pipe->bones[2]->transform().position();
    // S (0,0), F (3,0), n (0,1), C = (1.5, 2 * 3); the curve's middle is (S + 2C + F) / 4.
    EXPECT_NEAR(mid.x, 1.5f, 1e-4f);
    // This is where the clamp shows: with the unclamped offset of 3 the control point would be at
    // height 9 and the middle at 4.5.
    EXPECT_NEAR(mid.y, 3.0f, 1e-4f);
    EXPECT_NEAR(pipe->bones[4]->transform().position().x, 3, 1e-4f);
}

TEST_F(Ropes, WireBendsHalfAsFarAndSkipsAZeroLengthFrame) {
    eng::Object* s = Make("Start", {0, 0, 0});
    eng::Object* e = Make("End", {3, 0, 0});
    auto* wire = Make("Wire")->AddComponent<StretchyWire>();
    wire->startPoint = s;
    wire->endPoint = e;
    wire->bones = Chain(3, {0, 0, 0}, {1, 0, 0});
    engine.Step();
    // Bend clamped to 1: P1 = (0.99, 3), P2 = (1.98, -3); the middle of the S curve is on the line.
    EXPECT_NEAR(wire->bones[1]->transform().position().x, 1.48875f, 1e-4f);
    // At the middle of a cubic curve the weights are 1, 3, 3 and 1 over 8: x = (0 + 2.97 + 5.94 +
    // 3) / 8 = 1.48875 and y = (9 - 9) / 8 = 0.
    EXPECT_NEAR(wire->bones[1]->transform().position().y, 0, 1e-4f);
    Vec3 before = wire->bones[1]->transform().position();
    // At 0.0005 the span is too short to give a usable direction, so the wire has to leave its
    // bones where they were.
    e->transform().SetPosition({0, 0.0005f, 0});
    engine.Step();
    EXPECT_EQ(wire->bones[1]->transform().position(), before);
}

TEST_F(Ropes, SwitchingAnAxisOffHoldsTheOffsetOfThatFrame) {
    eng::Object* s = Make("Start", {0, 0, 0});
    eng::Object* e = Make("End", {0, 2, 0});
    auto* pipe = Make("Pipe")->AddComponent<StretchyPipe>();
    pipe->startPoint = s;
    pipe->endPoint = e;
    pipe->bones = Chain(3, {0, 0, 0}, {0, 1, 0});
    engine.Step();
    pipe->yAxisControl = false;
    engine.Step();  // the frame it is switched off still follows, and records the offset
    for (float y : {5.0f, -3.0f, 0.5f}) {
        e->transform().SetPosition({0, y, 0});
        engine.Step();
        // The end was at y = 2 when the axis was switched off, so the last bone stays there
        // wherever the end goes, even below the start.
        EXPECT_NEAR(pipe->bones[2]->transform().position().y, 2, 1e-4f) << y;
    }
    pipe->yAxisControl = true;
    // A single frame is enough to catch up with the end's latest height of 0.5; the held offset
    // must not linger.
    engine.Step();
    EXPECT_NEAR(pipe->bones[2]->transform().position().y, 0.5f, 1e-4f);
}

TEST_F(Ropes, PipeOfOneBoneOrNoLengthStaysFinite) {
    eng::Object* s = Make("Start", {1, 1, 0});
    auto* pipe = Make("Pipe")->AddComponent<StretchyPipe>();
    pipe->startPoint = s;
    pipe->endPoint = s;
    // One bone has no spacing to divide by, since bone count minus one is zero, and identical
    // start and end points leave no direction either.
    pipe->bones = Chain(1, {0, 0, 0}, {});
    auto* still = Make("Pipe2")->AddComponent<StretchyPipe>();
    still->startPoint = s;
    still->endPoint = s;
    still->bones = Chain(4, {0, 0, 0}, {0, 1, 0});
    engine.Step();
    EXPECT_EQ(pipe->bones[0]->transform().position(), Vec3(1, 1, 0));
    for (auto& b : still->bones) {
        EXPECT_EQ(b->transform().position(), Vec3(1, 1, 0));
        EXPECT_TRUE(std::isfinite(b->transform().eulerAngles().z));
    }
}

TEST_F(Ropes, FixedPipeKeepsItsPinsAndStaysSaneOverTenThousandRoughFrames) {
    eng::Object* tool = Make("Tool", {0, 0, 0});
    // A child of the tool, so the second pin moves along with the first.
    eng::Object* dir = Make("Dir", {0, -0.2f, 0}, tool);
    // From here the tool can get as far as about 7.07 units away, at (-3, 2), while the rope is 5
    // long, so the run also covers an overstretched rope.
    eng::Object* end = Make("End", {2, -3, 0});
    eng::Object* ropeObj = Make("Rope");
    auto* line = ropeObj->AddComponent<eng::LineRenderer>();
    auto* rope = ropeObj->AddComponent<StaticFixedPipe>();
    rope->lineRenderer = line;
    rope->toolTransform = tool;
    rope->toolDirectionPoint = dir;
    rope->fixedEndPoint = end;
    engine.Step();
    // The total length of 5 is shared among 30 segments.
    EXPECT_NEAR(rope->segmentLength, 5.0f / 30.0f, 1e-6f);
    EXPECT_EQ(line->positionCount(), 30);
    Shake(tool, 10000);
    const auto& segs = rope->ropeSegments;
    ASSERT_EQ(segs.size(), 30u);
    // The pins are compared exactly. Any link correction that ran after they were set would show
    // up here as a small drift.
    EXPECT_EQ(segs.back().posNow, end->transform().position().xy());
    EXPECT_EQ(segs[0].posNow, tool->transform().position().xy());
    EXPECT_EQ(segs[1].posNow, dir->transform().position().xy());
    float longest = 0;
    for (size_t i = 0; i + 1 < segs.size(); ++i) {
        ASSERT_TRUE(std::isfinite(segs[i].posNow.x) && std::isfinite(segs[i].posNow.y)) << i;
        // The first link is skipped because both its ends are pinned, which makes its length the
        // distance from tool to direction point and not a result of the solver.
        if (i >= 1) longest = std::max(longest, Vec2::Distance(segs[i].posNow, segs[i + 1].posNow));
    }
    // The rope is shorter than the pins' spread at times, so links stretch; they never run away.
    EXPECT_LT(longest, 5.0f);
    EXPECT_EQ(line->GetPosition(0), tool->transform().position());
}

TEST_F(Ropes, FixedPipeWithTooFewSegmentsIsWidenedNotIndexedPast) {
    eng::Object* tool = Make("Tool");
    auto* rope = Make("Rope")->AddComponent<StaticFixedPipe>();
    rope->toolTransform = tool;
    rope->toolDirectionPoint = tool;
    rope->fixedEndPoint = Make("End", {1, -1, 0});
    // Three segments are pinned: the first, the second and the last. With only two, the second
    // would also be the last and one point would have to be in two places.
    rope->segmentCount = 2;
    engine.Step(30);
    EXPECT_EQ(rope->segmentCount, StaticFixedPipe::kMinSegments);
    EXPECT_EQ(rope->ropeSegments.size(), size_t(StaticFixedPipe::kMinSegments));
    EXPECT_FALSE(logs.Warnings().empty());
}

TEST_F(Ropes, BonePipeEndsOnTheNozzleWithoutBulgeStraightAbove) {
    auto* ctl = Make("Pipe")->AddComponent<BonePipeController>();
    ctl->bones = Chain(4, {0, 0, 0}, {0, 1, 0});
    eng::Object* nozzle = Make("Nozzle", {0, 5, 0});
    ctl->nozzle = nozzle;
    engine.Step();
    // Measured from the bones' starting layout, three links of 1, and not stretched to the
    // nozzle's distance of 5.
    EXPECT_FLOAT_EQ(ctl->baseTotalLength, 3);
    EXPECT_EQ(ctl->bones[3]->transform().position(), nozzle->transform().position());
    for (auto& b : ctl->bones) EXPECT_NEAR(b->transform().position().x, 0, 1e-5f);
    // The nozzle is now level with the base, so the pipe is no longer straight above it and the
    // inner bones have to bulge to the side.
    nozzle->transform().SetPosition({3, 0, 0});
    engine.Step();
    EXPECT_NEAR(ctl->bones[3]->transform().position().x, 3, 1e-5f);
    EXPECT_LT(ctl->bones[1]->transform().position().y, -0.1f);  // side (0, -1) times a positive bulge
}

TEST_F(Ropes, BoneFollowTrailsTheNozzleAtItsSpacing) {
    auto* f = Make("Hose")->AddComponent<PipeBoneFollow>();
    f->bones = Chain(4, {0, -1, 0}, {0, -1, 0});
    eng::Object* nozzle = Make("Nozzle", {0, 0, 0});
    f->nozzle = nozzle;
    // The bones start a full unit apart and need many frames to close up to the 0.25 spacing
    // checked below.
    engine.Step(120);
    EXPECT_EQ(f->bones[0]->transform().position(), Vec3(0, 0, 0));
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(Vec3::Distance(f->bones[i]->transform().position(), f->bones[i - 1]->transform().position()),
                    0.25f, 1e-3f);
}

TEST_F(Ropes, MatcherCopiesUpToTheShorterChainAndWarnsEachFrame) {
    auto* m = Make("Matcher")->AddComponent<PipeBoneMatcher>();
    m->sourceBones = Chain(5, {1, 1, 0}, {1, 0, 0});
    m->targetBones = Chain(3, {0, -5, 0}, {0, -1, 0});
    // Exactly two frames, because the warning count below expects one warning for each.
    engine.Step(2);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m->targetBones[i]->transform().position(), m->sourceBones[i]->transform().position());
    EXPECT_EQ(logs.Warnings().size(), 2u);
    EXPECT_TRUE(logs.Contains("Source: 5, Target: 3"));
    // An empty chain is reported with its own message and not as a length mismatch.
    m->targetBones.clear();
    engine.Step();
    EXPECT_TRUE(logs.Contains("Please assign both Source and Target bone arrays."));
}

struct Tape : MechanicsScene {
    TapeController* MakeTape(int bones, Vec3 from = {-2, 0, 0}) {
        eng::Object* o = Make("Tape");
        // The tape's renderer field is never assigned here, yet the fade test reads it, so the
        // controller has to find this component on its own object.
        o->AddComponent<eng::SpriteRenderer>();
        auto* tape = o->AddComponent<TapeController>();
        // Bones lie half a unit apart, so nine of them reach from x = -2 to x = 2.
        for (int i = 0; i < bones; ++i) tape->bones.push_back(Make("TB" + std::to_string(i), from + Vec3{0.5f * float(i), 0, 0}));
        tip = Make("Tip", {0, 3, 0});
        tape->cutterTip = tip;
        done.Listen(tape->OnComplete);
        return tape;
    }
    eng::Object* tip = nullptr;
    Counter done;
};

TEST_F(Tape, TipFarAwayCutsNothing) {
    auto* tape = MakeTape(9);
    for (int i = 0; i < 60; ++i) {
        // The tip passes along the whole strip but stays half a unit above it, so being level with
        // a bone must not be enough to free it.
        tip->transform().SetPosition({-3 + 0.1f * float(i), 0.5f, 0});
        engine.Step();
    }
    for (auto& n : tape->nodes) EXPECT_TRUE(n.isPinned);
    EXPECT_EQ(done.count, 0);
}

TEST_F(Tape, SweepFreesEveryBoneThenTheTapeFallsFadesAndStops) {
    auto* tape = MakeTape(9);
    engine.Step();
    for (int i = 0; i <= 40; ++i) {
        // Runs from x = -2.1 to 2.3 in steps of 0.11, so the tip comes within about 0.06 sideways
        // of each bone and can't jump over one.
        tip->transform().SetPosition({-2.1f + 0.11f * float(i), 0.05f, 0});
        engine.Step();
    }
    EXPECT_TRUE(tape->isFullyCut);
    EXPECT_EQ(done.count, 1);
    EXPECT_TRUE(logs.Contains("Tape Fully Released"));
    // Feedback at most every 0.25 s, though nine bones were freed in 0.68 s.
    EXPECT_LE(mediumImpacts, 3);
    EXPECT_GE(mediumImpacts, 2);
    EXPECT_FALSE(tape->isFading);
    // Long enough for the fall and the whole fade. The completion count is checked again
    // afterwards, because the later stages must not report a second time.
    engine.Run(6);
    EXPECT_TRUE(tape->isFading);
    EXPECT_FALSE(tape->enabled());
    EXPECT_FLOAT_EQ(tape->spriteRenderer->color.a, 0);
    EXPECT_EQ(done.count, 1);
}

TEST_F(Tape, PinnedEndsHoldAndTheMiddleHangsAtRestLengthOverTenThousandFrames) {
    auto* tape = MakeTape(9);
    engine.Step();
    // The strip is 8 links of 0.5, 4 units long, and its ends are now 3 apart, which leaves one
    // unit of slack. A pinned node follows its bone, so the last one moves to x = 1.
    tape->bones.back()->transform().SetPosition({1, 0, 0});  // ends closer than the strip is long
    // Frees the inner nodes by hand, leaving both ends pinned, so the solver is tested without the
    // cutter.
    for (size_t i = 1; i + 1 < tape->nodes.size(); ++i) {
        tape->nodes[i].isPinned = false;
        tape->nodes[i].unpinTime = 0;
    }
    for (int i = 0; i < 10000; ++i) engine.Frame(i % 50 == 0 ? 1.0f : 1.0f / 60.0f);
    EXPECT_EQ(tape->nodes.front().pos, Vec2(-2, 0));
    EXPECT_EQ(tape->nodes.back().pos, Vec2(1, 0));
    float lowest = 0;
    for (size_t i = 0; i + 1 < tape->nodes.size(); ++i) {
        const auto& a = tape->nodes[i];
        ASSERT_TRUE(std::isfinite(a.pos.x) && std::isfinite(a.pos.y));
        // Long frames must not stretch or squash the links: each may be off by at most a tenth of
        // its rest length.
        EXPECT_NEAR(Vec2::Distance(a.pos, tape->nodes[i + 1].pos), 0.5f, 0.05f) << i;
        lowest = std::min(lowest, a.pos.y);
        EXPECT_TRUE(Finite(tape->bones[i]->transform().eulerAngles()));
    }
    // Two straight arms of 2 units over the 3-unit gap would reach down about 1.32, so this asks
    // only for a clear sag and not an exact shape.
    EXPECT_LT(lowest, -0.5f);  // it hangs
    EXPECT_EQ(done.count, 0);
}

TEST_F(Tape, TooFewBonesNeverCountsAsCut) {
    auto* tape = MakeTape(1);
    // The tip lies right on the only bone, where a cut would be most likely, and the tape must
    // still report an error instead of completing.
    tip->transform().SetPosition({-2, 0, 0});
    engine.Step(30);
    EXPECT_FALSE(tape->isFullyCut);
    EXPECT_EQ(done.count, 0);
    EXPECT_FALSE(logs.Errors().empty());
}

struct Curtains : MechanicsScene {
    CurtainDrag* MakeCurtain() {
        eng::Object* c = Make("Curtain", {-2, 1, 0});
        Box(c, {1, 2});
        auto* d = c->AddComponent<CurtainDrag>();
        // The rail runs level from x = -2 to 2 at y = 1. The curtain starts on its first end and
        // the target lies on the other.
        d->pointA = Make("A", {-2, 1, 0});
        d->pointB = Make("B", {2, 1, 0});
        d->target = Make("Target", {2, 1, 0});
        d->Indication = Make("Hand", {0, 2, 0});
        d->CurtainRemoveClip.path = "sound:curtain_done";
        d->canDrag = true;
        done.Listen(d->OnComplete);
        return d;
    }
    Counter done;
};

TEST_F(Curtains, SlidesAlongItsRailAndCompletesOnReleaseAtTheTarget) {
    auto* d = MakeCurtain();
    engine.Step();
    EXPECT_FALSE(d->Indication->activeSelf());
    eng::InputScript s(engine);
    // The finger ends at (4, -2), past the rail's end and well below it, so both the projection
    // onto the rail and the stop at its end are needed for the results below.
    s.Drag(0, Screen({-2, 1, 0}), Screen({4, -2, 0}), 30, false).Release(31, Screen({4, -2, 0}));
    engine.Step(20);
    EXPECT_TRUE(d->isDragging);
    EXPECT_NEAR(d->transform().position().y, 1, 1e-5f);  // across the rail: only the projection moves it
    engine.Step(15);
    EXPECT_NEAR(d->transform().position().x, 2, 1e-4f);  // pinned at the rail's end
    EXPECT_EQ(done.count, 1);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].source, 0);
    EXPECT_GE(mediumImpacts, 1);
    EXPECT_FALSE(d->Indication->activeSelf());  // it moved: the hint stays away
}

TEST_F(Curtains, PressOutsideOrTooShortNeverDragsAndTheHintComesBack) {
    auto* d = MakeCurtain();
    engine.Step();
    eng::InputScript s(engine);
    // The first press is below the curtain, whose box covers y from 0 to 2. The second lands on it
    // but moves just 0.03 units, too little to start a drag.
    s.Hold(0, Screen({1, -3, 0}), 5).Drag(8, Screen({-2, 1, 0}), Screen({-1.97f, 1, 0}), 5);
    engine.Step(16);
    EXPECT_FALSE(d->isDragging);
    EXPECT_FLOAT_EQ(d->transform().position().x, -2);
    EXPECT_TRUE(d->Indication->activeSelf());
    EXPECT_EQ(done.count, 0);
}

TEST_F(Curtains, CameraFollowsWhileDraggedAndKillsMovesOtherwise) {
    auto* d = MakeCurtain();
    auto* cam = d->object().AddComponent<CurtainCamera>();
    cam->Tool = d;
    cam->X_L = -1;
    engine.Step(3);
    // One kill for each idle frame, and no move is requested while nothing is being dragged.
    EXPECT_EQ(cameraKills, 3);
    EXPECT_TRUE(cameraMoves.empty());
    // The flag is set by hand, without a touch, so only the camera's reaction to it is tested.
    d->isDragging = true;
    d->canDrag = false;
    engine.Step();
    ASSERT_EQ(cameraMoves.size(), 1u);
    // The curtain is at x = -2, left of the limit X_L = -1, so the camera is sent to the limit and
    // not to the curtain.
    EXPECT_EQ(cameraMoves[0], Vec3(-1, 1, -10));
}

TEST_F(Curtains, PendulumKicksWithSidewaysMotionAndStaysWithinItsLimit) {
    eng::Object* parent = Make("Rail");
    eng::Object* bone = Make("Bone2", {0, -1, 0}, parent);
    auto* p = parent->AddComponent<CurtainPendulumBone>();
    p->bone2 = bone;
    engine.Step();
    parent->transform().SetPosition({0.01f, 0, 0});
    engine.Step();
    // A shift of 0.01 within one frame gives a kick of 1.2, and the same frame's damping by
    // exp(-0.1) leaves about 1.086.
    EXPECT_NEAR(p->angularVelocity, 1.2f * std::exp(-6.0f / 60.0f), 1e-3f);
    float peak = 0;
    for (int i = 0; i < 600; ++i) {
        // Moves the rail back and forth between x = 0 and 4 at 0.2 a frame, twenty times the first
        // shift, turning every 20 frames, so the swing is driven hard against its limit.
        parent->transform().SetPosition({0.2f * float(i % 40 < 20 ? i % 20 : 20 - i % 20), 0, 0});
        engine.Step();
        peak = std::max(peak, std::fabs(p->angle));
    }
    EXPECT_LE(peak, 25.0f);
    // The lower bound keeps the limit check honest, since a bone that hardly swung would pass it
    // too.
    EXPECT_GT(peak, 10.0f);
    // With the rail at rest, the damping has to bring both the stored angle and the bone's actual
    // rotation back to the start.
    engine.Run(10);
    EXPECT_NEAR(p->angle, 0, 0.01f);
    EXPECT_LT(eng::Quat::Angle(bone->transform().localRotation(), {}), 0.5f);
}

TEST_F(Curtains, PendulumWithoutBoneReportsAndSwitchesOff) {
    auto* p = Make("Rail")->AddComponent<CurtainPendulumBone>();
    engine.Step(2);
    EXPECT_TRUE(logs.Contains("Bone2 missing"));
    EXPECT_FALSE(p->enabled());
}

}  // namespace
}  // namespace shine::test
