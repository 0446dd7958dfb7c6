#pragma once
// A solid box collider, turned with its object's world rotation and sized by its world scale.

#include "engine/physics/Collidable.h"

namespace pw {

class CollidableBox : public Collidable {
public:
    /// Half the scaled size along each of the box's own axes.
    Vec3 halfExtents() const;

    Bounds worldBounds() const override;
    Vec3 closestPoint(Vec3 world) const override;
    Vec3 surfaceNormal(Vec3 world) const override;
    bool castSphere(const Ray& ray, float radius, float& distance) const override;
    float volume() const override;
    Vec3 unitInertia() const override;

    /// World units before scaling, along the object's own axes, each >= 0.
    Vec3 size{1.0f, 1.0f, 1.0f};

private:
    Vec3 toLocal(Vec3 world) const;
    Vec3 toWorld(Vec3 local) const;
};

} // namespace pw
