/*
 * Answers the collider queries for a ball from its world centre and scaled radius, both worked out
 * afresh on each call.
 */
#include "engine/physics/CollidableSphere.h"

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ShapeCasts.h"

#include <algorithm>
#include <cmath>

namespace pw {

float CollidableSphere::worldRadius() const {
    const Vec3 s = transform().worldScale();
    // Absolute values let a mirrored scale work: radius 0.5 under scale (1, -3, 2) gives 1.5.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

Bounds CollidableSphere::worldBounds() const {
    const float r = worldRadius();
    return {worldCenter(), {r, r, r}};
}

Vec3 CollidableSphere::closestPoint(Vec3 world) const {
    const Vec3 c = worldCenter();
    const float r = worldRadius();
    const Vec3 offset = world - c;
    // Returns the argument itself for inside points, because contains() tests for exact equality.
    if (offset.sqrLength() <= r * r) return world;
    return c + offset.normalized() * r;
}

Vec3 CollidableSphere::surfaceNormal(Vec3 world) const {
    const Vec3 n = (world - worldCenter()).normalized();
    // At the exact centre every direction is equally near the surface, so up is chosen to keep the
    // normal of unit length.
    return n == Vec3::zero() ? Vec3::up() : n;
}

bool CollidableSphere::castSphere(const Ray& ray, float sweepRadius, float& distance) const {
    // Growing the ball by the swept radius turns the sweep into a plain ray cast.
    return shapecast::sphere(ray, worldCenter(), worldRadius() + sweepRadius, distance);
}

float CollidableSphere::volume() const {
    const float r = worldRadius();
    return 4.0f / 3.0f * math::PI * r * r * r;
}

Vec3 CollidableSphere::unitInertia() const {
    const float r = worldRadius();
    const float i = 0.4f * r * r;
    return {i, i, i};
}

} // namespace pw
