/*
 * Defines plain copyable values for positions, colours, rotations, matrices, rectangles and boxes,
 * with the short operations inline. Default construction gives a neutral value for most of them:
 * zero vectors, opaque white, the identity rotation and the identity matrix. Quaternions are
 * expected to have unit length wherever they rotate something or are inverted. Equality on these
 * types compares the floats exactly, so computed scalars are better compared with
 * mathf::Approximately.
 */
#pragma once
// Small value types shared by every engine module: vectors, colours, quaternions, matrices.
// Angles are degrees at the API, like the transform's Euler angles.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
// Multiply degrees by this before calling the standard trigonometric functions, which take
// radians.
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    // Lengths of 1e-9 or less yield the zero vector instead of a division by almost nothing, so
    // the result is not always of unit length.
    Vec2 Normalized() const { float l = Length(); return l > 1e-9f ? Vec2{x / l, y / l} : Vec2{}; }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The z component of the 3D cross product: positive when b lies counterclockwise from a with y
    // up, so (1, 0) and (0, 1) give 1.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    // Does not clamp t: 1.5 goes half the distance beyond b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};
constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands on z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}
    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrLength() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const { float l = Length(); return l > 1e-9f ? *this / l : Vec3{}; }
    static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Perpendicular to both inputs, and swapping them flips the sign: x cross y gives +z. Parallel
    // inputs give zero.
    static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Multiplies component by component, as needed to combine per-axis scales.
    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};
constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const Vec4&) const = default;
};

// Linear RGBA in 0..1.
struct Color {
    // An untouched colour is opaque white, which leaves whatever it multiplies unchanged.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends all four channels, alpha included, and does not clamp t, so values outside 0..1 can
    // leave the colour range.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false on a malformed string.
    static bool FromHex(const char* hex, Color& out);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Black with zero alpha, unlike Black(), which is opaque.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr bool operator==(const Quat&) const = default;
    static constexpr Quat Identity() { return {}; }
    // Euler in degrees, applied z, then x, then y (the usual 2D-engine order).
    static Quat FromEuler(Vec3 eulerDeg);
    Vec3 ToEuler() const;  // degrees, each in [0, 360)
    // The axis may have any non-zero length; it is normalized first.
    static Quat AngleAxis(float deg, Vec3 axis);
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    // This is the conjugate, which equals the inverse only at unit length; normalize first if the
    // length may have drifted.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Quat Normalized() const;
    // For unit quaternions this is the cosine of half the angle between them, and its sign shows
    // whether the two lie in the same hemisphere.
    static float Dot(const Quat& a, const Quat& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(const Quat& a, const Quat& b);  // degrees
    static Quat Slerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
    static Quat Nlerp(Quat a, Quat b, float t);  // t clamped to [0, 1]
};

// Column-major 4x4 (m[col*4 + row]).
struct Mat4 {
    // Listed column by column, so the translation sits in m[12], m[13] and m[14].
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Identity() { return {}; }
    static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
    static Mat4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    Mat4 operator*(const Mat4& o) const;
    Vec3 MultiplyPoint(Vec3 p) const;
    Vec3 MultiplyVector(Vec3 v) const;
    Mat4 Inverse() const;  // general inverse; identity when singular
    // Takes row first although storage is by column: at(0, 3) is m[12], the x translation.
    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }
};

// x and y are the minimum corner as long as width and height are not negative; a negative size
// makes Contains fail for every point.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Rect&) const = default;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // All four edges count as inside, so a point on the border shared by two adjacent rectangles
    // is in both.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
};

// Axis-aligned bounds by centre and extents.
struct Bounds {
    // Extents are half the size on each axis. Default bounds are a single point at the origin, so
    // encapsulating points from there keeps the origin inside; start from the first point instead.
    Vec3 center, extents;
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2; }
    // Expects mn <= mx on each axis, or the extents turn negative. For x, 2 and 6 give centre 4
    // and extent 2.
    static Bounds FromMinMax(Vec3 mn, Vec3 mx) { return {(mn + mx) * 0.5f, (mx - mn) * 0.5f}; }
    void Encapsulate(Vec3 p);
    bool Contains(Vec3 p) const;
    bool Intersects(const Bounds& o) const;
};

namespace mathf {
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Clamp(float v, float a, float b) { return v < a ? a : (v > b ? b : v); }
// Clamps t, unlike the Lerp members of the vector and colour types.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Where v lies between a and b, as 0..1: for 10, 20 and 15 it is 0.5. Equal ends return 0 rather
// than dividing by zero, and a > b also works.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Signed shortest difference b - a in degrees, in (-180, 180].
float DeltaAngle(float a, float b);
float Repeat(float t, float length);
float PingPong(float t, float length);
float MoveTowards(float current, float target, float maxDelta);
// The tolerance grows with the larger magnitude but never drops below 1e-6: about 0.001 for values
// near 1000, and 1e-6 near zero.
inline bool Approximately(float a, float b) {
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
// Rounds halves to the even neighbour (what the game's percentages do).
double RoundHalfEven(double v);
}  // namespace mathf

}  // namespace eng
