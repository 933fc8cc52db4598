// Facing a direction: the rotation whose forward axis points along a world direction, with its up axis as close to
// the world's up as that allows (no roll). Creatures turn with it towards the player and towards patrol points.
#pragma once

#include <cmath>

#include "platform/math.h"

namespace game {

// A zero direction has no heading: the identity then. Straight up or down keeps the yaw at 0.
inline mg::Quat LookRotation(mg::Vec3 direction) {
    const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    if (flat < 1e-7f && std::fabs(direction.y) < 1e-7f) return {};
    constexpr float kRadToDeg = 57.29577951308232f;
    // Yaw about the world's up, then pitch about the turned right axis: a positive pitch tips forward downwards.
    const float yaw = flat < 1e-7f ? 0.0f : std::atan2(direction.x, direction.z) * kRadToDeg;
    const float pitch = std::atan2(-direction.y, flat) * kRadToDeg;
    return mg::Quat::Euler(pitch, yaw, 0);
}

}  // namespace game
