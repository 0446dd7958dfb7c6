#include "engine/physics/ShapeCasts.h"

#include "engine/math/Bounds.h"

#include <cmath>

namespace pw::shapecast {

bool sphere(const Ray& ray, Vec3 center, float radius, float& distance) {
    const Vec3 toOrigin = ray.origin - center;
    const float b = Vec3::dot(toOrigin, ray.direction);
    const float c = toOrigin.sqrLength() - radius * radius;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    const float t = -b - std::sqrt(discriminant);
    if (t < 0.0f) return false;
    distance = t;
    return true;
}

bool capsule(const Ray& ray, Vec3 a, Vec3 b, float radius, float& distance) {
    // The capsule is the union of its side (a finite cylinder) and two end spheres; with the origin
    // outside all of them the first entry into the union is the nearest entry into any part.
    bool found = false;
    float best = 0.0f;
    const auto consider = [&](float t) {
        if (!found || t < best) best = t;
        found = true;
    };
    float t = 0.0f;
    if (sphere(ray, a, radius, t)) consider(t);
    if (sphere(ray, b, radius, t)) consider(t);

    const Vec3 axis = b - a;
    const float axisLengthSq = axis.sqrLength();
    if (axisLengthSq > 1e-12f) {
        const Vec3 toOrigin = ray.origin - a;
        const float axisDir = Vec3::dot(axis, ray.direction);
        const float axisOrigin = Vec3::dot(axis, toOrigin);
        // Quadratic in t for the distance from the infinite axis line, scaled by |axis|^2.
        const float qa = axisLengthSq - axisDir * axisDir;
        const float qb = axisLengthSq * Vec3::dot(ray.direction, toOrigin) - axisOrigin * axisDir;
        const float qc = axisLengthSq * toOrigin.sqrLength() - axisOrigin * axisOrigin - radius * radius * axisLengthSq;
        const float discriminant = qb * qb - qa * qc;
        if (qa > 1e-12f && discriminant >= 0.0f) {
            const float side = (-qb - std::sqrt(discriminant)) / qa;
            const float along = axisOrigin + side * axisDir;
            if (side >= 0.0f && along >= 0.0f && along <= axisLengthSq) consider(side);
        }
    }
    if (found) distance = best;
    return found;
}

bool centeredBox(const Ray& ray, Vec3 halfExtents, float& distance) {
    return Bounds{Vec3::zero(), halfExtents}.intersectRay(ray, distance);
}

} // namespace pw::shapecast
