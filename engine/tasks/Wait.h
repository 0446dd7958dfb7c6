#pragma once
// Waits a task can `co_await`: a number of seconds of game time (scaled by the time scale) or the
// next frame. A waiting task resumes in the ResumedWaits phase of a later frame, never in the frame
// (let alone the call) in which it began to wait, even for 0 seconds. A negative or NaN wait fails
// the task at the `co_await`.
//
//   co_await waitSeconds(0.5f);
//   co_await waitNextFrame();

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/Tasks.h"

#include <cassert>
#include <concepts>

namespace pw {

class Wait {
public:
    explicit Wait(double seconds) : _seconds(seconds) {}

    /// Throws std::invalid_argument for a negative or NaN wait.
    bool await_ready() const;
    template <class P>
        requires std::derived_from<P, TaskPromiseBase>
    void await_suspend(coro::coroutine_handle<P> waiting) const {
        P& promise = waiting.promise();
        assert(promise.scheduler && "waits work inside tasks run by the Tasks system");
        promise.scheduler->suspend(waiting, promise.root, _seconds);
    }
    void await_resume() const noexcept {}

private:
    double _seconds;
};

inline Wait waitSeconds(float seconds) { return Wait(seconds); }
inline Wait waitNextFrame() { return Wait(0.0); }

} // namespace pw
