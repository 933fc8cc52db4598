// Small value types of the engine: vectors, rotations and colours.
#pragma once

#include <algorithm>
#include <cmath>

namespace mg {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    // A vector too short to have a direction gives the zero vector instead of a division by nearly
    // zero, so the result is not always of unit length.
    Vec3 Normalized() const {
        float l = Length();
        return l > 1e-8f ? *this / l : Vec3{};
    }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

// A rotation as a unit quaternion. Angles in the helpers are degrees, as designers write them in scene files.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation about z, then x, then y (yaw last), degrees.
    static Quat Euler(float x_deg, float y_deg, float z_deg);
    static Quat Euler(Vec3 deg) { return Euler(deg.x, deg.y, deg.z); }

    // The right operand acts first: (a * b) * v equals a * (b * v) for unit quaternions.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Rotates without building a second quaternion; correct only at unit length. For 90 degrees
    // about y, u is (0, 0.707, 0) and w is 0.707. With v = (0, 0, 1), t is (1.414, 0, 0), t * w is
    // (1, 0, 0) and Cross(u, t) is (0, 0, -1), so the sum is (1, 0, 0).
    Vec3 operator*(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = Cross(u, v) * 2.0f;
        return v + t * w + Cross(u, t);
    }
    // The conjugate, which equals the inverse only for a unit quaternion.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    Vec3 EulerAngles() const;  // degrees, inverse of Euler()
    // Compares components, so q and -q differ here although they turn things alike.
    bool operator==(const Quat&) const = default;
};

Quat Slerp(Quat a, Quat b, float t);
// Facing a direction: the rotation whose forward (+z) points along it, with its up as close to the world's up as
// that allows (no roll). A zero direction has no heading (the identity); straight up or down keeps the yaw at 0.
Quat LookRotation(Vec3 direction);
inline float AngleBetween(Quat a, Quat b) {
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return 2.0f * std::acos(std::min(d, 1.0f)) * 57.29578f;
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

}  // namespace mg
