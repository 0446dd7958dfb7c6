/*
 * Walks the commands in order and turns each into driver input, a wait, a clipboard copy, a log
 * check or a screenshot. Objects are looked up only when their command is reached, so earlier
 * commands may have made or moved them. The first command that fails, or the driver stopping, ends
 * the run. Only failures write the outcome, so a plain stop keeps exit code 0.
 */
#include "app/replay/ReplayRunner.h"

#include "engine/platform/ClipboardAccess.h"

#include "app/replay/ScreenTarget.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pw::app {
namespace {

std::string where(const std::string& source, int line) { return "replay: [" + source + " line " + std::to_string(line) + "] "; }

} // namespace

ReplayRunner::ReplayRunner(pw::World& world, PointerDriver& driver, Screenshot screenshot)
    : _world(world), _driver(driver), _screenshot(std::move(screenshot)) {}

ReplayOutcome ReplayRunner::run(const std::vector<ReplayCommand>& commands, const std::string& source) {
    ReplayOutcome outcome;
    for (const ReplayCommand& c : commands) {
        if (!play(c, source, outcome) || _driver.stopped()) break;
    }
    return outcome;
}

// Writes `point` only on success; otherwise it fills the outcome, telling an object that was not
// found from one that has no screen point.
bool ReplayRunner::target(const ReplayCommand& c, const std::string& source, ReplayOutcome& outcome, pw::Vec2& point) {
    const pw::SceneObject* object = ScreenTarget::find(_world, c.text);
    std::optional<pw::Vec2> at = object ? ScreenTarget::pointOf(_world, *object) : std::nullopt;
    if (at) {
        point = *at;
        return true;
    }
    outcome.exitCode = 1;
    outcome.message = where(source, c.line) +
                      (object ? "\"" + c.text + "\" is not on the screen" : "no active object \"" + c.text + "\"");
    return false;
}

bool ReplayRunner::play(const ReplayCommand& c, const std::string& source, ReplayOutcome& outcome) {
    pw::Vec2 point{};
    switch (c.kind) {
    case ReplayKind::WaitFrames:
        return _driver.wait(c.frames);
    case ReplayKind::WaitSeconds: {
        const double until = _world.clock().time + static_cast<double>(c.seconds);
        // The tolerance absorbs rounding in the clock: 0.1 added ten times gives
        // 0.9999999999999999, which still ends a wait of one second.
        while (_world.clock().time < until - 1e-9) {
            if (!_driver.wait(1)) return false;
        }
        return true;
    }
    case ReplayKind::Tap:
        return target(c, source, outcome, point) && _driver.tap(point);
    case ReplayKind::Press:
        return target(c, source, outcome, point) && _driver.press(point);
    case ReplayKind::Drag:
        return target(c, source, outcome, point) && _driver.moveTo(point, c.frames);
    case ReplayKind::DragBy:
        // Relative to where the driver last put the pointer, not to an object.
        return _driver.moveTo(_driver.position() + c.delta, c.frames);
    case ReplayKind::Release:
        return _driver.release();
    case ReplayKind::Key:
        return _driver.key(c.key);
    case ReplayKind::Type:
        return _driver.type(c.text);
    case ReplayKind::Clipboard:
        _world.system<pw::ClipboardAccess>().clipboard().copy(c.text, {});
        return true;
    case ReplayKind::Expect:
        // Looks once, without running a frame, so a script must wait first for a line that is
        // logged later.
        if (pw::Log::contains(c.text)) return true;
        outcome.exitCode = 3;
        outcome.message = where(source, c.line) + "no log line so far contains \"" + c.text + "\"";
        return false;
    case ReplayKind::Screenshot:
        // A script with screenshots still plays on when no callback was given.
        if (!_screenshot) {
            pw::Log::warning(where(source, c.line) + "screenshot needs the window; skipped");
            return true;
        }
        if (_screenshot(c.text)) return true;
        outcome.exitCode = 1;
        outcome.message = where(source, c.line) + "the screenshot \"" + c.text + "\" could not be written";
        return false;
    }
    return true;
}

} // namespace pw::app
