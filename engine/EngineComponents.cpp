#include "engine/EngineComponents.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"

namespace pw {

void registerEngineComponents() {
    Camera::registerType();
    registerPhysicsComponents();
}

} // namespace pw
