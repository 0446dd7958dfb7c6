#include "engine/core/Handle.h"

#include "engine/core/SlotPool.h"

namespace pw {
namespace {

// Never freed: objects that outlive static destruction must still find their slots.
SlotPool<Tracked*>& table() {
    static auto* t = new SlotPool<Tracked*>;
    return *t;
}

} // namespace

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

Tracked* Tracked::resolve(std::uint32_t index, std::uint32_t generation) {
    Tracked* const* found = table().find({index, generation});
    return found ? *found : nullptr;
}

} // namespace pw
