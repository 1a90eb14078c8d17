/*
 * Computes the values of turns, shakes, punches, jumps and paths and writes them through a setter.
 * Begin() has to run before Apply(): it reads the start value and, for shakes and paths, prepares
 * the points and lengths that Apply() then only reads. Apply() works from that stored start, not
 * from the present value, so skipped frames or backward play cause no drift.
 */
#include "engine/tween/tracks.h"

#include <algorithm>
#include <cmath>

namespace eng::tween::detail {

Quat Mix(Quat a, Quat b, float t) {
    // Unclamped so Back and Elastic can overshoot a turn as they do a position.
    float d = Quat::Dot(a, b);
    // A quaternion and its negative are the same rotation, so flipping b picks the shorter arc.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    float wa = 1 - t, wb = t;
    // Near parallel, sin(th) approaches 0 and the divisions would blow up, so the linear weights
    // stand and Normalized() restores the length.
    if (d < 0.9995f) {
        float th = std::acos(std::min(d, 1.0f));
        float s = std::sin(th);
        wa = std::sin((1 - t) * th) / s;
        wb = std::sin(t * th) / s;
    }
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Times(Quat a, int k) {
    Quat r = Quat::Identity();
    Quat step = k < 0 ? a.Inverse() : a;
    for (int i = 0; i < std::abs(k); ++i) r = r * step;
    return r.Normalized();
}

void EulerTrack::AdjustEnd() {
    if (mode_ != TweenManager::RotateMode::Shortest) return;
    // Makes a plain lerp take the short way: from 350 to 10 the delta is 20, so the end becomes
    // 370. Other modes returned above, which keeps a relative 360 a full turn.
    end_ = {start_.x + mathf::DeltaAngle(start_.x, end_.x), start_.y + mathf::DeltaAngle(start_.y, end_.y),
            start_.z + mathf::DeltaAngle(start_.z, end_.z)};
}

namespace {

struct Rng {
    std::uint64_t s;
    explicit Rng(std::uint64_t seed) : s(seed) {}
    std::uint64_t Next() { return SplitMix(s); }
    // The shift leaves 24 bits, which a float holds exactly, so the quotient cannot round up to 1.
    float Unit() { return float(Next() >> 40) / float(1 << 24); }  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Unit(); }
};

Vec3 RandomDirection(Rng& rng) {
    // Uniform on the sphere.
    float z = rng.Range(-1, 1);
    float a = rng.Range(0, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(a), r * std::sin(a), z};
}

Vec3 RotateAround(Vec3 v, Vec3 axis, float deg) { return Quat::AngleAxis(deg, axis).Rotate(v); }

}  // namespace

void OffsetTrack::Begin(bool) {
    start_ = get_();
    points_.clear();
    if (kind != Kind::Shake) return;
    // One step per 1/vibrato seconds; each swings roughly back from the last, off by up to `randomness` degrees.
    Rng rng(seed);
    // Vibrato 10 over 0.5 s gives 5 steps, and 7 points with the zero offsets at both ends.
    int steps = std::max(2, int(std::lround(float(std::max(1, shake.vibrato)) * durationHint)));
    float randomness = std::clamp(shake.randomness, 0.0f, 180.0f);
    points_.push_back({});
    Vec3 dir;
    float angle = rng.Range(0, 360);
    for (int i = 0; i < steps; ++i) {
        if (shake.mode == ShakeMode::Full) {
            Vec3 next = RandomDirection(rng);
            if (i > 0) {
                // Start from straight back, then tilt by a random amount about a random axis.
                Vec3 back = -dir;
                Vec3 axis = Vec3::Cross(back, next);
                // A cross product near zero gives no usable axis. Z is tried next, then X in case
                // `back` itself lies along Z.
                if (axis.SqrLength() < 1e-8f) axis = Vec3::Cross(back, {0, 0, 1});
                if (axis.SqrLength() < 1e-8f) axis = {1, 0, 0};
                next = RotateAround(back, axis, rng.Range(0, randomness));
            }
            dir = next.Normalized();
        } else {
            if (i > 0) angle += 180 + rng.Range(-randomness, randomness);
            float rad = angle * kDeg2Rad;
            // Z flips sign each step, so a strength of (0, 0, deg) still swings both ways.
            dir = {std::cos(rad), std::sin(rad), (i % 2 == 0) ? 1.0f : -1.0f};
        }
        float mag = shake.fadeOut ? 1.0f - float(i) / float(steps) : 1.0f;
        points_.push_back(Vec3::Scale(dir, shake.strength) * mag);
    }
    points_.push_back({});
}

Vec3 OffsetTrack::Offset(float t) const {
    t = mathf::Clamp01(t);
    if (kind == Kind::Punch) {
        // A decaying sine: swings to the punch and back `vibrato` times; the backswings scaled by elasticity.
        float s = std::sin(t * float(std::max(1, vibrato)) * kPi);
        if (s < 0) s *= mathf::Clamp01(elasticity);
        return punch * (s * (1 - t));
    }
    if (points_.size() < 2) return {};
    float f = t * float(points_.size() - 1);
    // The cap keeps i + 1 in range: with 7 points, t = 1 gives f = 6, i = 5 and u = 1, the last
    // point.
    size_t i = std::min(points_.size() - 2, size_t(f));
    float u = f - float(i);
    // Smooth within a step so the direction changes read as a shake, not a zigzag of constant speed.
    u = u * u * (3 - 2 * u);
    return Mix(points_[i], points_[i + 1], u);
}

void OffsetTrack::Apply(float eased, float, int) {
    Vec3 v = start_ + Offset(eased);
    if (kind == Kind::Shake && shake.snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
    set_(v);
}

void JumpTrack::Apply(float eased, float linear, int) {
    Vec3 v = Mix(start_, end_, eased);
    // Hops follow linear time, so each lasts equally long whatever the ease does to the travel.
    // With 2 hops, linear 0.25 gives u = 0.5, where 4u(1 - u) is 1 and the height is the full
    // power.
    float f = mathf::Clamp01(linear) * float(count_);
    float u = f - std::floor(f);
    if (linear >= 1) u = 0;
    v.y += power_ * 4 * u * (1 - u);
    set_(v);
}

void PathTrack::Begin(bool relative) {
    Vec3 start = get_();
    pts_.clear();
    pts_.push_back(start);
    for (Vec3 w : waypoints_) pts_.push_back(relative || opt_.relative ? start + w : w);
    table_.clear();
    // Without the table, At() gives each segment an equal share of time, however long it is.
    if (!opt_.constantSpeed || pts_.size() < 2) return;
    size_t segs = pts_.size() - 1;
    table_.reserve(segs * kSamplesPerSegment + 1);
    table_.push_back(0);
    Vec3 prev = pts_[0];
    for (size_t s = 0; s < segs; ++s)
        for (int k = 1; k <= kSamplesPerSegment; ++k) {
            Vec3 p = Segment(s, float(k) / kSamplesPerSegment);
            table_.push_back(table_.back() + Vec3::Distance(prev, p));
            prev = p;
        }
}

Vec3 PathTrack::Segment(size_t i, float u) const {
    const Vec3& p1 = pts_[i];
    const Vec3& p2 = pts_[i + 1];
    if (opt_.type == PathType::Linear) return Mix(p1, p2, u);
    // Catmull-Rom; the missing outer controls are mirrored so the curve starts and ends straight.
    Vec3 p0 = i > 0 ? pts_[i - 1] : p1 * 2 - p2;
    Vec3 p3 = i + 2 < pts_.size() ? pts_[i + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

Vec3 PathTrack::At(float t) const {
    if (pts_.empty()) return {};
    if (pts_.size() == 1) return pts_[0];
    size_t segs = pts_.size() - 1;
    t = mathf::Clamp01(t);
    // A path of no length has nothing to divide by, so it takes the even split below.
    if (!table_.empty() && table_.back() > 1e-6f) {
        float want = t * table_.back();
        size_t k = size_t(std::lower_bound(table_.begin(), table_.end(), want) - table_.begin());
        if (k == 0) return pts_[0];
        k = std::min(k, table_.size() - 1);
        float a = table_[k - 1], b = table_[k];
        float local = b > a ? (want - a) / (b - a) : 0;
        // Turns the bracketing samples back into segment and fraction: k = 17 and local = 0.5 give
        // 16.5 / 16 = 1.03125, so segment 1 at u = 0.03125.
        float sample = (float(k - 1) + local) / kSamplesPerSegment;
        size_t s = std::min(segs - 1, size_t(sample));
        return Segment(s, sample - float(s));
    }
    float f = t * float(segs);
    size_t s = std::min(segs - 1, size_t(f));
    return Segment(s, f - float(s));
}

void PathTrack::Apply(float eased, float, int) {
    Vec3 p = At(eased);
    set_(p);
    if (!opt_.orient) return;
    constexpr float kLook = 0.001f;
    // At() clamps to the path, so looking ahead at the very end would give no direction; there it
    // looks back instead.
    Vec3 d = eased < 1 - kLook ? At(eased + kLook) - p : p - At(eased - kLook);
    if (d.SqrLength() > 1e-12f) opt_.orient(d.Normalized());
}

}  // namespace eng::tween::detail
