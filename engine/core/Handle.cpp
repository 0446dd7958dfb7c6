#include "engine/core/Handle.h"

#include "engine/core/SlotPool.h"

#ifndef NDEBUG
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#endif

namespace pw {
namespace {

#ifndef NDEBUG
// The thread the table belongs to: nobody until the first touch, which takes it.
std::atomic<std::thread::id>& owner() {
    static std::atomic<std::thread::id> id;
    return id;
}

void checkOwner() {
    const std::thread::id me = std::this_thread::get_id();
    std::thread::id expected;
    if (owner().compare_exchange_strong(expected, me) || expected == me) return;
    std::fputs("handles: [table] touched by a thread that does not own it (Tracked::claimTable hands it over)\n", stderr);
    std::abort();
}
#endif

} // namespace

SlotPool<Tracked*>& Tracked::table() {
#ifndef NDEBUG
    checkOwner();
#endif
    if (!_table) _table = new SlotPool<Tracked*>;
    return *_table;
}

Tracked::Tracked() {
    const SlotId id = table().acquire();
    table()[id.index] = this;
    _handleIndex = id.index;
    _handleGeneration = id.generation;
}

Tracked::~Tracked() {
    table()[_handleIndex] = nullptr;
    table().release(_handleIndex);  // every reference to this life reads as empty from now on
}

Tracked* Tracked::resolveChecked(std::uint32_t index, std::uint32_t generation) {
    Tracked* const* found = table().find({index, generation});
    return found ? *found : nullptr;
}

void Tracked::claimTable() {
#ifndef NDEBUG
    owner().store(std::this_thread::get_id());
#endif
}

} // namespace pw
