#include "engine/math/Vec3.h"

#include <algorithm>


namespace pw {

Vec3 Vec3::normalized() const {
    // Double precision so huge components neither overflow to infinity nor collapse to zero.
    const double len = std::sqrt(double(x) * x + double(y) * y + double(z) * z);
    if (!(len > 1e-5)) {
        return Vec3{};
    }
    return {float(x / len), float(y / len), float(z / len)};
}

float Vec3::angle(Vec3 from, Vec3 to) {
    const double fx = from.x, fy = from.y, fz = from.z, tx = to.x, ty = to.y, tz = to.z;
    const double product = std::sqrt((fx * fx + fy * fy + fz * fz) * (tx * tx + ty * ty + tz * tz));
    if (product < 1e-15) {
        return 0.0f;
    }
    // atan2 of |cross| and dot, in double: acos of the dot alone loses nearly parallel angles to rounding.
    const double cx = fy * tz - fz * ty, cy = fz * tx - fx * tz, cz = fx * ty - fy * tx;
    const double radians = std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), fx * tx + fy * ty + fz * tz);
    return float(radians * (180.0 / 3.14159265358979323846));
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
