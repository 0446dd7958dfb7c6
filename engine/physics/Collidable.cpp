/*
 * Places a collider in the world from its transform, tests spheres against the shape's own
 * closestPoint, and adds it to or removes it from the physics system as it is enabled and
 * disabled.
 */
#include "engine/physics/Collidable.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace pw {

Vec3 Collidable::worldCenter() const { return transform().transformPoint(center); }

Quat Collidable::worldRotation() const { return transform().rotation(); }

// A centre inside the shape is its own closest point, so the distance is 0 and even a radius of 0
// overlaps.
bool Collidable::overlapsSphere(Vec3 sphereCenter, float radius) const {
    return (closestPoint(sphereCenter) - sphereCenter).sqrLength() <= radius * radius;
}

void Collidable::whenEnabled() { world().system<PhysicsSystem>().addCollider(*this); }

void Collidable::whenDisabled() {
    // No system is made here: the world may be tearing down.
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->removeCollider(*this);
}

} // namespace pw
