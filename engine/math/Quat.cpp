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

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * q.w + Vec3::cross(u, t);
}

Quat Quat::inverse() const {
    const float n = dot(*this, *this);
    if (n <= 0.0f) {
        return identity();
    }
    return {-x / n, -y / n, -z / n, w / n};
}

Quat Quat::normalized() const {
    const float len = std::sqrt(dot(*this, *this));
    if (len < 1e-8f) {
        return identity();
    }
    return {x / len, y / len, z / len, w / len};
}

Vec3 Quat::eulerDegrees() const {
    // For R = Ry(b) Rx(a) Rz(c): m12 = -sin a, m02/m22 = tan b, m10/m11 = tan c (row, column).
    const float m12 = 2.0f * (y * z - x * w);
    const float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    if (std::fabs(sinPitch) < 0.99999f) {
        const float m02 = 2.0f * (x * z + y * w);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        const float m10 = 2.0f * (x * y + z * w);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis; give it all to yaw.
        const float m20 = 2.0f * (x * z - y * w);
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        yaw = std::atan2(-m20, m00);
    }
    return {wrapDegrees(math::rad2deg(pitch)), wrapDegrees(math::rad2deg(yaw)), wrapDegrees(math::rad2deg(roll))};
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
    const float d = Vec3::dot(a, b);
    if (d >= 1.0f - 1e-6f) {
        return identity();
    }
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.sqrLength() < 1e-6f) {
            axis = Vec3::cross(Vec3::up(), a);
        }
        return angleAxis(180.0f, axis);
    }
    // Half-way quaternion: (a x b, 1 + a.b) normalised is the rotation by the angle between them.
    const Vec3 c = Vec3::cross(a, b);
    return Quat{c.x, c.y, c.z, 1.0f + d}.normalized();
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
    const float d = std::min(std::fabs(dot(a, b)), 1.0f);
    return math::rad2deg(2.0f * std::acos(d));
}

bool Quat::approxEqual(Quat a, Quat b, float eps) {
    const auto within = [eps](Quat p, Quat q) {
        return std::fabs(p.x - q.x) <= eps && std::fabs(p.y - q.y) <= eps && std::fabs(p.z - q.z) <= eps &&
               std::fabs(p.w - q.w) <= eps;
    };
    return within(a, b) || within(a, Quat{-b.x, -b.y, -b.z, -b.w});
}

} // namespace pw
