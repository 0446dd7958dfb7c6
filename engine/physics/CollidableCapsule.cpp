/*
 * Treats a capsule as a core segment with a radius around it, both worked out from the transform's
 * current scale and rotation on each call. The nearest-point and normal queries first project onto
 * that segment, and ray and sweep tests pass its ends to the shared capsule cast. Volume and
 * inertia use the same scaled sizes, so mass properties match the shape that queries see.
 */
#include "engine/physics/CollidableCapsule.h"

#include "engine/core/Transform.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/ShapeCasts.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

int axisIndex(CapsuleAxis axis) { return static_cast<int>(axis); }

} // namespace

float CollidableCapsule::worldRadius() const {
    const Vec3 s = transform().worldScale();
    const int a = axisIndex(direction);
    // With direction Y (index 1) the cross axes are 2 and 0. The absolute values keep a mirrored,
    // negative scale from giving a negative radius.
    return radius * std::max(std::fabs(s[(a + 1) % 3]), std::fabs(s[(a + 2) % 3]));
}

float CollidableCapsule::halfSegment() const {
    const float axisScale = std::fabs(transform().worldScale()[axisIndex(direction)]);
    const float r = worldRadius();
    // Taking the maximum first keeps the result at 0 or more, which the clamp in closestOnSegment
    // needs. At unit scale and radius 0.5, height 2 gives 1 - 0.5 = 0.5, while height 0.6 gives
    // 0.5 - 0.5 = 0, a ball.
    return std::max(height * axisScale * 0.5f, r) - r;
}

Vec3 CollidableCapsule::worldAxis() const { return worldRotation() * Vec3::unit(axisIndex(direction)); }

Vec3 CollidableCapsule::segmentStart() const { return worldCenter() - worldAxis() * halfSegment(); }

Vec3 CollidableCapsule::segmentEnd() const { return worldCenter() + worldAxis() * halfSegment(); }

Vec3 CollidableCapsule::closestOnSegment(Vec3 world) const {
    const Vec3 c = worldCenter();
    const float half = halfSegment();
    const Vec3 axis = worldAxis();
    const float along = std::clamp(Vec3::dot(world - c, axis), -half, half);
    return c + axis * along;
}

Bounds CollidableCapsule::worldBounds() const {
    const float r = worldRadius();
    const Vec3 a = segmentStart();
    const Vec3 b = segmentEnd();
    const Vec3 grow{r, r, r};
    return Bounds::fromMinMax(Vec3::min(a, b) - grow, Vec3::max(a, b) + grow);
}

Vec3 CollidableCapsule::closestPoint(Vec3 world) const {
    const Vec3 core = closestOnSegment(world);
    const float r = worldRadius();
    const Vec3 offset = world - core;
    // Returns the input unchanged, surface included, because contains() compares the result for
    // exact equality.
    if (offset.sqrLength() <= r * r) return world;
    return core + offset.normalized() * r;
}

Vec3 CollidableCapsule::surfaceNormal(Vec3 world) const {
    const Vec3 n = (world - closestOnSegment(world)).normalized();
    if (n != Vec3::zero()) return n;
    // A point on the core segment has no outward direction, so a cross axis stands in: Z for a Y
    // capsule.
    return worldRotation() * Vec3::unit((axisIndex(direction) + 1) % 3);
}

bool CollidableCapsule::castSphere(const Ray& ray, float sweepRadius, float& distance) const {
    // Sweeping a ball against the capsule equals casting a ray against one grown by the ball's
    // radius.
    return shapecast::capsule(ray, segmentStart(), segmentEnd(), worldRadius() + sweepRadius, distance);
}

float CollidableCapsule::volume() const {
    const float r = worldRadius();
    const float h = 2.0f * halfSegment();
    return math::PI * r * r * h + 4.0f / 3.0f * math::PI * r * r * r;
}

Vec3 CollidableCapsule::unitInertia() const {
    const float total = volume();
    // A zero radius gives zero volume, which would divide by zero below.
    if (total <= 0.0f) return Vec3::zero();
    // Cylinder plus two half balls, each half ball's centre of mass 3r/8 from the cylinder's end.
    const float r = worldRadius();
    const float h = 2.0f * halfSegment();
    const float cylinder = math::PI * r * r * h / total;
    const float caps = 1.0f - cylinder;
    const float alongAxis = cylinder * r * r / 2.0f + caps * 0.4f * r * r;
    const float across = cylinder * (r * r / 4.0f + h * h / 12.0f) + caps * (0.4f * r * r + h * h / 4.0f + 3.0f * h * r / 8.0f);
    Vec3 moments{across, across, across};
    moments[axisIndex(direction)] = alongAxis;
    return moments;
}

} // namespace pw
