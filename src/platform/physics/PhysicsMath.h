#pragma once

#include "platform/core/Quaternion.h"

#include <cmath>

namespace bs::physics {

constexpr float kRadToDeg = 57.29577951308232f;
constexpr float kDegToRad = 0.017453292519943295f;

/// The turn about z (radians) of a rotation; for the flat rotations of the game that is all of it.
inline float ZAngleRadians(Quaternion q) {
    return std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
}

}  // namespace bs::physics
