#pragma once
// The world's physics: integrates the rigid bodies once per fixed step and answers queries against
// the live colliders (enabled on active objects). Reach it with world.system<PhysicsSystem>().
// Queries see triggers unless asked not to, and filter by the layer of the collider's object.
// A ray that starts inside a collider does not hit it; a sphere sweep that starts overlapping one
// hits it at distance 0, with the contact at the collider's point nearest the start.

#include "engine/core/DeferredList.h"
#include "engine/core/WorldSystem.h"
#include "engine/math/Ray.h"
#include "engine/math/Vec3.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/ShapeHit.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace pw {

class Collidable;
class SolidBody;

enum class TriggerHits { Include, Ignore };

class PhysicsSystem : public WorldSystem {
public:
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    PhaseSet phases() const override { return {FramePhase::PhysicsStep}; }
    void runPhase(World& world, FramePhase phase) override;

    /// The nearest collider the ray meets within maxDistance.
    std::optional<ShapeHit> castRay(const Ray& ray, float maxDistance = UNLIMITED,
                                    std::uint32_t layerMask = PhysicsLayers::DEFAULT_QUERY_MASK,
                                    TriggerHits triggers = TriggerHits::Include) const;
    /// Every collider a ball of `radius` touches while it moves from `origin` along `direction` for
    /// up to maxDistance, nearest first (equal distances keep the colliders' enabling order).
    std::vector<ShapeHit> sweepSphere(Vec3 origin, float radius, Vec3 direction, float maxDistance = UNLIMITED,
                                      std::uint32_t layerMask = PhysicsLayers::DEFAULT_QUERY_MASK,
                                      TriggerHits triggers = TriggerHits::Include) const;
    /// Every collider that touches the ball, in enabling order.
    std::vector<Collidable*> overlapSphere(Vec3 center, float radius,
                                           std::uint32_t layerMask = PhysicsLayers::DEFAULT_QUERY_MASK,
                                           TriggerHits triggers = TriggerHits::Include) const;

    // Kept up to date by the components as they become live and stop being live.
    void addCollider(Collidable& collider);
    void removeCollider(Collidable& collider);
    void addBody(SolidBody& body);
    void removeBody(SolidBody& body);

    /// Metres per second squared.
    Vec3 gravity{0.0f, -9.81f, 0.0f};

private:
    /// The live colliders a query with this mask and trigger choice may see.
    std::vector<Collidable*> candidates(std::uint32_t layerMask, TriggerHits triggers) const;

    DeferredList<Collidable> _colliders;
    DeferredList<SolidBody> _bodies;
};

} // namespace pw
