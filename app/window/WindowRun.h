#pragma once
// The windowed program: opens the game window and runs its frames until the window closes or the
// frame count of --frames is reached, writing --screenshot after the last frame.

#include "app/CommandLine.h"
#include "app/window/GameWindow.h"

namespace pw::app {

/// Exit codes: 0 done, 1 when the window, the renderer, the setup or the screenshot failed.
int runWindow(const CommandLineOptions& options, const std::filesystem::path& assets, const WorldSetup& setup);

} // namespace pw::app
