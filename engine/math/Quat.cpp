#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/GlmBridge.h"
#include "engine/math/MathUtil.h"

#include <glm/gtc/quaternion.hpp>

namespace pw {

namespace {

float wrapDegrees(float degrees) {
    float r = std::fmod(degrees, 360.0f);
    if (r < 0.0f) {
        r += 360.0f;
    }
    // -1e-6 + 360 rounds to 360 in float: keep the half-open range.
    return r >= 360.0f ? 0.0f : r;
}

} // namespace

Vec3 Quat::eulerDegrees() const {
    // For R = Ry(b) Rx(a) Rz(c) (row, column): m12 = -sin a, (m02, m22) = cos a (sin b, cos b),
    // (m10, m11) = cos a (sin c, cos c). Pitch comes from atan2 rather than asin, which loses digits near +-90.
    const double qx = x, qy = y, qz = z, qw = w;
    const double m12 = 2.0 * (qy * qz - qx * qw);
    const double m02 = 2.0 * (qx * qz + qy * qw);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    const double cosPitch = std::sqrt(m02 * m02 + m22 * m22);
    const double pitch = std::atan2(-m12, cosPitch);
    double yaw = 0.0;
    double roll = 0.0;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(m02, m22);
        roll = std::atan2(2.0 * (qx * qy + qz * qw), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; give it all to yaw.
        yaw = std::atan2(-2.0 * (qx * qz - qy * qw), 1.0 - 2.0 * (qy * qy + qz * qz));
    }
    constexpr double toDegrees = 180.0 / 3.14159265358979323846;
    return {wrapDegrees(float(pitch * toDegrees)), wrapDegrees(float(yaw * toDegrees)),
            wrapDegrees(float(roll * toDegrees))};
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.normalized();
    if (n == Vec3::zero()) {
        return identity();
    }
    const float half = math::deg2rad(degrees) * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::fromTo(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) {
        return identity();
    }
    // Half-way vector h: the rotation by twice the angle from a to h is (a x h, a . h), accurate at every
    // angle except near 180 degrees, where h vanishes and any perpendicular axis will do.
    const Vec3 h = (a + b).normalized();
    if (h == Vec3::zero()) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) {
            axis = Vec3::cross(Vec3::up(), a);
        }
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::cross(a, h);
    return Quat{c.x, c.y, c.z, Vec3::dot(a, h)}.normalized();
}

Quat Quat::euler(float xDegrees, float yDegrees, float zDegrees) {
    return angleAxis(yDegrees, Vec3::up()) * angleAxis(xDegrees, Vec3::right()) * angleAxis(zDegrees, Vec3::forward());
}

Quat Quat::euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = math::clamp01(t);
    float d = dot(a, b);
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        // Nearly equal: sin(theta) is too small to divide by; a normalised lerp is exact enough.
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = std::acos(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) {
        return identity();
    }
    const Vec3 r = Vec3::cross(up, f).normalized();
    if (r == Vec3::zero()) {
        return fromTo(Vec3::forward(), f);
    }
    const Vec3 u = Vec3::cross(f, r);
    // Columns are the rotated right, up and forward axes.
    const glm::mat3 basis(toGlm(r), toGlm(u), toGlm(f));
    return fromGlm(glm::quat_cast(basis)).normalized();
}

float Quat::angle(Quat a, Quat b) {
    // atan2 of the relative rotation stays accurate near 0 degrees, where acos of the dot product does not.
    const Quat r = a.inverse() * b;
    const float sinHalf = Vec3{r.x, r.y, r.z}.length();
    return math::rad2deg(2.0f * std::atan2(sinHalf, std::fabs(r.w)));
}

bool Quat::approxEqual(Quat a, Quat b, float eps) {
    const auto within = [eps](Quat p, Quat q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
               std::fabs(p.w - q.w) <= eps;
    };
    return within(a, b) || within(a, Quat{-b.x, -b.y, -b.z, -b.w});
}

} // namespace pw
