#pragma once
// An awaitable operation over several frames that gives a result (or nothing, Task<void>). It starts
// when a task awaits it and runs on that task's scheduler; a failure inside it is thrown again at
// the awaiting `co_await`, where the caller may catch it.
//
//   Task<float> clipLength(AnimationController& c) { co_await waitSeconds(0.125f); co_return ...; }
//   float length = co_await clipLength(controller);

#include "engine/tasks/Coroutine.h"
#include "engine/tasks/TaskPromiseBase.h"

#include <cassert>
#include <concepts>
#include <exception>
#include <optional>
#include <utility>

namespace pw {

template <class T>
class Task;

namespace detail {

// At its end a task hands the thread straight back to the task that awaited it. Where the target
// has no tail calls (WebAssembly without its tail-call feature) that hand-over cannot be a jump:
// the awaiter then starts the task by a call and, should the task finish within that call, simply
// goes on; a task that finishes later resumes its awaiter by a call.
#if defined(POSEWISE_TASK_HANDOFF_BY_CALL) || (defined(__wasm__) && !defined(__wasm_tail_call__))
inline constexpr bool kHandOffByJump = false;
#else
inline constexpr bool kHandOffByJump = true;
#endif

struct TaskEnd {
    bool await_ready() const noexcept { return false; }
    template <class P>
    auto await_suspend(coro::coroutine_handle<P> done) noexcept {
        auto& promise = done.promise();
        if constexpr (kHandOffByJump) {
            coro::coroutine_handle<> next = promise.continuation;
            return next ? next : coro::noop_coroutine();
        } else {
            if (!promise.startingInline && promise.continuation) promise.continuation.resume();
        }
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseCore : public TaskPromiseBase {
public:
    coro::coroutine_handle<> continuation;
    std::exception_ptr failure;
    // True while the awaiter's own call runs the task's first stretch (hand-off by call only).
    bool startingInline = false;

    coro::suspend_always initial_suspend() noexcept { return {}; }
    TaskEnd final_suspend() noexcept { return {}; }
    void unhandled_exception() { failure = std::current_exception(); }
};

template <class T>
class TaskPromise : public TaskPromiseCore<T> {
public:
    std::optional<T> result;
    Task<T> get_return_object();
    template <class U>
        requires std::convertible_to<U, T>
    void return_value(U&& value) {
        result.emplace(std::forward<U>(value));
    }
    T take() {
        if (this->failure) std::rethrow_exception(this->failure);
        return std::move(*result);
    }
};

template <>
class TaskPromise<void> : public TaskPromiseCore<void> {
public:
    Task<void> get_return_object();
    void return_void() {}
    void take() {
        if (failure) std::rethrow_exception(failure);
    }
};

} // namespace detail

template <class T>
class Task {
public:
    using promise_type = detail::TaskPromise<T>;

    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, nullptr)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (_handle) _handle.destroy();
            _handle = std::exchange(other._handle, nullptr);
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (_handle) _handle.destroy();
    }

    bool await_ready() const noexcept { return false; }
    template <class P>
        requires std::derived_from<P, TaskPromiseBase>
    auto await_suspend(coro::coroutine_handle<P> awaiting) noexcept {
        assert(_handle && !_handle.done() && "a task can be awaited once");
        promise_type& p = _handle.promise();
        p.scheduler = awaiting.promise().scheduler;
        p.root = awaiting.promise().root;
        p.continuation = awaiting;
        if constexpr (detail::kHandOffByJump) {
            return coro::coroutine_handle<>(_handle);
        } else {
            p.startingInline = true;
            _handle.resume();
            p.startingInline = false;
            // Finished already: the awaiter does not suspend at all.
            return !_handle.done();
        }
    }
    T await_resume() { return _handle.promise().take(); }

private:
    friend promise_type;
    explicit Task(coro::coroutine_handle<promise_type> handle) : _handle(handle) {}

    coro::coroutine_handle<promise_type> _handle;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(coro::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(coro::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

} // namespace detail

} // namespace pw
