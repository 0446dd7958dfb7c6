#pragma once
// Entry distances of a ray into the basic solids that colliders are built of. Each test assumes the
// ray's origin lies outside the solid (queries check overlap at the start themselves) and a unit
// direction; a miss, or a solid wholly behind the origin, gives false.

#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace pw::shapecast {

bool sphere(const Ray& ray, Vec3 center, float radius, float& distance);
/// The solid around the segment a-b at distance radius or less.
bool capsule(const Ray& ray, Vec3 a, Vec3 b, float radius, float& distance);
/// An axis-aligned box around the origin with the given half extents.
bool centeredBox(const Ray& ray, Vec3 halfExtents, float& distance);

} // namespace pw::shapecast
