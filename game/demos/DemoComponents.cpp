/*
 * Adds the demo components to the global component types through one RegisterFields call for each
 * class.
 */
#include "game/demos/DemoComponents.h"

#include "game/demos/BodyHerd.h"
#include "game/demos/FlightLoop.h"
#include "game/demos/GroundHandle.h"

namespace GameAssets::Scripts::Demos {

void RegisterDemoComponents() {
    FlightLoop::RegisterFields();
    GroundHandle::RegisterFields();
    BodyHerd::RegisterFields();
}

} // namespace GameAssets::Scripts::Demos
