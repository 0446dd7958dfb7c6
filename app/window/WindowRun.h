// The windowed program: opens the window, lets the caller fill a world, then runs the frame loop
// (events, world step with the measured delta, draw, present, pace) until the window closes or the
// frame count of --frames is reached, writing --screenshot after the last frame.
#pragma once

#include "app/CommandLine.h"

#include <functional>

namespace pw {
class World;
}

namespace posewise::app {

/// Fills the fresh world (scenes, start-up objects); false ends the run with exit code 1.
using WorldSetup = std::function<bool(pw::World&)>;

/// Exit codes: 0 done, 1 when the window, the renderer, the setup or the screenshot failed.
int runWindow(const CommandLineOptions& options, const WorldSetup& setup);

} // namespace posewise::app
