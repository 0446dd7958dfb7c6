#pragma once
// A half line from origin along a unit direction: pointer picks and physics queries.
// The constructor normalises the direction; a zero direction stays zero and hits nothing.

#include <ostream>

#include "engine/math/Vec3.h"

namespace pw {

struct Ray {
    constexpr Ray() = default;
    Ray(Vec3 originPoint, Vec3 towards) : origin(originPoint), direction(towards.normalized()) {}

    /// The point t world units along the ray.
    constexpr Vec3 point(float t) const { return origin + direction * t; }

    /// World position the ray starts from.
    Vec3 origin;
    /// Unit length (or zero for a degenerate ray).
    Vec3 direction = Vec3::forward();
};

inline std::ostream& operator<<(std::ostream& os, const Ray& r) {
    return os << "Ray(" << r.origin << " -> " << r.direction << ')';
}

} // namespace pw
