#pragma once
// Unit quaternion rotation. a * b applies b first, then a; q * v rotates v.
// Euler angles are degrees with one order everywhere: euler(x, y, z) = Ry(y) * Rx(x) * Rz(z), that is roll
// about z first, then pitch about x, then yaw about y. Positive yaw turns forward (+z) towards right (+x).

#include <cmath>
#include <ostream>

#include "engine/math/Vec3.h"

namespace pw {

struct Quat {
    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    /// Conjugate divided by the squared norm, so it is also right for quaternions that drifted off unit length.
    Quat inverse() const;
    /// Identity for a (nearly) zero quaternion.
    Quat normalized() const;
    /// Angles in degrees, each in [0, 360), in the order documented above; at pitch +-90 the roll reads 0.
    Vec3 eulerDegrees() const;

    static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    /// Rotation by degrees about axis (normalised here); identity for a zero axis.
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Shortest rotation turning direction from onto direction to. A zero input gives identity; opposite
    /// directions give 180 degrees about an axis perpendicular to from.
    static Quat fromTo(Vec3 from, Vec3 to);
    static Quat euler(Vec3 degrees);
    static Quat euler(float xDegrees, float yDegrees, float zDegrees);
    /// Spherical interpolation the shortest way; t is clamped to [0, 1].
    static Quat slerp(Quat a, Quat b, float t);
    /// Rotation whose forward is `forward` and whose up is as close to `up` as possible. Identity for a zero
    /// forward; when up is parallel to forward the result is fromTo(forward axis, forward).
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    /// Angle in degrees, [0, 180], between two rotations; q and -q count as the same rotation.
    static float angle(Quat a, Quat b);
    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Same rotation up to eps per component; q and -q are equal.
    static bool approxEqual(Quat a, Quat b, float eps = 1e-5f);

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;
};

// The small operations are inline, and kept so even in large callers: transforms and the limb
// solver run them many times a frame, where a call costs as much as the arithmetic.
#define PW_QUAT_INLINE [[gnu::always_inline]] inline

/// Applies b first, then a.
PW_QUAT_INLINE Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

/// Rotates v; q is assumed to be unit length.
PW_QUAT_INLINE Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::cross(u, t);
}

PW_QUAT_INLINE Quat Quat::inverse() const {
    const float n = dot(*this, *this);
    if (n <= 0.0f) {
        return identity();
    }
    const float r = 1.0f / n;
    return {-x * r, -y * r, -z * r, w * r};
}

PW_QUAT_INLINE Quat Quat::normalized() const {
    const float len = std::sqrt(dot(*this, *this));
    if (len < 1e-8f) {
        return identity();
    }
    const float r = 1.0f / len;
    return {x * r, y * r, z * r, w * r};
}
constexpr bool operator==(Quat a, Quat b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }
constexpr bool operator!=(Quat a, Quat b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& os, Quat q) {
    return os << "Quat(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

} // namespace pw

#undef PW_QUAT_INLINE
