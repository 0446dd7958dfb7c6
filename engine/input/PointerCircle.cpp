/*
 * Tests a ray against a flat circle placed by its object's transform, and keeps that circle listed
 * with the world's PointerDelivery while the component is enabled.
 */
#include "engine/input/PointerCircle.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/PointerDelivery.h"

#include <algorithm>
#include <cmath>

namespace pw {

Vec3 PointerCircle::worldCenter() const { return transform().transformPoint({offset.x, offset.y, 0.0f}); }

// The absolute values keep a mirrored object's radius positive: radius 0.5 at scale (-3, 2) gives
// 1.5.
float PointerCircle::worldRadius() const {
    const Vec3 s = transform().worldScale();
    return radius * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool PointerCircle::hitBy(const Ray& ray, float& distance) const {
    const Vec3 c = worldCenter();
    // A ray nearly parallel to the plane would divide by almost zero below.
    if (std::fabs(ray.direction.z) < 1e-7f) return false;
    const float t = (c.z - ray.origin.z) / ray.direction.z;
    if (t < 0.0f) return false;
    const Vec3 p = ray.point(t);
    const float r = worldRadius();
    const float dx = p.x - c.x;
    const float dy = p.y - c.y;
    if (dx * dx + dy * dy > r * r) return false;
    distance = t;
    return true;
}

void PointerCircle::whenEnabled() { world().system<PointerDelivery>().addCircle(*this); }

void PointerCircle::whenDisabled() {
    // findSystem, unlike system, does not create a delivery just to take a circle out of it.
    if (auto* delivery = world().findSystem<PointerDelivery>()) delivery->removeCircle(*this);
}

} // namespace pw
