/*
 * Steps the rigid bodies and answers ray, sweep and overlap queries by testing the candidate
 * colliders one after another. Components enter and leave through the add and remove methods, and
 * candidates() narrows the colliders by liveness, trigger choice and layer for every query. The
 * geometry itself belongs to Collidable; this code decides how a start inside a collider counts,
 * which hits are kept and in what order they are returned.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collidable.h"
#include "engine/physics/SolidBody.h"

#include <algorithm>
#include <cmath>

namespace pw {
namespace {

// A NaN radius fails the first comparison and is refused along with negatives; an infinite
// distance must pass, because UNLIMITED is one.
bool validSweep(float radius, float maxDistance) { return radius >= 0.0f && !(maxDistance < 0.0f) && std::isfinite(radius); }

} // namespace

void PhysicsSystem::runPhase(World& world, FramePhase) {
    const float step = world.clock().fixedDeltaTime;
    _bodies.forEach([this, step](SolidBody& body) {
        if (body.live()) body.integrate(step, gravity);
    });
}

std::vector<Collidable*> PhysicsSystem::candidates(std::uint32_t layerMask, TriggerHits triggers) const {
    std::vector<Collidable*> out;
    _colliders.forEach([&](Collidable& c) {
        if (!c.live() || (triggers == TriggerHits::Ignore && c.trigger)) return;
        if (PhysicsLayers::includes(layerMask, c.object().layer())) out.push_back(&c);
    });
    return out;
}

std::optional<ShapeHit> PhysicsSystem::castRay(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                               TriggerHits triggers) const {
    if (ray.direction == Vec3::zero() || maxDistance < 0.0f) return std::nullopt;
    std::optional<ShapeHit> nearest;
    for (Collidable* c : candidates(layerMask, triggers)) {
        // The cast needs an origin outside the solid. A collider around the origin is passed over,
        // so one beyond it can still be hit.
        if (c->contains(ray.origin)) continue;
        float t = 0.0f;
        if (!c->castSphere(ray, 0.0f, t) || t > maxDistance) continue;
        if (nearest && t >= nearest->distance) continue;
        const Vec3 point = ray.point(t);
        nearest = ShapeHit{c, point, c->surfaceNormal(point), t};
    }
    return nearest;
}

std::vector<ShapeHit> PhysicsSystem::sweepSphere(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, TriggerHits triggers) const {
    std::vector<ShapeHit> hits;
    if (!validSweep(radius, maxDistance)) {
        Log::warning("physics: [sphere sweep] radius and distance must be zero or more; nothing swept");
        return hits;
    }
    const Ray ray{origin, direction};
    for (Collidable* c : candidates(layerMask, triggers)) {
        if (c->overlapsSphere(origin, radius)) {
            const Vec3 point = c->closestPoint(origin);
            const Vec3 away = (origin - point).normalized();
            // Started inside: no side to face, so the normal opposes the motion.
            hits.push_back({c, point, away == Vec3::zero() ? -ray.direction : away, 0.0f});
            continue;
        }
        float t = 0.0f;
        // The direction is tested after the overlap check, so a sweep with no direction still
        // reports what the ball touches at its start.
        if (ray.direction == Vec3::zero() || !c->castSphere(ray, radius, t) || t > maxDistance) continue;
        const Vec3 ballCenter = ray.point(t);
        const Vec3 normal = c->surfaceNormal(ballCenter);
        // The cast gives the distance travelled by the ball's centre, so the contact lies one
        // radius back along the normal: centre at x = 2, radius 0.5 and normal (-1, 0, 0) put it
        // at x = 2.5.
        hits.push_back({c, ballCenter - normal * radius, normal, t});
    }
    // The sort must be stable to keep the candidates' order among equal distances, such as several
    // overlaps at 0.
    std::stable_sort(hits.begin(), hits.end(), [](const ShapeHit& a, const ShapeHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<Collidable*> PhysicsSystem::overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                      TriggerHits triggers) const {
    std::vector<Collidable*> found;
    // The negated test refuses NaN as well as negatives; unlike the sweep, it returns empty
    // without logging.
    if (!(radius >= 0.0f)) return found;
    for (Collidable* c : candidates(layerMask, triggers)) {
        if (c->overlapsSphere(center, radius)) found.push_back(c);
    }
    return found;
}

void PhysicsSystem::addCollider(Collidable& collider) { _colliders.add(collider); }
void PhysicsSystem::removeCollider(Collidable& collider) { _colliders.remove(collider); }
void PhysicsSystem::addBody(SolidBody& body) { _bodies.add(body); }
void PhysicsSystem::removeBody(SolidBody& body) { _bodies.remove(body); }

} // namespace pw
