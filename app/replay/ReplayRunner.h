#pragma once
// Plays the commands of a replay script into a world through a PointerDriver, line by line. The
// result is the program's exit code and, when it failed, the one line that says why.

#include "app/replay/PointerDriver.h"
#include "app/replay/ReplayScript.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace pw {
class World;
}

namespace pw::app {

struct ReplayOutcome {
    /// 0 played to the end (or stopped by the frame limit), 1 an object or point could not be
    /// found, 3 an expect line found no matching log line.
    int exitCode = 0;
    std::string message;
};

class ReplayRunner {
public:
    /// Writes the frame shown last as a PNG; false when it could not. Only the window has one.
    using Screenshot = std::function<bool(const std::filesystem::path&)>;

    ReplayRunner(pw::World& world, PointerDriver& driver, Screenshot screenshot = {});

    ReplayOutcome run(const std::vector<ReplayCommand>& commands, const std::string& source);

private:
    /// False with `outcome` set when the run ends at this command.
    bool play(const ReplayCommand& c, const std::string& source, ReplayOutcome& outcome);
    bool target(const ReplayCommand& c, const std::string& source, ReplayOutcome& outcome, pw::Vec2& point);

    pw::World& _world;
    PointerDriver& _driver;
    Screenshot _screenshot;
};

} // namespace pw::app
