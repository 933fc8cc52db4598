/*
 * Builds and takes apart the engine's rotations, with degrees at the interface and radians inside.
 * Euler composes three AngleAxis turns, EulerAngles recovers them in the range 0 to 360, and
 * LookRotation turns a direction into a pitch and a yaw and hands them to Euler. Slerp blends two
 * rotations along the shorter arc. The functions share no state and expect unit quaternions.
 */
#include "platform/math.h"

namespace mg {

namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float x_deg, float y_deg, float z_deg) {
    return AngleAxis(y_deg, {0, 1, 0}) * AngleAxis(x_deg, {1, 0, 0}) * AngleAxis(z_deg, {0, 0, 1});
}

Vec3 Quat::EulerAngles() const {
    // Inverse of yaw * pitch * roll.
    float sinp = 2.0f * (w * x - y * z);
    // Rounding can push the sine just past 1, where asin gives NaN, so the pitch is pinned to 90
    // degrees there.
    float pitch = std::fabs(sinp) >= 1.0f ? std::copysign(1.5707964f, sinp) : std::asin(sinp);
    float yaw = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y));
    float roll = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z));
    auto wrap = [](float d) { return d < 0 ? d + 360.0f : d; };
    return {wrap(pitch * kRadToDeg), wrap(yaw * kRadToDeg), wrap(roll * kRadToDeg)};
}

Quat Slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative are the same rotation; flipping b avoids the long way round.
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa, wb;
    // Nearly equal rotations make sin(theta) almost zero, so plain linear weights replace the
    // division.
    if (d > 0.9995f) {
        wa = 1 - t;
        wb = t;
    } else {
        float theta = std::acos(d);
        float s = std::sin(theta);
        wa = std::sin((1 - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    Quat q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    float l = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / l, q.y / l, q.z / l, q.w / l};
}

Quat LookRotation(Vec3 direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (flat < 1e-7f && std::fabs(direction.y) < 1e-7f) return {};
    constexpr float kRadToDeg = 57.29577951308232f;
    // Yaw about the world's up, then pitch about the turned right axis: a positive pitch tips forward downwards.
    const float yaw = flat < 1e-7f ? 0.0f : std::atan2(direction.x, direction.z) * kRadToDeg;
    const float pitch = std::atan2(-direction.y, flat) * kRadToDeg;
    return Quat::Euler(pitch, yaw, 0);
}

}  // namespace mg
