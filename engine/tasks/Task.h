#pragma once
// An awaitable operation over several frames that gives a result (or nothing, Task<void>). It starts
// when a task awaits it and runs on that task's scheduler; a failure inside it is thrown again at
// the awaiting `co_await`, where the caller may catch it.
//
//   Task<float> clipLength(AnimationController& c) { co_await waitSeconds(0.125f); co_return ...; }
//   float length = co_await clipLength(controller);

#include "engine/tasks/TaskPromiseBase.h"

#include <cassert>
#include <concepts>
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace pw {

template <class T>
class Task;

namespace detail {

// At its end a task hands the thread straight back to the task that awaited it.
struct TaskEnd {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> done) noexcept {
        std::coroutine_handle<> next = done.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
class TaskPromiseCore : public TaskPromiseBase {
public:
    std::coroutine_handle<> continuation;
    std::exception_ptr failure;

    std::suspend_always initial_suspend() noexcept { return {}; }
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
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
        assert(_handle && !_handle.done() && "a task can be awaited once");
        promise_type& p = _handle.promise();
        p.scheduler = awaiting.promise().scheduler;
        p.root = awaiting.promise().root;
        p.continuation = awaiting;
        return _handle;
    }
    T await_resume() { return _handle.promise().take(); }

private:
    friend promise_type;
    explicit Task(std::coroutine_handle<promise_type> handle) : _handle(handle) {}

    std::coroutine_handle<promise_type> _handle;
};

namespace detail {

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}

inline Task<void> TaskPromise<void>::get_return_object() {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}

} // namespace detail

} // namespace pw
