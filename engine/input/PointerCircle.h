#pragma once
// A flat circle that the pointer can press: the hit area of a drag handle. It lies in the world
// plane z = its centre's z, facing the camera. Presses reach the components of its object that
// are PointerReceivers (see engine/input/PointerDelivery.h); switched off, it takes no presses.

#include "engine/core/Component.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace pw {

class PointerCircle : public Component {
public:
    /// The object's point at (offset.x, offset.y, 0) in its own frame.
    Vec3 worldCenter() const;
    /// Scaled by the larger of the world x and y scales.
    float worldRadius() const;
    /// Where the ray crosses the circle's plane inside the circle, as a distance along the ray.
    bool hitBy(const Ray& ray, float& distance) const;

    /// World units before scaling, >= 0.
    float radius = 0.5f;
    /// From the object's origin in its own x/y plane, world units before scaling.
    Vec2 offset{};

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

} // namespace pw
