#include "engine/math/Vec3.h"

#include <algorithm>


namespace pw {

Vec3 Vec3::normalized() const {
    const float len = length();
    return len > 1e-5f ? Vec3{x / len, y / len, z / len} : Vec3{};
}

float Vec3::angle(Vec3 from, Vec3 to) {
    // Double precision keeps acos accurate for nearly parallel vectors.
    const double denom = std::sqrt(double(from.sqrLength()) * double(to.sqrLength()));
    if (denom < 1e-15) {
        return 0.0f;
    }
    const double c = std::clamp(double(dot(from, to)) / denom, -1.0, 1.0);
    return float(std::acos(c) * (180.0 / 3.14159265358979323846));
}

float Vec3::signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    const float unsignedAngle = angle(from, to);
    return dot(axis, cross(from, to)) >= 0.0f ? unsignedAngle : -unsignedAngle;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    const float sqr = onNormal.sqrLength();
    if (sqr < 1e-15f) {
        return Vec3{};
    }
    return onNormal * (dot(v, onNormal) / sqr);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 toTarget = target - current;
    const float dist = toTarget.length();
    if (dist <= maxDelta || dist == 0.0f) {
        return target;
    }
    return current + toTarget * (maxDelta / dist);
}

} // namespace pw
