// The program's entry: reads the command line, answers --help and --version, and starts
// the game. app/main.cpp only forwards to runMain, so tests can drive the whole start-up.
#pragma once

#include "app/CommandLine.h"

#include <iosfwd>
#include <span>

namespace posewise::app {

/// Exit codes: 0 success, 2 bad command line, other values come from the game run.
int runMain(int argc, char** argv);

/// The same with the output streams given, for tests.
int runMain(std::span<const char* const> args, std::ostream& out, std::ostream& err);

/// Runs the game without a window; the one place the headless world is driven from.
int runHeadless(const CommandLineOptions& options);

} // namespace posewise::app
