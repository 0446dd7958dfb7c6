/*
 * Runs the engine subsystems' registrations in turn, component types first and asset file kinds
 * last, so that start-up code needs a single call and a new subsystem is added in one place.
 */
#include "engine/EngineComponents.h"

#include "engine/EngineAssetKinds.h"

#include "engine/animation/MotionComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/input/InputComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"

namespace pw {

void registerEngineComponents() {
    Camera::registerType();
    registerPhysicsComponents();
    registerInputComponents();
    registerMotionComponents();
    registerUiComponents();
    registerRenderComponents();
    registerAudioComponents();
    registerEngineAssetKinds();
}

} // namespace pw
