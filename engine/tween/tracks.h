#pragma once
// Internal: what a tween writes. A track reads its start value in Begin() and writes the value for an eased
// fraction in Apply(). `cycle` counts completed loops of an Incremental tween (0 otherwise).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/tween/manager.h"

namespace eng::tween::detail {

// SplitMix64: small, fast and the same on every platform, so seeded shakes replay identically.
inline std::uint64_t SplitMix(std::uint64_t& state) {
    state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

class Track {
public:
    virtual ~Track() = default;
    virtual void Begin(bool relative) = 0;
    virtual void Apply(float eased, float linear, int cycle) = 0;
};

// Value arithmetic per animated type.
inline float Mix(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
inline Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quat Mix(Quat a, Quat b, float t);  // slerp, shortest arc

inline float Plus(float a, float b) { return a + b; }
inline Vec2 Plus(Vec2 a, Vec2 b) { return a + b; }
inline Vec3 Plus(Vec3 a, Vec3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Quat Plus(Quat a, Quat b) { return (a * b).Normalized(); }

inline float Minus(float a, float b) { return a - b; }
inline Vec2 Minus(Vec2 a, Vec2 b) { return a - b; }
inline Vec3 Minus(Vec3 a, Vec3 b) { return a - b; }
inline Color Minus(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Quat Minus(Quat a, Quat b) { return (b.Inverse() * a).Normalized(); }

inline float Times(float a, int k) { return a * float(k); }
inline Vec2 Times(Vec2 a, int k) { return a * float(k); }
inline Vec3 Times(Vec3 a, int k) { return a * float(k); }
inline Color Times(Color a, int k) { return {a.r * float(k), a.g * float(k), a.b * float(k), a.a * float(k)}; }
Quat Times(Quat a, int k);

template <class T>
class ValueTrack : public Track {
public:
    ValueTrack(Getter<T> get, Setter<T> set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}

    void Begin(bool relative) override {
        if (fromApplied_) return;
        start_ = get_();
        if (relative) end_ = Plus(start_, end_);
        AdjustEnd();
    }
    // "From": the current value becomes the end, `from` the start, written at once.
    void BeginFrom(T from, bool relative) {
        end_ = get_();
        start_ = relative ? Plus(end_, from) : from;
        fromApplied_ = true;
        set_(start_);
    }
    void Apply(float eased, float, int cycle) override {
        if (cycle == 0) {
            set_(Mix(start_, end_, eased));
            return;
        }
        T change = Minus(end_, start_);
        T base = Plus(start_, Times(change, cycle));
        set_(Mix(base, Plus(base, change), eased));
    }

protected:
    virtual void AdjustEnd() {}
    Getter<T> get_;
    Setter<T> set_;
    T start_{}, end_{};
    bool fromApplied_ = false;
};

// Integers tween as doubles, rounded on the way out.
class IntTrack : public Track {
public:
    IntTrack(Getter<int> get, Setter<int> set, int end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Begin(bool relative) override {
        start_ = get_();
        if (relative) end_ += start_;
    }
    void Apply(float eased, float, int cycle) override {
        double change = double(end_) - start_;
        double base = start_ + change * cycle;
        set_(int(std::lround(base + change * eased)));
    }

private:
    Getter<int> get_;
    Setter<int> set_;
    int start_ = 0, end_;
};

class EulerTrack : public ValueTrack<Vec3> {
public:
    EulerTrack(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, TweenManager::RotateMode mode)
        : ValueTrack(std::move(get), std::move(set), end), mode_(mode) {}
    void Begin(bool relative) override {
        ValueTrack::Begin(relative || mode_ == TweenManager::RotateMode::Relative);
    }

protected:
    void AdjustEnd() override;

private:
    TweenManager::RotateMode mode_;
};

// Offsets from the start value, interpolated; shakes and punches.
class OffsetTrack : public Track {
public:
    OffsetTrack(Getter<Vec3> get, Setter<Vec3> set) : get_(std::move(get)), set_(std::move(set)) {}
    void Begin(bool) override;
    void Apply(float eased, float linear, int cycle) override;

    enum class Kind { Shake, Punch } kind = Kind::Shake;
    ShakeOptions shake;
    std::uint64_t seed = 1;
    Vec3 punch;
    int vibrato = 10;
    float elasticity = 1;
    float durationHint = 1;  // seconds; sets the shake's step count

private:
    Vec3 Offset(float t) const;
    Getter<Vec3> get_;
    Setter<Vec3> set_;
    Vec3 start_;
    std::vector<Vec3> points_;  // shake steps, starting and ending at zero offset
};

class JumpTrack : public Track {
public:
    JumpTrack(Getter<Vec3> get, Setter<Vec3> set, Vec3 end, float power, int count)
        : get_(std::move(get)), set_(std::move(set)), end_(end), power_(power), count_(count < 1 ? 1 : count) {}
    void Begin(bool relative) override {
        start_ = get_();
        if (relative) end_ = start_ + end_;
    }
    void Apply(float eased, float linear, int cycle) override;

private:
    Getter<Vec3> get_;
    Setter<Vec3> set_;
    Vec3 start_, end_;
    float power_;
    int count_;
};

class PathTrack : public Track {
public:
    PathTrack(Getter<Vec3> get, Setter<Vec3> set, std::vector<Vec3> waypoints, PathOptions options)
        : get_(std::move(get)), set_(std::move(set)), waypoints_(std::move(waypoints)), opt_(std::move(options)) {}
    void Begin(bool relative) override;
    void Apply(float eased, float linear, int cycle) override;
    Vec3 At(float t) const;  // t in 0..1 along the whole path

private:
    Vec3 Segment(size_t i, float u) const;
    Getter<Vec3> get_;
    Setter<Vec3> set_;
    std::vector<Vec3> waypoints_;
    PathOptions opt_;
    std::vector<Vec3> pts_;     // start position, then the waypoints
    std::vector<float> table_;  // cumulative length at each sample (constant speed)
    static constexpr int kSamplesPerSegment = 16;
};

}  // namespace eng::tween::detail
