#pragma once
// Counts every heap allocation of the program, so a benchmark can show that a path allocates
// nothing. It replaces the global allocation functions: include it in exactly one file of a
// benchmark program.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bench {

inline std::atomic<std::size_t> allocationCount{0};

// Out of line, so that the compiler does not pair a free() with an inlined operator new and warn.
[[gnu::noinline]] inline void* countedAllocation(std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
[[gnu::noinline]] inline void release(void* p) noexcept { std::free(p); }

} // namespace bench

void* operator new(std::size_t size) {
    if (void* p = bench::countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return bench::countedAllocation(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return bench::countedAllocation(size); }
void operator delete(void* p) noexcept { bench::release(p); }
void operator delete[](void* p) noexcept { bench::release(p); }
void operator delete(void* p, std::size_t) noexcept { bench::release(p); }
void operator delete[](void* p, std::size_t) noexcept { bench::release(p); }
