/*
 * Makes the colliders and the rigid body known to the global component registry under fixed names,
 * with the fields that data may set. Each collider goes through one helper that adds the fields of
 * the common base, then chains its own onto the returned builder. Numeric limits are attached
 * here, as part of each field's registration.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/core/BoundedField.h"
#include "engine/core/ComponentTypes.h"
#include "engine/physics/CollidableBox.h"
#include "engine/physics/CollidableCapsule.h"
#include "engine/physics/CollidableSphere.h"
#include "engine/physics/SolidBody.h"

#include <functional>
#include <utility>

namespace pw {

// Must stand before the direction field is registered below, since a specialization has to be
// declared before its first use.
template <>
struct EnumNames<CapsuleAxis> {
    static constexpr std::pair<std::string_view, CapsuleAxis> values[] = {
        {"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}};
};

namespace {

template <class T>
std::function<FieldError(T&, const Json&, FieldContext&)> sizeAtLeastZero() {
    return [](T& component, const Json& j, FieldContext& context) -> FieldError {
        Vec3 value;
        if (FieldError error = FieldCodec<Vec3>::read(j, value, context)) return error;
        // Zero passes, so (1, 0, 2) is accepted and (1, -1, 2) refused. The component is written
        // only after this check, so a refused value leaves the old size in place.
        if (value.x < 0.0f || value.y < 0.0f || value.z < 0.0f) return "expected sizes of at least 0";
        component.size = value;
        return std::nullopt;
    };
}

template <class T>
ComponentTypeBuilder<T> addCollider(const char* name) {
    auto builder = ComponentTypes::global().add<T>(name);
    // A pointer to a base member has the base's type even when named through T, so the casts turn
    // it into a member pointer of T itself.
    builder.field("center", static_cast<Vec3 T::*>(&Collidable::center))
        .field("trigger", static_cast<bool T::*>(&Collidable::trigger));
    return builder;
}

} // namespace

void registerPhysicsComponents() {
    addCollider<CollidableSphere>("CollidableSphere").field("radius", bounded(&CollidableSphere::radius, 0.0f, false));
    addCollider<CollidableBox>("CollidableBox").field("size", sizeAtLeastZero<CollidableBox>());
    addCollider<CollidableCapsule>("CollidableCapsule")
        .field("radius", bounded(&CollidableCapsule::radius, 0.0f, false))
        .field("height", bounded(&CollidableCapsule::height, 0.0f, false))
        .field("direction", &CollidableCapsule::direction);
    ComponentTypes::global()
        .add<SolidBody>("SolidBody")
        .field("mass", bounded(&SolidBody::mass, 0.0f, true))
        .field("kinematic", &SolidBody::kinematic)
        .field("affectedByGravity", &SolidBody::affectedByGravity);
}

} // namespace pw
