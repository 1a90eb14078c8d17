/*
 * Poses bone chains and a simulated rope so that they follow a moving end or nozzle. StretchyChain
 * measures the span between its two ends, and its subclasses supply the curve on which Lay places
 * and turns the bones. StaticFixedPipe instead keeps points with implied velocity, corrects their
 * spacing late in the frame and draws them in OnFrame. The two nozzle chains work straight from
 * the bones' current poses. Headings go through the rope helpers, but StretchyChain treats a
 * bone's local up as its length, while the nozzle chains use its local x.
 */
#include "kit/rope/pipes.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace shine {

using eng::Quat;
using eng::Vec2;
using eng::Vec3;

namespace rope {
// Counterclockwise from +x, within -180 to 180: (1,0) gives 0 and (0,1) gives 90. A zero vector
// gives 0, so callers need no guard against an error, though the heading then means nothing.
float HeadingDeg(Vec2 d) { return std::atan2(d.y, d.x) * eng::kRad2Deg; }
Quat ZRotation(float deg) { return Quat::AngleAxis(deg, {0, 0, 1}); }
}  // namespace rope

namespace {
// Does not clamp t; the callers pass values already within 0 to 1.
Vec3 Lerp3(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

// ---- StretchyChain ----

void StretchyChain::Reflect(eng::TypeBuilder<StretchyChain>& t) {
    t.Field(ENG_FIELD(StretchyChain, startPoint))
        .Field(ENG_FIELD(StretchyChain, endPoint))
        .Field(ENG_FIELD(StretchyChain, bones))
        .Field(ENG_FIELD(StretchyChain, bendMultiplier))
        .Field(ENG_FIELD(StretchyChain, xAxisControl))
        .Field(ENG_FIELD(StretchyChain, yAxisControl))
        .Field(ENG_FIELD(StretchyChain, initialAngleOffsets))
        .Field(ENG_FIELD(StretchyChain, lockedDisplacement))
        .Field(ENG_FIELD(StretchyChain, prevXAxisControl))
        .Field(ENG_FIELD(StretchyChain, prevYAxisControl))
        .Field(ENG_FIELD(StretchyChain, waterPipeEffect))
        .Field(ENG_FIELD(StretchyChain, waterIntensity))
        .Field(ENG_FIELD(StretchyChain, waterFrequency))
        .Field(ENG_FIELD(StretchyChain, waterBoneOffset))
        .Method("CacheInitialOffsets", &StretchyChain::CacheInitialOffsets);
}

// Stores how far each bone's rotation deviates from the direction to its neighbour, so Lay can
// turn bones along the curve and keep their modelled twist. Heading minus 90 is the angle at which
// local up points along that direction.
void StretchyChain::CacheInitialOffsets() {
    if (bones.empty()) return;
    // A null bone keeps offset 0, so indices still match the bone list.
    initialAngleOffsets.assign(bones.size(), 0.0f);
    for (size_t i = 0; i < bones.size(); ++i) {
        eng::Object* b = bones[i].Get();
        if (!b) continue;
        Vec3 pos = b->transform().position();
        Vec3 up = b->transform().up();
        Vec3 next;
        // The last bone aims at the end point. Where there is no neighbour to aim at, the bone's
        // own up stands in, which gives an offset of about 0.
        if (i + 1 < bones.size() && bones[i + 1]) next = bones[i + 1]->transform().position();
        else if (i + 1 < bones.size()) next = pos + up;
        else if (eng::Object* e = endPoint.Get()) next = e->transform().position();
        else next = pos + up;
        Vec3 d = next - pos;
        if (d.SqrLength() < 1e-6f) d = up;
        float a = rope::HeadingDeg(d.xy()) - 90;
        float o = b->transform().eulerAngles().z - a;
        // Wraps into -180 to 180. With the next bone straight to the right, a is -90: a bone at
        // 280 degrees gives 370, wrapped to 10, and one at 260 gives 350, turned into -10.
        o = eng::mathf::Clamp(o - std::floor(o / 360) * 360, 0, 360);
        if (o > 180) o -= 360;
        initialAngleOffsets[i] = o;
    }
}

// The pose at the moment of enabling counts as the rest pose, and enabling again measures it anew.
// The displacement is seeded here so that an axis locked from the start has a value to hold.
void StretchyChain::OnEnable() {
    CacheInitialOffsets();
    if (startPoint && endPoint)
        lockedDisplacement = endPoint->transform().position() - startPoint->transform().position();
}

void StretchyChain::OnLateFrame() {
    if (bones.empty() || !startPoint || !endPoint) return;
    Frame f;
    f.S = startPoint->transform().position();
    Vec3 E = endPoint->transform().position();
    float dx, dy;
    // The previous flag adds one more measured frame after control is switched off, so the axis
    // locks at the offset of that very frame. If the end is then 3 to the right, it stays 3 to the
    // right of the start point from there on.
    if (xAxisControl || prevXAxisControl) lockedDisplacement.x = dx = E.x - f.S.x;
    else dx = lockedDisplacement.x;
    if (yAxisControl || prevYAxisControl) lockedDisplacement.y = dy = E.y - f.S.y;
    else dy = lockedDisplacement.y;
    prevXAxisControl = xAxisControl;
    prevYAxisControl = yAxisControl;
    // On a locked axis the effective end travels with the start point and ignores where endPoint
    // goes.
    f.F = {f.S.x + dx, f.S.y + dy, E.z};
    f.L = (f.F - f.S).Length();
    f.u = f.L <= 1e-5f ? Vec3{} : (f.F - f.S) / f.L;
    // The direction turned a quarter counterclockwise in the plane: (1,0) becomes (0,1).
    f.n = {-f.u.y, f.u.x, 0};
    f.dx = dx;
    // A refused frame leaves the bones in their last pose.
    if (!Prepare(f)) return;
    Lay(f);
}

void StretchyChain::Lay(const Frame& f) {
    const size_t n = bones.size();
    const bool offsets = initialAngleOffsets.size() == n;
    Vec3 prevCurve = f.S;
    for (size_t i = 0; i < n; ++i) {
        // Spreads the bones evenly over t from 0 to 1; a single bone sits at the start, which also
        // avoids dividing by zero.
        float t = n == 1 ? 0.0f : eng::mathf::Clamp01(float(i) / float(n - 1));
        Vec3 p = Curve(f, t);
        Vec3 v = Curve(f, std::min(t + 0.01f, 1.0f)) - p;
        // At the last bone t is already 1, so the look-ahead has no length and the direction from
        // the previous curve point is used. That point is recorded before the null check below, so
        // a missing bone does not spoil its neighbour's heading.
        if (v.SqrLength() < HeadingThreshold()) v = p - prevCurve;
        prevCurve = p;
        eng::Object* b = bones[i].Get();
        if (!b) continue;
        Vec3 placed = p;
        if (waterPipeEffect) {
            float w = std::sin(eng::Time::time() * waterFrequency + waterBoneOffset * float(i));
            // The sway is added after the heading was taken, so it shifts bones sideways without
            // turning them. The index term delays each bone against the one before, making a
            // travelling wave.
            placed += f.n * (waterIntensity * w);
        }
        b->transform().SetPosition(placed);
        float o = offsets ? initialAngleOffsets[i] : 0.0f;
        b->transform().SetRotation(rope::ZRotation(rope::HeadingDeg(v.xy()) - 90 + o));
    }
}

void StretchyPipe::Reflect(eng::TypeBuilder<StretchyPipe>&) {}

Vec3 StretchyPipe::Curve(const Frame& f, float t) const {
    // Quadratic: the control point sits off the middle, bent in proportion to the horizontal offset.
    float bend = eng::mathf::Clamp(f.dx * bendMultiplier, -2, 2);
    // With S (0,0), F (4,0) and multiplier 0.1, bend is 0.4 and the control point (2,1.6), so the
    // middle of the pipe rises to 0.8. For an end to the left, both bend and side vector change
    // sign, so a positive multiplier still bends upward.
    Vec3 c = (f.S + f.F) * 0.5f + f.n * (bend * f.L);
    return Lerp3(Lerp3(f.S, c, t), Lerp3(c, f.F, t), t);
}

// Refuses a wire whose ends nearly meet, as it has no usable direction.
bool StretchyWire::Prepare(Frame& f) const { return f.L >= 0.001f; }

Vec3 StretchyWire::Curve(const Frame& f, float t) const {
    float bend = eng::mathf::Clamp(f.dx * bendMultiplier, -1, 1);
    // The two control points lie on opposite sides of the straight line, which makes the S. The
    // clamp limits each to one span length sideways.
    Vec3 p1 = f.S + f.u * (0.33f * f.L) + f.n * (bend * f.L);
    Vec3 p2 = f.S + f.u * (0.66f * f.L) - f.n * (bend * f.L);
    float a = 1 - t;
    return f.S * (a * a * a) + p1 * (3 * a * a * t) + p2 * (3 * a * t * t) + f.F * (t * t * t);
}

// ---- StaticFixedPipe ----

void StaticFixedPipe::Reflect(eng::TypeBuilder<StaticFixedPipe>& t) {
    t.Field(ENG_FIELD(StaticFixedPipe, lineRenderer))
        .Field(ENG_FIELD(StaticFixedPipe, toolTransform))
        .Field(ENG_FIELD(StaticFixedPipe, toolDirectionPoint))
        .Field(ENG_FIELD(StaticFixedPipe, fixedEndPoint))
        .Field(ENG_FIELD(StaticFixedPipe, segmentCount))
        .Field(ENG_FIELD(StaticFixedPipe, totalLength))
        .Field(ENG_FIELD(StaticFixedPipe, constraintIterations))
        .Field(ENG_FIELD(StaticFixedPipe, gravity))
        .Field(ENG_FIELD(StaticFixedPipe, pipeWidth))
        .Field(ENG_FIELD(StaticFixedPipe, ropeSegments))
        .Field(ENG_FIELD(StaticFixedPipe, segmentLength));
}

void StaticFixedPipe::OnFirstFrame() {
    if (segmentCount < kMinSegments) {
        eng::log::Warning("StaticFixedPipe on " + object().path() + ": segmentCount " + std::to_string(segmentCount) +
                          " leaves no free rope point; using " + std::to_string(kMinSegments));
        segmentCount = kMinSegments;
    }
    if (eng::LineRenderer* line = lineRenderer.Get()) {
        line->startWidth = line->endWidth = pipeWidth;
        line->SetPositionCount(segmentCount);
        line->numCapVertices = 10;
        line->numCornerVertices = 10;
    }
    segmentLength = totalLength / float(segmentCount);
    Vec2 start = toolTransform ? toolTransform->transform().position().xy() : transform().position().xy();
    // The whole rope starts bunched at the tool with both positions equal, so it has no initial
    // speed and unfolds as the constraints act.
    ropeSegments.assign(size_t(segmentCount), RopeSegment{start, start});
    ready_ = true;
}

void StaticFixedPipe::OnFrame() {
    eng::LineRenderer* line = lineRenderer.Get();
    if (!ready_ || !line) return;
    line->SetPositionCount(int(ropeSegments.size()));
    for (size_t i = 0; i < ropeSegments.size(); ++i) line->SetPosition(int(i), Vec3(ropeSegments[i].posNow, 0));
    // The first two points are drawn from the live objects, because the stored ones date from the
    // last late step and would trail a tool moved since.
    if (toolTransform) line->SetPosition(0, toolTransform->transform().position());
    if (toolDirectionPoint) line->SetPosition(1, toolDirectionPoint->transform().position());
}

// The first two points get both positions, so they carry no speed. The last one gets just posNow,
// as the integration step rewrites its posOld every frame.
void StaticFixedPipe::Pin() {
    auto& s = ropeSegments;
    if (toolTransform) s[0].posNow = s[0].posOld = toolTransform->transform().position().xy();
    if (toolDirectionPoint) s[1].posNow = s[1].posOld = toolDirectionPoint->transform().position().xy();
    if (fixedEndPoint) s.back().posNow = fixedEndPoint->transform().position().xy();
}

void StaticFixedPipe::OnLateFrame() {
    // Rebuilt if a template or level changed the rope under us.
    if (!ready_ || int(ropeSegments.size()) != segmentCount || segmentCount < kMinSegments) return;
    auto& s = ropeSegments;
    const int n = segmentCount;
    const Vec2 g = gravity * eng::Time::fixedDeltaTime();
    for (int i = 2; i < n; ++i) {
        // Speed is the gap between the two positions, so it must be read before posOld is
        // overwritten. The loop includes the last point, which Pin then puts back.
        Vec2 v = s[size_t(i)].posNow - s[size_t(i)].posOld;
        s[size_t(i)].posOld = s[size_t(i)].posNow;
        s[size_t(i)].posNow += v + g;
    }
    for (int it = 0; it < constraintIterations; ++it) {
        Pin();
        // Starts at the link after the direction point, since the first two points are both held
        // by the tool. The end links move just their free point. With 4 points that leaves index 2
        // free, shared by both links.
        for (int k = 1; k <= n - 2; ++k) {
            RopeSegment& a = s[size_t(k)];
            RopeSegment& b = s[size_t(k + 1)];
            Vec2 diff = a.posNow - b.posNow;
            float d = diff.Length();
            Vec2 m = d <= 1e-5f ? Vec2{} : diff / d;
            // Positive when the link is too long, pulling its ends together. For a at (1,0), b at
            // (0,0) and length 0.6, e is (0.4,0); halved, it leaves the points at 0.8 and 0.2.
            Vec2 e = m * (d - segmentLength);
            if (k == 1) b.posNow += e;
            else if (k == n - 2) a.posNow -= e;
            else {
                a.posNow -= e * 0.5f;
                b.posNow += e * 0.5f;
            }
        }
    }
}

// ---- BonePipeController ----

void BonePipeController::Reflect(eng::TypeBuilder<BonePipeController>& t) {
    t.Field(ENG_FIELD(BonePipeController, nozzle))
        .Field(ENG_FIELD(BonePipeController, bones))
        .Field(ENG_FIELD(BonePipeController, solverIterations))
        .Field(ENG_FIELD(BonePipeController, rotationStrength))
        .Field(ENG_FIELD(BonePipeController, sBlend))
        .Field(ENG_FIELD(BonePipeController, baseDistances))
        .Field(ENG_FIELD(BonePipeController, baseTotalLength));
}

void BonePipeController::OnFirstFrame() {
    baseDistances.assign(bones.size(), 0.0f);
    baseTotalLength = 0;
    for (size_t i = 0; i + 1 < bones.size(); ++i) {
        if (!bones[i] || !bones[i + 1]) continue;
        baseDistances[i] = Vec3::Distance(bones[i]->transform().position(), bones[i + 1]->transform().position());
        baseTotalLength += baseDistances[i];
    }
    ready_ = true;
}

void BonePipeController::OnLateFrame() {
    const size_t n = bones.size();
    // A chain whose measured bones all coincided at the start has zero length and is left alone.
    if (!ready_ || !nozzle || n < 2 || baseTotalLength == 0) return;
    // One missing bone stops the whole chain for this frame, so the code below can dereference
    // freely.
    for (auto& b : bones)
        if (!b) return;
    const Vec3 p0 = bones[0]->transform().position();
    const Vec3 D = nozzle->transform().position() - p0;
    const float len = D.Length();
    const Vec3 u = len <= 1e-5f ? Vec3{} : D / len;
    // The direction turned a quarter clockwise. As it flips together with the sign of D.x, a
    // positive sBlend sags downward whether the nozzle is to the left or right.
    const Vec3 side{u.y, -u.x, 0};
    // Every pass lays the same curve; the count only says whether the chain is laid at all.
    if (solverIterations > 0) {
        for (size_t i = 0; i < n; ++i) {
            float t = float(i) / float(n - 1);
            // The sine is zero at both ends, so the first bone stays put and the last reaches the
            // nozzle. For D (2,0) and sBlend 0.3 the middle lands at (1,-0.6).
            bones[i]->transform().SetPosition(p0 + D * eng::mathf::Clamp01(t) +
                                              side * (D.x * sBlend * std::sin(eng::kPi * t)));
        }
    }
    // Blends by a fixed share per frame, so bones ease toward the heading over several frames when
    // the strength is below 1.
    auto turn = [&](eng::Object& bone, Vec3 v) {
        Quat to = rope::ZRotation(rope::HeadingDeg(v.xy()));
        bone.transform().SetRotation(Quat::Nlerp(bone.transform().rotation(), to, rotationStrength));
    };
    for (size_t k = 0; k + 1 < n; ++k) {
        Vec3 v = bones[k + 1]->transform().position() - bones[k]->transform().position();
        if (v.SqrLength() >= 1e-5f) turn(*bones[k], v);
    }
    // The last bone has no successor and takes the direction of the link leading to it.
    turn(*bones[n - 1], bones[n - 1]->transform().position() - bones[n - 2]->transform().position());
}

// ---- PipeBoneFollow ----

void PipeBoneFollow::Reflect(eng::TypeBuilder<PipeBoneFollow>& t) {
    t.Field(ENG_FIELD(PipeBoneFollow, nozzle))
        .Field(ENG_FIELD(PipeBoneFollow, bones))
        .Field(ENG_FIELD(PipeBoneFollow, spacing))
        .Field(ENG_FIELD(PipeBoneFollow, rotationSpeed));
}

// The head snaps to the nozzle and each later bone eases toward a point at spacing from its
// predecessor. The predecessor has already moved this frame, so a pull passes down the chain in
// one sweep.
void PipeBoneFollow::OnLateFrame() {
    if (bones.empty() || !nozzle) return;
    for (auto& b : bones)
        if (!b) return;
    bones[0]->transform().SetPosition(nozzle->transform().position());
    const float k = eng::mathf::Clamp01(rotationSpeed * eng::Time::deltaTime());
    for (size_t i = 1; i < bones.size(); ++i) {
        Vec3 prev = bones[i - 1]->transform().position();
        Vec3 cur = bones[i]->transform().position();
        Vec3 v = cur - prev;
        float len = v.Length();
        Vec3 u = len <= 1e-5f ? Vec3{} : v / len;
        Vec3 target = prev + u * spacing;
        // With prev at 0, cur at 1, spacing 0.25 and k 0.5, the target is 0.25 and the bone lands
        // at 0.625.
        bones[i]->transform().SetPosition(Lerp3(cur, target, k));
        auto& t = bones[i - 1]->transform();
        // Turns the predecessor toward this bone, so the last bone keeps its rotation.
        t.SetRotation(Quat::Nlerp(t.rotation(), rope::ZRotation(rope::HeadingDeg(u.xy())), k));
    }
}

// ---- PipeBoneMatcher ----

void PipeBoneMatcher::Reflect(eng::TypeBuilder<PipeBoneMatcher>& t) {
    t.Field(ENG_FIELD(PipeBoneMatcher, sourceBones))
        .Field(ENG_FIELD(PipeBoneMatcher, targetBones))
        .Method("MatchBones", &PipeBoneMatcher::MatchBones);
}

// Called from OnFrame, so the messages below repeat each frame while the arrays are empty or
// differ in length. Pairs with a null on either side are skipped without a message.
void PipeBoneMatcher::MatchBones() {
    if (sourceBones.empty() || targetBones.empty()) {
        eng::log::Error("Please assign both Source and Target bone arrays.");
        return;
    }
    if (sourceBones.size() != targetBones.size())
        eng::log::Warning("Array lengths do not match! Source: " + std::to_string(sourceBones.size()) +
                          ", Target: " + std::to_string(targetBones.size()) + ". Matching up to the smallest index.");
    const size_t n = std::min(sourceBones.size(), targetBones.size());
    for (size_t i = 0; i < n; ++i) {
        eng::Object* s = sourceBones[i].Get();
        eng::Object* t = targetBones[i].Get();
        if (!s || !t) continue;
        t->transform().SetPosition(s->transform().position());
        t->transform().SetRotation(s->transform().rotation());
    }
}

}  // namespace shine
