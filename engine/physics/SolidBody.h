#pragma once
// A rigid body: gives its object a velocity and a spin that the physics step integrates, with
// gravity, unless it is kinematic (then only its transform moves it). There is no collision
// response. Its centre of mass and inertia tensor follow from its colliders unless set by hand.
//
// Derived mass properties treat every enabled, non-trigger collider of the body's object and of
// its descendants (except those under another body) as a solid of one uniform density that
// spreads `mass` over their total volume: the centre of mass is the volume-weighted mean of the
// collider centres, the tensor the sum of each solid's own tensor, turned into the body's axes,
// plus the parallel-axis term for its offset from that centre. Overlaps are counted twice.
// Without colliders the centre is the body's origin and the tensor is mass times identity.

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/physics/InertiaTensor.h"

#include <optional>
#include <vector>

namespace pw {

class Collidable;

class SolidBody : public Component {
public:
    Vec3 velocity() const { return _velocity; }
    void setVelocity(Vec3 metresPerSecond) { _velocity = metresPerSecond; }
    /// Radians per second about world axes through the centre of mass.
    Vec3 angularVelocity() const { return _angularVelocity; }
    void setAngularVelocity(Vec3 radiansPerSecond) { _angularVelocity = radiansPerSecond; }

    /// In the body's own frame (position and rotation of its object, not scale).
    Vec3 centerOfMass() const;
    void setCenterOfMass(Vec3 local) { _centerOfMass = local; }
    /// Back to the value derived from the colliders (and following them again).
    void resetCenterOfMass() { _centerOfMass.reset(); }
    Vec3 worldCenterOfMass() const;

    /// About the centre of mass, in the body's own frame.
    InertiaTensor inertiaTensor() const;
    void setInertiaTensor(const InertiaTensor& tensor) { _inertiaTensor = tensor; }
    void resetInertiaTensor() { _inertiaTensor.reset(); }

    /// Stops the body dead: no velocity, no spin, derived centre of mass and inertia tensor.
    void clearMotion();
    /// The colliders whose solids make up this body.
    std::vector<Collidable*> shapes() const;
    /// One physics step of `seconds`: gravity, then velocity and spin move the transform.
    void integrate(float seconds, Vec3 gravity);

    /// Kilograms, > 0.
    float mass = 1.0f;
    /// Moved only by its transform: the physics step leaves it alone.
    bool kinematic = false;
    /// Whether gravity speeds the body up.
    bool affectedByGravity = true;

protected:
    void editorValidate() override;
    void whenEnabled() override;
    void whenDisabled() override;

private:
    struct MassProperties {
        Vec3 center;
        InertiaTensor tensor;
    };
    MassProperties derived() const;

    Vec3 _velocity{};
    Vec3 _angularVelocity{};
    std::optional<Vec3> _centerOfMass;
    std::optional<InertiaTensor> _inertiaTensor;
};

} // namespace pw
