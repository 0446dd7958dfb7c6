#pragma once
// The common base of the 3D colliders (sphere, box, capsule): a solid shape placed by its object's
// transform, with a centre offset and a trigger flag. Physics queries see it while it is live
// (enabled on an active object); a body derives its mass properties from the solid ones.
// Sizes are scaled by the transform's world scale; rotation comes from the world rotation.

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quat.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"

namespace pw {

class Collidable : public Component {
public:
    /// World-space box that holds the whole shape.
    virtual Bounds worldBounds() const = 0;
    /// The point of the shape nearest to a world point; a point inside is its own closest point.
    virtual Vec3 closestPoint(Vec3 world) const = 0;
    /// Unit normal of the surface nearest to a world point on or outside the shape.
    virtual Vec3 surfaceNormal(Vec3 world) const = 0;
    /// Distance along the ray at which a sphere of `radius` (0: the ray itself) first touches the
    /// shape. The caller makes sure they do not touch at the ray's origin already.
    virtual bool castSphere(const Ray& ray, float radius, float& distance) const = 0;
    /// Cubic world units of the solid.
    virtual float volume() const = 0;
    /// Moments of inertia of the solid with a mass of 1 about its centre, along its own axes.
    virtual Vec3 unitInertia() const = 0;

    Vec3 worldCenter() const;
    Quat worldRotation() const;
    bool contains(Vec3 world) const { return closestPoint(world) == world; }
    /// Touching counts.
    bool overlapsSphere(Vec3 center, float radius) const;

    /// Local offset of the shape's middle from the object's origin (scaled and rotated with it).
    Vec3 center{};
    /// A trigger marks a region: queries still see it (unless asked not to), bodies ignore it for mass.
    bool trigger = false;

protected:
    void whenEnabled() override;
    void whenDisabled() override;
};

} // namespace pw
