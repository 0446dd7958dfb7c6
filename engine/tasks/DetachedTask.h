#pragma once
// A fire-and-forget operation over several frames, written as a coroutine that returns DetachedTask
// and handed to the scheduler, which owns its frame from then on:
//
//   DetachedTask Player::celebrate() { ...; co_await waitSeconds(delay); ... }
//   world.system<Tasks>().run(celebrate(), "celebrate", object());
//
// Its body runs inside `run` up to the first wait. A failure (an exception escaping the body) is
// written to the log as `task: [name] failed: what` and never reaches the caller.

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/TaskPromiseBase.h"

#include <string>

namespace pw {

class DetachedTask {
public:
    class promise_type : public TaskPromiseBase {
    public:
        /// The name in failure lines; "detached" when none was given.
        std::string name;

        DetachedTask get_return_object() { return DetachedTask(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Kept suspended at the end so that the scheduler, which owns the frame, destroys it.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    DetachedTask(DetachedTask&& other) noexcept : _handle(other._handle) { other._handle = nullptr; }
    DetachedTask& operator=(DetachedTask&& other) noexcept;
    DetachedTask(const DetachedTask&) = delete;
    DetachedTask& operator=(const DetachedTask&) = delete;
    /// A task never handed to the scheduler is destroyed without having run.
    ~DetachedTask();

private:
    friend class Tasks;
    explicit DetachedTask(coro::coroutine_handle<promise_type> handle) : _handle(handle) {}

    coro::coroutine_handle<promise_type> _handle;
};

} // namespace pw
