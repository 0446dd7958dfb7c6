#pragma once
// The program's entry: reads the command line, answers --help and --version, finds the assets and
// starts the game in the window or headless (with a replay script or the autoplay). app/main.cpp
// only forwards to runMain, so tests can drive the whole start-up.

#include "app/CommandLine.h"

#include <filesystem>
#include <iosfwd>
#include <span>

namespace pw::app {

/// Exit codes: 0 success, 1 the game could not run (no assets, no window...) or the autoplay lost a
/// level, 2 bad command line or replay script, 3 an expect line of the replay failed.
int runMain(int argc, char** argv);

/// The same with the output streams given, for tests. The engine's log goes to the process's stderr.
int runMain(std::span<const char* const> args, std::ostream& out, std::ostream& err);

/// Runs the game from the assets folder without a window, stepping 1/120 s per frame.
int runHeadless(const CommandLineOptions& options, const std::filesystem::path& assets, std::ostream& out,
                std::ostream& err);
/// Runs the game in a window; a replay or the autoplay then plays into the window, one window frame
/// per game frame, and replay screenshots write what the window shows.
int runWindowed(const CommandLineOptions& options, const std::filesystem::path& assets, std::ostream& out,
                std::ostream& err);

} // namespace pw::app
