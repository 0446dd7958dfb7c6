/*
 * Moves a body by its velocity and spin, and works out its centre of mass and inertia from its
 * colliders. PhysicsSystem calls integrate() in its step for the live bodies that whenEnabled()
 * has registered. Unless a value was set by hand, each read of a mass property runs derived()
 * again, so it follows collider changes at the cost of a walk over the children.
 */
#include "engine/physics/SolidBody.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/Collidable.h"
#include "engine/physics/PhysicsSystem.h"

#include <cmath>
#include <string>

namespace pw {

Vec3 SolidBody::centerOfMass() const { return _centerOfMass ? *_centerOfMass : derived().center; }

Vec3 SolidBody::worldCenterOfMass() const {
    return transform().position() + transform().rotation() * centerOfMass();
}

InertiaTensor SolidBody::inertiaTensor() const { return _inertiaTensor ? *_inertiaTensor : derived().tensor; }

// Mass properties set by hand are dropped too, so a caller that wants to keep them must set them
// again afterwards.
void SolidBody::clearMotion() {
    _velocity = Vec3::zero();
    _angularVelocity = Vec3::zero();
    resetInertiaTensor();
    resetCenterOfMass();
}

std::vector<Collidable*> SolidBody::shapes() const {
    std::vector<Collidable*> out;
    for (Collidable* c : object().componentsInChildren<Collidable>()) {
        // A collider under a nested body resolves to that body, so it adds nothing to this one.
        if (c->live() && !c->trigger && c->object().componentInParent<SolidBody>() == this) out.push_back(c);
    }
    return out;
}

SolidBody::MassProperties SolidBody::derived() const {
    const std::vector<Collidable*> solids = shapes();
    float totalVolume = 0.0f;
    for (Collidable* c : solids) totalVolume += c->volume();
    // Also keeps the divisions by the total volume below from dividing by zero.
    if (solids.empty() || !(totalVolume > 0.0f)) return {Vec3::zero(), InertiaTensor::diagonal(Vec3::one() * mass)};

    const Quat toBody = transform().rotation().inverse();
    const Vec3 origin = transform().position();
    const auto local = [&](Vec3 world) { return toBody * (world - origin); };

    Vec3 center;
    for (Collidable* c : solids) center += local(c->worldCenter()) * (c->volume() / totalVolume);

    InertiaTensor tensor;
    for (Collidable* c : solids) {
        // Mass is shared out by volume: 4 kg over volumes 1 and 3 gives 1 kg and 3 kg. With their
        // centres at x = 0 and x = 4, the centre of mass above comes to x = 3.
        const float shapeMass = mass * c->volume() / totalVolume;
        const InertiaTensor own = InertiaTensor::diagonal(c->unitInertia() * shapeMass).rotated(toBody * c->worldRotation());
        tensor = tensor + own + InertiaTensor::pointMass(shapeMass, local(c->worldCenter()) - center);
    }
    return {center, tensor};
}

void SolidBody::integrate(float seconds, Vec3 gravity) {
    if (kinematic) return;
    // Velocity changes before position, so this step's gravity already counts: from rest, 0.02 s
    // at -9.81 gives -0.1962 m/s and a drop of about 0.0039 m.
    if (affectedByGravity) _velocity += gravity * seconds;
    Transform& t = transform();
    const float spin = _angularVelocity.length();
    if (spin > 0.0f) {
        // Turn about the centre of mass, so that an off-centre body swings rather than spins in place.
        const Vec3 pivot = worldCenterOfMass();
        const Quat turn = Quat::angleAxis(math::rad2deg(spin * seconds), _angularVelocity / spin);
        // Normalising stops rounding errors from building up in the rotation over many steps.
        t.setPositionAndRotation(pivot + turn * (t.position() - pivot), (turn * t.rotation()).normalized());
    }
    t.setPosition(t.position() + _velocity * seconds);
}

void SolidBody::editorValidate() {
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::warning("physics: [" + object().path() + " SolidBody.mass] must be more than 0; using 1");
        mass = 1.0f;
    }
}

void SolidBody::whenEnabled() { world().system<PhysicsSystem>().addBody(*this); }

void SolidBody::whenDisabled() {
    if (auto* physics = world().findSystem<PhysicsSystem>()) physics->removeBody(*this);
}

} // namespace pw
