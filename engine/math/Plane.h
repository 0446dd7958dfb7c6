#pragma once
// An infinite plane n . p + distance = 0 with a unit normal; the normal side has positive signed distance.
// Built from a normal and a point on it, or from the normal and the offset directly.

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace pw {

struct Plane {
    constexpr Plane() = default;
    /// normal is normalised; distance becomes -(normal . point).
    Plane(Vec3 inNormal, Vec3 point) : normal(inNormal.normalized()), distance(-Vec3::dot(normal, point)) {}
    /// normal is normalised; offset is taken as given.
    Plane(Vec3 inNormal, float offset) : normal(inNormal.normalized()), distance(offset) {}

    constexpr float signedDistance(Vec3 point) const { return Vec3::dot(normal, point) + distance; }
    constexpr Vec3 closestPoint(Vec3 point) const { return point - normal * signedDistance(point); }
    constexpr bool sameSide(Vec3 a, Vec3 b) const { return (signedDistance(a) > 0.0f) == (signedDistance(b) > 0.0f); }
    /// Distance along the ray to the plane in enter. True when the ray meets the plane ahead of its origin;
    /// a ray parallel to the plane gives false with enter 0, a plane behind gives false with enter negative.
    bool raycast(const Ray& ray, float& enter) const {
        const float along = Vec3::dot(ray.direction, normal);
        const float toPlane = -signedDistance(ray.origin);
        if (std::fabs(along) < 1e-7f) {
            enter = 0.0f;
            return false;
        }
        enter = toPlane / along;
        return enter > 0.0f;
    }

    /// Unit length.
    Vec3 normal = Vec3::up();
    /// World units; the plane passes through -distance * normal.
    float distance = 0.0f;
};

} // namespace pw
