#pragma once
// A solid capsule collider: a cylinder with a half ball on each end, lying along one of its object's
// own axes. Its height counts the end caps; a height below the diameter gives a ball.

#include "engine/physics/Collidable.h"

namespace pw {

enum class CapsuleAxis { X, Y, Z };

class CollidableCapsule : public Collidable {
public:
    float worldRadius() const;
    /// World ends of the core segment; the surface lies worldRadius() around it.
    Vec3 segmentStart() const;
    Vec3 segmentEnd() const;

    Bounds worldBounds() const override;
    Vec3 closestPoint(Vec3 world) const override;
    Vec3 surfaceNormal(Vec3 world) const override;
    bool castSphere(const Ray& ray, float radius, float& distance) const override;
    float volume() const override;
    Vec3 unitInertia() const override;

    /// World units before scaling, >= 0; scaled by the larger of the two cross axes.
    float radius = 0.5f;
    /// World units before scaling, end to end including the caps, >= 0.
    float height = 2.0f;
    /// The object axis the capsule lies along.
    CapsuleAxis direction = CapsuleAxis::Y;

private:
    /// Half the world length of the core segment.
    float halfSegment() const;
    Vec3 worldAxis() const;
    Vec3 closestOnSegment(Vec3 world) const;
};

} // namespace pw
