#pragma once
// The standard coroutine library under one name, pw::coro. The browser build's C++ library
// (libc++ 14) still keeps it in its older place, <experimental/coroutine>, which clang 14 accepts
// for C++20 coroutines too.

#if __has_include(<coroutine>)
#include <coroutine>
namespace pw::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace pw::coro
#else
#include <experimental/coroutine>
namespace pw::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace pw::coro
#endif
