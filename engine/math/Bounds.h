#pragma once
// Axis-aligned box in world space, stored as centre and half-size (extents): renderer and collider bounds,
// camera limits and frustum culling. Bounds{centre, extents} builds one directly.

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace pw {

struct Bounds {
    static Bounds fromMinMax(Vec3 minCorner, Vec3 maxCorner) {
        return {(minCorner + maxCorner) * 0.5f, (maxCorner - minCorner) * 0.5f};
    }
    static Bounds fromCenterSize(Vec3 centre, Vec3 size) { return {centre, size * 0.5f}; }

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.0f; }
    /// Grows the box just enough to hold point.
    void encapsulate(Vec3 point) { *this = fromMinMax(Vec3::min(min(), point), Vec3::max(max(), point)); }
    void encapsulate(const Bounds& other) {
        *this = fromMinMax(Vec3::min(min(), other.min()), Vec3::max(max(), other.max()));
    }
    /// Faces count as inside.
    bool contains(Vec3 point) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    Vec3 closestPoint(Vec3 point) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y), std::clamp(point.z, lo.z, hi.z)};
    }
    /// Touching boxes intersect.
    bool intersects(const Bounds& other) const {
        const Vec3 a = min(), b = max(), c = other.min(), d = other.max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
    /// Slab test. t is the distance along the ray to the entry point, 0 when the origin is inside.
    /// False, with t untouched, when the ray misses or the box lies behind the origin.
    bool intersectRay(const Ray& ray, float& t) const {
        const Vec3 lo = min();
        const Vec3 hi = max();
        float tNear = 0.0f;
        float tFar = INFINITY;
        for (int axis = 0; axis < 3; ++axis) {
            const float o = ray.origin[axis];
            const float d = ray.direction[axis];
            if (std::fabs(d) < 1e-12f) {
                if (o < lo[axis] || o > hi[axis]) {
                    return false;
                }
                continue;
            }
            float t0 = (lo[axis] - o) / d;
            float t1 = (hi[axis] - o) / d;
            if (t0 > t1) {
                std::swap(t0, t1);
            }
            tNear = std::max(tNear, t0);
            tFar = std::min(tFar, t1);
            if (tNear > tFar) {
                return false;
            }
        }
        t = tNear;
        return true;
    }

    /// World position of the middle.
    Vec3 center;
    /// Half the size on each axis, world units, non-negative.
    Vec3 extents;
};

inline bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
inline bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

inline std::ostream& operator<<(std::ostream& os, const Bounds& b) {
    return os << "Bounds(center " << b.center << ", extents " << b.extents << ')';
}

} // namespace pw
