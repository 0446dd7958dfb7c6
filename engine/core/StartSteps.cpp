/*
 * Walks a cursor through a list of steps that may grow while it runs. runFor and runAll both
 * advance it through runNext, and state() is worked out from the cursor and the failure flag. A
 * failed step leaves the cursor on itself, so current() can name it.
 */
#include "engine/core/StartSteps.h"

#include <utility>

namespace pw {

void StartSteps::add(std::string name, Step step) {
    if (_insertAt == 0) {
        _steps.push_back({std::move(name), std::move(step)});
        return;
    }
    // While the first step runs, _insertAt is 1, so its two additions land at 1 and 2 and keep
    // their order.
    _steps.insert(_steps.begin() + static_cast<std::ptrdiff_t>(_insertAt++), {std::move(name), std::move(step)});
}

bool StartSteps::runNext() {
    // Moved out: a step that adds steps may move the list under it.
    const Step step = std::move(_steps[_next].step);
    _insertAt = _next + 1;
    const bool ok = step();
    _insertAt = 0;
    if (!ok) {
        _failed = true;
        return false;
    }
    ++_next;
    return true;
}

StartSteps::State StartSteps::runFor(std::chrono::microseconds budget) {
    const auto began = std::chrono::steady_clock::now();
    while (state() == State::Going) {
        if (!runNext()) break;
        if (std::chrono::steady_clock::now() - began >= budget) break;
    }
    return state();
}

bool StartSteps::runAll() {
    while (state() == State::Going) {
        if (!runNext()) return false;
    }
    return !_failed;
}

StartSteps::State StartSteps::state() const {
    if (_failed) return State::Failed;
    return _next < _steps.size() ? State::Going : State::Done;
}

std::string StartSteps::current() const { return _next < _steps.size() ? _steps[_next].name : std::string(); }

} // namespace pw
