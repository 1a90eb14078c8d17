/*
 * Implements the heavier maths behind the value types: hex colour parsing, quaternion and matrix
 * operations, box tests and scalar helpers. Rotations enter as Euler degrees or axis and angle,
 * are combined as quaternions, and end up in matrices through TRS. Matrices act on column vectors,
 * so in a product the right-hand factor applies first. Degenerate input mostly gives a defined
 * fallback, such as identity for a near-zero quaternion or a singular matrix.
 */
#include "engine/core/math.h"

#include <cstdlib>
#include <cstring>

namespace eng {

// Parses two hex digits per channel and writes out only after every digit has been accepted, so a
// failed call leaves the caller's colour as it was. "#FF8000" gives bytes 255, 128, 0 and the
// preset alpha 255, hence about (1, 0.502, 0, 1).
bool Color::FromHex(const char* hex, Color& out) {
    if (!hex) return false;
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned b = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[i * 2 + k];
            b <<= 4;
            if (c >= '0' && c <= '9') b |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') b |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') b |= unsigned(c - 'A' + 10);
            else return false;
        }
        v[i] = b;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Quat Quat::FromEuler(Vec3 e) {
    // Rotation order: z first, then x, then y: q = qy * qx * qz.
    Quat qx = AngleAxis(e.x, {1, 0, 0});
    Quat qy = AngleAxis(e.y, {0, 1, 0});
    Quat qz = AngleAxis(e.z, {0, 0, 1});
    return (qy * qx * qz).Normalized();
}

// Maps an angle into [0, 360): -90 becomes 270. fmod keeps the sign of its input, hence the added
// turn, and values within 1e-4 of a full turn snap to 0 so rounding noise does not show up as
// 359.9999.
static float Wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vec3 Quat::ToEuler() const {
    // Inverse of FromEuler (R = Ry * Rx * Rz).
    float sinx = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ex, ey, ez;
    // With x at about 90 or -90 degrees, y and z turn about the same axis and cannot be told
    // apart, so z is set to 0 and y carries both.
    if (std::fabs(sinx) > 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        // Gimbal lock: fold the whole turn into y.
        ey = std::atan2(-(2.0f * (x * z - w * y)), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.Normalized();
    // A quaternion stores half the angle: 90 degrees about z gives z = w = 0.7071. A zero axis
    // normalizes to zero, which leaves only the cosine in w.
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

// Hamilton product, not commutative: a * b rotates by b first and then by a.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * conjugate(q) into two cross products, which avoids building a matrix. The
// shortcut holds only for a unit quaternion.
Vec3 Quat::Rotate(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f) return Identity();
    return {x / l, y / l, z / l, w / l};
}

float Quat::Angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped. The cap at 1
    // keeps acos from returning NaN when rounding overshoots.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    float d = Dot(a, b);
    // Negating one end keeps its rotation but makes the blend take the shorter way round.
    if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
    // For nearly equal rotations sin(th) approaches 0 and the weights below would divide by it, so
    // the normalized linear blend takes over.
    if (d > 0.9995f) return Nlerp(a, b, t);
    float th = std::acos(d);
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.Normalized();
}

Quat Quat::Nlerp(Quat a, Quat b, float t) {
    t = mathf::Clamp01(t);
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

// Scales first, then rotates, then translates: each column of the rotation is multiplied by one
// scale component, and t fills the last column. The rotation terms assume a unit quaternion.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = (1 - 2 * (yy + zz)) * s.x; r.at(0, 1) = 2 * (xy - wz) * s.y; r.at(0, 2) = 2 * (xz + wy) * s.z;
    r.at(1, 0) = 2 * (xy + wz) * s.x; r.at(1, 1) = (1 - 2 * (xx + zz)) * s.y; r.at(1, 2) = 2 * (yz - wx) * s.z;
    r.at(2, 0) = 2 * (xz - wy) * s.x; r.at(2, 1) = 2 * (yz + wx) * s.y; r.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
    r.at(0, 3) = t.x; r.at(1, 3) = t.y; r.at(2, 3) = t.z;
    r.at(3, 0) = 0; r.at(3, 1) = 0; r.at(3, 2) = 0; r.at(3, 3) = 1;
    return r;
}

// Maps the box to -1..1 on each axis, looking down negative z: z = -n goes to -1 and z = -f to 1.
// Opposite planes must differ, since each difference is a divisor.
Mat4 Mat4::Ortho(float l, float r, float b, float t, float n, float f) {
    Mat4 o;
    o.at(0, 0) = 2 / (r - l); o.at(1, 1) = 2 / (t - b); o.at(2, 2) = -2 / (f - n);
    o.at(0, 3) = -(r + l) / (r - l); o.at(1, 3) = -(t + b) / (t - b); o.at(2, 3) = -(f + n) / (f - n);
    return o;
}

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
            r.at(i, j) = s;
        }
    return r;
}

// Treats p as having w = 1 and ignores the bottom row, so there is no perspective divide.
Vec3 Mat4::MultiplyPoint(Vec3 p) const {
    return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
            at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
            at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

// Leaves out the translation column, which suits directions and offsets; scale still applies.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
    return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z, at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
            at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

// Builds the adjugate from cofactors and divides it by the determinant. The flat indices work for
// either storage order, because transposing a matrix also transposes its inverse.
Mat4 Mat4::Inverse() const {
    const float* a = m.data();
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] + a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] + a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] - a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses the cofactors just computed. For a TRS matrix this equals the product of the three
    // scales, so a zero scale on one axis lands in the identity fallback.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    if (std::fabs(det) < 1e-20f) return Identity();
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Grows the box just enough to include p. Centre 0 and extent 1 on x with p.x = 3 span -1..3,
// which becomes centre 1 and extent 2.
void Bounds::Encapsulate(Vec3 p) {
    Vec3 mn = min(), mx = max();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
    *this = FromMinMax(mn, mx);
}
bool Bounds::Contains(Vec3 p) const {
    Vec3 mn = min(), mx = max();
    return p.x >= mn.x && p.x <= mx.x && p.y >= mn.y && p.y <= mx.y && p.z >= mn.z && p.z <= mx.z;
}
// Boxes overlap only if their ranges overlap on all three axes; touching faces count.
bool Bounds::Intersects(const Bounds& o) const {
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z && a1.z >= b0.z;
}

namespace mathf {
float DeltaAngle(float a, float b) {
    // Going from 10 to 350 gives 340 here and -20 after the fold, while 350 to 10 gives 20.
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// Using floor rather than fmod wraps negatives upward: -30 with length 360 gives 330. The clamp
// catches rounding just outside the range; length must not be 0.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Triangle wave between 0 and length: t = 3 with length 2 gives 1, on the way back down.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
float MoveTowards(float c, float t, float d) {
    // Returning the target itself avoids overshoot: from 9 towards 10 with step 3 the result is
    // 10.
    if (std::fabs(t - c) <= d) return t;
    return c + (t > c ? d : -d);
}
// Relies on the default floating-point rounding mode, under which 2.5 gives 2 and 3.5 gives 4.
double RoundHalfEven(double v) { return std::nearbyint(v); }
}  // namespace mathf
}  // namespace eng
