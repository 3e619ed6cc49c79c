/*
 * Converts and blends rotations and measures vectors, taking and returning angles in degrees and
 * computing in radians. Euler multiplies three AngleAxis turns and eulerAngles takes the product
 * apart again, so a change to the axis order in one must be made in the other. Cosines are kept in
 * range before acos, since rounding past 1 would give NaN.
 */
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bs {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f) r += 360.0f;
    // Adding 360 to a tiny negative such as -1e-9 rounds to 360 itself, which this brings back to
    // 0.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}
}  // namespace

float Vector2::Angle(Vector2 from, Vector2 to) {
    const float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1e-15f) return 0.0f;
    const float c = std::clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // A zero cross product counts as positive, so opposite vectors give 180, while (1, 0) to (0,
    // -1) gives -90.
    const float sign = (from.x * to.y - from.y * to.x) < 0.0f ? -1.0f : 1.0f;
    return Angle(from, to) * sign;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // Landing on the target avoids overshoot; the second test prevents a division by zero when the
    // delta is negative.
    if (dist <= maxDistanceDelta || dist < 1e-9f) return target;
    return current + d / dist * maxDistanceDelta;
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const Quaternion qx = AngleAxis(xDeg, Vector3::right());
    const Quaternion qy = AngleAxis(yDeg, Vector3::up());
    const Quaternion qz = AngleAxis(zDeg, Vector3::forward());
    return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float angleDeg, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float half = angleDeg * kDegToRad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float dot = std::min(std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w), 1.0f);
    // Turns below about 0.16 degrees read as zero.
    return dot > 0.999999f ? 0.0f : 2.0f * std::acos(dot) * kRadToDeg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float cosTheta = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (cosTheta < 0.0f) {
        // q and -q are the same rotation; flipping one takes the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Near-parallel inputs keep the linear weights, as sin(theta) is too close to zero to divide
    // by; the final normalizing restores unit length.
    if (cosTheta < 0.9995f) {
        const float theta = std::acos(cosTheta);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quaternion Quaternion::normalized() const {
    const float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

Vector3 Quaternion::eulerAngles() const {
    // Most of what is drawn is unturned; this is what the conversion below gives for it, bit for bit.
    if (w > 0.0f && x == 0.0f && y == 0.0f && z == 0.0f && !std::signbit(x) && !std::signbit(y) && !std::signbit(z)) {
        return {};
    }
    // Inverse of Euler(): q = qy * qx * qz, i.e. the rotation matrix R = Ry * Rx * Rz.
    const Quaternion q = normalized();
    const float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    float ex;
    float ey;
    float ez;
    if (std::fabs(sinX) >= 0.99999f) {
        // Gimbal lock: fold the whole turn into y.
        ex = std::copysign(90.0f, sinX);
        // Only y - z (at +90) or y + z (at -90) can be recovered: Euler(90, 50, 20) reads back as
        // (90, 30, 0).
        ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * kRadToDeg;
        ez = 0.0f;
    } else {
        ex = std::asin(sinX) * kRadToDeg;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * kRadToDeg;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * kRadToDeg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace bs
