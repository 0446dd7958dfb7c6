/*
 * Polls the flight every frame and calls FollowParabola on a tap or once the helper no longer
 * follows its path. Without a helper or a path, taps are ignored too.
 */
#include "game/demos/FlightLoop.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/helpers/ParabolaHelper.h"

#include <string>

namespace GameAssets::Scripts::Demos {

void FlightLoop::RegisterFields() {
    pw::ComponentTypes::global().add<FlightLoop>("FlightLoop").field("flyer", &FlightLoop::flyer);
}

void FlightLoop::everyFrame() {
    GameHelper::ParabolaHelper* helper = flyer.get();
    if (!helper || !helper->HasPath()) return;
    const std::string name = helper->object().name();
    // Asked before any restart below, so an arc change reported in the same frame as a tap is
    // still counted.
    if (helper->NextParabola()) {
        ++_arcChanges;
        pw::Log::info("parabola: [" + name + "] into the next arc (" + std::to_string(_arcChanges) + " so far)");
    }
    if (world().input().pointerWentDown()) {
        ++_restarts;
        helper->FollowParabola();
        pw::Log::info("parabola: [" + name + "] flight restarted from point 0");
    } else if (!helper->Following()) {
        // Not added to _restarts, which counts taps alone.
        helper->FollowParabola();
    }
}

} // namespace GameAssets::Scripts::Demos
