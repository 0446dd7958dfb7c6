/*
 * Checks the length of a wait before the task suspends.
 */
#include "engine/tasks/Wait.h"

#include <stdexcept>
#include <string>

namespace pw {

bool Wait::await_ready() const {
    // Negated because NaN fails every comparison; `_seconds < 0.0` would let it through.
    if (!(_seconds >= 0.0))
        throw std::invalid_argument("wait: [seconds] must be zero or more, got " + std::to_string(_seconds));
    return false;
}

} // namespace pw
