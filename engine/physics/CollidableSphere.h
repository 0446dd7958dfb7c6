#pragma once
// A solid ball collider. Under a non-uniform scale it stays a ball, sized by the largest axis.

#include "engine/physics/Collidable.h"

namespace pw {

class CollidableSphere : public Collidable {
public:
    float worldRadius() const;

    Bounds worldBounds() const override;
    Vec3 closestPoint(Vec3 world) const override;
    Vec3 surfaceNormal(Vec3 world) const override;
    bool castSphere(const Ray& ray, float radius, float& distance) const override;
    float volume() const override;
    Vec3 unitInertia() const override;

    /// World units before scaling, >= 0.
    float radius = 0.5f;
};

} // namespace pw
