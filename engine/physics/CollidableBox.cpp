#include "engine/physics/CollidableBox.h"

#include "engine/core/Transform.h"
#include "engine/physics/ShapeCasts.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

Vec3 absolute(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

} // namespace

Vec3 CollidableBox::halfExtents() const { return Vec3::scale(absolute(size), absolute(transform().worldScale())) * 0.5f; }

Vec3 CollidableBox::toLocal(Vec3 world) const { return worldRotation().inverse() * (world - worldCenter()); }

Vec3 CollidableBox::toWorld(Vec3 local) const { return worldCenter() + worldRotation() * local; }

Bounds CollidableBox::worldBounds() const {
    const Quat r = worldRotation();
    const Vec3 h = halfExtents();
    Vec3 extents;
    for (int axis = 0; axis < 3; ++axis) extents += absolute(r * Vec3::unit(axis)) * h[axis];
    return {worldCenter(), extents};
}

Vec3 CollidableBox::closestPoint(Vec3 world) const {
    const Vec3 local = toLocal(world);
    const Vec3 clamped = Bounds{Vec3::zero(), halfExtents()}.closestPoint(local);
    // Going through the local frame and back moves a point by rounding; inside means "itself".
    return clamped == local ? world : toWorld(clamped);
}

Vec3 CollidableBox::surfaceNormal(Vec3 world) const {
    const Vec3 local = toLocal(world);
    const Vec3 h = halfExtents();
    const Vec3 clamped = Bounds{Vec3::zero(), h}.closestPoint(local);
    const Vec3 outside = local - clamped;
    if (outside.sqrLength() > 1e-10f) return (worldRotation() * outside).normalized();
    // On or inside the surface: the face the point is nearest to.
    int face = 0;
    for (int axis = 1; axis < 3; ++axis) {
        if (std::fabs(local[axis]) - h[axis] > std::fabs(local[face]) - h[face]) face = axis;
    }
    Vec3 n = Vec3::unit(face);
    if (local[face] < 0.0f) n = -n;
    return worldRotation() * n;
}

bool CollidableBox::castSphere(const Ray& ray, float radius, float& distance) const {
    const Ray local{toLocal(ray.origin), worldRotation().inverse() * ray.direction};
    const Vec3 h = halfExtents();
    if (radius <= 0.0f) return shapecast::centeredBox(local, h, distance);

    // A box swept by a ball is the box grown by the radius with rounded edges: the union of the box
    // grown along each axis alone and a capsule along each of its twelve edges.
    bool found = false;
    float best = 0.0f;
    float t = 0.0f;
    const auto consider = [&](bool hit) {
        if (hit && (!found || t < best)) best = t;
        found = found || hit;
    };
    for (int axis = 0; axis < 3; ++axis) {
        consider(shapecast::centeredBox(local, h + Vec3::unit(axis) * radius, t));
        const int u = (axis + 1) % 3;
        const int v = (axis + 2) % 3;
        for (float su : {-1.0f, 1.0f}) {
            for (float sv : {-1.0f, 1.0f}) {
                Vec3 a;
                a[u] = su * h[u];
                a[v] = sv * h[v];
                Vec3 b = a;
                a[axis] = -h[axis];
                b[axis] = h[axis];
                consider(shapecast::capsule(local, a, b, radius, t));
            }
        }
    }
    if (found) distance = best;
    return found;
}

float CollidableBox::volume() const {
    const Vec3 s = halfExtents() * 2.0f;
    return s.x * s.y * s.z;
}

Vec3 CollidableBox::unitInertia() const {
    const Vec3 s = halfExtents() * 2.0f;
    const Vec3 sq = Vec3::scale(s, s);
    return Vec3{sq.y + sq.z, sq.x + sq.z, sq.x + sq.y} / 12.0f;
}

} // namespace pw
