/*
 * Logs failures that escape a detached task and destroys the coroutine frame a DetachedTask still
 * holds; a moved-from one holds none.
 */
#include "engine/tasks/DetachedTask.h"

#include "engine/core/Log.h"

#include <exception>

namespace pw {

void DetachedTask::promise_type::unhandled_exception() {
    std::string what = "unknown failure";
    try {
        // Rethrows the exception being handled, since its type can only be learned by catching it
        // again.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Log::error("task: [" + (name.empty() ? std::string("detached") : name) + "] failed: " + what);
}

DetachedTask& DetachedTask::operator=(DetachedTask&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = other._handle;
        other._handle = nullptr;
    }
    return *this;
}

DetachedTask::~DetachedTask() {
    if (_handle) _handle.destroy();
}

} // namespace pw
